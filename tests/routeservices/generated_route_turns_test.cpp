// The turns of a generated route can be sailed with their radii, as the console lays them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "routeservices/generated_route_check.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr std::int16_t kRouteRadius = 30;  ///< 0.01 NM
const GeoPoint kStart = ToGeoPoint(LatLon{42.33, -70.93});

/// A way of legs of these lengths (NM), each turning by `turn` degrees from the one before, alternately to port and
/// starboard; a repeated length of 0 is an inner stop, which ends one leg and begins the next.
std::vector<TCRoutesWaypoint> Zigzag(const std::vector<double>& legs, double turn) {
    std::vector<TCRoutesWaypoint> waypoints = {{.position = kStart, .deviation = 100}};
    double course = 90;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (legs[i] == 0) {
            waypoints.push_back(waypoints.back());
            continue;
        }
        course += i % 2 ? turn : -turn;
        waypoints.push_back({.position = RL_DirPosComputation(waypoints.back().position, legs[i], course),
                             .deviation = static_cast<std::int32_t>(100 + i)});
    }
    return waypoints;
}

/// The route as the console enters and lays it: a stored route, whose turns are checked for overlap.
R_typ Laid(const std::vector<TCRoutesWaypoint>& waypoints) {
    R_typ route;
    route.id = 1;
    route.EditMode = RouteMode::kDefined;
    route.defaults = {80, 10, kRouteRadius};
    for (const TCRoutesWaypoint& waypoint : waypoints) {
        if (!route.waypoints.empty() && route.waypoints.back().Pos == waypoint.position) continue;
        route.waypoints.push_back(
            {.Pos = waypoint.position, .TurnRadius = static_cast<std::uint16_t>(waypoint.radius)});
    }
    LayRoute(route, *std::make_unique<Settings>());
    return route;
}

TEST(GeneratedRouteTurns, EveryTurnFitsItsLegsAndEveryLegIsSailedAsLongAsItIs) {
    struct Case {
        const char* name;
        std::vector<double> legs;
        double turn;
        int dropped;             ///< Corners that are joined away.
        std::int16_t least = 0;  ///< 0.01 NM: track control's least radius.
    };
    const Case cases[] = {
        {"long legs keep the route's radius", {2, 2, 2}, 60, 0},
        {"a berth's approach of short legs", {1.5, 0.17, 0.12, 0.17, 0.5}, 70, 0},
        {"a corner on a leg of 13 m", {1.0, 0.007, 1.0}, 40, 1},
        {"an inner stop on a short leg stays", {1.0, 0.004, 0, 1.0}, 40, 1},
        {"track control turns by 0.1 NM at least", {1.0, 0.05, 1.0}, 40, 1, 10},
        {"which the long legs of a berth's approach leave room for", {1.5, 0.17, 0.12, 0.17, 0.5}, 70, 0, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<TCRoutesWaypoint> waypoints = Zigzag(test.legs, test.turn);
        const std::vector<TCRoutesWaypoint> planned = waypoints;
        FitTurns(waypoints, kRouteRadius, test.least);
        const R_typ route = Laid(waypoints);
        EXPECT_EQ(route.Count(), Laid(planned).Count() - test.dropped);
        EXPECT_TRUE(AllTurnsValid(route));
        for (int i = 0; i + 1 < route.Count(); ++i) {
            const WP_typ& at = route.waypoints[i];
            // The track from the turn at its start to the turn at its end keeps most of each leg.
            EXPECT_GT(SailedDistance(at), 0.5 * at.LegDistance) << "leg " << i + 1;
            EXPECT_LE(route.RadiusMiles(route.waypoints[i + 1]), kRouteRadius / 100.0);
            EXPECT_GE(route.RadiusMiles(route.waypoints[i + 1]), test.least / 100.0);
        }
        // The ends and the stops stay where they were planned.
        EXPECT_EQ(waypoints.front().position, planned.front().position);
        EXPECT_EQ(waypoints.back().position, planned.back().position);
        for (std::size_t i = 1; i < planned.size(); ++i) {
            if (planned[i].position != planned[i - 1].position) continue;
            EXPECT_EQ(std::ranges::count(waypoints, planned[i].position, &TCRoutesWaypoint::position), 2);
        }
    }
}

TEST(GeneratedRouteTurns, AJoinedLegKeepsTheNarrowerLane) {
    std::vector<TCRoutesWaypoint> waypoints = Zigzag({1.0, 0.007, 1.0}, 40);
    waypoints[0].deviation = 300;
    waypoints[1].deviation = 40;
    FitTurns(waypoints, kRouteRadius);
    ASSERT_EQ(waypoints.size(), 3u);
    EXPECT_EQ(waypoints[0].deviation, 40);
}

/// A way that sets out east and turns before each further leg by the degrees given (starboard positive), with a lane of
/// `lane` metres on every leg.
std::vector<TCRoutesWaypoint> Turning(const std::vector<std::pair<double, double>>& legs, std::int32_t lane) {
    std::vector<TCRoutesWaypoint> waypoints = {{.position = kStart, .deviation = lane}};
    double course = 90;
    for (const auto& [miles, turn] : legs) {
        course += turn;
        waypoints.push_back(
            {.position = RL_DirPosComputation(waypoints.back().position, miles, course), .deviation = lane});
    }
    return waypoints;
}

/// NM from the point to the nearest of the route's legs, in a flat frame about the start.
double MilesOffTrack(GeoPoint point, const std::vector<TCRoutesWaypoint>& route) {
    const auto flat = [](GeoPoint at) {
        const RangeBearing way = RL_InvPosComputation(kStart, at);
        return std::pair(way.distance * std::sin(deg2rad(way.bearing)), way.distance * std::cos(deg2rad(way.bearing)));
    };
    const auto [x, y] = flat(point);
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const auto [ax, ay] = flat(route[i].position);
        const auto [bx, by] = flat(route[i + 1].position);
        const double dx = bx - ax;
        const double dy = by - ay;
        const double length = dx * dx + dy * dy;
        const double t = length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return nearest;
}

TEST(GeneratedRouteTurns, ACornerIsDroppedOnlyWhereTheJoinedLegKeepsToTheWaterOfItsLegs) {
    constexpr std::int32_t kLane = 90;  // metres
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> legs;  ///< NM, and the turn before it.
        int dropped;
        std::int16_t least = 0;
        std::optional<bool> checked_clear = {};  ///< What the route check finds of a joined leg.
        std::optional<bool> turn_clear = {};     ///< And of a turn beside one.
    };
    const Case cases[] = {
        // The tip of a spur lies half a mile out: joined, its legs would cross what the spur went round.
        {"a hairpin on legs of half a mile", {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}}, 0},
        {"a hairpin whose tip is a step from the corner before it",
         {{1.0, 0}, {0.5, 30}, {0.008, 90}, {0.5, 88}, {1.0, -90}},
         1},
        {"the same under track control", {{1.0, 0}, {0.5, 30}, {0.008, 90}, {0.5, 88}, {1.0, -90}}, 1, 10},
        {"a near hairpin at a short leg's end keeps its tip", {{1.0, 0}, {0.2, 30}, {0.05, 170}, {1.0, 20}}, 1},
        // A hook of short legs round a pier head, each corner near the chord of its neighbours.
        {"a hook of short legs under track control", {{1.0, 0}, {0.04, 40}, {0.04, 40}, {0.04, 40}, {1.0, 40}}, 2, 10},
        {"a corner on a leg of 13 m", {{1.0, 0}, {0.007, 40}, {1.0, -40}}, 1},
        // Beyond the planner's lanes the route check judges the joined leg.
        {"a hairpin that the route check finds clear to join",
         {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}},
         1,
         0,
         true},
        {"a hairpin that the route check finds closed", {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}}, 0, 0, false},
        // The corners beside the joined leg now turn otherwise, with their arcs along it.
        {"turns beside the joined leg that the route check finds clear",
         {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}},
         1,
         0,
         true,
         true},
        {"turns beside the joined leg that the route check finds closed are joined away too",
         {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}},
         3,
         0,
         true,
         false},
        {"a closed turn beside a joined leg under track control",
         {{1.0, 0}, {0.5, 30}, {0.5, 178}, {1.0, -90}},
         3,
         10,
         true,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<TCRoutesWaypoint> waypoints = Turning(test.legs, kLane);
        const std::vector<TCRoutesWaypoint> planned = waypoints;
        int asked = 0;
        const auto clear = [&](GeoPoint, GeoPoint) {
            ++asked;
            return *test.checked_clear;
        };
        int turns_asked = 0;
        const auto turn_clear = [&](GeoPoint, GeoPoint, GeoPoint, std::int16_t radius) {
            ++turns_asked;
            EXPECT_TRUE(radius == 0 || radius >= test.least) << radius;
            return *test.turn_clear;
        };
        FitTurns(
            waypoints, kRouteRadius, test.least,
            test.checked_clear ? std::function<bool(GeoPoint, GeoPoint)>(clear) : nullptr,
            test.turn_clear ? std::function<bool(GeoPoint, GeoPoint, GeoPoint, std::int16_t)>(turn_clear) : nullptr);
        EXPECT_EQ(waypoints.size(), planned.size() - test.dropped);
        if (test.turn_clear) {
            EXPECT_GT(turns_asked, 0);
        }
        if (test.checked_clear) {
            EXPECT_GT(asked, 0);
            if (*test.checked_clear) continue;
        }
        // Every corner of the plan stays within its lane of the route as it now runs: none is cut across land.
        for (const TCRoutesWaypoint& corner : planned)
            EXPECT_LE(MilesOffTrack(corner.position, waypoints), kLane / 1852.0);
        // A turn that cannot be sailed is kept with the least radius, where the route check judges it.
        const std::int16_t least = std::max<std::int16_t>(test.least, 1);
        for (std::size_t i = 1; i + 1 < waypoints.size(); ++i) {
            EXPECT_GE(waypoints[i].radius, 0);
            if (waypoints[i].radius != 0) {
                EXPECT_GE(waypoints[i].radius, least) << "waypoint " << i;
            }
        }
    }
}

}  // namespace
}  // namespace kestrova
