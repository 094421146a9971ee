/// Enters generated waypoints into the route being drawn, with the lane that the generator proposes.
#pragma once

#include "routeservices/croutes_manager.h"
#include "userdata/routes/route_editor.h"

namespace kestrova {

/// A lane of 0.01 NM from a deviation in metres: at least 1.
std::uint16_t LaneOfDeviation(std::int32_t metres);

struct GeneratedRouteEntry {
    int added = 0;
    bool truncated = false;  ///< There were more than a drawn route may hold.
};

/// The waypoints that the route will have: one where a waypoint lies at the position of the one before it.
int CountGeneratedWaypoints(const std::vector<TCRoutesWaypoint>& waypoints);

/// Appends the waypoints, at most kMaxDrawnWaypoints; a waypoint at the position of the one before it is the same
/// waypoint. With `use_deviation` each takes the proposed lane, else the route's default.
GeneratedRouteEntry AppendGeneratedWaypoints(RouteEditor& editor, R_typ& route,
                                             const std::vector<TCRoutesWaypoint>& waypoints, bool use_deviation);

}  // namespace kestrova
