/// An ini file that is changed in place: order, comments and foreign keys stay as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

/// Keys may hold blanks, values may hold ',' and ';', and an empty value differs from a missing key. A line that starts
/// with ';' is a comment. Of two equal sections or keys the first counts. Changes stay in memory until Save().
class IniFile {
public:
    /// Section names are always case-blind; keys are unless `Qt::CaseSensitive` is asked for.
    explicit IniFile(QString path, Qt::CaseSensitivity key_case = Qt::CaseInsensitive);
    /// A file that lives in memory only.
    static IniFile FromBytes(const QByteArray& content, Qt::CaseSensitivity key_case = Qt::CaseInsensitive);

    /// False when the file was missing or unreadable; it then reads as empty.
    bool Exists() const { return exists_; }
    const QString& Path() const { return path_; }

    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const { return Value(section, key).has_value(); }

    /// Without the blanks around it and without one pair of enclosing quotes.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// Decimal, or hexadecimal after "0x" or "$". Anything else gives the fallback.
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const;
    /// An integer other than 0 is true; what is no integer gives the fallback.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    double ReadReal(const QString& section, const QString& key, double fallback) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int64_t value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteReal(const QString& section, const QString& key, double value);
    void DeleteKey(const QString& section, const QString& key);

    QByteArray ToBytes() const;
    /// Writes only when something changed. Fails rather than replace a file that is there but could not be read.
    [[nodiscard]] bool Save();

private:
    struct Line {
        QString text;  ///< As in the file.
        QString key;   ///< Empty for a comment or a blank line.
        QString value;
    };
    struct Section {
        QString heading;  ///< As in the file; empty for the lines before the first section.
        QString name;
        std::vector<Line> lines;
    };

    void Parse(const QByteArray& content);
    const Section* FindSection(const QString& name) const;
    Section& EnsureSection(const QString& name);
    bool HoldsKey(const Line& line, const QString& key) const;

    QString path_;
    Qt::CaseSensitivity key_case_;
    std::vector<Section> sections_ = {Section{}};
    bool exists_ = false;
    bool unreadable_ = false;
    bool changed_ = false;
};

}  // namespace kestrova
