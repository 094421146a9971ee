/// The ship's clocks. The ship's zone is the `time_zone` setting, whatever zone the computer is in.
#pragma once

#include <QDateTime>
#include <chrono>
#include <cstdint>

#include "platform/clock.h"
#include "platform/date_time.h"

namespace kestrova {

struct OwnShipState;

/// What the setting stands for: UTC less zone time.
constexpr std::chrono::seconds ZoneBias(int time_zone) {
    return std::chrono::minutes(10) * time_zone;
}

/// What the clock on the bulkhead reads. Like every date-time here it is marked as UTC, so that Qt converts nothing.
QDateTime ZoneTimeNow(const Clock& clock, int time_zone);
QDateTime ToZoneTime(std::int64_t utc_seconds, int time_zone);

/// The time of stamps and sentences: zone time plus the zone's bias, which is UTC.
inline QDateTime ShipTimeNow(const Clock& clock) {
    return clock.Utc();
}

/// UTC by the sensors: the date and time that came with the fixes. The computer's UTC until a date has come, when what
/// came is no date, and once the sensor that gave it has stopped.
QDateTime SensorShipTime(const OwnShipState& ship, const Clock& clock);
/// The hour of the time of day that the sensors sent last, even once they have stopped; the computer's UTC hour until
/// one has come.
int SensorHourOfDay(const OwnShipState& ship, const Clock& clock);

/// Seconds since 1970 of one second past the date's midnight in the ship's zone. A date that is out of range counts as
/// day 0, and is set to it.
std::int64_t DateToTimeT(DayCount& date, int time_zone);
inline std::int64_t DateToTimeT(const DayCount& date, int time_zone) {
    DayCount copy = date;
    return DateToTimeT(copy, time_zone);
}

}  // namespace kestrova
