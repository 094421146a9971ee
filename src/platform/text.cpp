/*
 * Converts between Unicode and Windows-1252 and reads numbers with std::from_chars, which takes no
 * notice of the locale. LeadingInt and LeadingReal accept whatever number the text begins with and
 * fall back to 0; ParseInt and ParseReal go through ParseWhole and give nothing unless the number
 * fills the trimmed text. Both pairs share SkipToNumber, and no state is kept between calls.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrova {
namespace {

// The code page differs from Latin-1 only in these 32 bytes. Its five unassigned ones stand for themselves.
constexpr unsigned kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> kSpecials = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The subtraction is unsigned, so one comparison checks both ends: 0x7F wraps round to a huge
// number and fails, 0x9F gives 31 and passes, 0xA0 gives 32 and fails.
bool IsSpecial(unsigned code) {
    return code - kFirstSpecial < kSpecials.size();
}

char Encode(char16_t character) {
    if (character <= 0xFF && !IsSpecial(character)) return static_cast<char>(character);
    // The position in the table is the byte's distance from 0x80: U+20AC is found at 0 and becomes
    // 0x80, U+0178 at 31 and becomes 0x9F.
    const auto* found = std::ranges::find(kSpecials, character);
    return found == kSpecials.end() ? '?' : static_cast<char>(kFirstSpecial + (found - kSpecials.begin()));
}

/// Drops what std::from_chars does not take before a number.
std::string_view SkipToNumber(std::string_view text) {
    while (text.starts_with(' ') || text.starts_with('\t')) text.remove_prefix(1);
    // The plus stays in "+-5", so that from_chars refuses it instead of reading -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}

template <typename Number>
std::optional<Number> ParseWhole(const QByteArray& bytes) {
    const std::string_view text = SkipToNumber(AsView(bytes));
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as reals, hence the test for a finite value.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (QChar& character : text) {
        if (IsSpecial(character.unicode())) character = kSpecials[character.unicode() - kFirstSpecial];
    }
    return text;
}

QString FromCp1252(const QByteArray& bytes) {
    return FromCp1252(AsView(bytes));
}

QByteArray ToCp1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), [](QChar character) { return Encode(character.unicode()); });
    return bytes;
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split('\n');
    // split() gives at least one part even for empty text, so last() is valid; empty text ends as
    // no lines.
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    return lines;
}

std::int32_t LeadingInt(std::string_view text) {
    using Limits = std::numeric_limits<std::int32_t>;
    text = SkipToNumber(text);
    std::int32_t value = 0;
    // from_chars leaves value alone when it fails: without digits the 0 stands, and out of range
    // the sign has to pick the limit.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        return text.starts_with('-') ? Limits::min() : Limits::max();
    }
    return value;
}

std::int32_t LeadingInt(QStringView text) {
    return LeadingInt(AsView(text.toLatin1()));
}

double LeadingReal(std::string_view text) {
    text = SkipToNumber(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0;
}

double LeadingReal(QStringView text) {
    return LeadingReal(AsView(text.toLatin1()));
}

std::optional<std::int32_t> ParseInt(QStringView text) {
    return ParseWhole<std::int32_t>(text.trimmed().toLatin1());
}

std::optional<double> ParseReal(QStringView text) {
    // "1,5" is read as 1.5, but "1,234.5" turns into "1.234.5", whose second point stops the parse
    // short of the end.
    return ParseWhole<double>(text.trimmed().toLatin1().replace(',', '.'));
}

std::string detail::SafePrintf(std::string_view format, fmt::printf_args arguments) {
    try {
        return fmt::vsprintf(fmt::string_view(format.data(), format.size()), arguments);
    } catch (const fmt::format_error& error) {
        qWarning("Bad format \"%.*s\": %s", static_cast<int>(format.size()), format.data(), error.what());
        return std::string(format);
    }
}

}  // namespace kestrova
