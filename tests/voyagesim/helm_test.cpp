#include "voyagesim/helm.h"

#include "../userdata/user_data_fixture.h"
#include "alerts/alarm_manager.h"
#include "core/language/message_texts.h"
#include "core/state/device_state.h"
#include "core/state/requests.h"
#include "core/text/sentence.h"
#include "geo/units.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_monitor.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"
#include "voyagesim/autopilot_line.h"

namespace kestrova {
namespace {

/// The console's own route monitoring and autopilot sentence, and the simulated ship steering by what it sends.
class HelmTest : public UserDataTest {
protected:
    HelmTest() {
        settings.alarm_wp = settings.alarm_lane = settings.rt_activate = true;
        settings.wp_spd_std = 110;
        settings.wp_index_std = 10;  // a lane of 0.1 NM
        settings.wp_turn_std = 30;
        settings.wol_dist = 10;
        ship.Quality = FixQuality::kDifferential;
    }

    /// Miles north and east of the start.
    GeoPoint Off(double north, double east) const {
        return RL_DirPosComputation(RL_DirPosComputation(start, north, 0), east, 90);
    }
    void TakeHelmsPlace() {
        const OwnShipMotion& now = helm.Now();
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = now.place.position;
        ship.Cog = ship.drawing_heading = static_cast<float>(now.place.course);
        ship.Sog = static_cast<float>(now.speed);
    }
    /// A second of the watch: the console sends what it sends while it steers, she hears it and sails on, and the
    /// console measures her.
    void Second() {
        snapshot->ship = ship;
        snapshot->progress = {.route = route, .monitoring = state};
        if (snapshot->progress.IsSteeredBy()) {
            QByteArray line = BuildRadarWaypoints(snapshot->progress).join() + BuildApb(*snapshot);
            for (const QByteArray& sentence : TakeSentences(line)) helm.Hear(sentence);
        }
        helm.Step();
        TakeHelmsPlace();
        requests.RedrawPending.Set();
        monitor.MonitorRoute();
        monitor.ServeStopRequest();
    }
    bool Has(AlertCode code) const { return std::ranges::count(alerts.Alerts(), code, &TAlarm::code) > 0; }

    GeoPoint start = At(56, -20);
    /// Her own circuit runs north along the first leg, and then away from the route.
    Vessel vessel{"KESTREL", Circuit({Off(0.1, 0.02), Off(1.5, 0.02), Off(1, -1)}, 0.1), 11, 0};
    Helm helm{vessel, 0.1, 0};
    OwnShipState ship;
    DeviceState devices;
    RouteBuffers routes;
    R_typ& route = routes.PrimaryRoute;
    RouteMonitoring& state = routes.monitoring;
    Requests requests;
    RecordedPrompts prompts;
    MessageTexts texts;
    AlarmManager alerts{clock, settings};
    RouteMonitor monitor{ship, devices, settings, clock, routes, requests, alerts};
    RouteActivation activation{folder.Folder(), settings, routes, requests, data.routes, monitor, prompts, texts};
    std::unique_ptr<OutputSnapshot> snapshot = std::make_unique<OutputSnapshot>();
};

TEST_F(HelmTest, SheKeepsToHerLoopUntilARouteIsMonitoredThenSailsItsLegsAndStopsAtItsEnd) {
    for (int second = 0; second < 60; ++second) Second();
    EXPECT_FALSE(helm.IsSteered());
    EXPECT_NEAR(helm.Now().place.position.La, vessel.After(60).position.La, 1);

    // North, east, and back south-west: turns of 90 and 135 degrees, both ways round the compass.
    const std::vector<GeoPoint> waypoints = {Off(0, 0), Off(2, 0), Off(2, 1.5), Off(0.5, 0)};
    route = NewRoute(waypoints, "Trial");
    activation.ActivateRoute();
    std::vector<int> steered_for;
    double worst = 0;
    for (int second = 0; second < 3600 && state.RouteMonitoringOn; ++second) {
        Second();
        if (steered_for.empty() || steered_for.back() != state.ActiveWaypoint)
            steered_for.push_back(state.ActiveWaypoint);
        // The first seconds bring her from her loop onto the first leg.
        if (state.ActiveWaypoint >= 2) worst = std::max(worst, std::abs(static_cast<double>(state.data.CrossTrack)));
    }
    ASSERT_TRUE(helm.IsSteered());
    EXPECT_FALSE(state.RouteMonitoringOn) << "she never reached the end";
    EXPECT_THAT(steered_for, testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(Has(AlertCode::kFinalWaypoint));
    EXPECT_FALSE(Has(AlertCode::kOffTrack));
    EXPECT_LT(worst, 0.1) << "she strays from the legs";
    EXPECT_LT(MilesBetween(helm.Now().place.position, waypoints.back()), 0.2);

    // Without the sentences she takes the way off and lies still, near where the route ended.
    const GeoPoint ended = helm.Now().place.position;
    for (int second = 0; second < 120; ++second) Second();
    EXPECT_EQ(helm.Now().speed, 0);
    EXPECT_LT(MilesBetween(helm.Now().place.position, ended), 0.1);

    // A route from there sets her going again.
    route = NewRoute({helm.Now().place.position, Off(0, 0)}, "Back");
    activation.ActivateRoute();
    for (int second = 0; second < 1800 && state.RouteMonitoringOn; ++second) Second();
    EXPECT_FALSE(state.RouteMonitoringOn);
    EXPECT_LT(MilesBetween(helm.Now().place.position, Off(0, 0)), 0.2);
}

TEST_F(HelmTest, WhenTheOfficerStopsMonitoringMidRouteSheHoldsHerHeadingAndSpeed) {
    for (int second = 0; second < 60; ++second) Second();
    route = NewRoute({Off(0, 0), Off(3, 0), Off(3, 3), Off(0, 3)}, "Trial");
    activation.ActivateRoute();
    for (int second = 0; second < 180; ++second) Second();
    ASSERT_TRUE(state.RouteMonitoringOn);
    ASSERT_EQ(state.ActiveWaypoint, 1) << "on the first leg";
    const OwnShipMotion before = helm.Now();

    monitor.Stop();
    for (int second = 0; second < 60; ++second) Second();
    EXPECT_NEAR(helm.Now().speed, before.speed, 0.01) << "not stopped dead";
    EXPECT_NEAR(CourseDifference(before.place.course, helm.Now().place.course), 0, 1);
    EXPECT_GT(MilesBetween(helm.Now().place.position, before.place.position), 0.15);
}

TEST(AutopilotLine, OnlyWholeSentencesWithTheirChecksumsRightAreTaken) {
    QByteArray bytes =
        "$EIAPB,A,A,0.010,R,N,V,V,000.0,T,2,001.2,T,,*45\r\n"
        "$EIAPB,A,A,0.010,R,N,V,V,000.0,T,2,001.2,T,,*00\r\n"
        "junk$EIRMB,A,0.010,R,1,2,5600.000,N,02000.000,W,1.00,0.0,11.0,V,A*";
    bytes.replace(
        "*45", "*" + QByteArray::number(SentenceChecksum("EIAPB,A,A,0.010,R,N,V,V,000.0,T,2,001.2,T,,"), 16).toUpper());
    EXPECT_THAT(TakeSentences(bytes), testing::ElementsAre("$EIAPB,A,A,0.010,R,N,V,V,000.0,T,2,001.2,T,,"));
    EXPECT_TRUE(bytes.startsWith("junk$EIRMB")) << "the unfinished line waits for its end";
}

}  // namespace
}  // namespace kestrova
