/// The figures of a route: each leg's distance and speed, the rates of turn, the arrival times and the totals.
#pragma once

#include <optional>
#include <vector>

#include "core/state/route_buffers.h"

namespace kestrova {

/// What the arrival times are counted from: the anchor if there is one, else own ship's way to the active waypoint.
struct ScheduleBasis {
    std::int64_t now = 0;  ///< UTC, seconds since 1970.
    int active_waypoint = 0;
    double DistanceToActiveWaypoint = 0;  ///< NM.
    std::optional<EtaAnchor> anchor;
};

/// Own ship sails only the primary route, and only while it is monitored; the anchor belongs to the current one.
ScheduleBasis ScheduleBasisOf(const RouteBuffers& routes, RouteSlot slot, std::int64_t now);

/// A waypoint and the leg that leaves it, with the route's defaults filled in.
struct RouteRow {
    /// NM from the waypoint to the next. The times follow the track sailed, which cuts the corners: a short leg whose
    /// turn takes nearly all of it still shows its length.
    double distance = 0;
    double speed = 0;                 ///< kn.
    double lane = 0;                  ///< NM.
    double turn_radius = 0;           ///< NM.
    double rate_of_turn = 0;          ///< Degrees a minute, at the speed of the incoming leg.
    std::optional<std::int64_t> eta;  ///< UTC. None for a waypoint that is passed, or while drawing.
};

struct RouteCalculation {
    std::vector<RouteRow> rows;  ///< One for each waypoint.
    double total_distance = 0;   ///< NM, of the legs as they are shown.
    double total_hours = 0;      ///< Stops included.
    bool turn_warning = false;   ///< A turn cannot be sailed.
};

/// The route must be laid. Sets its waypoints' TurnRate and planned_time, and its defaults where they are 0. Nothing
/// for a buffer without a route.
std::optional<RouteCalculation> CalculateRoute(R_typ& route, const ScheduleBasis& basis);

/// The radius, in 0.01 NM, that gives this rate of turn (degrees a minute). Nothing for a rate that gives none.
std::optional<std::uint16_t> TurnRadiusForRate(double knots, double rate_of_turn);

}  // namespace kestrova
