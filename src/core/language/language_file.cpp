/*
 * Lists the language files and looks texts up in one of them, cutting what it finds to a fixed
 * length. A missing key gives the caller's fallback, or first the English text through
 * TextOrEnglish.
 */
#include "core/language/language_file.h"

#include <QDir>
#include <algorithm>

#include "platform/program_folder.h"

namespace kestrova {
namespace {

constexpr QLatin1String kExtension(".lng");
constexpr int kLongestText = 2047;

}  // namespace

QStringList ListLanguages(const ProgramFolder& folder) {
    QStringList names = QDir(folder.Root()).entryList({'*' + kExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (QString& name : names) name.chop(kExtension.size());
    // Stable, so the other names keep their sorted order: danish, english, german becomes english,
    // danish, german.
    std::stable_partition(names.begin(), names.end(), [](const QString& name) { return name.toLower() == kEnglish; });
    return names;
}

LanguageFile::LanguageFile(const ProgramFolder& folder, const QString& language)
    : ini_(folder.Path(language + kExtension)), english_(folder.Path(QString(kEnglish) + kExtension)) {}

QString LanguageFile::Text(const QString& section, const QString& key, const QString& fallback) const {
    return Find(section, key).value_or(fallback);
}

QString LanguageFile::TextOrEnglish(const QString& section, const QString& key, const QString& fallback) const {
    // The English text is cut here, because Text returns its fallback at full length.
    return Text(section, key, english_.Value(section, key).value_or(fallback).left(kLongestText));
}

std::optional<QString> LanguageFile::Find(const QString& section, const QString& key) const {
    std::optional<QString> text = ini_.Value(section, key);
    if (text) text->truncate(kLongestText);
    return text;
}

}  // namespace kestrova
