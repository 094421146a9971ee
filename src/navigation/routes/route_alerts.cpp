#include "navigation/routes/route_alerts.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr int kHoldTicks = 5;
constexpr char kTrackMode = 'T';

/// A limit must be passed by two per cent either way, so that a ship that sails on it does not ring and ring.
bool IsBeyond(double value, double limit, bool was_beyond) {
    return was_beyond ? 1.02 * value >= limit : 0.98 * value > limit;
}

}  // namespace

WarningTimes CourseChangeWarningTimes(const Settings& settings) {
    constexpr WarningTimes kUsual[] = {{60, 30}, {120, 30}, {180, 40}, {240, 50}, {300, 60}};
    constexpr WarningTimes kFromNp5500[] = {{180, 30}, {240, 30}, {300, 30}, {360, 30}, {180, 30}};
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
    OffTrackHoldTicks = kHoldTicks;
    FirstWarningGiven = SecondWarningGiven = FinalWarningGiven = false;
}

void RouteAlerts::End() {
    OffTrackAlerted = off_course_alerted_ = false;
    alerts_.ClearAlert(AlertCode::kOffTrack);
    alerts_.ClearAlert(AlertCode::kCourseDifference);
}

void RouteAlerts::Watch() {
    if (OffTrackHoldTicks > 0) --OffTrackHoldTicks;
    WarnOfCourseChange();
    WatchLane();
    WatchCourse();
}

void RouteAlerts::WaypointSwitched() {
    FirstWarningGiven = SecondWarningGiven = FinalWarningGiven = false;
    if (!AnnouncesWaypoints() || settings_.tc_ap_type == AutopilotType::kNp5500) return;

    const int active = monitoring_.ActiveWaypoint;
    if (!settings_.TrackControlEnabled()) {
        alerts_.RaiseAlert(active, AlertCode::kNewWaypoint, "New WP, Change course");
    } else if (alerts_.IsAlertUnacknowledged(AlertCode::kCourseChangeLast)) {
        alerts_.EscalateAlert(active - 1, AlertCode::kCourseChangeEarly, AlertPriority::kAlarm, AlertCode::kNewWaypoint,
                              active - 1, "Waypoint alarm");
    }
}

void RouteAlerts::FinalWaypointPassed() {
    if (!AnnouncesWaypoints()) return;
    if (settings_.tc_ap_type >= AutopilotType::kNp5500 && SteersTrack()) {
        alerts_.ClearAlert(AlertCode::kSwitchToHeadingControl);
        alerts_.RaiseAlert(AlertCode::kTrackControlStopped);
    } else {
        alerts_.RaiseAlert(monitoring_.ActiveWaypoint, AlertCode::kFinalWaypoint, "Final WP passed");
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
            alerts_.RaiseAlert(AlertCode::kApproachingFinalWaypoint);
        }
        return;
    }
    const auto id_of = [&](AlertCode code) { return np5500 ? SingleAlertId(code) : active; };
    constexpr AlertCode kEarly = AlertCode::kCourseChangeEarly;
    constexpr AlertCode kLast = AlertCode::kCourseChangeLast;

    if (!FirstWarningGiven && seconds <= times.FirstWarningTime) {
        FirstWarningGiven = true;
        alerts_.RaiseAlert(id_of(kEarly), kEarly);
    } else if (!SecondWarningGiven && seconds <= times.SecondWarningTime) {
        SecondWarningGiven = true;
        if (alerts_.IsAlertUnacknowledged(kEarly)) {
            alerts_.EscalateAlert(id_of(kEarly), kEarly, AlertPriority::kAlarm, AlertCode::kNewWaypoint, active);
        } else {
            alerts_.RaiseAlert(id_of(kLast), kLast);
        }
    }
}

void RouteAlerts::WatchLane() {
    const TrackControlOutput& figures = monitoring_.track_control;
    const bool off_track = OffTrackHoldTicks == 0 && route_.EditMode == RouteMode::kDefined &&
                           IsBeyond(std::abs(figures.CrossTrack), figures.Lane, OffTrackAlerted);
    if (off_track == std::exchange(OffTrackAlerted, off_track)) return;
    alerts_.SetAlert(AlertCode::kOffTrack, off_track && settings_.alarm_lane, "Vessel OFF TRACK");
}

void RouteAlerts::WatchCourse() {
    if (settings_.tc_ap_type != AutopilotType::kNp5500 || !settings_.off_course_alarm_enabled) return;
    if (OffTrackHoldTicks > 0) return;

    const double course = route_.waypoints[monitoring_.ActiveWaypoint - 1].Course;
    const double error = std::abs(CourseDifference(course, ship_.drawing_heading));
    const bool off_course = !monitoring_.WaypointSwitched && route_.EditMode == RouteMode::kDefined && SteersTrack() &&
                            IsBeyond(error, settings_.off_course_alarm_limit, off_course_alerted_);
    if (off_course == std::exchange(off_course_alerted_, off_course)) return;
    alerts_.SetAlert(AlertCode::kCourseDifference, off_course);
}

}  // namespace kestrova
