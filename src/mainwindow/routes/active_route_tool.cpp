/*
 * Turns clicks and pointer moves over the primary route into changes of the monitoring state.
 * Click first serves a pending rejoin, and otherwise sets the ETA waypoint or the range of the leg
 * check. PointerMoved keeps HoveredWaypoint up to date for whoever draws it. Both do their work
 * only while the primary route is in the kDefined mode.
 */
#include "mainwindow/routes/active_route_tool.h"

#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/eta_rows.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_progress.h"

namespace kestrova {
namespace {

constexpr int kFirstLevelWithoutHover = 12;
constexpr int kHoverReach = 19;  ///< Pixels along each axis: below 20.

/// Of waypoints close together the last is on top, and is the one named.
int LastWaypointNear(const ChartPoint& pointer, const R_typ& route) {
    for (int index = route.Count() - 1; index >= 0; --index) {
        if (pointer.IsWithin(route.waypoints[index].Pos, kHoverReach)) return index;
    }
    return -1;
}

}  // namespace

ClickResult ActiveRouteTool::Click(const ChartClick& click) {
    if (Primary().EditMode != RouteMode::kDefined || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    RouteBuffers& routes = context_.routes;
    const bool left = click.button == Qt::LeftButton;
    if (left && routes.monitoring.RejoinRoutePending) return Rejoin(click) ? ClickResult::kTaken : ClickResult::kPassed;

    const std::optional<int> index = WaypointAt(click, Primary());
    if (!index) return ClickResult::kPassed;
    if (left) {
        // A waypoint before the active one cannot become the ETA waypoint. With waypoint 4 active,
        // a click on 6 sets 6, while a click on 2 leaves the choice as it was but can still select
        // that waypoint.
        if (*index >= routes.monitoring.ActiveWaypoint) routes.monitoring.EtaWaypoint = *index;
        if (routes.current == RouteSlot::kPrimary) Q_EMIT commands_.WaypointSelected(*index);
    } else {
        PickEtaToolWaypoint(routes, *index);
    }
    Redraw();
    Q_EMIT commands_.EtaRangeChanged();
    return ClickResult::kTaken;
}

bool ActiveRouteTool::PointerMoved(const ChartPoint& pointer) {
    const bool hovers = Primary().EditMode == RouteMode::kDefined && view_.ZoomLevel < kFirstLevelWithoutHover;
    const int hovered = hovers ? LastWaypointNear(pointer, Primary()) : -1;
    // True only when the waypoint has changed, including to -1 when the pointer leaves it, so
    // moves within the same waypoint report nothing.
    return std::exchange(HoveredWaypoint, hovered) != hovered;
}

bool ActiveRouteTool::Rejoin(const ChartPoint& point) {
    // Waypoints are tried before legs, because a point on a waypoint may lie on its legs as well.
    if (const std::optional<int> waypoint = WaypointAt(point, Primary())) {
        activation_.RejoinRoute(ship_.OwnShipGeo, *waypoint, std::nullopt);
    } else if (const std::optional<int> leg = PickerAt(point).HitTestLeg(Primary())) {
        // A leg has the index of the waypoint it starts from, so a click on leg 3 rejoins towards
        // waypoint 4, at the position clicked.
        activation_.RejoinRoute(ship_.OwnShipGeo, *leg + 1, point.position);
    } else {
        return false;
    }
    return true;
}

}  // namespace kestrova
