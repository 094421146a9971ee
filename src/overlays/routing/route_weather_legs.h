/// The stretches of the routes where the routing service's forecast passes the wind or wave limit.
#pragma once

#include <span>

#include "geo/position.h"
#include "overlays/paint_context.h"

namespace kestrova {

/// From where a limit is passed to where the route is within the limits again.
struct LimitStretch {
    GeoPoint from;
    GeoPoint to;
};

/// Broad and red under the route's own line, so that the legs and waypoints still read over it.
void DrawRouteWeatherLegs(const PaintContext& context, std::span<const LimitStretch> stretches);

}  // namespace kestrova
