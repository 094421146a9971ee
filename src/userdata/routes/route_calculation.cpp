/*
 * Computes a route's rows, totals and arrival times from waypoints that already carry their leg
 * lengths. CalculateRoute completes the defaults first, builds one row per waypoint and then lets
 * PlanTimes add the times, counted from the basis that ScheduleBasisOf has put together. The
 * waypoints are written to as well, so the calculation changes the route.
 */
#include "userdata/routes/route_calculation.h"

#include "geo/units.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

double IncomingSpeed(const R_typ& route, int index) {
    // The first waypoint has no incoming leg, so an empty waypoint stands in for the one before
    // it.
    return route.SpeedKnots(index > 0 ? route.waypoints[index - 1] : WP_typ{});
}

/// From arriving at a waypoint to arriving at the next.
double HoursFrom(const R_typ& route, const WP_typ& waypoint) {
    return SailedDistance(waypoint) / route.SpeedKnots(waypoint) + waypoint.Delay / 60.0;
}

void PlanTimes(R_typ& route, const ScheduleBasis& basis, std::vector<RouteRow>& rows) {
    const bool anchored = basis.anchor && route.Has(basis.anchor->waypoint);
    const int start = anchored ? basis.anchor->waypoint : std::clamp(basis.active_waypoint, 0, route.Count() - 1);
    const std::int64_t origin = anchored ? basis.anchor->EtaAnchorTime : basis.now;

    double hours = anchored ? 0 : basis.DistanceToActiveWaypoint / IncomingSpeed(route, start);
    // Goes back to the first waypoint, so that the loop below arrives at the offset of `start`
    // again. With 0.5 hours to waypoint 2, and 1 and 2 hours from the two before it, the sums run
    // -2.5, -1.5, 0.5.
    for (int index = 0; index < start; ++index) hours -= HoursFrom(route, route.waypoints[index]);
    for (int index = 0; index < route.Count(); ++index) {
        WP_typ& waypoint = route.waypoints[index];
        const std::int64_t time = origin + Round(hours * kSecondsPerHour);
        waypoint.planned_time = Truncate(static_cast<double>(time - basis.now));
        if (anchored || index >= start) rows[index].eta = time;
        hours += HoursFrom(route, waypoint);
    }
}

}  // namespace

ScheduleBasis ScheduleBasisOf(const RouteBuffers& routes, RouteSlot slot, std::int64_t now) {
    ScheduleBasis basis{.now = now};
    if (slot == RouteSlot::kPrimary && routes.monitoring.RouteMonitoringOn) {
        basis.active_waypoint = routes.monitoring.ActiveWaypoint;
        basis.DistanceToActiveWaypoint = routes.monitoring.data.DistanceToWheelOver;
    }
    if (slot == routes.current) basis.anchor = routes.eta_anchor;
    return basis;
}

std::optional<RouteCalculation> CalculateRoute(R_typ& route, const ScheduleBasis& basis) {
    if (route.id == 0 || route.EditMode == RouteMode::kNone) return std::nullopt;
    route.defaults = route.defaults.Completed();

    RouteCalculation result{.turn_warning = !AllTurnsValid(route)};
    for (int index = 0; index < route.Count(); ++index) {
        WP_typ& waypoint = route.waypoints[index];
        const double radius = route.RadiusMiles(waypoint);
        // Knots over miles are radians an hour: 12 kn on 0.5 NM is 24, or 22.9 degrees a minute,
        // kept as 229 in TurnRate.
        const RouteRow row{.distance = waypoint.LegDistance,
                           .speed = route.SpeedKnots(waypoint),
                           .lane = route.LaneMiles(waypoint),
                           .turn_radius = radius,
                           .rate_of_turn = rad2deg(IncomingSpeed(route, index) / radius) / 60};
        waypoint.TurnRate = Truncate(row.rate_of_turn * 10);
        result.rows.push_back(row);
        if (route.Has(index + 1)) result.total_distance += row.distance;
        result.total_hours += HoursFrom(route, waypoint);
    }
    // PlanTimes clamps to the last waypoint and so needs at least one.
    if (route.Count() > 0 && route.EditMode != RouteMode::kDrawing) PlanTimes(route, basis, result.rows);
    return result;
}

std::optional<std::uint16_t> TurnRadiusForRate(double knots, double rate_of_turn) {
    if (rate_of_turn <= 0) return std::nullopt;
    // 12 kn at 22.9 degrees a minute needs 0.50 NM, so 50.
    const double hundredths = std::round(100 * knots / (deg2rad(rate_of_turn) * 60));
    if (hundredths < 1 || hundredths > INT16_MAX) return std::nullopt;
    return static_cast<std::uint16_t>(hundredths);
}

}  // namespace kestrova
