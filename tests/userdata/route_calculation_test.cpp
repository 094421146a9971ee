/*
 * Checks what is worked out from a planned route: the geometry of its turns, times of arrival, the
 * position at a given time, and the texts of the table, the file and the printed listing. Most
 * tests lay a route from distances and courses, change single waypoints, and compare the results
 * with figures that can be worked out by hand. The calculation writes into the route it is given,
 * turn data and missing defaults included, so the route can be examined afterwards as well as the
 * result. The schedule reads the same route through the shared buffers.
 */
#include "userdata/routes/route_calculation.h"

#include "geo/units.h"
#include "user_data_fixture.h"
#include "userdata/exchange/route_reports.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/routes/route_schedule.h"
#include "userdata/routes/route_texts.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

struct RouteCalculationTest : testing::Test {
    /// Lays a route of legs given as distance and course; the defaults are 10 kn, and 1 NM for turns.
    void Plan(std::initializer_list<RangeBearing> legs, GeoPoint start = At(54, 10)) {
        // Speeds are in tenths of a knot and turn radii in hundredths of a mile, so 100 is 10.0 kn
        // in the first place and 1.00 NM in the last.
        route = {.waypoints = {{.Pos = start}},
                 .id = 1,
                 .name = "Test",
                 .EditMode = RouteMode::kDefined,
                 .defaults = {100, 20, 100}};
        for (const RangeBearing& leg : legs) {
            // Each waypoint is placed from the one before it, so the legs have to be given in
            // sailing order.
            route.waypoints.push_back(
                {.Pos = RL_DirPosComputation(route.waypoints.back().Pos, leg.distance, leg.bearing)});
        }
        // This fills in the turns and courses. A test that changes a waypoint and then reads its
        // geometry directly must call it again; CalculateRoute sees to the turns itself.
        LayRoute(route, settings);
    }
    QStringList Column(RouteColumn column, const ScheduleBasis& basis, int zone = 0) {
        // If there is no calculation, value() throws and the test fails here.
        const RouteCalculation calculation = CalculateRoute(route, basis).value();
        QStringList cells;
        for (int row = 0; row < route.Count(); ++row) cells << RouteCellText(route, calculation, row, column, zone);
        return cells;
    }

    Settings settings;
    ManualClock clock;  // The first of June, at noon.
    // Members are initialised in the order they stand: now needs the clock, and route needs the
    // buffers.
    const std::int64_t now = clock.UtcSeconds();
    RouteBuffers routes;
    R_typ& route = routes.PrimaryRoute;
};

TEST_F(RouteCalculationTest, TurnsAreTangentArcsOnEitherSideOfTheEarth) {
    struct Case {
        GeoPoint start;
        double in, out, tangent, centre_bearing;
    };
    // With a radius of 1 NM the wheel goes over tan(half the change of course) miles before the
    // waypoint: tan 45° = 1 for 90 degrees, tan 10° = 0.1763 for 20. The centre lies midway
    // between the way back and the way on: for 0 to 90 that is between 180 and 90, so 135. The
    // second case crosses the date line and the third longitude 0.
    for (const Case& turn : {Case{At(54, 10), 0, 90, 1, 135}, Case{At(-35, -179.95), 270, 180, 1, 135},
                             Case{At(0, 0.01), 350, 10, 0.1763, 90}, Case{At(-60, 5), 10, 350, 0.1763, 270}}) {
        Plan({{5, turn.in}, {5, turn.out}}, turn.start);
        const WP_typ& at = route.waypoints[1];
        EXPECT_FALSE(at.TurnInvalid);
        EXPECT_NEAR(MilesBetween(at.Pos, at.WheelOver), turn.tangent, 0.001);
        EXPECT_NEAR(MilesBetween(at.TurnCentre, at.WheelOver), 1, 0.002);
        EXPECT_NEAR(MilesBetween(at.TurnCentre, at.TurnEnd), 1, 0.002);
        EXPECT_NEAR(InvPosComputation(at.Pos, at.TurnCentre).bearing, turn.centre_bearing, 0.01);
        // The arc is the radius times the change of course in radians, so 1.571 NM for 90 degrees.
        EXPECT_NEAR(at.TurnDistance, deg2rad(std::abs(CourseDifference(turn.in, turn.out))), 0.001);
        EXPECT_NEAR(at.LegRest, 5 - turn.tangent, 0.001);
    }
}

TEST_F(RouteCalculationTest, TurnsThatCannotBeSailedAreMarked) {
    // Each turn needs 1 NM of the leg on either side, but the middle leg has only 1.5. The first
    // turn gets its share, and the second falls back to the waypoint itself.
    Plan({{5, 0}, {1.5, 90}, {5, 0}});
    EXPECT_FALSE(route.waypoints[1].TurnInvalid);
    EXPECT_EQ(route.waypoints[2].WheelOver, route.waypoints[2].Pos);
    EXPECT_TRUE(HasOverlappingTurn(route));

    // With a delay the ship stops at the waypoint, so no arc is laid there, the overlap is gone
    // and the next leg is sailed from its very beginning.
    route.waypoints[2].Delay = 10;
    LayRoute(route, settings);
    EXPECT_TRUE(AllTurnsValid(route));
    EXPECT_NEAR(SailedDistance(route.waypoints[2]), 5, 0.001);

    // Turning straight back has no tangent arc: half the change is 90 degrees, whose tangent is
    // infinite.
    Plan({{5, 0}, {5, 180}});
    EXPECT_FALSE(AllTurnsValid(route));

    // The smallest radius allowed is now 1.01 NM, just above the default of 1.00. That gives a
    // warning, but not an overlap.
    settings.tc_radius_min = 101;
    Plan({{5, 0}, {5, 90}});
    EXPECT_TRUE(CalculateRoute(route, {})->turn_warning);
    EXPECT_FALSE(HasOverlappingTurn(route));
}

TEST_F(RouteCalculationTest, WhileDrawingTheLastWaypointTurnsTowardsThePointer) {
    Plan({{5, 0}});
    route.EditMode = RouteMode::kDrawing;
    // The pointer's position is kept apart from the waypoints. It gives the last one a course but
    // adds no row, so row 2 is past the end and shows dashes.
    route.provisional = WP_typ{.Pos = RL_DirPosComputation(route.waypoints[1].Pos, 3, 90)};
    LayRoute(route, settings);
    EXPECT_THAT(Column(RouteColumn::kCourse, {}), ElementsAre("000.0°", "090.0°"));
    EXPECT_THAT(Column(RouteColumn::kEta, {}), ElementsAre("---", "---"));
    EXPECT_EQ(RouteCellText(route, *CalculateRoute(route, {}), 2, RouteColumn::kDistance, 0), "---");
}

TEST_F(RouteCalculationTest, ArrivalTimesRunFromOwnShipOrFromTheAnchor) {
    Plan({{10, 0}, {10, 0}, {10, 0}});
    route.waypoints[1].Speed = 200;
    route.waypoints[2].Delay = 15;
    // Waypoint 1's speed applies to the leg after it: one hour at 10 kn, then half an hour at 20.
    // A waypoint shows its arrival, so the delay of 15 minutes at waypoint 2 appears only in the
    // last time: 13:30 + 0:15 + 1:00 = 14:45.
    EXPECT_THAT(Column(RouteColumn::kEta, {now + 5}),
                ElementsAre("01.  12:00", "01.  13:00", "01.  13:30", "01.  14:45"));
    // The ship is 5 NM from waypoint 2, on the leg sailed at 20 kn, and so arrives 15 minutes
    // later. Waypoints already passed have no time.
    EXPECT_THAT(Column(RouteColumn::kEta, {now + 5, 2, 5}), ElementsAre("---", "---", "01.  12:15", "01.  13:30"));
    // The anchor overrides the ship's position: waypoint 2 is fixed at 12:00 UTC, and the others
    // are counted from it both ways. Zone 11 takes off eleven hours, which puts the first waypoint
    // on the day before.
    EXPECT_THAT(Column(RouteColumn::kEta, {now, 1, 5, EtaAnchor{2, now + 5}}, 11),
                ElementsAre("31.  23:30", "01.  00:30", "01.  01:00", "01.  02:15"));
    EXPECT_THAT(Column(RouteColumn::kSpeed, {}), ElementsAre("10.0 kn", "20.0 kn", "10.0 kn", "---"));
    EXPECT_THAT(Column(RouteColumn::kDelay, {}), ElementsAre("---", "---", "15 min", "---"));
    EXPECT_NEAR(CalculateRoute(route, {})->total_hours, 2.75, 1e-4);
    // The text stops before the last digit of the minutes, so 44 and 45 both pass; the total is
    // only close to 2.75 hours.
    EXPECT_TRUE(RouteCaption(route, *CalculateRoute(route, {})).startsWith("Test    4 wp     30.0 NM     2 hr 4"));
}

TEST_F(RouteCalculationTest, TheRateOfTurnFollowsFromSpeedAndRadius) {
    Plan({{10, 0}, {10, 20}, {10, 0}});
    route.waypoints[1].TurnRadius = 50;
    route.waypoints[1].Speed = 200;
    route.waypoints[2].TurnRadius = 1;
    // The speed of arrival counts, not that of the leg ahead: 10 kn over 0.5 NM is 20 radians an
    // hour, or 19.1 degrees a minute. At waypoint 2, 20 kn over 0.01 NM would give some 1900
    // degrees a minute, and dashes are shown.
    EXPECT_THAT(Column(RouteColumn::kRateOfTurn, {}), ElementsAre("---", "19°/min", "---", "---"));
    EXPECT_EQ(route.waypoints[1].TurnRate, 190);
    // This is the reverse calculation, with the radius in hundredths of a mile. A rate of zero has
    // no radius.
    EXPECT_EQ(TurnRadiusForRate(10, 19.1), 50);
    EXPECT_EQ(TurnRadiusForRate(10, 0), std::nullopt);
}

TEST_F(RouteCalculationTest, EmptyAndOnePointRoutesHaveNoLegs) {
    EXPECT_FALSE(CalculateRoute(route, {}));
    Plan({});
    route.defaults = {};
    // The next waypoint, 5, and the anchor, 9, both lie beyond the only waypoint and must do no
    // harm. Defaults of zero are replaced during the calculation.
    EXPECT_EQ(CalculateRoute(route, {now, 5, 0, EtaAnchor{9}})->total_distance, 0);
    EXPECT_EQ(route.defaults, (RouteDefaults{80, 10, 10}));
}

TEST_F(RouteCalculationTest, AWaypointIsMetWithinAFifthOfAMileOfARouteThatHasAnId) {
    Plan({{5, 90}, {5, 0}});
    const GeoPoint near_second = RL_DirPosComputation(route.waypoints[1].Pos, 0.19, 45);
    EXPECT_EQ(NearestRouteWaypoint(route, near_second), 1);
    EXPECT_EQ(NearestRouteWaypoint(route, RL_DirPosComputation(route.waypoints[1].Pos, 0.21, 45)), std::nullopt);
    // Of two within reach the nearer wins.
    route.waypoints[2].Pos = RL_DirPosComputation(route.waypoints[1].Pos, 0.1, 45);
    // Waypoint 2 is now about 0.09 NM from the point, and waypoint 1 still 0.19.
    EXPECT_EQ(NearestRouteWaypoint(route, near_second), 2);
    route.id = 0;
    EXPECT_EQ(NearestRouteWaypoint(route, near_second), std::nullopt);
}

// A waypoint is looked for at its own number first; a merged route's number beyond the count is found as well.
TEST_F(RouteCalculationTest, AWaypointIsFoundByItsNumber) {
    Plan({{5, 0}, {5, 90}, {5, 180}});
    for (int index = 0; index < route.Count(); ++index) route.waypoints[index].Number = index;
    EXPECT_EQ(FindWaypointByNumber(route, 2), 2);
    route.waypoints[1].Number = 2;  // two carry it: the one at its own place
    EXPECT_EQ(FindWaypointByNumber(route, 2), 2);
    // The waypoint at place 2 no longer carries that number, so the search goes on through the
    // others and finds it at place 1.
    route.waypoints[2].Number = 7;
    EXPECT_EQ(FindWaypointByNumber(route, 2), 1);
    route.waypoints[3].Number = 9;
    EXPECT_EQ(FindWaypointByNumber(route, 9), 3);
    EXPECT_EQ(FindWaypointByNumber(route, 4), std::nullopt);
    EXPECT_EQ(FindWaypointByNumber(route, -1), std::nullopt);
}

TEST_F(RouteCalculationTest, TheScheduleSaysWhereTheShipWillBe) {
    using enum SchedulePhase;
    constexpr RouteSlot kPrimary = RouteSlot::kPrimary;
    constexpr int kFirst = schedule_route::kPrimary;
    // The schedule is made before there is a route and must see the one planned later, because it
    // reads the buffers at each call.
    RouteSchedule schedule(routes, clock);
    EXPECT_FALSE(schedule.GetScheduleSpan());
    Plan({{10, 0}, {10, 0}});
    route.waypoints[1].Delay = 30;
    const auto miles_run_at = [&](int minutes, SchedulePhase phase) {
        EXPECT_EQ(schedule.PlannedPositionAt(kFirst, now + std::int64_t{minutes} * 60), phase);
        return MilesBetween(route.waypoints[0].Pos, routes.PlannedOwnPosition[0].value());
    };
    // The ship sails for an hour, lies still from minute 60 to 90 and arrives at minute 150. So at
    // minute 80 she has run 10 NM, and at 120, half an hour after leaving again, 15.
    EXPECT_NEAR(miles_run_at(-1, kBeforeStart), 0, 0.01);
    EXPECT_NEAR(miles_run_at(30, kUnderWay), 5, 0.01);
    EXPECT_NEAR(miles_run_at(80, kUnderWay), 10, 0.01);
    EXPECT_NEAR(miles_run_at(120, kUnderWay), 15, 0.01);
    EXPECT_NEAR(miles_run_at(151, kAfterEnd), 20, 0.01);
    // The second route has no waypoints: it is not worked on, its position is cleared, and the first one's phase
    // stands for both.
    routes.PlannedOwnPosition[1] = route.waypoints[0].Pos;
    EXPECT_EQ(schedule.PlannedPositionAt(schedule_route::kSecondary, now), kUnderWay);
    EXPECT_EQ(schedule.PlannedPositionAt(schedule_route::kBoth, now + 151 * 60), kAfterEnd);
    EXPECT_FALSE(routes.PlannedOwnPosition[1]);
    EXPECT_TRUE(routes.PlannedOwnPosition[0]);
    for (const int selector : {-1, 4}) EXPECT_EQ(schedule.PlannedPositionAt(selector, now), std::nullopt);
    EXPECT_TRUE(routes.PlannedOwnPosition[0]) << "a selector out of range changes nothing";
    EXPECT_EQ(schedule.PlannedPositionAt(0, now), std::nullopt);
    EXPECT_FALSE(routes.PlannedOwnPosition[0]) << "selector 0 clears both";

    // The points are 15 minutes apart and cover the voyage only, not the wider span asked for: 0
    // to 150 minutes gives 11. Point 3, at minute 45, is under way; point 5, at minute 75, falls
    // in the delay.
    const std::vector<TWRoutePoint> points = schedule.BuildSchedule(kPrimary, {now - 900, now + 86400}).value();
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points[3].speed, 10);
    EXPECT_EQ(points[5].speed, 0);
    // Before the voyage there is nothing to list, but the route was planned.
    const std::optional<std::vector<TWRoutePoint>> before = schedule.BuildSchedule(kPrimary, {now - 7200, now - 60});
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(before->empty());

    routes.SecondaryRoute = route;
    schedule.SetPlannedDeparture(RouteSlot::kSecondary, now + 3600);
    // The span runs from the earlier departure to the later arrival; each voyage takes 9000
    // seconds.
    EXPECT_EQ(schedule.GetScheduleSpan(), (TimeSpan{now, now + 3600 + 9000}));

    routes.monitoring.RouteMonitoringOn = true;
    routes.monitoring.ActiveWaypoint = 1;
    // While the route is monitored, the ship's real progress replaces the planned one: 4 NM short
    // of waypoint 1, she has run 6 of the first 10.
    routes.monitoring.data.DistanceToWheelOver = 4;
    EXPECT_NEAR(miles_run_at(0, kUnderWay), 6, 0.01);
}

TEST_F(RouteCalculationTest, TheTableAndTheListingGiveEachLeg) {
    Plan({{12.5, 0}});
    route.waypoints[0].Info = "a;b\r\nc";
    route.waypoints[0].Delay = 5;
    const QStringList csv = FormatRouteCsv(route, {.to = "Kiel"}, 0).split('\n');
    ASSERT_EQ(csv.size(), 7);
    // Semicolons and line breaks in the note would split the row, so they are replaced. The leg
    // takes 12.5 / 10 = 1.25 hours, or 75 minutes, and the delay of 5 has its own column.
    EXPECT_EQ(csv[1], "1; 54°00.000'N;010°00.000'E;12,5;0,0°;10,0;0,20;1,00;5;75;a:b, c;");
    EXPECT_TRUE(csv[2].endsWith("'E;;;;;;;;;"));
    EXPECT_TRUE(csv[5].startsWith("Test;;Kiel;;;") && csv[5].endsWith(";12.50 NM;2;"));

    const QString listing = PrintRouteList(route, clock.Utc());
    EXPECT_THAT(listing.toStdString(),
                testing::HasSubstr(
                    "a;b\nc\n001:  54°00.000'N  010°00.000'E    12.5   000.0°  10.0   0.20   1.00     5   1hr1"));
    route.EditMode = RouteMode::kEditing;
    EXPECT_EQ(PrintRouteList(route, clock.Utc()), "");
}

// A short leg whose turn takes nearly all of it, as on the approach to a berth, still reads as long as it is; its time
// is that of the track, which cuts the corner.
TEST_F(RouteCalculationTest, AShortLegWhoseTurnTakesNearlyAllOfItShowsItsLength) {
    Plan({{0.17, 0}, {2, 90}});
    route.waypoints[1].TurnRadius = 16;  // 90 degrees: the turn takes 0.16 NM of each leg
    LayRoute(route, settings);
    ASSERT_TRUE(AllTurnsValid(route));
    ASSERT_LT(SailedDistance(route.waypoints[0]), 0.05);

    EXPECT_THAT(Column(RouteColumn::kDistance, {.now = now}), ElementsAre("0.2 NM", "2.0 NM", "---"));
    EXPECT_NEAR(CalculateRoute(route, {.now = now})->total_distance, 2.17, 0.001);
    // The whole 0.17 NM at 10 kn would take just over a minute; the zero minutes here come from
    // the shorter track.
    EXPECT_TRUE(FormatRouteCsv(route, {}, 0).split('\n')[1].contains(";0,2;0,0°;10,0;0,20;1,00;0;0;"));
    const std::string listing = PrintRouteList(route, clock.Utc()).toStdString();
    EXPECT_THAT(listing, testing::HasSubstr("     0.2   000.0°  10.0   0.20   1.00"));
    EXPECT_THAT(listing, testing::HasSubstr("Total:                              2.2 Nm"));
}

// In the computer's short formats and the ship's zone: a date at midnight alone, and a time within the first day of the
// count alone, also where the zone shifts that day into 1969 or 2 January.
TEST_F(RouteCalculationTest, TheTablesDateFollowsTheComputersShortFormats) {
    // The default locale belongs to the whole process, so it is put back at the end. The checks in
    // the loop use EXPECT, which lets the test go on to that line.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // These zones count in steps of ten minutes, 30 of them making five hours, whereas the 11 in
    // the arrival test stands for whole hours. Positive zones lie west.
    constexpr int kWest = 30;   // UTC-5
    constexpr int kEast = -18;  // UTC+3
    Plan({{12.5, 0}});
    const auto utc = [](QDate date, QTime time) { return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch(); };
    // Whether a time falls in the first day is judged before the zone is applied, and midnight
    // after it. So 0 shows only 19:00 in the west, while midnight UTC on 2 January, a full day
    // into the count, shows its date as well. In 2026, 05:00 UTC is midnight in the west and gives
    // the date alone.
    const struct {
        std::int64_t date;
        int zone;
        const char* shown;
    } cases[] = {
        {utc({2026, 12, 30}, {14, 5, 9}), 0, "30/12/2026 14:05"},
        {utc({2026, 12, 30}, {0, 0}), 0, "30/12/2026"},
        {utc({1970, 1, 1}, {3, 7}), 0, "03:07"},
        {0, kWest, "19:00"},
        {utc({1970, 1, 1}, {3, 7}), kWest, "22:07"},
        {utc({1970, 1, 2}, {0, 0}), kWest, "01/01/1970 19:00"},
        {utc({2026, 12, 30}, {5, 0}), kWest, "30/12/2026"},
        {utc({2026, 12, 30}, {14, 5, 9}), kWest, "30/12/2026 09:05"},
        {utc({1970, 1, 1}, {23, 0}), kEast, "02:00"},
        {utc({2026, 12, 29}, {21, 0}), kEast, "30/12/2026"},
    };
    for (const auto& row : cases) {
        route.date = row.date;
        EXPECT_EQ(FormatRouteCsv(route, {}, row.zone).split('\n')[5].section(';', 5, 5), row.shown)
            << row.date << " in zone " << row.zone;
    }
    QLocale::setDefault(before);
}

TEST_F(RouteCalculationTest, ACourseJustWestOfNorthIsShownAsNorthInTheTableTheFileAndTheListing) {
    Plan({{12.5, 359.97}});
    // From 359.95 up, one decimal rounds to 360.0. This makes sure that the laid course still lies
    // in that range, since otherwise the checks below would prove nothing.
    ASSERT_GT(route.waypoints[0].Course, 359.95);
    EXPECT_EQ(Column(RouteColumn::kCourse, {.now = now})[0], "000.0°");
    EXPECT_TRUE(FormatRouteCsv(route, {}, 0).split('\n')[1].contains(";12,5;0,0°;"));
    EXPECT_THAT(PrintRouteList(route, clock.Utc()).toStdString(), testing::HasSubstr("12.5   000.0°"));
}

}  // namespace
}  // namespace kestrova
