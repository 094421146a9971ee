// A generated route, entered as the console enters it, passes the route check.
#include "demo_database.h"
#include "demochart/demo_coast.h"
#include "geo/geodesy.h"
#include "navigation/dangers/antigrounding_fixture.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/generated_route.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

// Takes waypoints, either generated on the demo chart or laid out by hand, through
// AppendGeneratedWaypoints into a route and examines what arrives there. The chart is installed
// once for each suite and shared through static members. The lane test runs the whole path, from
// generator to editor to stored route to route check, while the other test uses only the editor
// and needs no chart.
class GeneratedRouteCheck : public Antigrounding {
protected:
    static void SetUpTestSuite() {
        charts = std::make_unique<TempFolder>();
        // A failed install leaves demo null here; the lane test asserts on it before use.
        demo = InstallDemoDatabase(*charts);
    }
    static void TearDownTestSuite() {
        // The database was opened from files below the folder, so it is let go before the folder.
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
    generator.SetRouteCheck(0, 0, settings_.safety, settings_.boat_height);
    const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(Spot{-3.5, -3})},
                                             {.kind = StopKind::kPort, .position = ToGeoPoint(Spot{-0.35, 3.3})}};
    std::vector<TCRoutesWaypoint> waypoints;
    ASSERT_EQ(generator.GenerateRoute(stops, &waypoints, GeoPoint{}), kResultOk);

    R_typ& route = routes_.Route(RouteSlot::kPrimary);
    route.name = "Generated";
    // The same use_deviation went to the generator, so the lanes it checked are the lanes entered
    // here.
    const GeneratedRouteEntry entry = AppendGeneratedWaypoints(data_.route_editor, route, waypoints, use_deviation);
    ASSERT_EQ(entry.added, static_cast<int>(waypoints.size()));
    ASSERT_TRUE(data_.routes.Load(route, route.id));
    route.check_pending = true;
    CheckRoutes();
    // Asserted first, because a check that never ran would also show no findings.
    ASSERT_TRUE(route_check_.IsChecked(RouteSlot::kPrimary));
    std::vector<std::string> found;
    // A danger with LegIndex 2, LegFlag set, ClassCode 17 and depth text 4.1 reads "2+ 17 4.1", so
    // a failure prints what was found.
    for (const TDangerObject& danger : route_check_.Findings(RouteSlot::kPrimary).dangers)
        found.push_back(std::to_string(danger.LegIndex) + (danger.LegFlag ? "+ " : " ") +
                        std::to_string(danger.ClassCode) + " " + danger.DepthText.toStdString());
    EXPECT_THAT(found, testing::IsEmpty());
    // Entered, every turn can be sailed with its radius.
    LayRoute(route, settings_);
    EXPECT_TRUE(AllTurnsValid(route));
}

TEST_F(GeneratedRouteCheck, AnInnerStopIsOneWaypointAndARouteHoldsAtMost499) {
    const auto along = [](int count) {
        std::vector<TCRoutesWaypoint> waypoints;
        // The first coordinate alternates between -3.5 and -3.49 while the second grows by 0.01,
        // so no two neighbours coincide and none is taken for an inner stop.
        for (int i = 0; i < count; ++i)
            waypoints.push_back({.position = ToGeoPoint(Spot{-3.5 + (i % 2) * 0.01, -3 + i * 0.01})});
        return waypoints;
    };
    struct Case {
        int count;
        int added;
        bool truncated;
    };
    for (const Case test : {Case{3, 3, false}, Case{499, 499, false}, Case{500, 499, true}}) {
        SCOPED_TRACE(test.count);
        R_typ route;
        const GeneratedRouteEntry entry = AppendGeneratedWaypoints(data_.route_editor, route, along(test.count), false);
        EXPECT_EQ(entry.added, test.added);
        EXPECT_EQ(entry.truncated, test.truncated);
        EXPECT_EQ(route.Count(), test.added);
    }

    // Two legs, A-B and B-C, as the manager hands them over.
    std::vector<TCRoutesWaypoint> legs = along(3);
    // A, B, C becomes A, B, B, C: four waypoints go in and three are added.
    legs.insert(legs.begin() + 2, legs[1]);
    R_typ route;
    const GeneratedRouteEntry entry = AppendGeneratedWaypoints(data_.route_editor, route, legs, false);
    EXPECT_EQ(entry.added, 3);
    ASSERT_EQ(route.Count(), 3);
    EXPECT_LT(RL_InvPosComputation(route.waypoints[1].Pos, legs[1].position).distance, 0.001);
}

// With the lanes that the generator proposes, and with the route's default lane.
INSTANTIATE_TEST_SUITE_P(BothLanes, GeneratedRouteCheckLanes, testing::Bool());

}  // namespace
}  // namespace kestrova
