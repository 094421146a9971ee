/*
 * Checks the sensors once a second. Each input's age counts down, so a higher age means a fresher
 * input, and 0 marks the pass on which it is lost. SuperviseSensors ages the inputs, looks after
 * the position, compares paired sensors and the speed, adjusts dead reckoning, and last runs down
 * the countdowns of single values. The steps work on the shared own-ship state and report through
 * the alert manager, a request flag and two signals. The disagreement counts live on between
 * passes.
 */
#include "navigation/sensor_supervisor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/target_table.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "navigation/own_ship/dead_reckoning_entry.h"

namespace kestrova {
namespace {

using enum SensorInput;

constexpr int kOverdueAge = 8;  // A position sensor with no more left has missed a fix.
constexpr int kFreshAge = 6;    // Older values are not compared.
constexpr int kDisagreementSeconds = 5;
constexpr double kAgreementFraction = 0.8;
constexpr double kDefaultHeadingLimit = 2.5;
constexpr char kTrackSteering = 'T';
constexpr int kFixSeconds = 10;  // What a position sensor is given to deliver before it is missed.

/// True on the beat that reaches 0.
bool CountDown(int& seconds) {
    // Called at 2, 1 and 0 it returns false, true and false, so a caller's clean-up runs once for
    // each loss.
    return seconds > 0 && --seconds == 0;
}

/// Counts the seconds for which a pair of sensors disagree, and raises or clears their alert.
void JudgePair(const SensorDataAges& ages, SensorInput first, double difference, double limit, int& seconds,
               AlarmManager& alerts, AlertCode code) {
    // The staler of the two values decides whether their difference can be judged.
    const int least_age = std::min(ages[first], ages[InputOfPair(first, 1)]);
    // With a limit of 2.5, a difference above 2.5 adds a second, one below 2.0 starts again from
    // 0, and 2.2 leaves the count as it is. An age of 1 to 6 also holds the count, while 0 or less
    // resets it.
    if (least_age > kFreshAge && difference > limit) ++seconds;
    if (least_age <= 0 || (least_age > kFreshAge && difference < kAgreementFraction * limit)) seconds = 0;
    // Held seconds do not reset the count, so the five seconds of disagreement need not be
    // consecutive.
    if (seconds == kDisagreementSeconds) alerts.RaiseAlert(code);
    if (seconds == 0) alerts.ClearAlert(code);
}

/// None where the autopilot watches the speed itself.
std::optional<AlertCode> LowSpeedCode(const Settings& settings) {
    // Relies on the order of the AutopilotType values: those before kNp5500 give kLowSpeed, those
    // after it kLowSpeedWarning, and kNp5500 itself gives the warning only with an update state
    // above 1.
    if (settings.tc_ap_type < AutopilotType::kNp5500) return AlertCode::kLowSpeed;
    if (settings.tc_ap_type == AutopilotType::kNp5500 && settings.tc_np5000_update_state <= 1) return std::nullopt;
    return AlertCode::kLowSpeedWarning;
}

bool IsReportedBy(const Arpa_typ& target, SensorInput input) {
    if (input == kAis) return target.IsAis();
    return target.kind == TargetKind::kRadar && input == (target.id < kFirstRadar2Id ? kRadarTargets1 : kRadarTargets2);
}

}  // namespace

void SensorSupervisor::SuperviseSensors() {
    // Must run before SupervisePosition, which looks for an age of exactly 0. The next ageing
    // takes that 0 to -1, and the loss would no longer be seen there.
    AgeInputs();
    links_.alerts.SendPeriodicSentences();
    SupervisePosition();
    MissPositionNeverReceived();
    if (links_.program.DevicesReady) {
        const bool track_control = links_.settings.TrackControlEnabled();
        if (track_control || links_.settings.HDTalarm) CompareHeadings();
        if (track_control) ComparePositions();
        if (track_control) SuperviseSpeed();
    }
    if (links_.ship.dead_reckoning.shown) FollowSensorsInDeadReckoning();
    // Comes last, so that a value whose countdown stands at 1 still serves this pass before it is
    // cleared.
    AgeValues();
}

void SensorSupervisor::AgeInputs() {
    const AlarmManager::Batch batch(links_.alerts);
    for (int index = 0; index < kSensorInputCount; ++index) {
        const SensorInput input{index};
        int& age = links_.ship.SensorDataAge[input];
        // A negative age is skipped and not counted further. An input that runs out gets past this
        // line twice: from 1 to 0 its loss is reported and its data dropped, from 0 to -1 only the
        // status is reported again.
        if (age < 0 || --age > 0) continue;
        links_.alerts.SetSensorStatus(input, false);
        if (age == 0) ForgetDataOf(input);
    }
}

void SensorSupervisor::ForgetDataOf(SensorInput input) {
    OwnShipState& ship = links_.ship;
    switch (input) {
        case kPosition1:
        case kPosition2: {
            PositionSensorRecord& record =
                ship.Record(input == kPosition1 ? PositionSource::kSensor1 : PositionSource::kSensor2);
            // The position stays in the record; its quality and status tell that it is no longer a
            // current fix.
            record.Quality = FixQuality::kNone;
            record.NavStatus = FixStatus::kNone;
            const bool any_left = ship.SensorDataAge.IsAlive(kPosition1) || ship.SensorDataAge.IsAlive(kPosition2);
            // The time that goes to the autopilot falls back to the clock.
            if (!any_left && links_.settings.tc_ap_type == AutopilotType::kNp5500) ship.UtcYear = 0;
            break;
        }
        case kRadarTargets1:
        case kRadarTargets2:
        case kAis:
            for (Arpa_typ& target : links_.targets.targets) {
                if (!target.IsFree() && IsReportedBy(target, input)) target.status = TargetStatus::kLost;
            }
            break;
        case kRadarCursor1:
        case kRadarCursor2: ship.CursorRange = 0; break;
        // 0 would read as a calm, so a lost wind is -1.
        case kWind: ship.WindSpeed = -1; break;
        case kStreamerContours:
        case kStreamerPositions:
            // The loss of either streamer input empties both streamers.
            links_.devices.streamers.StreamerA.fill(0);
            links_.devices.streamers.StreamerB.fill(0);
            break;
        default: break;
    }
}

void SensorSupervisor::SupervisePosition() {
    OwnShipState& ship = links_.ship;
    const SensorDataAges& ages = ship.SensorDataAge;
    // Without a fix to prompt it, own ship must still be moved on.
    const bool overdue = ages.IsMonitored(kPosition1) && ages[kPosition1] <= kOverdueAge;
    if (overdue || (ship.OwnShipPlaced && !ship.PositionReceived)) links_.requests.SensorChoiceRequest.Set();

    if (ages[kPosition1] != 0 && ages[kPosition2] != 0) return;
    // The flag limits this to one signal for each loss, since it is cleared right after and must
    // be set again by a new fix. During a replay the flag falls without a signal.
    if (ship.PositionReceived && !links_.alerts.ReplayMode()) Q_EMIT PositionLost();
    ship.PositionReceived = false;
}

/// A console that has had no fix since it started is told so as it would be of a fix that is lost: else only the
/// side panel would say that the position is missing.
void SensorSupervisor::MissPositionNeverReceived() {
    if (!links_.program.DevicesReady || links_.alerts.ReplayMode()) return;
    // Ten ready passes only count, and from the eleventh on the input is reported on each pass. A
    // replay, or devices that are not ready, pauses the count without restarting it.
    if (seconds_ready_ < kFixSeconds) {
        ++seconds_ready_;
        return;
    }
    const bool second = links_.ship.PositionSourceMode == PositionSource::kSensor2;
    links_.alerts.ReportAbsentInput(second ? kPosition2 : kPosition1);
}

void SensorSupervisor::CompareHeadings() {
    const OwnShipState& ship = links_.ship;
    // The fixed limit serves when only HDTalarm asks for the comparison.
    const double limit = links_.settings.TrackControlEnabled() ? links_.settings.tc_heading_diff : kDefaultHeadingLimit;
    JudgePair(ship.SensorDataAge, kHeading1, std::abs(CourseDifference(ship.Heading, ship.SecondHeading)), limit,
              heading_disagreement_, links_.alerts, AlertCode::kHeadingDifference);
}

void SensorSupervisor::ComparePositions() {
    const OwnShipState& ship = links_.ship;
    const RangeBearing apart = RhumbLineInverse(ship.Record(PositionSource::kSensor1).position,
                                                ship.Record(PositionSource::kSensor2).position);
    // The setting is in hundredths of a nautical mile: 25 allows the two fixes to lie 0.25 NM
    // apart.
    JudgePair(ship.SensorDataAge, kPosition1, apart.distance, links_.settings.tc_position_diff / 100.0,
              position_disagreement_, links_.alerts, AlertCode::kPositionDifference);
}

void SensorSupervisor::SuperviseSpeed() {
    const std::optional<AlertCode> code = LowSpeedCode(links_.settings);
    if (!code) return;
    const AutopilotFeedback& autopilot = links_.devices.autopilot;
    // The sign of the speed does not matter: against a minimum of 4, a speed of -6 is not low.
    links_.alerts.SetAlert(*code, autopilot.AutopilotMode == kTrackSteering && autopilot.low_speed_hold == 0 &&
                                      std::abs(links_.ship.Sog) < static_cast<float>(links_.settings.tc_speed_min));
}

/// When a source comes or goes, the operator's setting is converted so that course and speed do not jump.
void SensorSupervisor::FollowSensorsInDeadReckoning() {
    OwnShipState& ship = links_.ship;
    DeadReckoningPanel& panel = ship.dead_reckoning;
    PositionSensorRecord& record = ship.Record(PositionSource::kDeadReckoning);
    // Stores the new source and is true only on the pass that changes it, so a setting is
    // converted once and the operator's later changes are not overwritten.
    const auto enter = [](MotionSource& source, MotionSource next) { return std::exchange(source, next) != next; };

    if (ship.HeadingValid > 0) {
        // Within the panel's limits, so that the correction shown is the one in use.
        if (enter(record.CourseMode, MotionSource::kHeadingAndLog)) {
            panel.course_setting = std::clamp(Truncate(CourseDifference(ship.Heading, record.Cog)),
                                              -kMaxCourseCorrection, kMaxCourseCorrection);
        }
        // Worked out on each pass, so the course follows the heading and a changed correction
        // takes effect on the next pass.
        record.Cog = static_cast<float>(NormaliseCourse(ship.Heading + static_cast<float>(panel.course_setting)));
        ship.drawing_heading = ship.Heading;
    } else {
        // Without a heading, course_setting is a whole course and no longer a correction. The
        // remainder is for a course such as 359.7, which rounds to 360 and becomes 0.
        if (enter(record.CourseMode, MotionSource::kLastKnown)) panel.course_setting = Round(record.Cog) % 360;
        ship.drawing_heading = record.Cog;
    }

    if (ship.WaterSpeedValid > 0) {
        // CourseStatus holds the source of the speed, as CourseMode holds that of the course. The
        // setting is in tenths of a knot: at 8.5 knots with 8.0 through the water it becomes 5,
        // and the speed stays 8.5.
        if (enter(record.CourseStatus, MotionSource::kHeadingAndLog)) {
            panel.speed_setting =
                std::clamp(Truncate((record.Sog - ship.WaterSpeed) * 10), -kMaxSpeedCorrection, kMaxSpeedCorrection);
        }
        record.Sog = ship.WaterSpeed + static_cast<float>(panel.speed_setting) / 10;
    } else if (enter(record.CourseStatus, MotionSource::kLastKnown)) {
        panel.speed_setting = std::clamp(Truncate(record.Sog * 10), 0, kMaxReckonedSpeed);
        // Taken back from the limited setting, so that the speed in use and the one on the panel
        // agree.
        record.Sog = static_cast<float>(panel.speed_setting) / 10;
    }
}

void SensorSupervisor::AgeValues() {
    OwnShipState& ship = links_.ship;
    if (CountDown(ship.HeadingValid)) {
        // Cleared before the signal, so that a directly connected slot already finds 0.
        ship.Heading = 0;
        Q_EMIT HeadingLost();
    }
    if (CountDown(ship.WaterSpeedValid)) ship.WaterSpeed = 0;
    if (CountDown(ship.DepthValid)) ship.Depth = 0;
    if (CountDown(ship.CursorValid)) ship.CursorRange = 0;
    // These values are not cleared. Whoever reads one must test its countdown, since the old
    // number remains.
    for (int* seconds :
         {&ship.RotValid, &ship.RudderValid, &ship.LongitudinalGroundSpeed.valid, &ship.TransverseGroundSpeed.valid,
          &ship.SternTransverseSpeed.valid, &ship.SourceBearingValid}) {
        CountDown(*seconds);
    }
    for (OsdRecord& radar : links_.targets.radars) {
        // When the OSD data runs out, the radar's heading, drift and references go with it; the
        // two ages below have nothing to reset here.
        if (CountDown(radar.osd_age)) {
            radar.heading_valid = radar.set_drift_valid = false;
            radar.course_reference = radar.speed_reference = OsdRecord::kNoReference;
        }
        CountDown(radar.ttd_age);
        CountDown(radar.ttm_age);
    }
}

}  // namespace kestrova
