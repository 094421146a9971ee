/// The water that a route asks for: the lane of each leg, and what the ship sweeps in each turn.
#pragma once

#include "chartview/dangers/danger_jobs.h"

namespace kestrova {

struct R_typ;

/// The route must be laid.
std::vector<TRouteCheckLeg> RouteCorridor(const R_typ& route);
/// The water swept in the turn at waypoint `index`, between the leg that arrives there and the one that leaves; none
/// at either end of the route.
std::optional<TRouteCheckLeg> SubmitRouteCheckLeg(const R_typ& route, int index);

}  // namespace kestrova
