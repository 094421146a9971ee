/// One leg of a route on the chart: its turn, its line, its lanes and its labels.
#pragma once

#include "core/state/route_buffers.h"
#include "overlays/paint_context.h"

namespace kestrova {

/// From this zoom level on, an open weather or routing window keeps the route clear for the weather drawn along it.
inline constexpr int kFirstLevelClearForWeather = 15;

/// A route as it is painted: the point that is being placed counts as its last.
struct PaintedRoute {
    const R_typ& route;
    bool primary = true;

    int Count() const { return route.Count() + (route.provisional ? 1 : 0); }
    const WP_typ& operator[](int index) const { return route.Has(index) ? route.waypoints[index] : *route.provisional; }
    ColourRole Role() const { return primary ? ColourRole::kPrimaryRoute : ColourRole::kOtherRoute; }
};

/// The leg that leaves a waypoint, and the turn at that waypoint.
void DrawRoutes(const PaintContext& context, const PaintedRoute& route, int leg);
/// With the rhumb line for comparison while the route is edited. False, with nothing drawn, for a leg so short that it
/// is as good as straight.
bool DrawGreatCircleLeg(const PaintContext& context, const PaintedRoute& route, int leg);
/// Marks where the helm will be put over at the end of a leg. False when there is no room for it.
bool DrawWheelOverAdvance(const PaintContext& context, const PaintedRoute& route, int leg);

/// Leaves out the piece that would otherwise run across the whole picture: the one that goes round behind the globe.
void DrawRhumbLine(const PaintContext& context, const QPen& pen, GeoPoint from, GeoPoint to);
/// Whether the shorter way between two positions crosses the meridian opposite the middle of the picture.
bool GoesRoundBehind(const PaintContext& context, GeoPoint from, GeoPoint to);

}  // namespace kestrova
