// The turns of a generated route can be sailed with their radii, as the console lays them.
#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "geo/geodesy.h"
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

}  // namespace
}  // namespace kestrova
