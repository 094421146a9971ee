#include "core/text/sentence.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kestrova {
namespace {

constexpr char kEscape = '^';
constexpr qsizetype kEscapeLength = 3;
constexpr std::string_view kReserved = "$*,!\\^~";

QByteArray Hex(char byte) {
    return QByteArray(1, byte).toHex().toUpper();
}

bool NeedsEscape(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < ' ' || code > '~' || kReserved.find(c) != std::string_view::npos;
}

bool StartsWithEscape(QByteArrayView text) {
    return text.size() >= kEscapeLength && text[0] == kEscape && std::isxdigit(static_cast<unsigned char>(text[1])) &&
           std::isxdigit(static_cast<unsigned char>(text[2]));
}

}  // namespace

std::uint8_t SentenceChecksum(QByteArrayView body) {
    std::uint8_t sum = 0;
    for (const char c : body) sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

QByteArray AppendNmeaChecksum(QByteArray sentence) {
    if (sentence.isEmpty()) return sentence;
    const std::uint8_t sum = SentenceChecksum(QByteArrayView(sentence).sliced(1));
    sentence += '*' + Hex(static_cast<char>(sum)) + "\r\n";
    return sentence;
}

QByteArray EscapeSentenceText(QByteArrayView text, ExistingEscapes existing) {
    QByteArray escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool is_escape = existing == ExistingEscapes::kKeep && StartsWithEscape(text.sliced(i));
        if (NeedsEscape(text[i]) && !is_escape) {
            escaped += kEscape + Hex(text[i]);
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

QByteArray CutSentenceText(const QByteArray& escaped, qsizetype length) {
    const QByteArray cut = escaped.left(std::max<qsizetype>(length, 0));
    const qsizetype last_escape = cut.lastIndexOf(kEscape);
    const bool cut_inside = last_escape >= 0 && cut.size() - last_escape < kEscapeLength;
    return cut_inside ? cut.left(last_escape) : cut;
}

}  // namespace kestrova
