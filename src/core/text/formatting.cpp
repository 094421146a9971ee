/*
 * Writes positions, distances and times to go as text. Angles are split in whole small units,
 * never in fractions of a degree, so the minutes cannot come out as 60. The display path through
 * FormatLatLon cuts off surplus digits, whereas the NMEA path through SplitDegrees rounds, so the
 * two may differ in the last digit.
 */
#include "core/text/formatting.h"

#include <cmath>
#include <cstdlib>

#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kMinuteUnitsPerMinute = 10000;
constexpr double kLeastDistanceInMiles = 0.1;
constexpr double kMostDistanceInMetres = 2400;

// Limits are exclusive and tested before rounding: 24 gives "24.00", 24.5 gives "24.5" and 241
// gives "241".
QString WithFittingDecimals(double value) {
    return Format("%.*f", value > 240 ? 0 : value > 24 ? 1 : 2, value);
}

}  // namespace

QString FormatLatLon(std::int32_t value, Axis axis) {
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t size = std::abs(std::int64_t{value});
    const std::int64_t degrees = size / kMinuteUnitsPerDegree;
    const std::int64_t minutes = size % kMinuteUnitsPerDegree / kMinuteUnitsPerMinute;
    // Drops the fourth decimal: longitude -6123456 is 10 degrees and 123456 units, shown as 010°
    // 12.345' W.
    const std::int64_t thousandths = size % kMinuteUnitsPerMinute / 10;
    if (axis == Axis::kLongitude) {
        return Format("%03d° %02d.%03d' %c", degrees, minutes, thousandths, value < 0 ? 'W' : 'E');
    }
    return Format(" %02d° %02d.%03d' %c", degrees, minutes, thousandths, value < 0 ? 'S' : 'N');
}

QString FormatLatitude(GeoPoint position) {
    return FormatLatLon(ToMinutePoint(position).lat, Axis::kLatitude);
}

QString FormatLongitude(GeoPoint position) {
    return FormatLatLon(ToMinutePoint(position).lon, Axis::kLongitude);
}

DegreesMinutes SplitDegrees(double degrees, int minute_decimals) {
    std::int64_t steps_per_minute = 1;
    for (int decimal = 0; decimal < minute_decimals; ++decimal) steps_per_minute *= 10;
    const std::int64_t steps_per_degree = 60 * steps_per_minute;
    // Rounding comes before the split, so 10.99999999 degrees with three decimals becomes 660000
    // steps, exactly 11 degrees and 0 minutes. The sign is lost here; callers take the hemisphere
    // from their own value.
    const auto steps = Round<std::int64_t>(std::abs(degrees) * static_cast<double>(steps_per_degree));
    return {.degrees = static_cast<int>(steps / steps_per_degree),
            .minutes = static_cast<double>(steps % steps_per_degree) / static_cast<double>(steps_per_minute)};
}

// The 3 passed to SplitDegrees must match the decimals in the format, or printing would round
// again and could show 60 minutes.
QByteArray FormatNmeaPosition(GeoPoint position) {
    const DegreesMinutes lat = SplitDegrees(nrm2deg(position.Fi), 3);
    const DegreesMinutes lon = SplitDegrees(nrm2deg(position.La), 3);
    return FormatBytes("%02d%06.3f,%c,%03d%06.3f,%c", lat.degrees, lat.minutes, position.Fi < 0 ? 'S' : 'N',
                       lon.degrees, lon.minutes, position.La < 0 ? 'W' : 'E');
}

QString DistanceText::UnitName() const {
    return unit == DistanceUnit::kNauticalMiles ? "NM" : unit == DistanceUnit::kKilometres ? "km" : "m";
}

// Short distances are in metres even when not metric: 0.05 NM gives "93".
DistanceText FormatDistance(double miles, bool metric) {
    if (!metric && miles >= kLeastDistanceInMiles) return {WithFittingDecimals(miles), DistanceUnit::kNauticalMiles};
    const double metres = miles * kMetresPerNm;
    if (metres > kMostDistanceInMetres) return {WithFittingDecimals(metres / 1000), DistanceUnit::kKilometres};
    return {Format("%.0f", metres), DistanceUnit::kMetres};
}

QString FormatTimeToGo(double miles, double knots, DurationForm form) {
    // Written this way round so that NaN is caught along with zero and negative speeds.
    if (!(knots > 0)) return ".............. ";
    // In single precision, as the figures have always been worked out: 0.7 hours come to 42 minutes there.
    const float hours = static_cast<float>(miles) / static_cast<float>(knots);
    std::int64_t whole_hours = Truncate<std::int64_t>(hours);
    std::int64_t minutes = Truncate<std::int64_t>(hours * 60.0F);
    std::int64_t days = 0;
    if (whole_hours > 24) {  // a whole day still reads "24 hr"
        // Hours then run from 1 to 24, not 0 to 23: 30 hours give 1 d 6 hr, 48 give 1 d 24 hr.
        days = (whole_hours - 1) / 24;
        whole_hours -= 24 * days;
    }
    // Takes off the full hours, since whole_hours may have lost its days by now.
    minutes -= Truncate<std::int64_t>(hours) * 60;
    if (hours < 1) {
        const auto seconds = Truncate<std::int64_t>(hours * 3600.0F - static_cast<float>(minutes * 60));
        return Format("%d min %02d s", minutes, seconds);
    }
    if (days == 0) return Format("%d hr %02d min", whole_hours, minutes);
    if (form == DurationForm::kShort) return Format("%d d %d hr", days, whole_hours);
    return Format("%d d %d hr %02d mi", days, whole_hours, minutes);
}

QString StripBracketSuffix(const QString& text) {
    // Needs two characters before the first bracket, so the name never becomes empty; " [2]" is
    // returned unchanged, as is text without a bracket.
    const qsizetype bracket = text.indexOf('[');
    // The character before the bracket goes with it: it is the blank of "name [edition]".
    return bracket >= 2 ? text.left(bracket - 1) : text;
}

}  // namespace kestrova
