#include "platform/ini_file.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

bool SameName(const QString& a, const QString& b, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive) {
    return a.size() == b.size() && a.compare(b, sensitivity) == 0;
}

QString Unquoted(const QString& value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() && QStringView(u"\"'").contains(value[0]);
    return quoted ? value.mid(1, value.size() - 2) : value;
}

/// A line end inside a name or a value would start a key of its own.
QString OnOneLine(QString text) {
    return text.replace('\r', ' ').replace('\n', ' ');
}

std::optional<std::int32_t> ParseIniInteger(const QString& text) {
    const int prefix = text.startsWith("0x", Qt::CaseInsensitive) ? 2 : text.startsWith('$') ? 1 : 0;
    if (prefix == 0) return ParseInt(text);
    bool ok = false;
    const std::uint32_t value = text.mid(prefix).toUInt(&ok, 16);
    return ok ? std::optional(static_cast<std::int32_t>(value)) : std::nullopt;
}

}  // namespace

IniFile::IniFile(QString path, Qt::CaseSensitivity key_case) : path_(std::move(path)), key_case_(key_case) {
    if (const auto content = ReadWholeFile(path_)) {
        Parse(*content);
    } else {
        unreadable_ = !path_.isEmpty() && QFileInfo::exists(path_);
    }
}

IniFile IniFile::FromBytes(const QByteArray& content, Qt::CaseSensitivity key_case) {
    IniFile file({}, key_case);
    file.Parse(content);
    return file;
}

void IniFile::Parse(const QByteArray& content) {
    exists_ = true;
    const QByteArray utf8_mark = "\xEF\xBB\xBF";  // some editors add it
    const bool utf8 = content.startsWith(utf8_mark);
    for (const QString& text : SplitLines(utf8 ? QString::fromUtf8(content) : FromCp1252(content))) {
        const QString bare = text.trimmed();
        if (const qsizetype close = bare.indexOf(']'); bare.startsWith('[') && close > 0) {
            sections_.push_back({.heading = text, .name = bare.mid(1, close - 1).trimmed()});
            continue;
        }
        Line line{.text = text};
        if (const qsizetype equals = bare.indexOf('='); equals > 0 && !bare.startsWith(';')) {
            line.key = bare.left(equals).trimmed();
            line.value = Unquoted(bare.mid(equals + 1).trimmed());
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

const IniFile::Section* IniFile::FindSection(const QString& name) const {
    const auto found = std::find_if(sections_.begin() + 1, sections_.end(),
                                    [&](const Section& section) { return SameName(section.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

IniFile::Section& IniFile::EnsureSection(const QString& name) {
    if (const Section* found = FindSection(name)) return sections_[found - sections_.data()];
    std::vector<Line>& before = sections_.back().lines;
    if (!before.empty() && !before.back().text.trimmed().isEmpty()) before.emplace_back();
    return sections_.emplace_back(Section{.heading = '[' + name + ']', .name = name});
}

bool IniFile::HoldsKey(const Line& line, const QString& key) const {
    return !line.key.isEmpty() && SameName(line.key, key, key_case_);
}

QStringList IniFile::Sections() const {
    QStringList names;
    for (const Section& section : sections_) {
        if (FindSection(section.name) == &section) names << section.name;
    }
    return names;
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (!line.key.isEmpty() && !keys.contains(line.key, key_case_)) keys << line.key;
        }
    }
    return keys;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (HoldsKey(line, key)) return line.value;
        }
    }
    return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    return Value(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const {
    return ParseIniInteger(ReadString(section, key)).value_or(fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadReal(const QString& section, const QString& key, double fallback) const {
    return ParseReal(ReadString(section, key)).value_or(fallback);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Line line{.key = OnOneLine(key).trimmed(), .value = OnOneLine(value)};
    const bool needs_quotes = line.value != Unquoted(line.value.trimmed());
    line.text = line.key + '=' + (needs_quotes ? '"' + line.value + '"' : line.value);

    std::vector<Line>& lines = EnsureSection(OnOneLine(section)).lines;
    const auto old = std::ranges::find_if(lines, [&](const Line& other) { return HoldsKey(other, line.key); });
    if (old != lines.end()) {
        if (old->value == line.value) return;
        line.text.replace(0, line.key.size(), old->key);
        line.key = old->key;
        *old = std::move(line);
    } else {
        // After the last key: the comments that follow it introduce the next section.
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const Line& l) { return !l.key.isEmpty(); });
        lines.insert(last.base(), std::move(line));
    }
    changed_ = true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, std::int64_t value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::WriteReal(const QString& section, const QString& key, double value) {
    WriteString(section, key, QString::number(value, 'g', 15));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    if (!HasKey(section, key)) return;
    std::erase_if(EnsureSection(section).lines, [&](const Line& line) { return HoldsKey(line, key); });
    changed_ = true;
}

QByteArray IniFile::ToBytes() const {
    QString text;
    for (const Section& section : sections_) {
        if (!section.heading.isEmpty()) text += section.heading + "\r\n";
        for (const Line& line : section.lines) text += line.text + "\r\n";
    }
    return ToCp1252(text);
}

bool IniFile::Save() {
    if (!changed_) return true;
    if (unreadable_ || !SaveFile(path_, ToBytes())) return false;
    changed_ = false;
    exists_ = true;
    return true;
}

}  // namespace kestrova
