/// The language that the operator has chosen.
#pragma once

#include <QObject>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "platform/program_folder.h"

namespace kestrova {

struct Settings;

class Language : public QObject {
    Q_OBJECT

public:
    Language(ProgramFolder folder, Settings& settings);

    /// At start-up, once the settings are read: lists the files and applies the stored choice, or else the first.
    void ApplyStoredChoice();
    /// Applies the language at this index of Names(), reading its file afresh, and keeps the choice in the settings.
    void cmbLanguageChange(int index);

    const QStringList& Names() const { return names_; }
    /// Empty while none is chosen.
    QString Name() const { return names_.value(LanguageIndex); }
    const MessageTexts& Messages() const { return messages_; }

    /// The text of a numbered error. It is English until a language other than the first has been chosen.
    QString ErrorText(const QString& section, int number) const;

Q_SIGNALS:
    /// Windows relabel themselves from the file. Messages() is already new.
    void Applied(const kestrova::LanguageFile& file);

private:
    ProgramFolder folder_;
    Settings& settings_;
    QStringList names_;
    /// The place of the applied language in Names(), as the settings keep it; -1 while none is chosen.
    int LanguageIndex = -1;
    MessageTexts messages_;
};

}  // namespace kestrova
