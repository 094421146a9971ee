#include "core/time/ship_time.h"

#include <cmath>

#include "core/state/own_ship_state.h"

namespace kestrova {

QDateTime ZoneTimeNow(const Clock& clock, int time_zone) {
    return clock.Utc().addSecs(-ZoneBias(time_zone).count());
}

QDateTime ToZoneTime(std::int64_t utc_seconds, int time_zone) {
    return QDateTime::fromSecsSinceEpoch(utc_seconds - ZoneBias(time_zone).count(), Qt::UTC);
}

QDateTime SensorShipTime(const OwnShipState& ship, const Clock& clock) {
    // A sensor that has stopped leaves its last time behind, and that time stands still.
    const SensorDataAges& ages = ship.SensorDataAge;
    const bool current = ages.IsMonitored(SensorInput::kTime)
                             ? ages.IsAlive(SensorInput::kTime)
                             : ages.IsAlive(SensorInput::kPosition1) || ages.IsAlive(SensorInput::kPosition2);
    if (ship.UtcYear == 0 || !current) return clock.Utc();
    const QDate date(ship.UtcYear, ship.UtcMonth, ship.UtcDay);
    const QTime time(ship.UtcHour, ship.UtcMinute, ship.UtcSecond);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : clock.Utc();
}

int SensorHourOfDay(const OwnShipState& ship, const Clock& clock) {
    return ship.UtcTimeReceived ? ship.UtcHour : clock.Utc().time().hour();
}

std::int64_t DateToTimeT(DayCount& date, int time_zone) {
    constexpr DayCount kLatestDate = 100000;
    if (!(date >= 0 && date <= kLatestDate)) date = 0;
    return FromDayCount(std::floor(date)).toSecsSinceEpoch() + 1 + ZoneBias(time_zone).count();
}

}  // namespace kestrova
