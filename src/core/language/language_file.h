/// A language file, "<language>.lng" in the program folder: the operator's texts, by section and key.
#pragma once

#include <QStringList>

#include "platform/ini_file.h"

namespace kestrova {

class ProgramFolder;

inline constexpr char kEnglish[] = "english";

/// The languages that have a file. The choice is stored as an index, so the order is fixed: English, then by name.
QStringList ListLanguages(const ProgramFolder& folder);

class LanguageFile {
public:
    /// Reads the file now. One that is missing or unreadable holds no texts.
    LanguageFile(const ProgramFolder& folder, const QString& language);

    /// A key with an empty value gives the empty text, not the fallback.
    QString Text(const QString& section, const QString& key, const QString& fallback) const;
    /// For a text that no control has built in. What a translation lacks is taken from the English file: an officer
    /// cannot answer a question that reads "!".
    QString TextOrEnglish(const QString& section, const QString& key, const QString& fallback = "!") const;
    /// Nothing when the file has no such key.
    std::optional<QString> Find(const QString& section, const QString& key) const;

private:
    IniFile ini_;
    IniFile english_;
};

}  // namespace kestrova
