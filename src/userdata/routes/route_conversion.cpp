/*
 * Turns a stored route into the waypoint list that is sailed, turns that list back into a stored
 * route, and joins two lists. A leg is kept with the waypoint it leaves, so reversing a route
 * moves its legs to their other ends and flips the side on which critical points lie.
 * ToSailingOrder comes first, ExpandGreatCircles may then insert pieces, and ToStoredOrder leaves
 * these out again. Critical points name waypoints by index, so they are shifted along whenever the
 * list changes.
 */
#include "userdata/routes/route_conversion.h"

#include "geo/geodesy.h"
#include "geo/units.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

WP_typ ToWaypoint(const StoredRoute& route, int number, bool forward) {
    const StoredWaypoint& stored = route.waypoints[number];
    WP_typ waypoint{.Pos = ToGeoPoint(stored.position),
                    .TurnRadius = stored.turn_radius,
                    .Delay = stored.delay,
                    .CriticalMode = stored.warning.mode,
                    .CriticalValue = stored.warning.value,
                    .ChartScale = ScaleDirective(stored.note),
                    .Info = stored.note,
                    .outward = forward,
                    .ObjectId = route.header.id,
                    .Number = static_cast<std::uint16_t>(number)};
    // A stored leg belongs to the waypoint it leaves in stored order. Sailed backwards, waypoint 3
    // is left along leg 2, and waypoint 0 ends the route with no leg.
    const int leg = forward ? number : number - 1;
    if (leg >= 0) route.waypoints[leg].leg.ApplyTo(waypoint);
    waypoint.has_index_line = std::ranges::count(route.index_lines, leg, &IndexLine::leg) > 0;
    return waypoint;
}

/// For each waypoint, the number of planned ones before it.
std::vector<int> PlannedIndexes(const R_typ& route) {
    // A great-circle leg cut into three gives 0, 1, 1, 1 for its start, two inserted points and
    // end; only the values at planned waypoints are stored indexes.
    std::vector<int> indexes;
    int planned = 0;
    for (const WP_typ& waypoint : route.waypoints) {
        indexes.push_back(planned);
        planned += waypoint.leg_type != LegType::kGreatCirclePiece;
    }
    return indexes;
}

/// A stored critical point always lies before its waypoint, so one that lies after it is measured from the next.
std::optional<StoredCriticalPoint> ToStored(const R_typ& route, const CriticalPoint& point) {
    if (!route.Has(point.waypoint)) return std::nullopt;
    StoredCriticalPoint stored{.waypoint = point.waypoint,
                               .distance = point.distance,
                               .warning = {point.CriticalMode, point.CriticalValue},
                               .note = point.Info};
    if (point.outward) return stored;

    stored.waypoint = PlannedWaypointAfter(route, point.waypoint);
    if (!route.Has(stored.waypoint)) return std::nullopt;
    double leg = 0;
    // The leg may consist of several pieces, whose lengths are known only once the route is laid.
    // On a leg of 12 NM, a point 250 hundredths after its waypoint is 1200 - 250 = 950 before the
    // next.
    for (int index = point.waypoint; index < stored.waypoint; ++index) leg += route.waypoints[index].LegDistance;
    stored.distance = Round<std::uint16_t>(leg * 100 - point.distance);
    return stored;
}

/// `added` from its waypoint `from` on takes the place of the waypoints from `first` up to, not including, `end`.
struct Splice {
    int from = 0;
    int first = 0;
    int end = 0;
};

Splice FindSplice(const R_typ& route, const R_typ& added) {
    // Holds, for each added waypoint, the route waypoint it meets, if any. The front is read
    // unchecked below, so `added` must not be empty.
    std::vector<std::optional<int>> meets;
    for (const WP_typ& waypoint : added.waypoints) meets.push_back(NearestRouteWaypoint(route, waypoint.Pos));
    const auto index_of = [&](auto place) { return static_cast<int>(place - meets.begin()); };

    // The added route starts on this one. Searching from the back finds the last added waypoint
    // that meets a later place; an empty entry compares less than any value and is passed over. In
    // a route of 6, meetings at 1, none and 4 replace waypoints 1 to 4. Without a later meeting,
    // the rest of the route is replaced.
    if (const std::optional<int> start = meets.front()) {
        const auto rejoin = std::find_if(meets.rbegin(), meets.rend(), [&](auto met) { return met > start; });
        return {0, *start, rejoin != meets.rend() ? **rejoin + 1 : route.Count()};
    }
    // The added route starts elsewhere, so what it has before the meeting is dropped. A meeting
    // with the route's last waypoint is preferred, as it replaces only that one; otherwise the
    // first meeting counts and the route is cut off there.
    auto join = std::ranges::find(meets, std::optional(route.Count() - 1));
    if (join == meets.end()) join = std::ranges::find_if(meets, [](auto met) { return met.has_value(); });
    if (join == meets.end()) return {0, route.Count(), route.Count()};
    return {index_of(join), **join, route.Count()};
}

}  // namespace

R_typ ToSailingOrder(const StoredRoute& stored, RouteDirection direction) {
    const bool forward = direction == RouteDirection::kForward;
    const auto turned = [&](int index) { return forward ? index : stored.Count() - 1 - index; };
    R_typ route;
    for (int index = 0; index < stored.Count(); ++index) {
        route.waypoints.push_back(ToWaypoint(stored, turned(index), forward));
    }
    for (const StoredCriticalPoint& point : stored.critical_points) {
        if (!route.Has(point.waypoint)) continue;
        // The distance to the waypoint stays, but the point changes sides when reversed, which
        // `outward` records. In a reversed route of 5, stored waypoint 3 becomes 1.
        route.critical_points.push_back({.waypoint = turned(point.waypoint),
                                         .distance = point.distance,
                                         .outward = forward,
                                         .CriticalMode = point.warning.mode,
                                         .CriticalValue = point.warning.value,
                                         .ObjectId = stored.header.id,
                                         .point_number = point.point_number,
                                         .Info = point.note});
    }
    return route;
}

bool ExpandGreatCircles(R_typ& route) {
    constexpr double kPieceMiles = 300;
    bool found = false;
    for (int index = 0; index + 1 < route.Count(); ++index) {
        // A copy, as the insertions below can move the vector's storage.
        const WP_typ from = route.waypoints[index];
        if (from.leg_type != LegType::kGreatCircle) continue;
        found = true;
        const GeoPoint to = route.waypoints[index + 1].Pos;
        // 1000 NM gives 3 points and so 4 pieces of about 250 NM. Below 150 NM none is inserted,
        // though the route still counts as having such a leg.
        const int wanted = Round(InvPosComputation(from.Pos, to).distance / kPieceMiles);
        const int inserted = std::min(wanted, kMaxWaypoints - route.Count());
        const std::vector<GeoPoint> points = GreatCirclePoints(from.Pos, to, inserted + 1);
        for (int piece = 1; piece <= inserted; ++piece) {
            route.waypoints.insert(route.waypoints.begin() + index + piece, {.Pos = points[piece],
                                                                             .Speed = from.Speed,
                                                                             .Lane = from.Lane,
                                                                             .TurnRadius = from.TurnRadius,
                                                                             .leg_type = LegType::kGreatCirclePiece,
                                                                             .outward = from.outward,
                                                                             .ObjectId = from.ObjectId});
        }
        for (CriticalPoint& point : route.critical_points) point.waypoint += point.waypoint > index ? inserted : 0;
    }
    return found;
}

StoredRoute ToStoredOrder(const R_typ& route,
                          const std::function<std::vector<IndexLine>(std::int32_t)>& stored_index_lines) {
    StoredRoute stored{.defaults = route.defaults};
    for (const WP_typ& waypoint : route.waypoints) {
        if (waypoint.leg_type == LegType::kGreatCirclePiece) continue;
        if (waypoint.has_index_line && stored_index_lines) {
            for (const IndexLine& line : stored_index_lines(waypoint.ObjectId)) {
                if (line.leg != (waypoint.outward ? waypoint.Number : waypoint.Number - 1)) continue;
                // stored.Count() is the index that this waypoint is about to get, so its lines
                // must be added before it is.
                stored.index_lines.push_back({0, line.start, line.end, stored.Count(), line.offset, line.course});
            }
        }
        stored.waypoints.push_back({.position = ToMinutePoint(waypoint.Pos),
                                    .leg = LegValues::Of(waypoint),
                                    .turn_radius = waypoint.TurnRadius,
                                    .delay = waypoint.Delay,
                                    .warning = {waypoint.CriticalMode, waypoint.CriticalValue},
                                    .note = waypoint.Info});
    }
    const std::vector<int> planned_indexes = PlannedIndexes(route);
    for (const CriticalPoint& point : route.critical_points) {
        std::optional<StoredCriticalPoint> critical = ToStored(route, point);
        if (!critical) continue;
        critical->waypoint = planned_indexes[critical->waypoint];
        critical->point_number = kFirstCriticalPointNumber + static_cast<int>(stored.critical_points.size());
        stored.critical_points.push_back(*critical);
    }
    return stored;
}

void MergeRoutes(R_typ& route, const R_typ& added) {
    if (added.waypoints.empty()) return;
    const Splice splice = FindSplice(route, added);
    std::vector<WP_typ> taken(added.waypoints.begin() + splice.from, added.waypoints.end());
    if (splice.end < route.Count()) {
        // The leg that leaves the place where the routes rejoin is still the old route's.
        LegValues::Of(route.waypoints[splice.end - 1]).ApplyTo(taken.back());
    }
    // Three waypoints in place of 1 to 4 give 3 - 4 = -1.
    const int growth = static_cast<int>(taken.size()) - (splice.end - splice.first);

    const auto replaced = route.waypoints.begin() + splice.first;
    route.waypoints.insert(route.waypoints.erase(replaced, route.waypoints.begin() + splice.end), taken.begin(),
                           taken.end());
    if (route.Count() > kMaxWaypoints) route.waypoints.resize(kMaxWaypoints);

    // A critical point stays with its leg, named here by the waypoint that the leg leaves.
    const auto leg_of = [](const CriticalPoint& point) { return point.waypoint - point.outward; };
    // The leg that leaves the rejoining waypoint, `end` - 1, survives with its points. With
    // `first` 1 and `end` 5, the points on legs 1 to 3 go.
    std::erase_if(route.critical_points, [&](const CriticalPoint& point) {
        return leg_of(point) >= splice.first && leg_of(point) < splice.end - 1;
    });
    for (CriticalPoint& point : route.critical_points) point.waypoint += leg_of(point) >= splice.first ? growth : 0;
    for (CriticalPoint point : added.critical_points) {
        if (leg_of(point) < splice.from || route.critical_points.size() == kMaxCriticalPoints) continue;
        // With `from` 1 and `first` 5, waypoint 2 of the added route is now 6.
        point.waypoint += splice.first - splice.from;
        route.critical_points.push_back(point);
    }
    // Cutting the list to kMaxWaypoints can leave points beyond its end.
    std::erase_if(route.critical_points, [&](const CriticalPoint& point) { return !route.Has(point.waypoint); });
}

}  // namespace kestrova
