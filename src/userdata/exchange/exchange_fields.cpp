/*
 * Translates the fields of exchange lines to and from the program's own values: line tags,
 * positions, colours and symbol codes. Positions are whole ten-thousandths of a minute inside and
 * degrees, minutes and a side letter outside. Parsing refuses a malformed position as a whole,
 * while colours and symbol codes outside the tables fall back to a default or to themselves.
 */
#include "userdata/exchange/exchange_fields.h"

#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kFirstLineCode = 20;
constexpr int kAreaCode = 30;

struct CodeMeaning {
    int code;
    int stored_code;
    ObjectKind kind = ObjectKind::kSymbol;
};

// The code in the line, the code it is stored under, and the kind of object it makes; without a
// kind it is a symbol.
constexpr std::array<CodeMeaning, 15> kCodeMeanings{{
    {15, 48},
    {16, 10},
    {17, 15},
    {18, 16},
    {19, 72},
    {20, 20, ObjectKind::kLine},
    {21, 21, ObjectKind::kField},
    {22, 22, ObjectKind::kZone},
    {23, 23, ObjectKind::kPositionLine},
    {24, 24, ObjectKind::kCurrentArrow},
    {25, 25, ObjectKind::kIndexLine},
    {30, 30, ObjectKind::kLine},
    {48, 17},
    {62, 18},
    {66, 62},
}};

struct Axis {
    int degree_digits;
    int most_degrees;
    char positive;
    char negative;
};
constexpr Axis kLatitude{2, 90, 'N', 'S'};
constexpr Axis kLongitude{3, 180, 'E', 'W'};

std::optional<std::int32_t> ParseAngle(const QString& field, const QString& letter, const Axis& axis) {
    const QString figure = field.trimmed();
    const QString side = letter.trimmed();
    const auto is_numeral = [](QChar c) { return (c >= '0' && c <= '9') || c == '.'; };
    // Signs are refused along with letters, because only the side letter may make an angle
    // negative.
    if (!std::ranges::all_of(figure, is_numeral)) return std::nullopt;
    if (side != QChar(axis.positive) && side != QChar(axis.negative)) return std::nullopt;

    // The degrees have a fixed width, so leading zeros matter: as a longitude, "01234.5" is 12
    // degrees 34.5 minutes.
    const auto degrees = ParseInt(figure.left(axis.degree_digits));
    const auto minutes = ParseReal(figure.mid(axis.degree_digits));
    // Some writers round 59.9996 up to 60.000.
    if (!degrees || !minutes || *minutes > 60) return std::nullopt;
    const std::int32_t value = *degrees * kMinuteUnitsPerDegree + Round(*minutes * 10000);
    // Checked on the sum, so that 90 degrees passes but 90 degrees and 0.0001 minutes does not.
    if (value > axis.most_degrees * kMinuteUnitsPerDegree) return std::nullopt;
    return side == QChar(axis.negative) ? -value : value;
}

QByteArray FormatAngle(std::int32_t value, const Axis& axis) {
    // Rounds before splitting, so that 59.9996 minutes carries into the next degree instead of
    // printing 60.000. The wider type keeps the absolute value of the lowest 32-bit number from
    // overflowing.
    const std::int64_t thousandths = (std::abs(std::int64_t{value}) + 5) / 10;
    // Zero, and anything that rounds to it, takes the negative letter: a latitude of 4 gives
    // "0000.000,S".
    const char side = value > 0 && thousandths > 0 ? axis.positive : axis.negative;
    return FormatBytes("%0*d%02d.%03d,%c", axis.degree_digits, thousandths / 60000, thousandths / 1000 % 60,
                       thousandths % 1000, side);
}

}  // namespace

ExchangeLine ExchangeLineType(QStringView first_field) {
    constexpr std::array<std::pair<QStringView, ExchangeLine>, 6> kTypes{{{u"$PZWQP", ExchangeLine::kPoint},
                                                                          {u"$PZWQI", ExchangeLine::kInfo},
                                                                          {u"$PZWQR", ExchangeLine::kRoute},
                                                                          {u"$PZWQT", ExchangeLine::kTrack},
                                                                          {u"$PZWQS", ExchangeLine::kSymbol},
                                                                          {u"$PZWQAD", ExchangeLine::kMoveOnClash}}};
    for (const auto& [tag, type] : kTypes) {
        if (first_field.trimmed() == tag) return type;
    }
    return ExchangeLine::kOther;
}

QString DecodeExchangeLine(QByteArray line) {
    // The first 13 bytes pass unchanged. After them the DOS codes of Æ, Ø and Å are moved to their
    // Windows-1252 places, which must happen before the conversion; a Windows-1252 right quote,
    // also 0x92, becomes Æ too.
    constexpr qsizetype kFirstRepaired = 13;
    for (qsizetype index = kFirstRepaired; index < line.size(); ++index) {
        char& byte = line[index];
        if (byte == '\x92') byte = '\xC6';
        if (byte == '\x9D') byte = '\xD8';
        if (byte == '\x8F') byte = '\xC5';
    }
    // Stored texts end at a NUL.
    return FromCp1252(line).remove(QChar(0));
}

std::optional<MinutePoint> ParsePosition(const QStringList& fields, qsizetype first) {
    // A field beyond the end of the list reads as empty and fails the letter test, so a short line
    // gives no position.
    const auto latitude = ParseAngle(fields.value(first), fields.value(first + 1), kLatitude);
    const auto longitude = ParseAngle(fields.value(first + 2), fields.value(first + 3), kLongitude);
    if (!latitude || !longitude) return std::nullopt;
    return MinutePoint{.lon = *longitude, .lat = *latitude};
}

QByteArray FormatPosition(MinutePoint position) {
    return FormatAngle(position.lat, kLatitude) + ',' + FormatAngle(position.lon, kLongitude);
}

int ExchangeColour(int index) {
    constexpr std::array kColours{6, 1, 2, 3, 4, 5, 6, 6, 2, 5, 1, 3, 6, 4};
    // Index 0 gives 6 and index 8 gives 2; -1 and 14 are outside the table and give black.
    return index >= 0 && index < std::ssize(kColours) ? kColours[index] : user_colour::kBlack;
}

UserObjectRecord ObjectOfSymbolCode(int code, int colour, MinutePoint position) {
    // The symbol strip has no cells for the codes of lines.
    constexpr int kCodesWithoutCell = 12;
    const auto found = std::ranges::find(kCodeMeanings, code, &CodeMeaning::code);
    // A code without an entry is a symbol stored under its own number.
    const CodeMeaning meaning = found != kCodeMeanings.end() ? *found : CodeMeaning{code, code};

    UserObjectRecord object{.kind = meaning.kind, .start = position, .type = static_cast<std::uint16_t>(colour)};
    // Code 15 is stored as 48 - 12 = 36, while 30 is not above the limit and stays 30.
    object.SetSymbolCode(meaning.stored_code - (meaning.stored_code > kAreaCode ? kCodesWithoutCell : 0));
    if (object.kind == ObjectKind::kLine) object.count = 0;
    // Relies on the order of the ObjectKind enumerators: the kinds after the symbol start with
    // both ends at one point.
    if (object.kind > ObjectKind::kSymbol) object.end = position;
    // An area's type is its colour plus 10, for colour 10 too: the senders' type 20, an outline.
    constexpr int kAreaStyle = 10;
    // Tests the incoming code because codes 20 and 30 both make a line, so the kind cannot tell
    // them apart. Colour 4 becomes type 14.
    if (code == kAreaCode) object.type = static_cast<std::uint16_t>(object.type + kAreaStyle);
    return object;
}

bool IsLineCode(int code) {
    // The area code counts as a line code too, so a caller that treats areas differently must also
    // ask IsAreaCode.
    return code >= kFirstLineCode && code <= kAreaCode;
}

bool IsAreaCode(int code) {
    return code == kAreaCode;
}

}  // namespace kestrova
