/*
 * Checks how a service answer is read from disk and turned into limit points, weather series and
 * positions in time, along with the time and unit texts used for them. The manager tests build a
 * response, alter it where needed, write it with its request into a temporary folder and load it
 * into slot 1 or 2. Queries then name a slot, where 0 means the active one. Limits belong to the
 * manager and not to a slot, so changing one alters what an already loaded route reports.
 */
#include "weatherrouting/sw_routing_manager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geo/geodesy.h"
#include "weatherrouting/routing_fixture.h"
#include "weatherrouting/service_time.h"

namespace kestrova {
namespace {

// Times are counted in days, so an hour is 1/24.
constexpr double kHour = 1.0 / 24;

TEST(ServiceTime, FieldsDefaultsAndDurations) {
    const DayCount day = ToDayCount(QDateTime(QDate(2013, 8, 21), QTime(0, 0), Qt::UTC));
    EXPECT_NEAR(*ParseServiceTime("2013-08-21T14:05:00"), day + (14 + 5 / 60.0) * kHour, 1e-9);
    // An unreadable hour is taken as 12 while the minutes still count, and a trailing Z is
    // accepted.
    EXPECT_NEAR(*ParseServiceTime("2013-08-21Txx:05:00Z"), day + (12 + 5 / 60.0) * kHour, 1e-9);
    // A text one character short gives 0.0, whereas the impossible month below gives no value.
    // Callers have to tell the two results apart.
    EXPECT_EQ(ParseServiceTime("2013-08-21T14:05:0"), 0.0);
    EXPECT_EQ(ParseServiceTime("2013-13-21T14:05:00"), std::nullopt);

    // The span is in days: 2.5 reads as 2 days and 12.0 hours, and 0.25 as 6.0 hours. A span of
    // 0.002 days is 0.048 hours, which would round to 0.0, and its text is empty.
    struct Case {
        double span;
        const char* text;
    };
    for (const Case& c : {Case{2.5, "2 days, 12.0 hours"}, Case{3, "3 days"}, Case{0.002, ""}, Case{-1, "Unknown"},
                          Case{0.25, "6.0 hours"}, Case{146097, "146097 days"}, Case{NAN, "Unknown"}}) {
        // Starting at 100, a span of -1 ends at 99, before the start, and gives "Unknown", as NaN
        // does.
        EXPECT_EQ(FormatDurationText(100, 100 + c.span), c.text) << c.span;
    }
    EXPECT_EQ(GetUnitText(4, true), QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(GetUnitText(32, false), "Knots");
    EXPECT_EQ(GetUnitText(3, true), "");
}

struct ManagerTest : testing::Test {
    // Returns the path of the response file, ready for LoadResponse. Writing again under the same
    // id replaces the earlier pair.
    QString Write(routing::Response& response, const QString& id = kAnswerId) {
        WritePair(folder.Path("Routing"), id, response);
        return folder.Path("Routing/" + id + ".rsp");
    }

    TempFolder folder;
    SWRoutingManager manager;
};

TEST_F(ManagerTest, LoadsTheAnswerAndColoursWhereTheWindPassesTheLimit) {
    // The temporary response lives until the end of the full expression, so it is still there
    // while Write prints it.
    ASSERT_TRUE(manager.LoadResponse(Write(*MakeResponse(StormWeather())), 1))
        << (manager.GetLastErrorText()).toStdString();
    EXPECT_TRUE(manager.HasRouteData(1));
    EXPECT_FALSE(manager.HasRouteData(2));
    EXPECT_EQ(manager.GetRouteName(), "Skagen - Lindesnes (optimized)");
    ASSERT_NE(manager.GetWeatherParameters(), nullptr);
    std::vector<std::int32_t> classes;
    for (const TWParam& parameter : *manager.GetWeatherParameters()) classes.push_back(parameter.Type);
    EXPECT_EQ(classes, (std::vector<std::int32_t>{10, 4, 15}));

    // The second waypoint exceeds 40 kn; on the inner leg the wind falls through the limit a third of the way on.
    const std::vector<RouteLimitPoint>& points = *manager.GetLimitPoints(1);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].State, RouteLimitPoint::kWithinLimits);
    EXPECT_EQ(points[1].State, RouteLimitPoint::kLimitExceeded);
    EXPECT_EQ(points[2].State, RouteLimitPoint::kWithinLimits);
    EXPECT_EQ(points[3].State, RouteLimitPoint::kWithinLimits);
    // The limit in force is the stored 39.99, not 40. The wind falls from 45 to 30 kn, so the
    // crossing lies (45 - 39.99) / 15 = 0.334 of the way along, about one hour and 10 miles after
    // the second waypoint.
    const double fraction = (45 - 39.99) / 15;
    EXPECT_NEAR(points[2].StartTime - points[1].StartTime, 3 * kHour * fraction, 1e-6);
    // Sailed at the leg's speed of 10 kn from the second waypoint.
    EXPECT_NEAR(RL_InvPosComputation(points[1].position, points[2].position).distance, 10 * 3 * fraction, 0.01);

    // A higher limit leaves only the waypoints, all within it.
    manager.SetWindLimit(50);
    EXPECT_EQ(manager.GetWindLimit(), 50);
    // Fetches the points again, so that the check does not depend on the earlier reference
    // surviving the change of limit. The strongest wind, 45 kn, is now below the limit.
    for (const RouteLimitPoint& point : *manager.GetLimitPoints(1))
        EXPECT_EQ(point.State, RouteLimitPoint::kWithinLimits);
}

TEST_F(ManagerTest, WeatherSeriesForTheGraph) {
    ASSERT_TRUE(manager.LoadResponse(Write(*MakeResponse(StormWeather())), 1));
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    ASSERT_TRUE(manager.GetWeatherSeries(attributes, series, true));
    std::vector<std::pair<int, int>> kinds;
    for (const TWAttribute& a : attributes) kinds.emplace_back(a.parameter, a.quantity);
    // The two result lists run in parallel: series n belongs to pair n here, and the indexes used
    // below rest on this order.
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{10, 24}, {10, 25}, {10, 28}, {4, 14}, {4, 15}, {15, 38}}));
    ASSERT_EQ(series[4].size(), 3u);
    // The series is in metres per second: 45 kn * 0.5144 = 23.148.
    EXPECT_NEAR(series[4][1].Value, 45 * 0.5144, 1e-9);
    EXPECT_NEAR(series[3][0].Value, 0, 0.5);  // wind from the west on an eastward leg: from dead ahead, plus 180
    EXPECT_EQ(series[2][0].Value, std::numeric_limits<double>::max());  // no wind-wave period given
    // Within at the start, exceeded from a crossing on the first leg, within again on the second.
    std::vector<double> alarm;
    for (const s_TimeSeriesPoint& point : series[5]) alarm.push_back(point.Value);
    // 1.1 stands for within the limit and 2.1 for exceeded.
    EXPECT_EQ(alarm, (std::vector<double>{1.1, 1.1, 2.1, 2.1, 1.1, 1.1}));
    EXPECT_EQ(manager.GetDepartureTime(), manager.GetWaypointTime(0));
}

// The stored limit is 0.01 below the one set, so a wind of exactly 40.0 kn already counts as
// reaching a limit of 40. The getter still returns the number that was set.
TEST_F(ManagerTest, LimitsAreStoredJustBelowWhatIsSet) {
    EXPECT_EQ(manager.GetWindLimit(), 40);
    EXPECT_DOUBLE_EQ(manager.StoredWindLimit(), 39.99);
    // Zero is stored as it is; lowering it too would give a negative limit.
    manager.SetWaveLimit(0);
    EXPECT_EQ(manager.GetWaveLimit(), 0);
    EXPECT_EQ(manager.StoredWaveLimit(), 0);
    // Mode 7 does not exist and reads back as 2, the highest mode the direction texts use.
    manager.SetRelativeDirectionMode(7);
    EXPECT_EQ(manager.GetRelativeDirectionMode(), 2);
}

TEST_F(ManagerTest, FailedLoadsSayWhy) {
    auto failed = MakeResponse(StormWeather());
    // The file itself is readable; the load fails on the status, and the service's own message
    // becomes the error text.
    failed->status = routing::CalculationStatusCode::kCompletedWithError;
    failed->SetErrorMessage("Route crosses land");
    EXPECT_FALSE(manager.LoadResponse(Write(*failed), 2));
    EXPECT_EQ(manager.GetLastErrorText(), "Route crosses land");
    EXPECT_FALSE(manager.HasRouteData(2));
    EXPECT_NE(manager.Slot(2).response, nullptr);  // kept, but no route data

    auto calm = MakeResponse(StormWeather());
    // Taking the weather from the first waypoint alone is enough to fail the load, although the
    // other three still have theirs.
    calm->evaluatedRoute->GetWaypoint(0)->LegWeather.reset(nullptr);
    const QString path = Write(*calm);
    EXPECT_FALSE(manager.LoadResponse(path, 1));
    EXPECT_EQ(manager.GetLastErrorText(), "No weather data found in response file " + path);

    EXPECT_FALSE(manager.LoadResponse(folder.Path("Routing/missing.rsp"), 1));
    EXPECT_TRUE(manager.GetLastErrorText().startsWith("Could not find file"));
    folder.Write("Routing/broken.rsp", "<Response><responseID>");
    EXPECT_FALSE(manager.LoadResponse(folder.Path("Routing/broken.rsp"), 1));
    // Only the beginning is compared, since details of the failure may follow it.
    EXPECT_TRUE(manager.GetLastErrorText().startsWith("XML parser failed to accept response file. "));

    // An empty path counts as a successful load and leaves the slot without route data.
    EXPECT_TRUE(manager.LoadResponse({}, 1));
    EXPECT_FALSE(manager.HasRouteData(1));
}

// The active slot is a number, not a route. After the swap slot 2 is still active but empty, and
// the loaded route is found in slot 1.
TEST_F(ManagerTest, SlotsSwapUnderTheActiveNumber) {
    ASSERT_TRUE(manager.LoadResponse(Write(*MakeResponse(StormWeather())), 2));
    EXPECT_FALSE(manager.HasRouteData(0));
    EXPECT_TRUE(manager.SetActiveSlot(2));
    EXPECT_TRUE(manager.HasRouteData(0));
    // A refused number leaves the active slot as it was, which the check for 2 after the swap
    // confirms.
    EXPECT_FALSE(manager.SetActiveSlot(3));
    manager.SwapSlots();
    EXPECT_EQ(manager.GetActiveSlot(), 2);
    EXPECT_FALSE(manager.HasRouteData(0));
    EXPECT_TRUE(manager.HasRouteData(1));
}

TEST_F(ManagerTest, PositionAtATimeFollowsTheLegsAndHoldsAtAStop) {
    auto response = MakeResponse(StormWeather());
    // The stoppage is in hours. The ship reaches this waypoint at hour 3 and leaves at hour 4,
    // while the next waypoint's time stays at hour 6.
    response->evaluatedRoute->GetWaypoint(1)->StoppageDuration = 1;  // an hour at the second waypoint
    response->evaluatedRoute->GetWaypoint(1)->HasStoppageDuration = true;
    ASSERT_TRUE(manager.LoadResponse(Write(*response), 1));
    const DayCount start = manager.GetWaypointTime(0);
    // An index past the last waypoint gives -1 rather than a time.
    EXPECT_EQ(manager.GetWaypointTime(9), -1);
    // Dereferences the result unchecked, so it may only be used for slot 1, which holds a route.
    const auto lon = [&](DayCount t) { return nrm2deg(manager.GetPositionAtTime(1, t)->La); };
    // Times before the start hold the first position, and times after the end hold the last, at
    // 1.5 degrees.
    EXPECT_NEAR(lon(start - 1), 0, 1e-6);
    EXPECT_NEAR(lon(start + 1), 1.5, 1e-6);
    // Half of the first three-hour leg: 0.25 of its 0.5 degrees.
    EXPECT_NEAR(lon(start + 1.5 * kHour), 0.25, 1e-3);
    EXPECT_NEAR(lon(start + 3.5 * kHour), 0.5, 1e-6);  // still at the stop
    EXPECT_NEAR(lon(start + 5 * kHour), 0.75, 1e-3);   // half of the two hours left for the leg
    EXPECT_EQ(manager.GetPositionAtTime(2, start), std::nullopt);
}

}  // namespace
}  // namespace kestrova
