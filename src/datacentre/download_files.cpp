/*
 * Turns UTF-16 document files into UTF-8 text and back, and clears product lists out of a folder.
 * Loading reads the whole file into memory and lets the byte-order mark decide how it is decoded;
 * saving encodes everything first and leaves the writing to SaveFile. The functions share no
 * state.
 */
#include "datacentre/download_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace kestrova {
namespace {

// Compared with the file's size before anything is read, so a larger file is refused without
// taking up memory.
constexpr qint64 kLargestDocument = 64LL * 1024 * 1024;

// Puts each unit together from its two bytes, so the result does not depend on the computer's own
// byte order: the bytes 41 00 give 0x0041, an A, when little-endian, and 0x4100 when big-endian.
std::string FromUtf16(const QByteArray& body, bool big_endian) {
    const qsizetype units = body.size() / 2;  // a last odd byte is dropped
    std::u16string text(static_cast<std::size_t>(units), u'\0');
    for (qsizetype i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(body[2 * i]);
        const auto second = static_cast<unsigned char>(body[2 * i + 1]);
        text[static_cast<std::size_t>(i)] =
            static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    return QString::fromStdU16String(text).toStdString();
}

}  // namespace

std::optional<std::string> DecodeUnicodeText(const QByteArray& content) {
    if (content.isEmpty()) return std::nullopt;
    const bool little = content.startsWith("\xFF\xFE");
    const bool big = content.startsWith("\xFE\xFF");
    if ((little || big) && content.size() > 2) {
        const QByteArray body = content.mid(2);
        if (body.size() == 1) return std::nullopt;
        return FromUtf16(body, big);
    }
    return content.toStdString();
}

QByteArray EncodeUnicodeText(const std::string& text) {
    const std::u16string units = QString::fromStdString(text).toStdU16String();
    QByteArray content("\xFF\xFE", 2);
    content.reserve(2 + static_cast<qsizetype>(units.size()) * 2);
    for (const char16_t unit : units) {
        content.append(static_cast<char>(unit & 0xFF));
        content.append(static_cast<char>(unit >> 8));
    }
    return content;
}

std::optional<std::string> LoadUnicodeTextFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > kLargestDocument) return std::nullopt;
    const QByteArray content = file.readAll();
    // A read that ends early yields fewer bytes than the size; part of a document is refused, not
    // decoded.
    if (content.size() != file.size()) return std::nullopt;
    return DecodeUnicodeText(content);
}

bool SaveUnicodeTextFile(const QString& path, const std::string& text, FileAccess access) {
    return SaveFile(path, EncodeUnicodeText(text), access);
}

void DeleteSubscriptionXmlFiles(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return;
    dir.setNameFilters({QStringLiteral("*.xml")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList doomed;
    for (const QString& name : dir.entryList()) {
        // The name filter wants .xml at the end, this test the longer marker: north.products.xml
        // goes, configuration.xml stays.
        if (name.contains(QLatin1String(".products.xml")) || name.contains(QLatin1String(".subscription.xml"))) {
            doomed << dir.filePath(name);
        }
    }
    for (const QString& path : doomed) QFile::remove(path);
}

}  // namespace kestrova
