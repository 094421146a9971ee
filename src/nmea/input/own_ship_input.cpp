/*
 * Stores fixes, ground motion, headings and UTC in OwnShipState and restarts the data age of the
 * position, course and heading sensors. A fix first updates the record of its sensor; only the
 * primary source's fix goes on to AcceptOwnPosition, which may take its time and then checks the
 * computer's clock. Ground motion is accepted only for a record that already has a fix, so a
 * sentence that carries both must deliver its position first.
 */
#include "nmea/input/own_ship_input.h"

#include "core/text/formatting.h"
#include "geo/units.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence_fields.h"
#include "platform/clock.h"
#include "platform/host_control.h"

namespace kestrova {
namespace {

constexpr int kClockToleranceSeconds = 5;
// The clock is left alone around midnight, where a sensor's time and its date may belong to different days.
constexpr int kFirstSyncHour = 2;
constexpr int kLastSyncHour = 22;
constexpr int kFirstPlausibleYear = 2001;
constexpr int kLastPlausibleYear = 2037;

}  // namespace

void OwnShipInput::ApplyPositionFix(SensorPair sensors, const PositionFix& fix) {
    for (const int index : {0, 1}) {
        if (!sensors.Has(index)) continue;
        PositionSensorRecord& record = context_.ship.SensorRecords[index];
        record.Quality = fix.quality;
        record.Talker = fix.talker;
        record.NavStatus = fix.status;
        // Quality, talker and status are stored by now, so a lost fix shows in the record, but the
        // old position stays and the data age is not restarted.
        if (!record.HasFix()) continue;
        // Must come before last_position is overwritten on the next line, or every fix would look
        // unchanged.
        record.Unchanged = fix.position == record.last_position;
        record.position = record.last_position = fix.position;
        context_.SensorDataReceived(InputOfPair(SensorInput::kPosition1, index));
        if (context_.ship.PrimaryPositionSource == static_cast<PositionSource>(index)) AcceptOwnPosition(fix);
    }
}

void OwnShipInput::AcceptOwnPosition(const PositionFix& fix) {
    OwnShipState& ship = context_.ship;
    flags_.PositionAccepted = true;
    ship.OwnPositionText = QString::fromLatin1(FormatNmeaPosition(fix.position));
    if (fix.time) ship.FixTime = DayFraction(*fix.time);
    // While kTime is monitored, the stored UTC is kept and the fix's time goes only into FixTime.
    // Otherwise the fix must supply the time, and without one the clock is not checked.
    if (!ship.SensorDataAge.IsMonitored(SensorInput::kTime)) {
        if (!fix.time) return;
        SetUtcTime(*fix.time);
    }
    SetComputerClock();
}

void OwnShipInput::SetComputerClock() {
    OwnShipState& ship = context_.ship;
    const bool date_due = ship.UtcDay != 0 && !ship.DateApplied;
    const bool full_hour = ship.UtcMinute == 0 && ship.UtcSecond == 0;
    if (full_hour && ship.UtcHour >= kFirstSyncHour && ship.UtcHour <= kLastSyncHour) ship.ClockSyncPending = true;
    if (!date_due && !ship.ClockSyncPending) return;

    const QDateTime now = context_.clock.Utc();
    QDate date = now.date();
    // When a date and a full hour are both due, this call takes the date and leaves
    // ClockSyncPending set for the next one.
    if (date_due) {
        constexpr int kLastTwoDigitYear = 69;
        // 24 becomes 2024. 85 stays 85, falls outside the plausible years and is replaced by the
        // computer's own year.
        const int year = ship.UtcYear <= kLastTwoDigitYear ? ship.UtcYear + 2000 : ship.UtcYear;
        const bool plausible = year >= kFirstPlausibleYear && year <= kLastPlausibleYear;
        date = QDate(plausible ? year : date.year(), ship.UtcMonth, ship.UtcDay);
        ship.DateApplied = true;
    } else {
        ship.ClockSyncPending = false;
    }

    const QTime time = now.time();
    const bool agrees = time.hour() == ship.UtcHour && time.minute() == ship.UtcMinute &&
                        std::abs(time.second() - ship.UtcSecond) <= kClockToleranceSeconds;
    if (agrees || !date.isValid()) return;
    // UTC is kept in whole seconds, so the computer's own milliseconds are carried over.
    context_.host.SetClock(QDateTime(date, QTime(ship.UtcHour, ship.UtcMinute, ship.UtcSecond, time.msec()), Qt::UTC));
}

void OwnShipInput::SetUtcTime(QTime time) {
    context_.ship.UtcTimeReceived = true;
    context_.ship.UtcHour = time.hour();
    context_.ship.UtcMinute = time.minute();
    context_.ship.UtcSecond = time.second();
}

void OwnShipInput::SetUtcDate(QDate date) {
    if (!date.isValid()) return;
    context_.ship.UtcDay = date.day();
    context_.ship.UtcMonth = date.month();
    context_.ship.UtcYear = date.year();
}

void OwnShipInput::ApplyGroundMotion(SensorPair sensors, const GroundMotion& motion) {
    for (const int index : {0, 1}) {
        PositionSensorRecord& record = context_.ship.SensorRecords[index];
        if (!sensors.Has(index) || !record.HasFix()) continue;
        // Without a course the record keeps its previous one, while the speed is still updated.
        if (motion.cog) record.Cog = static_cast<float>(*motion.cog);
        record.Sog = static_cast<float>(motion.sog);
        record.CourseMode = motion.cog_source;
        record.CourseStatus = motion.sog_source;
        if (motion.complete) context_.SensorDataReceived(InputOfPair(SensorInput::kCourse1, index));
    }
}

void OwnShipInput::ApplyOwnHeading(SensorPair sensors, double heading) {
    OwnShipState& ship = context_.ship;
    // While heading 1 is monitored, a heading for sensor 2 alone changes nothing here, not even
    // its data age.
    const bool stands_in = sensors.second && !ship.SensorDataAge.IsMonitored(SensorInput::kHeading1);
    if (!sensors.first && !stands_in) return;
    // With `backward` set the heading is turned by half a circle: 90 becomes 270.
    ship.Heading = static_cast<float>(context_.settings.backward ? NormaliseCourse(heading + 180) : heading);
    ship.HeadingCopy = ship.Heading;
    ship.HeadingValid = kValidSeconds;
    if (sensors.first) context_.SensorDataReceived(SensorInput::kHeading1);
    if (sensors.second) context_.SensorDataReceived(SensorInput::kHeading2);
    flags_.HeadingReceived = true;
}

// Turned like own heading, with which it is compared.
void OwnShipInput::ApplySecondHeading(double heading) {
    context_.ship.SecondHeading =
        static_cast<float>(context_.settings.backward ? NormaliseCourse(heading + 180) : heading);
    context_.SensorDataReceived(SensorInput::kHeading2);
}

}  // namespace kestrova
