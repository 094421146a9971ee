/*
 * Sails a simulated ship along short routes and checks the figures, alerts and prompts that come
 * of it. A test typically lays a route in the primary buffer, places the ship, activates the route
 * and then calls the monitor by hand, one call standing for a second. Monitor, activation and
 * readout work on the same route buffers, where the tests read the results and, when sailing, the
 * course to steer. Settings that shape a turn or an alert are set before activation.
 */
#include "navigation/routes/route_monitor.h"

#include <QFile>

#include "../userdata/user_data_fixture.h"
#include "alerts/alarm_manager.h"
#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "geo/units.h"
#include "navigation/routes/eta_rows.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_readout.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

class RouteMonitorTest : public UserDataTest {
protected:
    // Runs after the monitor and the activation below are built. The values carry the expected
    // numbers: a radius of 0.5 mile and an advance of 0.1 let the arc of a right-angled corner at
    // 3 miles begin at 2.5 and put its wheel-over point at 2.4. At 12 knots a second is 1/300
    // mile.
    RouteMonitorTest() {
        settings.tc_ap_type = AutopilotType::kAp80;
        settings.alarm_wp = settings.alarm_lane = settings.rt_activate = true;
        settings.wp_spd_std = 120;
        settings.wp_index_std = 10;
        settings.wp_turn_std = 50;
        settings.wol_dist = 10;
        ship.Sog = 12;
    }

    /// Miles north and east of the start.
    GeoPoint Off(double north, double east) const {
        // North first, then east along the parallel reached, so the miles east are true at the
        // latitude of the point itself.
        return RL_DirPosComputation(RL_DirPosComputation(start, north, 0), east, 90);
    }
    void Place(GeoPoint position, double course) {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = position;
        ship.Cog = ship.drawing_heading = static_cast<float>(course);
    }
    void Steps(int count) {
        while (count-- > 0) monitor.MonitorRoute();
    }
    /// Three miles north, then three east: a turn of 90 degrees on a radius of half a mile.
    void ActivateCorner(double east = 3) {
        route = NewRoute({start, Off(3, 0), Off(3, east)}, "Corner");
        Place(Off(0.2, 0), 0);
        activation.ActivateRoute();
        Steps(6);
    }
    /// Steers the course that the monitor gives, a second at a time. Returns the largest cross-track distance.
    double SailUntil(const std::function<bool()>& done) {
        double worst = 0;
        // The condition is asked before a step and once more after the loop, so it must have no
        // side effects. The limit of two hours, 24 miles at 12 knots, turns a condition that never
        // comes into a failure.
        for (int second = 0; second < 7200 && !done(); ++second) {
            // One degree a second at most. An arc of 0.5 mile radius at 12 knots asks for about
            // 0.38 degrees a second, so she can keep to it.
            const double helm = std::clamp(CourseDifference(ship.Cog, state.data.CourseToSteer), -1.0, 1.0);
            const double course = NormaliseCourse(ship.Cog + helm);
            Place(RL_DirPosComputation(ship.OwnShipGeo, ship.Sog / kSecondsPerHour, course), course);
            requests.RedrawPending.Set();
            monitor.MonitorRoute();
            monitor.ServeStopRequest();
            worst = std::max(worst, std::abs(state.data.CrossTrack));
        }
        EXPECT_TRUE(done());
        return worst;
    }
    // Counts alerts that are over but still listed; IsActive does not.
    bool Has(AlertCode code) const { return Count(code) > 0; }
    bool IsActive(AlertCode code) const {
        return std::ranges::any_of(alerts.Alerts(),
                                   [code](const TAlarm& alert) { return alert.code == code && alert.active; });
    }
    long Count(AlertCode code) const { return std::ranges::count(alerts.Alerts(), code, &TAlarm::code); }
    RouteReadout Readout() const { return ReadOutRoute(routes, ship.Sog, settings, clock); }

    GeoPoint start = At(56, -20);
    OwnShipState ship;
    DeviceState devices;
    RouteBuffers routes;
    R_typ& route = routes.PrimaryRoute;
    RouteMonitoring& state = routes.monitoring;
    Requests requests;
    RecordedPrompts prompts;
    MessageTexts texts;
    AlarmManager alerts{clock, settings};
    // Construction follows the order of declaration: the monitor takes the alert manager, and the
    // activation takes the monitor, prompts and texts, so these two stay last.
    RouteMonitor monitor{ship, devices, settings, clock, routes, requests, alerts};
    RouteActivation activation{folder.Folder(), settings, routes, requests, data.routes, monitor, prompts, texts};
};

TEST_F(RouteMonitorTest, FiguresOnALegAgreeWithPlaneGeometry) {
    ActivateCorner();
    Place(Off(1, -0.05), 10);
    Steps(1);

    // She lies 0.05 mile to port of a leg running north, which counts as positive, and the course
    // to steer leads to the start of the arc, 1.5 miles ahead: about 1.9 degrees.
    EXPECT_NEAR(state.data.CrossTrack, 0.05, 0.001);
    EXPECT_NEAR(state.data.CourseToSteer, rad2deg(std::atan2(0.05, 1.5)), 0.05);
    EXPECT_NEAR(state.data.DistanceToWheelOver, 1.4, 0.005);
    // To the arc, round a quarter circle of radius 0.5 and on to the end: 4.785 miles, or 23.9
    // minutes at 12 knots, read out as 12:23.
    EXPECT_NEAR(state.data.DistanceToEta, 1.5 + kPi / 4 + 2.5, 0.005);
    const RouteReadout readout = Readout();
    EXPECT_EQ(readout.cross_track + readout.cross_track_unit, "93m");
    EXPECT_EQ(readout.deviation, "10 °");
    EXPECT_EQ(readout.course_caption, "To WOP 2 ");
    EXPECT_EQ(readout.next_course + "|" + readout.next_course_folded, " 090.0 °|090°");
    EXPECT_EQ(readout.eta, "01.  12:23");
    EXPECT_EQ(state.EtaClock, 1207);

    // The offset is subtracted, so -2 turns 12:23 into 14:23; the third time base shows the time
    // unchanged again.
    settings.wp_t_eta = -2;
    for (const char* expected : {"ETA (UTC):01.  12:23", "ETA (-2):01.  14:23", "ETA:01.  12:23"}) {
        routes.TimeBase = NextTimeBase(routes.TimeBase);
        EXPECT_EQ(Readout().eta_caption + Readout().eta, expected);
    }
}

TEST_F(RouteMonitorTest, SailsEitherTurnAnywhereWhileARedrawIsPending) {
    // This helmsman answers at once, and needs little advance.
    settings.wol_dist = 3;
    // The second and third routes cross the 180 degree meridian, eastward with a turn to starboard
    // and westward with one to port.
    for (const auto& [origin, east] : {std::pair{At(56, -20), 3.0}, {At(-40, 179.98), 3.0}, {At(-40, -179.98), -3.0}}) {
        start = origin;
        alerts.Withdraw([](const TAlarm&) { return true; });
        ActivateCorner(east);
        SailUntil([this] { return state.ActiveWaypoint == 2; });
        // The switch comes at the wheel-over point: 0.5 mile of radius plus an advance of 0.03.
        EXPECT_NEAR(MilesBetween(ship.OwnShipGeo, Off(3, 0)), 0.53, 0.01);
        EXPECT_TRUE(Has(AlertCode::kNewWaypoint));

        EXPECT_LT(SailUntil([this] { return !state.RouteMonitoringOn; }), 0.1);
        EXPECT_LT(MilesBetween(ship.OwnShipGeo, Off(3, east)), 0.01);
        EXPECT_TRUE(Has(AlertCode::kFinalWaypoint));
        EXPECT_FALSE(Has(AlertCode::kOffTrack));
    }
}

// Just after a switch the distance to go runs on round the turn and along the rest of the old leg, so the leg check
// counts on from the waypoint steered for, as the ETA list does; counting the old leg again would make it late.
TEST_F(RouteMonitorTest, JustAfterASwitchTheLegCheckAgreesWithTheEtaList) {
    route = NewRoute({start, Off(3, 0), Off(3, 3), Off(6, 3)}, "Zigzag");
    Place(Off(0.2, 0), 0);
    activation.ActivateRoute();
    Steps(6);
    SailUntil([this] { return state.ActiveWaypoint == 2; });
    ASSERT_TRUE(state.WaypointSwitched);
    routes.EtaCheckFirst = 2;
    routes.EtaCheckLast = 3;
    routes.EtaCheckSpeed = 60;
    const LegCheck check = CheckLegs(routes, settings, clock.UtcSeconds());
    const std::vector<EtaRow> rows = EtaRows(routes, settings, {}, ship.Sog, clock.UtcSeconds());
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(check.first_eta, rows[0].value.right(5));
    EXPECT_EQ(check.last_eta, rows[1].value.right(5));
}

TEST_F(RouteMonitorTest, InATurnTheArcIsTheTrack) {
    ActivateCorner();
    // Past the wheel-over point at 2.4, so this pass starts the turn. Without it the next position
    // would be judged before any turn had begun.
    Place(Off(2.45, 0), 0);
    Steps(1);
    // Half way round, 0.05 NM outside.
    Place(RL_DirPosComputation(Off(2.5, 0.5), 0.55, 315), 45);
    Steps(1);

    ASSERT_TRUE(state.InTurn);
    // Outside a turn to starboard is the port side, hence a positive distance. Half of the quarter
    // circle remains: 0.5 times pi/4, or pi/8.
    EXPECT_NEAR(state.data.CrossTrack, 0.05, 0.002);
    EXPECT_NEAR(state.data.TurnCourse, 45, 0.2);
    EXPECT_NEAR(state.data.TurnDistanceLeft, kPi / 8, 0.005);
}

TEST_F(RouteMonitorTest, AReceivedRouteIsMonitoredWhileTheOperatorWorksOnTheSecondRoute) {
    routes.SecondaryRoute = NewRoute({Off(0, 5), Off(5, 5)}, "Second");
    routes.current = RouteSlot::kSecondary;
    Place(Off(0.2, 0), 0);
    // The places not filled in the list stay zero and do not become waypoints. Five calls run the
    // countdown out, and by then the route is laid.
    const auto receive = [this](std::array<int, 10> list) {
        devices.RouteWaypointIds = list;
        devices.RouteReceiveCountdown = 5;
        for (int second = 0; second < 5; ++second) activation.ServeReceivedRoute(devices);
    };
    devices.received_waypoints = {{3, {start, "003"}}, {1, {Off(3, 0), "001"}}, {7, {Off(3, 3), "007"}}};
    // The order of the list decides, not that of the identifiers: 3 before 1 makes "003" the
    // start. Waypoint 7 is known but not listed, so it stays out.
    receive({3, 1});

    EXPECT_EQ(route.id, kTemporaryRouteId);
    ASSERT_EQ(route.Count(), 2);
    EXPECT_EQ(route.waypoints[0].Info, "003") << "the waypoints keep the source's names";
    EXPECT_EQ(route.waypoints[1].Info, "001");
    EXPECT_TRUE(state.RouteMonitoringOn);
    EXPECT_FALSE(requests.RouteRecalcRequest.IsSet());
    EXPECT_EQ(routes.current, RouteSlot::kSecondary);
    EXPECT_EQ(routes.SecondaryRoute.name, "Second");
    EXPECT_EQ(routes.SecondaryRoute.Count(), 2);
    Steps(2);
    EXPECT_EQ(state.ActiveWaypoint, 1);

    // While the received route is in use, another list from the source is not taken.
    receive({3, 1, 7});
    EXPECT_EQ(route.Count(), 2);
    EXPECT_EQ(devices.RouteReceiveCountdown, 0);
}

TEST_F(RouteMonitorTest, ARouteOfTwoWaypointsEndsAndAClosedOneStartsOver) {
    route = NewRoute({start, Off(1, 0)});
    Place(start, 0);
    activation.ActivateRoute();
    SailUntil([this] { return !state.RouteMonitoringOn; });

    alerts.Withdraw([](const TAlarm&) { return true; });
    route = NewRoute({Off(0, 0.01), Off(2, 0), Off(2, 2), Off(0, 2), start});
    Place(Off(0.1, 0), 0);
    activation.ActivateRoute();
    // Waypoint 1 is also the first one steered for, so without waiting for 4 the next condition
    // would hold at once.
    SailUntil([this] { return state.ActiveWaypoint == 4; });
    SailUntil([this] { return state.ActiveWaypoint == 1; });
    EXPECT_TRUE(state.RouteMonitoringOn);
    EXPECT_FALSE(Has(AlertCode::kFinalWaypoint));
}

TEST_F(RouteMonitorTest, TheOffTrackAlertHasAMarginEitherSideOfTheLane) {
    ActivateCorner();
    // The rows build on each other: the alert does not start at 0.101 mile but, once up, still
    // stands at 0.099, so a ship wavering about the edge at 0.1 does not set it off again and
    // again.
    const std::pair<double, bool> kWay[] = {{0.101, false}, {0.103, true}, {0.099, true}, {0.097, false}};
    for (const auto& [east, raised] : kWay) {
        Place(Off(1, east), 0);
        Steps(1);
        alerts.MarkListShown();
        // Ended alerts leave the list when acknowledged, so from here Has tells whether the alert
        // still stands.
        alerts.AcknowledgeAll();
        EXPECT_EQ(Has(AlertCode::kOffTrack), raised) << east;
    }
}

TEST_F(RouteMonitorTest, UnderTrackSteeringTheHeadingIsWatchedWithAMargin) {
    settings.tc_ap_type = AutopilotType::kNp5500;
    settings.off_course_alarm_enabled = true;
    settings.off_course_alarm_limit = 30;
    devices.autopilot.AutopilotMode = 'T';
    ActivateCorner();
    // The limit of 30 degrees has the same kind of margin: 30.5 does not start the alert, 29.5
    // does not end it. A heading of 329 is 31 degrees to the other side, and leaving mode T ends
    // the alert at that very heading.
    const std::tuple<double, char, bool> kWay[] = {{30.5, 'T', false}, {31, 'T', true},  {29.5, 'T', true},
                                                   {29, 'T', false},   {329, 'T', true}, {329, 'H', false}};
    for (const auto& [heading, mode, raised] : kWay) {
        devices.autopilot.AutopilotMode = mode;
        Place(Off(1, 0), heading);
        Steps(1);
        alerts.MarkListShown();
        alerts.AcknowledgeAll();
        EXPECT_EQ(Has(AlertCode::kCourseDifference), raised) << heading << mode;
    }
}

TEST_F(RouteMonitorTest, WithTheirAlertsSwitchedOffTheRouteIsSailedInSilence) {
    settings.alarm_wp = settings.alarm_lane = false;
    ActivateCorner();
    Place(Off(1, 0.2), 0);
    Steps(2);
    SailUntil([this] { return !state.RouteMonitoringOn; });
    EXPECT_TRUE(alerts.Alerts().empty());
}

TEST_F(RouteMonitorTest, TrackControlWarnsOfTheTurnAndOfTheEndButNotAShipThatLiesStill) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    ActivateCorner();
    // Without speed there is no time to the turn: the clock figure is -1 and no call is given.
    ship.Sog = 0;
    Steps(3);
    EXPECT_TRUE(alerts.Alerts().empty());
    EXPECT_EQ(state.EtaClock, -1);

    ship.Sog = 12;
    SailUntil([this] { return Has(AlertCode::kCourseChangeEarly); });
    EXPECT_NEAR(state.track_control.TimeToGo * kSecondsPerHour, 60, 1.5);
    SailUntil([this] { return Has(AlertCode::kNewWaypoint); });
    // The first call was left unanswered, and half a minute before the wheel-over point the
    // waypoint alarm follows it.
    EXPECT_NEAR(state.track_control.TimeToGo * kSecondsPerHour, 30, 1.5);

    // No course follows the last waypoint.
    SailUntil([this] { return Has(AlertCode::kApproachingFinalWaypoint); });
    EXPECT_EQ(state.ActiveWaypoint, 2);
    EXPECT_NEAR(state.track_control.TimeToGo * kSecondsPerHour, 60, 1.5);
    SailUntil([this] { return state.track_control.TimeToGo * kSecondsPerHour < 20; });
    EXPECT_EQ(Count(AlertCode::kApproachingFinalWaypoint), 1);
    SailUntil([this] { return !state.RouteMonitoringOn; });
    // The warnings of the turn have become the waypoint alarm, and that ended with the turn; the approach to the end
    // ends with the end. What stands is the arrival.
    EXPECT_FALSE(IsActive(AlertCode::kCourseChangeEarly) || IsActive(AlertCode::kCourseChangeLast) ||
                 IsActive(AlertCode::kNewWaypoint) || IsActive(AlertCode::kApproachingFinalWaypoint));
    EXPECT_TRUE(IsActive(AlertCode::kFinalWaypoint));
}

TEST_F(RouteMonitorTest, TheCallsToChangeCourseEndWithTheTurnWithTheRouteAndWithTheWatch) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    const std::pair<const char*, std::function<void()>> kEndings[] = {
        {"the turn is sailed",
         [this] { SailUntil([this] { return state.ActiveWaypoint == 2 && !state.WaypointSwitched; }); }},
        {"the route is replaced",
         [this] {
             // The position is read when the ending runs, so the new route starts from where the
             // ship has got to by then.
             route = NewRoute({ship.OwnShipGeo, Off(6, 0.5), Off(9, 0.5)}, "Another");
             activation.ActivateRoute();
         }},
        {"monitoring stops", [this] { monitor.Stop(); }},
    };
    for (const auto& [ending, end] : kEndings) {
        alerts.Withdraw([](const TAlarm&) { return true; });
        ActivateCorner();
        SailUntil([this] { return Has(AlertCode::kCourseChangeEarly); });
        // Answered, the first call is followed by the last one.
        alerts.MarkListShown();
        alerts.AcknowledgeAll();
        SailUntil([this] { return IsActive(AlertCode::kCourseChangeLast); });
        end();
        EXPECT_FALSE(IsActive(AlertCode::kCourseChangeLast)) << ending;
        EXPECT_FALSE(IsActive(AlertCode::kCourseChangeEarly)) << ending;
    }
}

TEST_F(RouteMonitorTest, AShipThatPassesTheEndInsideHerLaneArrives) {
    // Lanes are in hundredths of a mile. She runs 0.2 mile beside the track: inside 0.3 she
    // arrives, outside 0.1 monitoring goes on.
    for (const auto& [lane, arrives] : {std::pair{30, true}, {10, false}}) {
        alerts.Withdraw([](const TAlarm&) { return true; });
        route = NewRoute({start, Off(1, 0)});
        const auto width = static_cast<std::uint16_t>(lane);
        // A leg takes its lane from the waypoint it starts at, hence index 0.
        Edit(route, 0, [width](WP_typ& from) { from.Lane = width; });
        Place(Off(0.5, 0.2), 0);
        activation.ActivateRoute();
        // On past the end, at 12 kn.
        for (int second = 0; second < 300; ++second) {
            // The course is held at north rather than taken from the monitor, which would lead her
            // back to the track. 300 seconds cover a mile, from 0.5 to 1.5, half a mile past the
            // end.
            Place(RL_DirPosComputation(ship.OwnShipGeo, ship.Sog / kSecondsPerHour, 0), 0);
            monitor.MonitorRoute();
            monitor.ServeStopRequest();
        }
        EXPECT_EQ(Has(AlertCode::kFinalWaypoint), arrives) << lane;
        EXPECT_EQ(state.RouteMonitoringOn, !arrives) << lane;
    }
}

TEST_F(RouteMonitorTest, AShipFarFromTheRouteIsToldSoAndOfferedToRejoinItWhereThatIsAllowed) {
    folder.AddShippedFiles();
    texts.Load(LanguageFile(folder.Folder(), "english"));
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        settings.select_wp_access = offered;
        prompts.shown.clear();
        route = NewRoute({start, Off(3, 0), Off(3, 3)});
        Place(Off(1, 1), 0);
        activation.ActivateRoute();
        // Two passes a mile away from the track are put up with; the third ends monitoring.
        Steps(2);
        ASSERT_TRUE(state.RouteMonitoringOn);
        EXPECT_TRUE(prompts.shown.empty());
        Steps(1);
        ASSERT_FALSE(state.RouteMonitoringOn);

        ASSERT_EQ(prompts.shown.size(), 1U) << "monitoring never ends without a word";
        const Prompt& box = prompts.shown.front();
        EXPECT_EQ(box.title, "Route not activated");
        EXPECT_TRUE(box.text.startsWith("Own ship is too far from the route.")) << box.text.toStdString();
        EXPECT_EQ(box.text.contains("click the route"), offered);
        EXPECT_EQ(box.buttons, offered ? PromptButtons::OkCancel : PromptButtons::Ok);
        prompts.Answer(PromptAnswer::Ok);
        EXPECT_EQ(state.RejoinRoutePending, offered);
    }
    // Builds on the offer accepted in the last round. The ship's position becomes the first
    // waypoint and the given place the second. Six passes go beyond the third, at which monitoring
    // ended before.
    activation.RejoinRoute(ship.OwnShipGeo, 2, Off(3, 1.5));
    Steps(6);
    EXPECT_TRUE(state.RouteMonitoringOn);
    EXPECT_THAT(Positions(route), testing::ElementsAre(ship.OwnShipGeo, Off(3, 1.5), testing::_));
}

TEST_F(RouteMonitorTest, ARestoredRouteFindsItsLegWhenThePositionComes) {
    settings.route_id = NewRoute({Off(6, 0), Off(3, 0), Off(3, 3), Off(0, 3)}).id;
    activation.RestoreRoutes();
    activation.ServeRecalculation();
    // No position has been set yet, and ten passes without one must not keep the route from being
    // monitored later or leave an alert behind.
    Steps(10);

    Place(Off(2, 3), 180);
    Steps(8);
    EXPECT_TRUE(state.RouteMonitoringOn);
    EXPECT_EQ(state.ActiveWaypoint, 3);
    EXPECT_TRUE(alerts.Alerts().empty());
}

// Without the switch a route is laid and written out but watched only on request; the officer may refuse to stop.
TEST_F(RouteMonitorTest, ActivationWatchesOnlyWithTheSwitchOrARequestAndAStopMayBeRefused) {
    settings.rt_activate = false;
    route = NewRoute({start, Off(3, 0), Off(3, 3)}, "Corner");
    Place(Off(0.2, 0), 0);
    activation.ActivateRoute();
    EXPECT_FALSE(state.RouteMonitoringOn);
    EXPECT_TRUE(QFile::exists(folder.Path("Data/PrimaryRoute.lst")));

    // Behind every leg: the first leg is taken.
    Place(Off(4, 4), 225);
    // The request serves for one activation: it starts monitoring in spite of the switch and is
    // cleared by it.
    state.MonitoringStartRequest = true;
    activation.ActivateRoute();
    EXPECT_TRUE(state.RouteMonitoringOn);
    EXPECT_FALSE(state.MonitoringStartRequest);
    EXPECT_EQ(state.ActiveWaypoint, 1);

    int refused = 0;
    int stopped = 0;
    activation.DeactivateRoute([&stopped] { ++stopped; }, [&refused] { ++refused; });
    prompts.Answer(PromptAnswer::No);
    EXPECT_EQ(std::tuple(refused, stopped, state.RouteMonitoringOn, route.id != 0), std::tuple(1, 0, true, true));
    activation.DeactivateRoute([&stopped] { ++stopped; }, [&refused] { ++refused; });
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_EQ(std::tuple(refused, stopped, state.RouteMonitoringOn, route.id), std::tuple(1, 1, false, 0));
}

TEST_F(RouteMonitorTest, AnApproachWarningIsGivenOnce) {
    ActivateCorner();
    // Five minutes at 12 knots are one mile, so the warning for the waypoint at 3 miles is due
    // from 2.0 on. It is measured to the waypoint, not to the wheel-over point.
    Edit(route, 1, [](WP_typ& at) {
        at.CriticalMode = WarningMode::kMinutes;
        at.CriticalValue = 5;
    });
    int given = 0;
    QObject::connect(&monitor, &RouteMonitor::CriticalPointReached, [&given] { ++given; });
    // Clears the id and keeps it for later. The ship is then placed inside the warning distance,
    // so it is the missing id that holds the signal back.
    const std::int32_t id = std::exchange(route.id, 0);
    Place(Off(2.1, 0), 0);
    monitor.CheckCriticalPoints();
    EXPECT_EQ(given, 0) << "a buffer without a route id";
    route.id = id;
    for (const auto& [north, expected] : {std::pair{1.9, 0}, {2.1, 1}, {2.2, 1}}) {
        Place(Off(north, 0), 0);
        monitor.CheckCriticalPoints();
        EXPECT_EQ(given, expected);
    }
    EXPECT_NE(alerts.FindAlert(1, AlertCode::kCriticalPoint), nullptr);
    monitor.Stop();
    EXPECT_FALSE(IsActive(AlertCode::kCriticalPoint));
}

}  // namespace
}  // namespace kestrova
