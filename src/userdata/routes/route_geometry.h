/// Lays the ship's track through a route: the legs, the turns between them and the critical points on them.
#pragma once

#include <optional>

#include "core/state/route_buffers.h"

namespace kestrova {

struct Settings;

/// Derives every course, distance, turn and critical-point position from the planned values; a few milliseconds for
/// the longest route. Call it after any change. A provisional point counts as the end of the route.
void LayRoute(R_typ& route, const Settings& settings);

/// A route through these points that is stored nowhere: laid, with the standard speed, lane and radius.
R_typ TemporaryRoute(const std::vector<GeoPoint>& points, const Settings& settings);

/// False when a turn cannot be sailed: it overlaps its neighbour, or is tighter than track control allows.
bool AllTurnsValid(const R_typ& route);
/// True when turns overlap, which is what the "Invalid turn !" panel tells.
bool HasOverlappingTurn(const R_typ& route);

/// NM sailed from the start of a waypoint's turn to the start of the next one's.
inline double SailedDistance(const WP_typ& waypoint) {
    return waypoint.TurnDistance + waypoint.LegRest;
}
/// The sum of the direct distances between the waypoints, NM.
double RouteTotalLength(const R_typ& route);

/// The index of the waypoint that has this index in the stored route.
std::optional<int> FindWaypointByNumber(const R_typ& route, int number);
/// The index of the waypoint nearest to a position, if it is within 0.2 NM. A route that has no id meets nothing.
std::optional<int> NearestRouteWaypoint(const R_typ& route, GeoPoint position);

/// The planned waypoints at the ends of the leg that holds `index`: inserted great-circle points do not count.
int PlannedWaypointAtOrBefore(const R_typ& route, int index);
int PlannedWaypointAfter(const R_typ& route, int index);

}  // namespace kestrova
