// A route to a berth in water shallower than the safety contour, where the ship still floats.
#include "chartengine/data/drafts.h"
#include "geo/geodesy.h"
#include "routeservices/croutes_manager.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace drafts;

constexpr double kDraught = 5;
constexpr double kSafety = 10;

/// Deep water to the west, 7 m to the east of 0.5 E (between draught and contour), and land east of 0.8 E.
ChartDatabases Harbour() {
    return {ChartDatabase::FromCells("ENC", {Compiled("HARBOUR", 22000,
                                                      {Water(Box(0, 0, 1, 0.5), "30"), Water(Box(0, 0.5, 1, 0.8), "7"),
                                                       Area(ObjectClass::LNDARE, Box(0, 0.8, 1, 1))})})};
}

struct Planned {
    std::int32_t result = kResultFail;
    std::vector<TCRoutesWaypoint> waypoints;
    RouteCheckReport report;
};

/// As the console plans: clear of the safety contour first, at the draught where that finds no way.
Planned PlanTo(GeoPoint end) {
    const ChartDatabases charts = Harbour();
    RoutePlanner planner(SeaRouter(charts, {.draught = kSafety, .clearance = 200}, {}),
                         SeaRouter(charts, {.draught = kDraught}, {}));
    planner.check = RouteCheckRule{
        .databases = charts, .safety_contour = kSafety, .draught = kDraught, .lane = 5, .turn_radius = 10};
    const std::vector<TCRoutesStop> stops = {{.position = Deg(0.5, 0.3)}, {.position = end}};
    Planned planned;
    planned.result = route_planning::GenerateRoute(planner, stops, planned.waypoints, {}, {}, &planned.report);
    return planned;
}

TEST(BerthApproach, AnEndInWaterTheShipFloatsInIsReachedAndTheShallowLegsNamed) {
    // 1.8 NM and 6 NM into the 7 m water: the first was cut short at the contour, the second refused.
    for (const double east : {0.53, 0.6}) {
        SCOPED_TRACE(east);
        const Planned planned = PlanTo(Deg(0.5, east));
        ASSERT_EQ(planned.result, kResultOk) << planned.report.failure.toStdString();
        ASSERT_FALSE(planned.waypoints.empty());
        EXPECT_EQ(planned.waypoints.back().position, Deg(0.5, east)) << "to the end asked for";
        ASSERT_FALSE(planned.report.warnings.isEmpty());
        EXPECT_TRUE(planned.report.warnings.back().contains("the route check will warn of Depth area"))
            << planned.report.warnings.back().toStdString();
        EXPECT_TRUE(planned.report.warnings.back().endsWith("shallower than the safety contour."));
    }
}

TEST(BerthApproach, AnEndOnLandSaysHowFarShortTheRouteEnds) {
    const Planned planned = PlanTo(Deg(0.5, 0.82));  // 1.2 NM inside the land
    ASSERT_EQ(planned.result, kResultOk) << planned.report.failure.toStdString();
    ASSERT_FALSE(planned.waypoints.empty());
    const double short_by = InvPosComputation(planned.waypoints.back().position, Deg(0.5, 0.82)).distance;
    EXPECT_GT(short_by, 1.2);
    EXPECT_LT(short_by, 1.5);
    ASSERT_FALSE(planned.report.warnings.isEmpty());
    EXPECT_TRUE(planned.report.warnings.front().startsWith(
        QString("The route ends %1 NM short of 00° 30.000' N 000° 49.200' E").arg(short_by, 0, 'f', 1)))
        << planned.report.warnings.front().toStdString();
}

TEST(BerthApproach, DeepWaterAllTheWayBringsNoWarning) {
    const Planned planned = PlanTo(Deg(0.6, 0.35));
    ASSERT_EQ(planned.result, kResultOk);
    EXPECT_TRUE(planned.report.warnings.isEmpty()) << planned.report.warnings.join("\n").toStdString();
    EXPECT_TRUE(planned.report.narrowed.isEmpty());
}

}  // namespace
}  // namespace kestrova
