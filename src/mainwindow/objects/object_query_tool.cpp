/*
 * Answers a query click with one of the operator's objects under it. `Click` has `ObjectsAt`
 * gather the hits in a fixed order of kinds, then reports the one after `LastQueriedId`, which
 * carries the stepping from click to click. Routes are tested by `RouteAt` in the two route
 * buffers, the other kinds by `Pick`.
 */
#include "mainwindow/objects/object_query_tool.h"

#include <algorithm>

namespace kestrova {

ClickResult ObjectQueryTool::Click(const ChartClick& click) {
    if (!interaction_.query_mode || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    Q_EMIT ObjectInfoDismissed();
    if (click.button == Qt::RightButton) {
        Q_EMIT QueryEnded();
        return ClickResult::kTaken;
    }

    // Set even when nothing is found here and the click is passed on.
    interaction_.SecondGeo = click.position;
    const std::vector<Found> found = ObjectsAt(click);
    if (found.empty()) {
        // Forgets the last object, so the next hit starts again from the first in the list.
        LastQueriedId = 0;
        return ClickResult::kPassed;
    }
    // With 7, 9 and 12 found, a last id of 7 gives 9, and 12 wraps round to 7. An id not among
    // them gives the first.
    auto next = std::ranges::find(found, LastQueriedId, &Found::id);
    if (next == found.end() || ++next == found.end()) next = found.begin();
    LastQueriedId = next->id;
    interaction_.HitLegIndex = next->leg;
    Q_EMIT ObjectInfoWanted(next->id, next->point_number);
    return ClickResult::kTaken;
}

std::vector<ObjectQueryTool::Found> ObjectQueryTool::ObjectsAt(const ChartPoint& point) const {
    constexpr std::size_t kMostFound = 20;
    std::vector<Found> found;
    const auto is_new = [&found](std::int32_t id) { return std::ranges::find(found, id, &Found::id) == found.end(); };
    const auto add_all = [&](ObjectKind kind) {
        const auto accept = [&](const UserObjectRecord& object) { return is_new(object.id); };
        // Each pass picks the nearest object not yet in the list, until none is left or the list
        // holds 20. The routes added below are not held to that limit.
        while (found.size() < kMostFound) {
            const std::optional<ObjectHit> hit = Pick(point, kind, accept);
            if (!hit) return;
            // Points count from 1, because 0 stands for the object as a whole.
            found.push_back({hit->object.id, kind == ObjectKind::kTrack ? hit->point_index + 1 : 0});
        }
    };

    using enum ObjectKind;
    for (const ObjectKind kind : {kSymbol, kZone, kField, kPositionLine}) add_all(kind);
    for (const R_typ* route : {&context_.routes.PrimaryRoute, &context_.routes.SecondaryRoute}) {
        // Both buffers can hold the same stored route, which must be listed once. Points without a
        // stored object have id 0 and are left out.
        if (const std::optional<Found> hit = RouteAt(point, *route); hit && hit->id != 0 && is_new(hit->id))
            found.push_back(*hit);
    }
    add_all(kLine);
    add_all(kTrack);
    return found;
}

std::optional<ObjectQueryTool::Found> ObjectQueryTool::RouteAt(const ChartPoint& point, const R_typ& route) const {
    if (!route.IsStored()) return std::nullopt;
    const ObjectPicker picker = PickerAt(point);
    // Waypoints go before legs, so a click within reach of both reports the point. A great circle
    // piece is not reported as a point and falls through to the leg test.
    if (const std::optional<WaypointHit> hit = picker.HitTestWaypoint(route)) {
        if (hit->critical) {
            const CriticalPoint& critical = route.critical_points[hit->index];
            return Found{critical.ObjectId, critical.point_number};
        }
        const WP_typ& waypoint = route.waypoints[hit->index];
        if (waypoint.leg_type != LegType::kGreatCirclePiece) return Found{waypoint.ObjectId, waypoint.Number + 1};
    }
    if (const std::optional<int> leg = picker.HitTestLeg(route)) return Found{route.id, 0, *leg};
    return std::nullopt;
}

std::optional<DragChoice> ObjectQueryTool::ChooseDragKind(const ChartPoint&) {
    return interaction_.query_mode ? std::optional(DragChoice{}) : std::nullopt;
}

std::optional<PointerShape> ObjectQueryTool::Shape() const {
    return interaction_.query_mode ? std::optional(PointerShape::kHelp) : std::nullopt;
}

}  // namespace kestrova
