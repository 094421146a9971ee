/*
 * Keeps the chosen language as an index, here and in the settings, and reloads the message texts
 * before windows are told. ApplyStoredChoice comes first: until names are listed, every index
 * becomes -1.
 */
#include "core/language/language.h"

#include <utility>

#include "core/settings/settings.h"

namespace kestrova {

Language::Language(ProgramFolder folder, Settings& settings) : folder_(std::move(folder)), settings_(settings) {}

void Language::ApplyStoredChoice() {
    names_ = ListLanguages(folder_);
    cmbLanguageChange(settings_.language >= 0 && settings_.language < names_.size() ? settings_.language : 0);
}

void Language::cmbLanguageChange(int index) {
    LanguageIndex = index >= 0 && index < names_.size() ? index : -1;
    settings_.language = LanguageIndex;
    const LanguageFile file(folder_, Name());
    messages_.Load(file);
    Q_EMIT Applied(file);
}

QString Language::ErrorText(const QString& section, int number) const {
    const QString key = QString::number(number);
    // Index 0 or -1 reads English; a missing key 12 gives "Error:12".
    return LanguageFile(folder_, LanguageIndex < 1 ? kEnglish : Name()).Text(section, key, "Error:" + key);
}

}  // namespace kestrova
