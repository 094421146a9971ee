/// From a stored route to the waypoints that are sailed and back, and the splicing of two routes.
#pragma once

#include <functional>

#include "userdata/routes/stored_route.h"

namespace kestrova {

enum class RouteDirection { kForward, kReversed };

/// The waypoints and critical points in sailing order. Nothing else is set, and nothing is laid.
R_typ ToSailingOrder(const StoredRoute& stored, RouteDirection direction);

/// Cuts each great-circle leg into rhumb lines of about 300 NM, as far as there is room for the points. True when the
/// route has such a leg.
bool ExpandGreatCircles(R_typ& route);

/// The route as it is sailed, ready to be stored as a new one: without inserted points, ids, pictures and tags.
/// `stored_index_lines` gives the index lines of a stored route that waypoints come from. The route must be laid.
StoredRoute ToStoredOrder(const R_typ& route,
                          const std::function<std::vector<IndexLine>(std::int32_t)>& stored_index_lines = {});

/// Splices `added` into `route` where their waypoints meet, or appends it when none do.
void MergeRoutes(R_typ& route, const R_typ& added);

}  // namespace kestrova
