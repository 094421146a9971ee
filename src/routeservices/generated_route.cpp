#include "routeservices/generated_route.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrova {
namespace {

constexpr double kNmPerMetre = 0.00054;

}  // namespace

std::uint16_t LaneOfDeviation(std::int32_t metres) {
    const double hundredths = std::round(std::max(metres, 0) * 100 * kNmPerMetre);
    return static_cast<std::uint16_t>(std::clamp(hundredths, 1.0, 65535.0));
}

int CountGeneratedWaypoints(const std::vector<TCRoutesWaypoint>& waypoints) {
    int count = 0;
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        count += i == 0 || waypoints[i].position != waypoints[i - 1].position;
    return count;
}

GeneratedRouteEntry AppendGeneratedWaypoints(RouteEditor& editor, R_typ& route,
                                             const std::vector<TCRoutesWaypoint>& waypoints, bool use_deviation) {
    GeneratedRouteEntry entry;
    std::optional<GeoPoint> previous;
    for (const TCRoutesWaypoint& waypoint : waypoints) {
        // An inner stop ends one leg and begins the next: the route has one waypoint there, not a leg of no length.
        if (waypoint.position == previous) continue;
        previous = waypoint.position;
        if (entry.added == kMaxDrawnWaypoints) {
            entry.truncated = true;
            break;
        }
        if (!editor.BeginUserObject(route, waypoint.position)) break;
        ++entry.added;
        // A lane that the route check narrowed holds also where the route takes its own lanes, and so does a radius
        // that the route's own would not fit.
        const bool takes_lane = use_deviation || waypoint.narrowed;
        if (!takes_lane && waypoint.radius == 0) continue;
        WP_typ changed = route.waypoints.back();
        if (takes_lane) changed.Lane = LaneOfDeviation(waypoint.deviation);
        if (waypoint.radius > 0) changed.TurnRadius = static_cast<std::uint16_t>(waypoint.radius);
        editor.ChangeWaypoint(route, route.Count() - 1, changed);
    }
    return entry;
}

}  // namespace kestrova
