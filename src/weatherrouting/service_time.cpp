/*
 * Reads the service's date-time texts into day counts, and turns day counts and unit codes into
 * display text. ParseServiceTime cuts the text at fixed columns, and ServiceTimeOf folds its
 * failures into 0 for callers that need a plain number. No state is kept between calls.
 */
#include "weatherrouting/service_time.h"

#include <QDate>
#include <cmath>
#include <cstdint>

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr std::size_t kServiceTimeLength = 19;

// One wrong character discards the whole field: a month "0x" gives the fallback 12, not 0.
int Field(std::string_view text, std::size_t from, std::size_t length, int fallback) {
    int value = 0;
    for (const char c : text.substr(from, length)) {
        if (c < '0' || c > '9') return fallback;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DayCount> ParseServiceTime(std::string_view text) {
    if (text.size() < kServiceTimeLength) return 0.0;
    // Separators are not checked; only the columns count, and anything behind the seconds is
    // ignored.
    const QDate date(Field(text, 0, 4, 1899), Field(text, 5, 2, 12), Field(text, 8, 2, 30));
    const QTime time(Field(text, 11, 2, 12), Field(text, 14, 2, 0), Field(text, 17, 2, 0));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // UTC has no daylight-saving gaps, so no clock time is skipped or shifted.
    return ToDayCount(QDateTime(date, time, Qt::UTC));
}

DayCount ServiceTimeOf(const std::optional<std::string>& text) {
    return text ? ParseServiceTime(*text).value_or(0) : 0;
}

// From 10 to 12.5 the span is 2.5: 2 whole days, then 0.5 * 24 gives "12.0 hours".
QString FormatDurationText(DayCount from, DayCount to) {
    const double span = to - from;
    // Day counts of dates that parse are below four million, so whole days fit; anything else is no duration.
    if (!(span >= 0) || span > 1e7) return "Unknown";
    const auto days = static_cast<std::int64_t>(std::trunc(span));
    const double hours = (span - static_cast<double>(days)) * 24;
    QString text = days != 0 ? Format("%d days, ", days) : QString();
    if (hours > 0.1) return text + Format("%.1f hours", hours);
    // Drops the ", " left behind the days; an empty text stays empty.
    text.chop(2);
    return text;
}

QString GetUnitText(std::uint32_t unit, bool short_text) {
    struct UnitName {
        std::uint32_t code;
        const char* short_name;
        const char* long_name;
    };
    // Codes are matched whole, so a sum of two codes finds no name. The degree sign is a single
    // code page 1252 byte, hence the conversion below.
    static constexpr UnitName kUnits[] = {
        {1, "hPa", "HectoPascal"},
        {2, "mmHg", "mmHg"},
        {4,
         "\xB0"
         "C",
         "Celsius"},
        {8,
         "\xB0"
         "F",
         "Fahrenheit"},
        {16,
         "\xB0"
         "K",
         "Kelvin"},
        {32, "kn", "Knots"},
        {64, "mph", "Miles/Hour"},
        {128, "m/s", "Meters/Second"},
        {256, "bft", "Beaufort"},
        {512, "cm/s", "CM/Second"},
        {1024, "m", "Meters"},
        {2048, "ft", "Feet"},
        {4096, "mm", "Millimeters"},
        {8192, "in", "Inches"},
        {16384, "%", "percent"},
        {32768, "s", "seconds"},
        {65536, "Pa", "Pascal"},
        {131072, "\xB0", "degrees"},
    };
    for (const UnitName& name : kUnits) {
        if (name.code == unit) return FromCp1252(short_text ? name.short_name : name.long_name);
    }
    return {};
}

}  // namespace kestrova
