#include "xmlbind/document_files.h"

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kBom[] = "\xFF\xFE";

}  // namespace

QByteArray ToUtf16File(std::string_view text) {
    const QString unicode = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QByteArray content(kBom, 2);
    content.reserve(2 + unicode.size() * 2);
    for (const QChar c : unicode) {
        content += static_cast<char>(c.unicode() & 0xFF);
        content += static_cast<char>(c.unicode() >> 8);
    }
    return content;
}

std::string FromDocumentFile(const QByteArray& content) {
    if (!content.startsWith(QByteArray(kBom, 2)))
        return {content.constData(), static_cast<std::size_t>(content.size())};
    QString unicode;
    unicode.reserve((content.size() - 2) / 2);
    for (qsizetype at = 2; at + 1 < content.size(); at += 2) {
        unicode += QChar(static_cast<char16_t>(static_cast<unsigned char>(content[at]) |
                                               static_cast<unsigned char>(content[at + 1]) << 8));
    }
    return unicode.toStdString();
}

bool SaveUtf16File(const QString& path, std::string_view text, FileAccess access) {
    return SaveFile(path, ToUtf16File(text), access);
}

std::optional<std::string> ReadDocumentFile(const QString& path) {
    const std::optional<QByteArray> content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    return FromDocumentFile(*content);
}

std::string BreakLinesAfterMarkup(std::string_view text) {
    std::string broken;
    broken.reserve(text.size() + text.size() / 16);
    std::size_t tagStart = std::string_view::npos;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        broken += c;
        if (c == '<') tagStart = at;
        if (c != '>' || tagStart == std::string_view::npos) continue;
        const std::string_view rest = text.substr(at + 1);
        const std::string_view tag = text.substr(tagStart, at + 1 - tagStart);
        const bool isStartTag =
            tag.size() > 2 && tag[1] != '/' && tag[1] != '?' && tag[1] != '!' && tag[tag.size() - 2] != '/';
        if (!rest.empty() && rest.front() != '<') continue;  // text follows
        if (isStartTag && rest.starts_with("</")) continue;  // its own end tag follows: empty content stays empty
        broken += "\r\n";
    }
    return broken;
}

}  // namespace kestrova
