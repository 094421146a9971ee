/*
 * Turns a track point into a stored record of 16-bit values and back. Both directions index the
 * values by the same enumeration, so its order is part of the stored format. Depth has two scales,
 * which the reader tells apart by the depth copy.
 */
#include "userdata/tracks/track_points.h"

#include "geo/units.h"

namespace kestrova {
namespace {

/// What the values of a track's point record hold. Without the copy the depth is in centimetres.
enum Value { kSpeed, kCourse, kTemperature, kDepth, kDepthCopy, kWindSpeed, kWindDirection };

}  // namespace

UserPointRecord TrackPointRecord(std::int32_t track_id, int number, const OwnTrackPoint& point) {
    UserPointRecord record{track_id, static_cast<std::int16_t>(number), ToMinutePoint(point.position), point.time};
    record.values[kSpeed] = Truncate<std::int16_t>(point.speed);
    record.values[kCourse] = Truncate<std::int16_t>(point.course);
    record.values[kTemperature] = Truncate<std::int16_t>(point.temperature);
    // Writing the depth twice marks it as tenths of a metre: the reader divides by 10 once the
    // copy is not zero.
    record.values[kDepth] = record.values[kDepthCopy] = Truncate<std::int16_t>(point.depth);
    return record;
}

OwnTrackPoint ToTrackPoint(const UserPointRecord& record) {
    // Going through the unsigned type gives back values above 32767, which the signed field holds
    // as negative. Temperature is read without it, so that it can fall below zero.
    const auto unsigned_value = [&](Value value) { return int{static_cast<std::uint16_t>(record.values[value])}; };
    return {.used = true,
            .position = ToGeoPoint(record.position),
            .course = unsigned_value(kCourse),
            .speed = unsigned_value(kSpeed),
            .time = record.time,
            .depth = Round(TrackDepthMetres(record) * 10),
            .temperature = record.values[kTemperature],
            .sounder_b = unsigned_value(kWindSpeed),
            .sounder_a = unsigned_value(kWindDirection)};
}

// With a copy, 123 is 12.3 m. Without one, 1234 is 12.34 m, which ToTrackPoint rounds to 123
// tenths. A depth of zero has a zero copy too, but gives 0 on either scale.
double TrackDepthMetres(const UserPointRecord& record) {
    return record.values[kDepth] / (record.values[kDepthCopy] != 0 ? 10.0 : 100.0);
}

}  // namespace kestrova
