/*
 * Each own-ship pass runs as a chain: decide whether the waypoint ahead must be switched, measure
 * the ship against the leg or arc she is on, derive the course to steer, then publish. The order
 * matters, because each later step reads figures that the one before has stored. Two shared flags
 * hold the phase: WaypointSwitched is set when the next waypoint is taken early, InTurn once the
 * wheel-over point is passed, and the end of the turn clears both. A newly started route is on
 * trial for its first passes and is dropped if the ship lies too far off.
 */
#include "navigation/routes/route_monitor.h"

#include <algorithm>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kActivationCheckTicks = 3;
// Also the gap within which the first and last waypoints count as one place, so that the route is
// sailed as a closed loop.
constexpr double kArrivalMiles = 0.1;
/// Further off the arc than this many lanes, the ship steers for the end of the turn.
constexpr double kArcCaptureLanes = 1.5;

/// The share of the cross-track distance, in per cent, that must lie inside the lane for a route to be accepted.
int ActivationFactor(const Settings& settings) {
    constexpr int kByToleranceClass[] = {100, 66, 50, 33, 25, 20};
    if (!settings.TrackControlEnabled()) return 33;
    const int tolerance = settings.tc_lane_delta;
    // Class 0, a negative class and one beyond the table all take 100, the strictest factor.
    return kByToleranceClass[tolerance > 0 && tolerance < std::ssize(kByToleranceClass) ? tolerance : 0];
}

double Sine(double degrees) {
    return std::sin(deg2rad(degrees));
}

}  // namespace

// The primary route, its monitoring state and the other arguments are held by reference, so they
// must outlive the monitor.
RouteMonitor::RouteMonitor(const OwnShipState& ship, const DeviceState& devices, const Settings& settings,
                           const Clock& clock, RouteBuffers& routes, Requests& requests, AlarmManager& alerts)
    : ship_(ship),
      settings_(settings),
      clock_(clock),
      route_(routes.PrimaryRoute),
      state_(routes.monitoring),
      requests_(requests),
      route_alerts_(ship, devices, settings, routes, alerts) {}

void RouteMonitor::Start() {
    if (route_.Count() < 2) return Stop();
    ChooseLeg();
    // A restart while monitoring is already on emits LegChanged but not MonitoringSwitched.
    if (!std::exchange(state_.RouteMonitoringOn, true)) Q_EMIT MonitoringSwitched(true);
    Q_EMIT LegChanged();
}

void RouteMonitor::ChooseLeg() {
    // Without a position the choice below is a guess. MonitorRoute sees this flag on the first
    // pass with a position and starts again.
    leg_chosen_blind_ = !ship_.OwnShipPlaced;
    state_.ActiveWaypoint = ChooseToWaypoint(route_, ship_.OwnShipGeo, ship_.drawing_heading);
    // The ETA waypoint survives a restart as long as it still exists and is not behind the leg
    // just chosen.
    if (!route_.Has(state_.EtaWaypoint) || state_.EtaWaypoint < state_.ActiveWaypoint)
        state_.EtaWaypoint = NextStopWaypoint(route_, state_.ActiveWaypoint);
    state_.WaypointSwitched = state_.InTurn = FinalWaypointReached = false;
    state_.ActivationCheckTicks = kActivationCheckTicks;
    state_.data = {};
    route_alerts_.Begin();
    requests_.RouteSentenceHold.Cancel();
    requests_.RedrawPending.Set();
}

void RouteMonitor::Stop() {
    // The alerts are ended and the arrival flag cleared even when monitoring is already off; the
    // signal and the redraw are kept for a real change.
    route_alerts_.End();
    FinalWaypointReached = false;
    if (!std::exchange(state_.RouteMonitoringOn, false)) return;
    state_.EtaClock = -1;
    requests_.RedrawPending.Set();
    Q_EMIT MonitoringSwitched(false);
}

void RouteMonitor::ServeStopRequest() {
    if (FinalWaypointReached) Stop();
}

void RouteMonitor::MonitorRoute() {
    if (!state_.RouteMonitoringOn || !ship_.OwnShipPlaced) return;
    // The route has changed, and the next tick starts it anew.
    if (requests_.RouteRecalcRequest.IsSet() && route_.EditMode == RouteMode::kDefined) return;
    if (route_.Count() < 2) return Stop();
    // The position is known by now, so Start clears the flag and this happens once per blind
    // start.
    if (leg_chosen_blind_) Start();
    // To() and From() index without a check, so numbers left over from a longer route are pulled
    // back into range first.
    state_.ActiveWaypoint = std::clamp(state_.ActiveWaypoint, 1, route_.Count() - 1);
    state_.EtaWaypoint = std::clamp(state_.EtaWaypoint, state_.ActiveWaypoint, route_.Count() - 1);
    // On the first leg there is no turn behind the ship, and code that runs while WaypointSwitched
    // is set reads the waypoint at ActiveWaypoint - 2.
    if (state_.ActiveWaypoint < 2) state_.WaypointSwitched = state_.InTurn = false;

    const bool same_leg = SwitchWaypoint();
    const TrackError error = MeasureTrackError();
    MeasureDistances(error);
    // Needs MeasureDistances to have run, as it reads the bearing and cross-track distance stored
    // there.
    state_.data.CourseToSteer = static_cast<float>(CourseToSteer());
    Publish(error);
    if (same_leg) {
        CheckActivationDistance();
        // The check just made may have stopped monitoring. Measured is still emitted below, so a
        // receiver can get it after TooFarFromRoute.
        if (state_.RouteMonitoringOn) route_alerts_.Watch();
    } else {
        Q_EMIT LegChanged();
    }
    Q_EMIT Measured();
}

// Returns true while the ship stays on the same leg. The turn phase is brought up to date first,
// because the switch line tested next depends on it.
bool RouteMonitor::SwitchWaypoint() {
    UpdateTurnPhase();
    if (!HasReachedSwitchLine()) return true;

    if (state_.WaypointSwitched) {
        if (!state_.InTurn) return true;
        // InTurn is left set here. The repeated call finds the ship beyond TurnEnd and clears it,
        // and with WaypointSwitched now false it cannot come back to this branch, so the recursion
        // is one level deep.
        state_.WaypointSwitched = false;
        route_alerts_.TurnCompleted();
        state_.next_waypoint_request |= settings_.tc_ap_type == AutopilotType::kNp5500;
        requests_.RedrawPending.Set();
        // On a short leg the next line may have been reached already.
        return SwitchWaypoint();
    }
    if (!route_.Has(state_.ActiveWaypoint + 1)) {
        ArriveAtEnd();
        return true;
    }
    AdvanceWaypoint();
    return false;
}

// Before the turn the line tested lies at the wheel-over point, square to the old leg; otherwise
// it lies at the turn's end, square to the new one. Crossing the first sets InTurn, crossing the
// second clears it.
void RouteMonitor::UpdateTurnPhase() {
    const GeoPoint ship = ship_.OwnShipGeo;
    const bool crossed = state_.WaypointSwitched
                             ? HasPassed(ship, From().WheelOver, route_.waypoints[state_.ActiveWaypoint - 2].Course)
                             : HasPassed(ship, From().TurnEnd, From().Course);
    if (crossed) state_.InTurn = state_.WaypointSwitched;
}

bool RouteMonitor::HasReachedSwitchLine() {
    const GeoPoint ship = ship_.OwnShipGeo;
    const double leg_course = From().Course;
    const RangeBearing way = RhumbLineInverse(ship, state_.WaypointSwitched ? From().TurnEnd : To().WheelOver);
    const bool last = !route_.Has(state_.ActiveWaypoint + 1);
    // Turn ends and the last waypoint are not anticipated: the ship must really get there.
    const double advance = state_.WaypointSwitched || last ? 0 : WheelOverAdvance(settings_);

    GeoPoint square_to = From().TurnEnd;
    bool NewLegLinePassed = false;
    state_.ArrivalCircleEntered = false;
    // For a sharp turn the line runs along the new course, and the square through the waypoint
    // itself is the fallback for a ship that misses it. For a short turn or the last waypoint only
    // the square line counts.
    if (!state_.WaypointSwitched) {
        const WheelOverLine line = WheelOverLineAt(route_, state_.ActiveWaypoint, settings_);
        square_to = line.ShortTurnAimPoint ? line.through : To().Pos;
        if (!line.ShortTurnAimPoint) {
            // Both are measured square to the new course, and have one sign until the ship is at the wheel-over point.
            const double ship_side = Sine(To().Course - way.bearing);
            // With a leg of 0°, a new course of 90° and the wheel-over point 0.05 NM ahead, both
            // sines are 1, and an advance of 0.1 NM gives the switch as 0.05 <= 0.1. Past the
            // point it bears 180°, the ship's sine is -1 and the product turns negative.
            const double leg_side = Sine(To().Course - leg_course);
            state_.ArrivalCircleEntered = std::abs(way.distance * ship_side) <= std::abs(advance * leg_side);
            NewLegLinePassed = ship_side * leg_side < 0;
        }
    }
    state_.PerpendicularPassed = HasPassed(ship, square_to, leg_course);

    // The lines are endless: far from the waypoint they mean nothing, except while the ship's leg is being found.
    const bool plausible = way.distance - advance < From().LegDistance || state_.ActivationCheckTicks > 0;
    return plausible && (state_.ArrivalCircleEntered || NewLegLinePassed || state_.PerpendicularPassed);
}

void RouteMonitor::AdvanceWaypoint() {
    // Read before the index moves on, so this is the scale of the waypoint being reached; 0 asks
    // for no change.
    if (To().ChartScale != 0) Q_EMIT ChartScaleWanted(To().ChartScale);
    ++state_.ActiveWaypoint;
    state_.WaypointSwitched = true;
    state_.InTurn = false;
    // With little or no advance the ship may be past the wheel-over point already, and the
    // measurements of this same pass need the right phase.
    UpdateTurnPhase();
    if (state_.EtaWaypoint < state_.ActiveWaypoint)
        state_.EtaWaypoint = NextStopWaypoint(route_, state_.ActiveWaypoint);
    route_alerts_.WaypointSwitched();
    requests_.RouteSentenceHold.Cancel();
    requests_.RedrawPending.Set();
}

void RouteMonitor::ArriveAtEnd() {
    // A ship that passes the end inside its lane has arrived, though she passes it wider than the usual circle.
    const double arrival = std::max(kArrivalMiles, route_.LaneMiles(From()));
    // The last line stays crossed on later passes, so the flag keeps the arrival from being
    // announced again. A ship that crosses it too wide has not arrived, but is tested again on
    // each pass.
    if (FinalWaypointReached || RhumbLineInverse(ship_.OwnShipGeo, To().Pos).distance > arrival) return;
    // A closed route begins its next lap at the first leg instead of ending. The count keeps a
    // very short route of two waypoints from looping on itself.
    if (route_.Count() > 2 && RhumbLineInverse(route_.waypoints.front().Pos, To().Pos).distance <= kArrivalMiles) {
        state_.ActiveWaypoint = 1;
        state_.EtaWaypoint = NextStopWaypoint(route_, state_.ActiveWaypoint);
        state_.InTurn = false;
        route_alerts_.Begin();
        requests_.RedrawPending.Set();
        return;
    }
    FinalWaypointReached = true;
    route_alerts_.FinalWaypointPassed();
}

// Between the early switch and the wheel-over point the ship still sails the old leg, one before
// From(). A turn without an arc is measured against the new leg at once.
TrackError RouteMonitor::MeasureTrackError() {
    const int from = state_.ActiveWaypoint - 1;
    if (state_.InTurn && From().TurnDistance > 0) return ErrorInTurn(route_, from, ship_.OwnShipGeo);
    const bool on_old_leg = state_.WaypointSwitched && !state_.InTurn;
    return ErrorOnLeg(route_, on_old_leg ? from - 1 : from, ship_.OwnShipGeo, &piece_cache_);
}

void RouteMonitor::MeasureDistances(const TrackError& error) {
    RouteMonitorData& data = state_.data;
    const RangeBearing way = RhumbLineInverse(ship_.OwnShipGeo, To().WheelOver);
    data.CrossTrack = error.miles;
    data.BearingToWheelOver = way.bearing > 359.9 ? 0 : static_cast<float>(way.bearing);
    data.TurnCourse = static_cast<float>(state_.InTurn ? error.course : way.bearing);

    double to_wheel_over = way.distance;
    data.TurnDistanceLeft = 0;
    if (state_.WaypointSwitched) {
        const double change = CourseChangeAt(route_, state_.ActiveWaypoint - 1);
        // The share of the turn still to come, from the arc's course abeam. Turning from 0° to 90°
        // with 60° abeam leaves 30 / 90, so 0.1 NM of a 0.3 NM arc. FiniteOrZero covers a turn
        // with no change of course.
        const double share = std::clamp(FiniteOrZero(CourseDifference(error.course, From().Course) / change), 0.0, 1.0);
        data.TurnDistanceLeft = static_cast<float>(
            state_.InTurn ? From().TurnDistance * share
                          : From().TurnDistance + RhumbLineInverse(ship_.OwnShipGeo, From().WheelOver).distance);
        // Once the waypoint is switched, the way is counted along the track, the rest of the turn
        // and then the straight part, not as the direct line to the next wheel-over point.
        to_wheel_over = data.TurnDistanceLeft + From().LegRest;
    }
    const double advance = route_.Has(state_.ActiveWaypoint + 1) ? WheelOverAdvance(settings_) : 0;
    data.DistanceToWheelOver = static_cast<float>(std::max(to_wheel_over - advance, 0.0));

    // Counted without the advance. With 2 NM to the wheel-over point and one waypoint in between
    // that has a turn of 0.2 NM and 3 NM of straight leg, the result is 5.2 NM.
    double to_eta = to_wheel_over;
    for (int index = state_.ActiveWaypoint; index < state_.EtaWaypoint; ++index)
        to_eta += route_.waypoints[index].TurnDistance + route_.waypoints[index].LegRest;
    data.DistanceToEta = static_cast<float>(to_eta);
}

double RouteMonitor::CourseToSteer() const {
    if (state_.WaypointSwitched) return CourseToSteerInTurn();
    const double bearing = state_.data.BearingToWheelOver;
    const double distance = RhumbLineInverse(ship_.OwnShipGeo, To().WheelOver).distance;
    const double smoothing = settings_.emri_cts_smooth_distance;
    if (settings_.tc_ap_type != AutopilotType::kEmri || distance >= smoothing) return bearing;
    // The bearing of a point swings ever faster as it comes close, so the leg's own course takes over.
    return NormaliseCourse(bearing + CourseDifference(bearing, From().Course) * (1 - distance / smoothing));
}

double RouteMonitor::CourseToSteerInTurn() const {
    const GeoPoint ship = ship_.OwnShipGeo;
    const double advance = WheelOverAdvance(settings_);
    const RangeBearing end = RhumbLineInverse(ship, From().TurnEnd);
    if (From().TurnDistance <= 0 || end.distance < advance / 100) return From().Course;
    if (std::abs(state_.data.CrossTrack) >= kArcCaptureLanes * route_.LaneMiles(From())) return end.bearing;

    // With the centre moved astern by the advance, the order leads the ship by the way it needs to answer the helm.
    const GeoPoint centre = RL_DirPosComputation(From().TurnCentre, advance, ship_.drawing_heading + 180.0);
    const double side = CourseChangeAt(route_, state_.ActiveWaypoint - 1) >= 0 ? 1 : -1;
    // The tangent lies 90° from the bearing of the centre. In a starboard turn on heading 0°, with
    // the centre 0.5 NM abeam and an advance of 0.1 NM, the moved centre bears about 101.3° and
    // the order is 11.3°.
    return NormaliseCourse(RhumbLineInverse(ship, centre).bearing - side * 90);
}

void RouteMonitor::Publish(const TrackError& error) {
    const RouteMonitorData& data = state_.data;
    const bool leg_course = settings_.TrackControlEnabled() || settings_.track_course_as_cts || state_.WaypointSwitched;
    // A ship without speed gets -1, which also leaves the clock time below at -1.
    const double hours = ship_.Sog > 0 ? data.DistanceToWheelOver / ship_.Sog : -1.0;
    state_.track_control = {
        .ShownCourse = leg_course ? From().Course : data.BearingToWheelOver,
        .NextCourse = route_.Has(state_.ActiveWaypoint + 1) ? To().Course : -1,
        .DistanceToGo = data.DistanceToWheelOver,
        .TimeToGo = hours,
        .CrossTrack = static_cast<float>(error.miles),
        .Lane = static_cast<float>(route_.LaneMiles(From())),
        .Deviation = static_cast<float>(CourseDifference(error.course, ship_.Cog)),
    };

    int eta_clock = -1;
    if (hours >= 0) {
        const QTime time = ZoneTimeNow(clock_, settings_.time_zone).addSecs(Truncate(hours * kSecondsPerHour)).time();
        // Hours and minutes packed in one number, 14:05 as 1405, so that a redraw is asked for
        // only when the minute shown changes.
        eta_clock = time.hour() * 100 + time.minute();
    }
    if (std::exchange(state_.EtaClock, eta_clock) != eta_clock) requests_.RedrawPending.Set();
}

void RouteMonitor::CheckActivationDistance() {
    // Passes that switch the waypoint do not count down, so the verdict falls on the third pass
    // that keeps its leg.
    if (state_.ActivationCheckTicks == 0 || --state_.ActivationCheckTicks > 0) return;
    // With a lane of 0.1 NM and a factor of 50, a ship up to 0.2 NM off is accepted.
    if (std::abs(state_.data.CrossTrack) * ActivationFactor(settings_) / 100 <= route_.LaneMiles(From())) {
        route_.check_pending = true;
        requests_.RedrawPending.Set();
        return;
    }
    Stop();
    Q_EMIT TooFarFromRoute();
}

void RouteMonitor::CheckCriticalPoints() {
    // A buffer without a route id holds no route whose warnings were set.
    if (!state_.RouteMonitoringOn || state_.ActivationCheckTicks > 0 || route_.id == 0) return;
    const int active = state_.ActiveWaypoint;
    for (int index = 0; index < route_.Count(); ++index) {
        WP_typ& waypoint = route_.waypoints[index];
        // Waypoints behind the current leg are closed without a warning. The one the leg starts
        // from stays open, so that CheckWaypoint can still give a missed one.
        if (index < active - 1) waypoint.CriticalDone = true;
        if (!waypoint.CriticalDone) CheckWaypoint(index);
    }
    for (int index = 0; index < std::ssize(route_.critical_points); ++index) {
        CriticalPoint& point = route_.critical_points[index];
        if (point.waypoint < (point.outward ? active : active - 1)) point.CriticalDone = true;
        if (!point.CriticalDone) CheckCriticalPoint(index);
    }
}

void RouteMonitor::CheckWaypoint(int index) {
    WP_typ& waypoint = route_.waypoints[index];
    if (waypoint.CriticalMode == WarningMode::kNone) return;
    // One that was switched between two checks gets its warning late rather than never.
    const bool missed = index < state_.ActiveWaypoint;
    if (!missed && !IsWithinWarning(waypoint.Pos, waypoint.CriticalMode, waypoint.CriticalValue)) return;
    waypoint.CriticalDone = true;
    GiveApproachWarning(index, Format("Critical point at WP %d", index + 1), waypoint.ObjectId, waypoint.Number + 1);
}

void RouteMonitor::CheckCriticalPoint(int index) {
    CriticalPoint& point = route_.critical_points[index];
    if (!IsWithinWarning(point.Pos, point.CriticalMode, point.CriticalValue)) return;
    point.CriticalDone = true;
    // Waypoints use their index as slot and critical points count on from
    // kFirstCriticalPointNumber, so one slot number tells both kinds apart.
    GiveApproachWarning(kFirstCriticalPointNumber + index, Format("Critical point CP %d", index + 1), point.ObjectId,
                        point.point_number);
}

bool RouteMonitor::IsWithinWarning(GeoPoint position, WarningMode mode, int value) const {
    if (mode == WarningMode::kNone) return false;
    // In minutes the radius grows with speed: 6 minutes at 12 knots is 1.2 NM. A ship lying still
    // has a radius of 0.
    const double miles = mode == WarningMode::kMinutes ? value * static_cast<double>(ship_.Sog) / 60 : value;
    return RhumbLineInverse(ship_.OwnShipGeo, position).distance <= miles;
}

void RouteMonitor::GiveApproachWarning(int slot, const QString& text, std::int32_t object_id, int point_number) {
    route_alerts_.GiveApproachWarning(slot, text);
    state_.CriticalPointIndex = slot;
    requests_.RedrawPending.Set();
    if (object_id != 0) Q_EMIT CriticalPointReached(object_id, point_number);
}

}  // namespace kestrova
