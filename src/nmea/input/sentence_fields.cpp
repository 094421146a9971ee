/*
 * Reads positions and times of day in two stages: the text is first cut at fixed columns and each
 * piece parsed as a number, then the numbers are checked and combined. Positions keep these stages
 * in separate functions, so a caller can have the fields as they were sent or the signed degrees.
 * One bad piece makes the whole result none.
 */
#include "nmea/input/sentence_fields.h"

#include <algorithm>

#include "nmea/input/sentence.h"

namespace kestrova {
namespace {

constexpr double kHighestLatitude = 85;
constexpr double kMinutesPerDegree = 60;
constexpr double kMillisecondsPerDay = 86'400'000;

std::optional<double> Part(std::string_view field, std::size_t start, std::size_t length = std::string_view::npos) {
    // The test comes first because substr throws when the start lies beyond the end. A field that
    // is too short thus reads as none.
    return start < field.size() ? ParseDecimal(field.substr(start, length)) : std::nullopt;
}

}  // namespace

std::optional<PositionFields> ReadPositionFields(const Sentence& sentence, int first) {
    const std::string_view lat = sentence.Field(first);
    const std::string_view lon = sentence.Field(first + 2);
    const char north_south = sentence.Letter(first + 1);
    const char east_west = sentence.Letter(first + 3);
    // The degrees have a fixed width, two digits for latitude and three for longitude, and the
    // minutes take the rest: "5230.50" is 52 and 30.5, "00430.00" is 4 and 30.
    const auto lat_degrees = Part(lat, 0, 2);
    const auto lat_minutes = Part(lat, 2);
    const auto lon_degrees = Part(lon, 0, 3);
    const auto lon_minutes = Part(lon, 3);
    if (!lat_degrees || !lat_minutes || !lon_degrees || !lon_minutes) return std::nullopt;
    if ((north_south != 'N' && north_south != 'S') || (east_west != 'E' && east_west != 'W')) return std::nullopt;
    return PositionFields{static_cast<int>(*lat_degrees), *lat_minutes, north_south == 'S',
                          static_cast<int>(*lon_degrees), *lon_minutes, east_west == 'W'};
}

std::optional<LatLon> ConvertPositionFields(const PositionFields& fields) {
    if (!IsWithinCircle(fields.lat_minutes) || !IsWithinCircle(fields.lon_minutes)) return std::nullopt;
    const double lat = fields.lat_degrees + fields.lat_minutes / kMinutesPerDegree;
    const double lon = fields.lon_degrees + fields.lon_minutes / kMinutesPerDegree;
    if (lat < 0 || lat > kHighestLatitude || lon < 0 || lon >= 181 || (lat == 0 && lon == 0)) return std::nullopt;
    // The signs are applied only after the range check, so the same limits serve both hemispheres.
    // 52 degrees 30 minutes south becomes -52.5.
    return LatLon{fields.south ? -lat : lat, fields.west ? -lon : lon};
}

std::optional<QTime> ReadTimeOfDay(const Sentence& sentence, int field) {
    const std::string_view text = sentence.Field(field);
    const auto hour = Part(text, 0, 2);
    const auto minute = Part(text, 2, 2);
    const auto seconds = Part(text, 4);
    if (!hour || !minute || !seconds) return std::nullopt;
    // A leap second, "235960", is held at 23:59:59. Added as 60 seconds it would wrap round to
    // midnight at the start of the day.
    const double within_minute = *seconds >= 60 ? 59 : std::max(*seconds, 0.0);
    return QTime(std::clamp(static_cast<int>(*hour), 0, 23), std::clamp(static_cast<int>(*minute), 0, 59))
        .addMSecs(static_cast<int>(within_minute * 1000));
}

double DayFraction(QTime time) {
    // 06:00 is 21,600,000 ms, which gives 0.25.
    return time.msecsSinceStartOfDay() / kMillisecondsPerDay;
}

}  // namespace kestrova
