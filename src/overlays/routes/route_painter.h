/// Paints the two routes in the buffers, with their waypoints, critical points and the wheel-over line.
#pragma once

#include "overlays/routes/route_legs.h"

namespace kestrova {

struct InteractionState;
struct ViewState;

/// Close up, the weather drawn along the route takes the place of the waypoints' circles and names.
bool WaypointsGiveWayToWeather(const ViewState& view);

class RoutePainter {
public:
    RoutePainter(const RouteBuffers& routes, const InteractionState& interaction)
        : routes_(routes), interaction_(interaction) {}

    /// All but what follows the pointer or blinks.
    void DrawRouteWaypoints(const PaintContext& context, RouteSlot slot) const;
    /// The legs at the waypoint that is being placed or moved.
    void PaintRubberBand(const PaintContext& context) const;
    /// The point whose approach warning awaits acknowledgement, and the planned positions of own ship.
    void PaintMovingMarks(const PaintContext& context) const;
    /// For a waypoint of the primary route that the pointer rests on.
    void PaintHoveredWaypoint(const PaintContext& context, int index) const;

private:
    PaintedRoute Painted(RouteSlot slot) const { return {routes_.Route(slot), slot == RouteSlot::kPrimary}; }
    /// The index of the waypoint that follows the pointer.
    std::optional<int> HeldWaypoint(RouteSlot slot) const;
    /// The index of the primary route's waypoint that is ringed: the one the ship is steered for.
    int SteeredForWaypoint() const;
    /// Green for the two waypoints that the ETA list measures between.
    const QColor& WaypointColour(const PaintContext& context, RouteSlot slot, int index) const;
    /// The waypoint of the route in use from which the schedule is counted.
    bool IsEtaAnchor(RouteSlot slot, int index) const;
    void DrawWaypoint(const PaintContext& context, RouteSlot slot, int index, bool circled) const;
    void DrawCriticalPoints(const PaintContext& context, RouteSlot slot) const;
    void DrawWheelOverLine(const PaintContext& context) const;

    const RouteBuffers& routes_;
    const InteractionState& interaction_;
};

}  // namespace kestrova
