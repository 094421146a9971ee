// A generated route, entered as the console enters it, passes the route check.
#include "demo_database.h"
#include "demochart/demo_coast.h"
#include "navigation/dangers/antigrounding_fixture.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/generated_route.h"

namespace kestrova {
namespace {

class GeneratedRouteCheck : public Antigrounding {
protected:
    static void SetUpTestSuite() {
        charts = std::make_unique<TempFolder>();
        demo = InstallDemoDatabase(*charts);
    }
    static void TearDownTestSuite() {
        demo.reset();
        charts.reset();
    }

    static inline std::unique_ptr<TempFolder> charts;
    static inline ChartDatabasePtr demo;
};

class GeneratedRouteCheckLanes : public GeneratedRouteCheck, public testing::WithParamInterface<bool> {};

TEST_P(GeneratedRouteCheckLanes, ARouteIntoPortAlderIsClear) {
    const bool use_deviation = GetParam();
    ASSERT_TRUE(demo && manager_.AddDatabase(demo));
    CRoutesManager generator(home_.Folder());
    ASSERT_EQ(generator.AttachDatabase(demo), kResultOk);
    ASSERT_EQ(generator.ApplyDraught(6), kResultOk);
    generator.SetUseDeviation(use_deviation);
    generator.SetRouteCheck(0, 0, settings_.safety);
    const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(Spot{-3.5, -3})},
                                             {.kind = StopKind::kPort, .position = ToGeoPoint(Spot{-0.35, 3.3})}};
    std::vector<TCRoutesWaypoint> waypoints;
    ASSERT_EQ(generator.GenerateRoute(stops, &waypoints, GeoPoint{}), kResultOk);

    R_typ& route = routes_.Route(RouteSlot::kPrimary);
    route.name = "Generated";
    const GeneratedRouteEntry entry = AppendGeneratedWaypoints(data_.route_editor, route, waypoints, use_deviation);
    ASSERT_EQ(entry.added, static_cast<int>(waypoints.size()));
    ASSERT_TRUE(data_.routes.Load(route, route.id));
    route.check_pending = true;
    CheckRoutes();
    ASSERT_TRUE(route_check_.IsChecked(RouteSlot::kPrimary));
    std::vector<std::string> found;
    for (const TDangerObject& danger : route_check_.Findings(RouteSlot::kPrimary).dangers)
        found.push_back(std::to_string(danger.LegIndex) + (danger.LegFlag ? "+ " : " ") +
                        std::to_string(danger.ClassCode) + " " + danger.DepthText.toStdString());
    EXPECT_THAT(found, testing::IsEmpty());
}

// With the lanes that the generator proposes, and with the route's default lane.
INSTANTIATE_TEST_SUITE_P(BothLanes, GeneratedRouteCheckLanes, testing::Bool());

}  // namespace
}  // namespace kestrova
