/*
 * Turns clicks, drags and pointer movements on the chart into work on the current route: choosing
 * a stored one, drawing waypoints, and moving, inserting or deleting them. RouteCommands sets the
 * modes in the shared interaction state, and a tool that is not on passes the click along. Lasting
 * changes go through the route editor and are then reported to RouteCommands, index shifts before
 * NoteRouteEdited, so listeners find the indexes already right. While the pointer moves, the route
 * is only laid out anew for display.
 */
#include "mainwindow/routes/route_tools.h"

#include "core/state/view_state.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/route_progress.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {

// Of waypoints lying on each other the first is found. Pieces of a great circle count too.
std::optional<int> RouteChartTool::WaypointAt(const ChartPoint& point, const R_typ& route) {
    for (int index = 0; index < route.Count(); ++index) {
        if (point.IsWithin(route.waypoints[index].Pos, kHitReach)) return index;
    }
    return std::nullopt;
}

bool RoutePickTool::IsOn() const {
    // Routes that are not drawn cannot be clicked: they are then chosen from the list alone.
    return interaction_.RouteSelectionMode == ToolObject::kRoute && context_.settings.show_all_routes_select;
}

ClickResult RoutePickTool::Click(const ChartClick& click) {
    // The mode is tested here rather than IsOn, because a right click must be able to end a
    // deletion pick even when the stored routes are not drawn.
    if (interaction_.RouteSelectionMode != ToolObject::kRoute || click.button == Qt::MiddleButton)
        return ClickResult::kPassed;
    const bool right = click.button == Qt::RightButton;
    if (right && interaction_.ChartClickMode == ToolObject::kRoute) {
        commands_.RtOkExecute();
        return ClickResult::kTaken;
    }
    if (!IsOn()) return ClickResult::kPassed;

    if (const std::optional<ObjectHit> hit = Pick(click, ObjectKind::kRoute)) {
        // A left click takes the route as stored, a right click reversed. In a deletion pick the
        // right click has been used up above.
        commands_.TakeRoute(hit->object.id, right ? RouteDirection::kReversed : RouteDirection::kForward);
    } else if (commands_.Tool() == RouteTool::kPick && context_.settings.track_to_route) {
        // Offered for a plain pick only, not when a route is to be added or deleted.
        OfferRouteFromTrack(click);
    }
    // A click that hits nothing is taken as well, so no other tool acts on it during the pick.
    return ClickResult::kTaken;
}

void RoutePickTool::OfferRouteFromTrack(const ChartClick& click) {
    const std::optional<ObjectHit> track = Pick(click, ObjectKind::kTrack);
    if (!track) return;
    // The id is copied into the callback, as the hit is gone by the time the operator answers.
    context_.prompts.Confirm("???", context_.texts[MessageText::kTrackToRouteQuestion], [this, id = track->object.id] {
        if (const std::optional<std::int32_t> route = data_.tracks.CreateRouteFromTrack(id))
            commands_.TakeRoute(*route);
    });
}

std::optional<DragChoice> RoutePickTool::ChooseDragKind(const ChartPoint&) {
    return IsOn() ? std::optional(DragChoice{}) : std::nullopt;
}

std::optional<PointerShape> RoutePickTool::Shape() const {
    return IsOn() ? std::optional(PointerShape::kHook) : std::nullopt;
}

ClickResult RouteDrawTool::Click(const ChartClick& click) {
    if (!IsOn() || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    R_typ& route = Route();
    // The second click of a double click would otherwise add a waypoint on top of the last one.
    if (click.button == Qt::LeftButton && IsAtLastWaypoint(click)) return ClickResult::kTaken;
    // At the limit a left click ends the drawing too, and its position is not added.
    if (click.button == Qt::RightButton || route.Count() >= kMaxDrawnWaypoints) {
        commands_.RtOkExecute();
        return ClickResult::kTaken;
    }

    // The point under the pointer goes before the clicked one is added in its place.
    route.provisional.reset();
    if (!data_.route_editor.BeginUserObject(route, click.position)) return ClickResult::kTaken;
    route.zoom_index = view_.ZoomLevel;
    interaction_.PointCount = route.Count();
    // The next leg is drawn from here.
    interaction_.AnchorGeo = click.position;
    commands_.NoteRouteEdited();
    Q_EMIT commands_.WaypointSelected(route.Count() - 1);

    // The first click offers to name the route, and the second says that the operator has gone on.
    if (route.Count() > 1) {
        Q_EMIT commands_.ObjectInfoDismissed();
    } else if (!commands_.windows.route_shown) {
        Q_EMIT commands_.ObjectInfoWanted(route.id, 0);
    }
    // The tests run in this order: a single waypoint has no leg whose course could be used, and
    // keep_in_view may be unset.
    const bool moved = route.Count() > 1 && context_.settings.route_draw_recenter_enabled && keep_in_view &&
                       keep_in_view(click.pixel, route.waypoints.back().Course);
    return moved ? ClickResult::kRecentred : ClickResult::kTaken;
}

bool RouteDrawTool::IsAtLastWaypoint(const ChartPoint& point) const {
    return Route().Count() > 0 && point.IsWithin(Route().waypoints.back().Pos, kSamePointReach);
}

std::optional<DragChoice> RouteDrawTool::ChooseDragKind(const ChartPoint& press) {
    if (!IsOn()) return std::nullopt;
    // A click on the last waypoint adds nothing, so a press there is free for moving the chart.
    // Anywhere else the release places a waypoint.
    return DragChoice{IsAtLastWaypoint(press) ? DragMode::kPan : DragMode::kDrop};
}

std::optional<PointerShape> RouteDrawTool::Shape() const {
    if (!IsOn()) return std::nullopt;
    return Route().Count() > 0 ? PointerShape::kDrag : PointerShape::kArrow;
}

bool RouteDrawTool::PointerMoved(const ChartPoint& pointer) {
    R_typ& route = Route();
    if (!IsOn() || route.Count() == 0) return false;
    route.provisional.reset();
    // The point is kept apart from the waypoints, so moving the pointer does not alter the count.
    // Over the last waypoint there is none, which avoids a leg of no length.
    if (!IsAtLastWaypoint(pointer)) route.provisional = WP_typ{.Pos = pointer.position};
    LayRoute(route, context_.settings);
    Q_EMIT commands_.RubberBandMoved();
    return true;
}

ClickResult RouteEditTool::Click(const ChartClick& click) {
    if (!IsOn() || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        // A waypoint in hand has to be put down before anything can be deleted.
        if (IsHolding()) return ClickResult::kPassed;
        Delete(click);
    } else if (IsHolding()) {
        PutDown(click.position);
    } else {
        PickUp(click);
    }
    return ClickResult::kTaken;
}

bool RouteEditTool::IsLocked(int index) const {
    return IsWaypointLocked(context_.routes, context_.settings, index);
}

std::optional<RouteEditTool::Grip> RouteEditTool::GripAt(const ChartPoint& point) const {
    // A locked waypoint ends the search, so the click does not reach through to the leg under it.
    if (const std::optional<int> index = WaypointAt(point, Route()))
        return IsLocked(*index) ? std::nullopt : std::optional(Grip{*index});
    const std::optional<int> leg = PickerAt(point).HitTestLeg(Route());
    // A leg is refused only if both its ends are locked. From locked 2 to free 3 it can be
    // gripped, and the new waypoint becomes number 3.
    if (!leg || (IsLocked(*leg) && IsLocked(*leg + 1))) return std::nullopt;
    return Grip{*leg, true};
}

void RouteEditTool::PickUp(const ChartPoint& point) {
    const std::optional<Grip> grip = GripAt(point);
    if (!grip) return;
    R_typ& route = Route();
    int index = grip->index;
    if (grip->on_leg) {
        // The increment makes the index that of the new waypoint: for leg 2 the editor inserts
        // after 2, and 3 is then picked up.
        if (!data_.route_editor.InsertWaypointAfter(route, index++, point.position)) return;
        commands_.NoteWaypointShift(index, 1);
        commands_.NoteRouteEdited();
    }
    // Kept for PutDown, since the waypoint's own position follows the pointer from now on.
    picked_from_ = route.waypoints[index].Pos;
    // Stored one higher than the index, so waypoint 3 is held as 4. Readers subtract 1 again.
    interaction_.MovedPointIndex = index + 1;
    // The first waypoint has none before it and serves as its own anchor.
    interaction_.AnchorGeo = route.waypoints[std::max(index - 1, 0)].Pos;
    Redraw();
    Q_EMIT commands_.WaypointSelected(index);
}

void RouteEditTool::PutDown(GeoPoint position) {
    R_typ& route = Route();
    // The hand is emptied first, and the old value gives the index: 4 becomes 3.
    const int index = std::exchange(interaction_.MovedPointIndex, -1) - 1;
    // The position shown while moving is taken back, so the editor makes the move from where the
    // waypoint really was. If it refuses, the route is laid out again from there.
    route.waypoints[index].Pos = picked_from_;
    if (!data_.route_editor.MoveWaypoint(route, index, position)) LayRoute(route, context_.settings);
    commands_.NoteRouteEdited();
}

/// Waypoints that lie on each other go together. A deletion may lay a great circle anew, so the route is searched
/// again after each.
void RouteEditTool::Delete(const ChartPoint& point) {
    R_typ& route = Route();
    if (route.id == kTemporaryRouteId) return;
    const auto deletable = [&](int index) {
        const WP_typ& waypoint = route.waypoints[index];
        return waypoint.leg_type != LegType::kGreatCirclePiece && point.IsWithin(waypoint.Pos, kHitReach) &&
               !IsLocked(index);
    };
    bool deleted = false;
    // The count at the start limits the tries, so the loop ends whatever a deletion does to the
    // waypoints.
    for (int tries = route.Count(); tries > 0; --tries) {
        // Searched from the end: of two waypoints on each other at 4 and 5, 5 goes first and 4
        // keeps its index for the next try.
        int index = route.Count() - 1;
        while (index >= 0 && !deletable(index)) --index;
        if (index < 0 || !data_.route_editor.DeleteWaypoint(route, index)) break;
        // Reported for each deletion, because the next index is counted in the shortened route.
        // The redraw waits until all are done.
        commands_.NoteWaypointShift(index, -1);
        deleted = true;
    }
    if (deleted) commands_.NoteRouteEdited();
}

std::optional<DragChoice> RouteEditTool::ChooseDragKind(const ChartPoint& press) {
    if (!IsOn()) return std::nullopt;
    // In hand, the release puts the waypoint down. A free waypoint or leg can be dragged in one
    // movement, and elsewhere the chart moves.
    return DragChoice{IsHolding() ? DragMode::kDrop : GripAt(press) ? DragMode::kPickAndDrop : DragMode::kPan};
}

std::optional<PointerShape> RouteEditTool::Shape() const {
    if (!IsOn()) return std::nullopt;
    return IsHolding() ? PointerShape::kDrag : PointerShape::kArrow;
}

bool RouteEditTool::PointerMoved(const ChartPoint& pointer) {
    if (!IsOn() || !IsHolding()) return false;
    const int index = interaction_.MovedPointIndex - 1;
    // The ship has come up to the waypoint meanwhile: it goes back to where it was planned.
    if (IsLocked(index) && index <= context_.routes.monitoring.ActiveWaypoint) {
        // This empties the hand, so the next pointer movement is no longer handled here.
        PutDown(picked_from_);
        return true;
    }
    // Written straight into the waypoint for display. The editor hears of the move only in
    // PutDown.
    Route().waypoints[index].Pos = pointer.position;
    LayRoute(Route(), context_.settings);
    Q_EMIT commands_.RubberBandMoved();
    return true;
}

}  // namespace kestrova
