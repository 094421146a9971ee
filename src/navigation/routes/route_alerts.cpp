/*
 * Decides when the alerts of the monitored route start and end. Each Watch judges the latest
 * figures, while the waypoint events end the calls of earlier turns and make way for the next.
 * Alerts tied to the route or a waypoint are noted in `raised_`, which EndAlertsUpTo sweeps by
 * waypoint number; the off-track and course alerts stay out of it and follow flags of their own.
 * The warning flags hold for one approach, and a switch of waypoint resets them.
 */
#include "navigation/routes/route_alerts.h"

#include <limits>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

// Watch counts down before it judges, so after Begin the first judgement falls in the fifth Watch.
constexpr int kHoldTicks = 5;
constexpr char kTrackMode = 'T';
/// The waypoint of an alert about no one waypoint: a critical point, or the end.
constexpr int kWholeRoute = std::numeric_limits<int>::max();
constexpr int kFirstCriticalSlot = 500;

bool IsArrival(AlertCode code) {
    return code == AlertCode::kFinalWaypoint || code == AlertCode::kTrackControlStopped;
}

/// A limit must be passed by two per cent either way, so that a ship that sails on it does not ring and ring.
bool IsBeyond(double value, double limit, bool was_beyond) {
    // With a limit of 100 the state begins above about 102.04 and ends below about 98.04; in
    // between it stays as it was.
    return was_beyond ? 1.02 * value >= limit : 0.98 * value > limit;
}

}  // namespace

WarningTimes CourseChangeWarningTimes(const Settings& settings) {
    constexpr WarningTimes kUsual[] = {{60, 30}, {120, 30}, {180, 40}, {240, 50}, {300, 60}};
    constexpr WarningTimes kFromNp5500[] = {{180, 30}, {240, 30}, {300, 30}, {360, 30}, {180, 30}};
    // One check serves both tables, which are equally long. A setting of 2 gives 180 and 40
    // seconds, or 300 and 30 from the second table; one outside 1 to 4 gives the first row.
    const int row = settings.tc_warning > 0 && settings.tc_warning < std::ssize(kUsual) ? settings.tc_warning : 0;
    return settings.tc_ap_type < AutopilotType::kNp5500 ? kUsual[row] : kFromNp5500[row];
}

RouteAlerts::RouteAlerts(const OwnShipState& ship, const DeviceState& devices, const Settings& settings,
                         const RouteBuffers& routes, AlarmManager& alerts)
    : ship_(ship),
      devices_(devices),
      settings_(settings),
      route_(routes.PrimaryRoute),
      monitoring_(routes.monitoring),
      alerts_(alerts) {}

void RouteAlerts::Begin() {
    EndAlertsUpTo(kWholeRoute);
    // The hold also ends a standing off-track alert, which the sweep above does not reach: the
    // next WatchLane takes the ship to be on track.
    OffTrackHoldTicks = kHoldTicks;
    FirstWarningGiven = SecondWarningGiven = FinalWarningGiven = false;
}

void RouteAlerts::End() {
    // The sweep covers only what is in `raised_`, so the two alerts below are cleared by name and
    // their flags reset with them.
    EndAlertsUpTo(kWholeRoute, true);
    OffTrackAlerted = off_course_alerted_ = false;
    alerts_.ClearAlert(AlertCode::kOffTrack);
    alerts_.ClearAlert(AlertCode::kCourseDifference);
}

void RouteAlerts::Raise(int id, AlertCode code, int waypoint, const QString& text) {
    alerts_.RaiseAlert(id, code, text);
    raised_.push_back({id, code, waypoint});
}

void RouteAlerts::Escalate(int id, AlertCode code, AlertCode new_code, int new_id, int waypoint, const QString& text) {
    alerts_.EscalateAlert(id, code, AlertPriority::kAlarm, new_code, new_id, text);
    // The entry of the old alert stays in the list, so a later sweep clears both.
    raised_.push_back({new_id, new_code, waypoint});
}

void RouteAlerts::EndAlertsUpTo(int last, bool keep_arrival) {
    const AlarmManager::Batch batch(alerts_);
    std::erase_if(raised_, [&](const RaisedAlert& alert) {
        if (alert.waypoint > last || (keep_arrival && IsArrival(alert.code))) return false;
        alerts_.ClearAlert(alert.id, alert.code);
        return true;
    });
}

void RouteAlerts::TurnCompleted() {
    EndAlertsUpTo(monitoring_.ActiveWaypoint - 1);
}

void RouteAlerts::GiveApproachWarning(int slot, const QString& text) {
    // Slot 7 ends with waypoint 7. Slot 503 is a critical point and is filed under the whole
    // route, so passing waypoints does not end it.
    Raise(slot, AlertCode::kCriticalPoint, slot < kFirstCriticalSlot ? slot : kWholeRoute, text);
}

void RouteAlerts::Watch() {
    if (OffTrackHoldTicks > 0) --OffTrackHoldTicks;
    WarnOfCourseChange();
    WatchLane();
    WatchCourse();
}

void RouteAlerts::WaypointSwitched() {
    FirstWarningGiven = SecondWarningGiven = FinalWarningGiven = false;
    const int active = monitoring_.ActiveWaypoint;
    const int turning = active - 1;
    // A turn before this one whose end was never seen is over now.
    EndAlertsUpTo(turning - 1);
    // Tested only now, because the reset and the sweep above must happen even when nothing is
    // announced.
    if (!AnnouncesWaypoints() || settings_.tc_ap_type == AutopilotType::kNp5500) return;

    if (!settings_.TrackControlEnabled()) {
        // The id is the new waypoint's, but the alert is filed under the turn, so TurnCompleted
        // ends it.
        Raise(active, AlertCode::kNewWaypoint, turning, "New WP, Change course");
    } else if (alerts_.IsAlertUnacknowledged(AlertCode::kCourseChangeLast)) {
        Escalate(turning, AlertCode::kCourseChangeEarly, AlertCode::kNewWaypoint, turning, turning, "Waypoint alarm");
    }
}

void RouteAlerts::FinalWaypointPassed() {
    // The calls about the last waypoint end whether or not the arrival is announced. The arrival
    // itself is filed under the whole route; End spares it and Begin clears it.
    EndAlertsUpTo(monitoring_.ActiveWaypoint);
    if (!AnnouncesWaypoints()) return;
    if (settings_.tc_ap_type >= AutopilotType::kNp5500 && SteersTrack()) {
        alerts_.ClearAlert(AlertCode::kSwitchToHeadingControl);
        Raise(SingleAlertId(AlertCode::kTrackControlStopped), AlertCode::kTrackControlStopped, kWholeRoute);
    } else {
        Raise(monitoring_.ActiveWaypoint, AlertCode::kFinalWaypoint, kWholeRoute, "Final WP passed");
    }
}

bool RouteAlerts::SteersTrack() const {
    return devices_.autopilot.AutopilotMode == kTrackMode;
}

bool RouteAlerts::AnnouncesWaypoints() const {
    if (route_.EditMode != RouteMode::kDefined || monitoring_.ActivationCheckTicks > 0) return false;
    return settings_.alarm_wp || (settings_.TrackControlEnabled() && SteersTrack());
}

void RouteAlerts::WarnOfCourseChange() {
    const bool np5500 = settings_.tc_ap_type == AutopilotType::kNp5500;
    // With kNp5500 only `alarm_wp` lets the warnings through; with the other types, steering in
    // track mode does so too.
    if (!settings_.TrackControlEnabled() || !(settings_.alarm_wp || (SteersTrack() && !np5500))) return;
    const double hours = monitoring_.track_control.TimeToGo;
    if (hours < 0) return;

    const int seconds = Truncate(hours * kSecondsPerHour);
    const WarningTimes times = CourseChangeWarningTimes(settings_);
    const int active = monitoring_.ActiveWaypoint;
    // No course follows the last waypoint: the officer is told of the end instead, once.
    if (!route_.Has(active + 1)) {
        if (!FinalWarningGiven && seconds <= times.FirstWarningTime) {
            FinalWarningGiven = true;
            Raise(SingleAlertId(AlertCode::kApproachingFinalWaypoint), AlertCode::kApproachingFinalWaypoint, active);
        }
        return;
    }
    const auto id_of = [&](AlertCode code) { return np5500 ? SingleAlertId(code) : active; };
    constexpr AlertCode kEarly = AlertCode::kCourseChangeEarly;
    constexpr AlertCode kLast = AlertCode::kCourseChangeLast;

    // At most one call a step: with limits of 60 and 30 and only 25 seconds left at first sight,
    // the early call comes now and the last one in the next step.
    if (!FirstWarningGiven && seconds <= times.FirstWarningTime) {
        FirstWarningGiven = true;
        Raise(id_of(kEarly), kEarly, active);
    } else if (!SecondWarningGiven && seconds <= times.SecondWarningTime) {
        SecondWarningGiven = true;
        // An early call still unacknowledged is turned into an alarm instead of being followed by
        // a second call.
        if (alerts_.IsAlertUnacknowledged(kEarly)) {
            Escalate(id_of(kEarly), kEarly, AlertCode::kNewWaypoint, active, active);
        } else {
            Raise(id_of(kLast), kLast, active);
        }
    }
}

void RouteAlerts::WatchLane() {
    const TrackControlOutput& figures = monitoring_.track_control;
    const bool off_track = OffTrackHoldTicks == 0 && route_.EditMode == RouteMode::kDefined &&
                           IsBeyond(std::abs(figures.CrossTrack), figures.Lane, OffTrackAlerted);
    // The flag follows the ship even when `alarm_lane` is off, and the alert is touched only when
    // the flag changes.
    if (off_track == std::exchange(OffTrackAlerted, off_track)) return;
    alerts_.SetAlert(AlertCode::kOffTrack, off_track && settings_.alarm_lane, "Vessel OFF TRACK");
}

void RouteAlerts::WatchCourse() {
    if (settings_.tc_ap_type != AutopilotType::kNp5500 || !settings_.off_course_alarm_enabled) return;
    // Unlike in WatchLane, the hold leaves a standing alert as it is.
    if (OffTrackHoldTicks > 0) return;

    // A leg's course is kept at the waypoint that it leaves, so ActiveWaypoint must be at least 1
    // here.
    const double course = route_.waypoints[monitoring_.ActiveWaypoint - 1].Course;
    const double error = std::abs(CourseDifference(course, ship_.drawing_heading));
    // While WaypointSwitched is set the heading is not held against the old leg's rule, and a
    // standing alert ends.
    const bool off_course = !monitoring_.WaypointSwitched && route_.EditMode == RouteMode::kDefined && SteersTrack() &&
                            IsBeyond(error, settings_.off_course_alarm_limit, off_course_alerted_);
    if (off_course == std::exchange(off_course_alerted_, off_course)) return;
    alerts_.SetAlert(AlertCode::kCourseDifference, off_course);
}

}  // namespace kestrova
