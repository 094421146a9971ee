// A generated route is held to the console's route check before it is handed out.
#include "chartengine/data/drafts.h"
#include "geo/geodesy.h"
#include "routeservices/generated_route.h"
#include "routeservices/generated_route_check.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace drafts;

TEST(GeneratedRouteLanes, ALegWithABuoyInItsCorridorIsNarrowedOrTheRouteFailsNamingIt) {
    const GeoPoint start = Deg(0.2, 0.2);
    const GeoPoint end = Deg(0.2, 0.3);
    const GeoPoint beyond = Deg(0.25, 0.3);
    const auto charts = [](GeoPoint buoy) {
        return ChartDatabase::FromCells(
            "ENC", {Compiled("SEA", 22000, {Water(Box(0, 0, 1, 1), "30"), Point(ObjectClass::BOYLAT, buoy)})});
    };
    const auto waypoints = [&] {
        // As the generator hands them out: a lane of 250 m proposed for each leg.
        return std::vector<TCRoutesWaypoint>{
            {.position = start, .deviation = 250}, {.position = end, .deviation = 250}, {.position = beyond}};
    };
    RouteCheckRule rule{.safety_contour = 10, .lane = 10, .turn_radius = 10};

    // 60 m off the first leg: inside its lane of 0.1 NM, outside one of 0.02 NM.
    rule.databases = {charts(DirPosComputation(Deg(0.2, 0.25), 60 / 1852.0, 0))};
    std::vector<TCRoutesWaypoint> route = waypoints();
    RouteCheckReport report = CheckGeneratedRoute(rule, route);
    EXPECT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    ASSERT_EQ(report.narrowed.size(), 1);
    EXPECT_TRUE(
        report.narrowed[0].startsWith("Leg 1, from 00° 12.000' N 000° 12.000' E to 00° 12.000' N 000° 18.000' E: "
                                      "lane narrowed to 37 m"))
        << report.narrowed[0].toStdString();
    EXPECT_TRUE(route[0].narrowed);
    EXPECT_EQ(route[0].deviation, 37);
    EXPECT_FALSE(route[1].narrowed) << "the second leg is clear as it is";

    // The generator's own lanes are checked where the route takes them.
    rule.use_deviation = true;
    route = waypoints();
    report = CheckGeneratedRoute(rule, route);
    EXPECT_EQ(report.narrowed.size(), 1);
    EXPECT_EQ(route[0].deviation, 56) << "from 0.14 NM by halves";

    // On the line itself no lane clears it.
    rule.databases = {charts(Deg(0.2, 0.25))};
    route = waypoints();
    report = CheckGeneratedRoute(rule, route);
    EXPECT_EQ(report.failure.toStdString(),
              "The route check finds Buoy, lateral inside the corridor of leg 1 of the route, from 00° 12.000' N 000° "
              "12.000' E to 00° 12.000' N 000° 18.000' E, even at its narrowest lane of 0.01 NM.");
}

TEST(RouteLanes, FromTheProposedDeviation) {
    EXPECT_EQ(LaneOfDeviation(100), 5);
    EXPECT_EQ(LaneOfDeviation(5), 1);
    EXPECT_EQ(LaneOfDeviation(1852), 100);
}

}  // namespace
}  // namespace kestrova
