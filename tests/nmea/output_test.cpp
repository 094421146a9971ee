/*
 * Checks the sentences sent for own ship, route, radars, autopilots and alerts, and the threads
 * that write them to ports. Some tests call a builder directly on a Snapshot. Others run the whole
 * path: they open the ports, wake the output thread, stop it and then read the bytes at the far
 * ends. Stopping makes a last pass of its own, so the expected sentences often include what that
 * pass sends. A received route and the bare OutputThread are tried at the end without the Output
 * fixture.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <future>

#include <sys/resource.h>
#include <unistd.h>

#include "alerts/alarm_lines.h"
#include "alerts/notice/notice_line.h"
#include "gpsdecode.h"
#include "nmea/input/received_route.h"
#include "nmea/output/alert_ports.h"
#include "nmea/output/com_out_thread.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"
#include "nmea/output/ship_sentences.h"
#include "nmea/output/watch_alarm_output.h"
#include "port_rig.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// The sentences without their checksums, which must be right.
std::vector<std::string> Sentences(const QByteArray& bytes) {
    // Split at the line feed alone, so each line keeps its carriage return and can be compared
    // with the checksummed body byte for byte.
    std::vector<std::string> bodies;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty()) continue;
        const QByteArray body = line.left(line.indexOf('*'));
        EXPECT_EQ(line + '\n', AppendNmeaChecksum(body));
        bodies.push_back(body.toStdString());
    }
    return bodies;
}

/// What gpsd's own reader makes of our sentences: its reports, none when it is not installed. It passes over the talker
/// EI, so they go to it as a receiver's (GP); only those two letters change, so the checksum that we wrote is moved by
/// their difference alone, and it is still our checksum that gpsd checks.
std::optional<std::vector<QJsonObject>> ReadByGpsd(const QByteArray& sentences) {
    // An NMEA checksum is the XOR of the characters, so swapping EI for GP changes it by the XOR
    // of those four: 0x0C ^ 0x17 = 0x1B.
    constexpr int kTalkerDifference = ('E' ^ 'I') ^ ('G' ^ 'P');
    QByteArray input = "$SDDBT,7.7,f,2.3,M,1.3,F*05\r\n";  // By which it recognises the stream.
    for (const QByteArray& line : sentences.split('\n')) {
        if (line.isEmpty()) continue;
        EXPECT_TRUE(line.startsWith("$EI") && line.endsWith('\r')) << line.data();
        const qsizetype star = line.indexOf('*');
        // Taken from the sentence rather than worked out anew: a wrong checksum of ours stays
        // wrong after the change.
        const int checksum = line.mid(star + 1, 2).toInt(nullptr, 16) ^ kTalkerDifference;
        input += "$GP" + line.mid(3, star - 3) + FormatBytes("*%02X\r\n", checksum);
    }
    const std::optional<QByteArrayList> lines = Gpsdecode(input);
    if (!lines) return std::nullopt;
    std::vector<QJsonObject> reports;
    for (const QByteArray& line : *lines) reports.push_back(QJsonDocument::fromJson(line).object());
    return reports;
}

/// Own ship on the first of a route's two legs, 0.025 NM to starboard of it.
struct Output : testing::Test, PortRig {
    Output() {
        ship.Quality = FixQuality::kDifferential;
        ship.Satellites = 9;
        ship.OwnPositionText = "5400.000,N,01000.000,E";
        ship.UtcHour = 11, ship.UtcMinute = 59, ship.UtcSecond = 58;
        // Rounded to tenths this course is 360.0, which must be sent as 0.0.
        ship.Sog = 12, ship.Cog = 359.97F;
        R_typ& route = routes.PrimaryRoute;
        // Speed is in tenths of a knot, lane and radius are in hundredths of a mile: 10.0, 0.10
        // and 0.50 in the sentences.
        route = {.id = 7, .EditMode = RouteMode::kDefined, .defaults = {.speed = 100, .lane = 10, .turn_radius = 50}};
        for (const LatLon position : {LatLon{54, 10}, {54.5, 10}, {54.5, 11}}) {
            route.waypoints.push_back({.Pos = ToGeoPoint(position)});
        }
        // The lane belongs to the leg that leaves this waypoint, so 0.25 shows up in the sentence
        // of waypoint 2.
        route.waypoints[0].Lane = 25;
        // Comes after the waypoints and the lane, so that the route is laid from the finished
        // list.
        LayRoute(route, settings);
        routes.monitoring = {.RouteMonitoringOn = true,
                             .ActiveWaypoint = 1,
                             .data = {.CrossTrack = -0.025, .BearingToWheelOver = 1.5, .DistanceToEta = 64.5},
                             .track_control = {0, 90, 29.5, 2.5, -0.025F, 0.25, -2}};
    }

    OutputSnapshot Snapshot() const {
        return {.settings = settings,
                .ship = ship,
                .progress = {routes.PrimaryRoute, routes.monitoring},
                .utc = clock.Utc()};
    }

    // The output thread is constructed from this and from the two sinks below, so they are
    // declared before it and outlive it.
    NoticeLine notice{alerts};
    AlarmLines lines{alerts, settings};
    // The output thread writes these: read them after it has stopped.
    QByteArray to_stations;
    QByteArrayList to_radar;
    ComOutThread output{
        {settings, choices, ship, targets, routes, devices, requests, alerts, notice, clock},
        ports,
        {[this](const QByteArray& text) { to_stations += text; }, [this](const QByteArray& text) { to_radar << text; }},
        51234};
};

TEST_F(Output, EachPortGetsWhatItAsksForAndTheRadarsAreClearedAtTheEnd) {
    settings.port_xmit = {kXmitRmc | kXmitRmb | kXmitApb, kXmitRoute};
    OpenPorts();
    output.WakeComOutThread();
    // The second wake repeats the ship's sentences but not the route list, which is held back for
    // a minute.
    output.WakeComOutThread();
    // Stop makes one last pass as if without a route: a lone RMC, and sentences that clear the
    // route from the radars.
    output.Stop();

    const char* const rmc = "$EIRMC,115958,A,5400.000,N,01000.000,E,12.0,0.0,010626,,,A";
    const char* const rmb = "$EIRMB,A,0.025,L,1,2,5430.000,N,01000.000,E,29.50,1.5,10.0,V,A";
    const char* const apb = "$EIAPB,A,A,0.025,L,N,V,V,000.0,T,2,001.5,T,,";
    EXPECT_THAT(Sentences(Arrived(1)), ElementsAre(rmc, rmb, apb, rmc, rmb, apb, rmc));

    const std::vector<std::string> route = Sentences(Arrived(2));
    // In order: the route list, seven for the radars, the emptied list, seven more for the radars,
    // and the closing PAESC.
    ASSERT_EQ(route.size(), 4 + 7 + 1 + 7 + 1);
    EXPECT_THAT(
        std::span(route).first(8),
        ElementsAre("$EIWPL,5400.000,N,01000.000,E,1", "$EIWPL,5430.000,N,01000.000,E,2",
                    "$EIWPL,5430.000,N,01100.000,E,3", "$EIRTE,1,1,w,Rt,1,2,3,",
                    "$PAESW,5400.000,N,01000.000,E,1,1,0.50,0.10,A", "$PAESW,5430.000,N,01000.000,E,2,2,0.50,0.25,A",
                    "$PAESW,5430.000,N,01100.000,E,3,3,0.50,0.10,L", "$PAESW,,,,,,4,,,V"));
    EXPECT_EQ(route[11], "$EIRTE,1,1,w,,");
    EXPECT_EQ(route.back(), "$PAESC,,,,,,,,,N");
    EXPECT_EQ(to_radar.size(), 7 + 7 + 1);
    EXPECT_EQ(routes.PrimaryRoute.id, 7);
}

TEST_F(Output, WhileTheFirstWaypointIsSteeredForThereIsNoTrackToBeOff) {
    // Before the first waypoint there is no leg, so the cross-track error goes out as 0.000 even
    // though 0.3 is set.
    routes.monitoring.ActiveWaypoint = 0;
    routes.monitoring.data.CrossTrack = -0.3;
    EXPECT_THAT(Sentences(BuildRmb(Snapshot())), ElementsAre(StartsWith("$EIRMB,A,0.000,R,0,1,5400.000,N,")));
    EXPECT_THAT(Sentences(BuildApb(Snapshot())), ElementsAre(StartsWith("$EIAPB,A,A,0.000,R,N,")));
}

TEST_F(Output, AChangedRouteGoesOutAtTheNextPassNotAMinuteOn) {
    settings.port_xmit = {0, kXmitRoute};
    OpenPorts();
    output.WakeComOutThread();
    output.WakeComOutThread();
    // Ends the minute's hold early; the pass that sends the list takes the flag back.
    requests.RouteSendPending.Set();
    output.WakeComOutThread();
    output.Stop();
    const std::vector<std::string> sent = Sentences(Arrived(2));
    EXPECT_EQ(std::ranges::count(sent, std::string("$EIRTE,1,1,w,Rt,1,2,3,")), 2)
        << "once at first, once for the change";
    EXPECT_FALSE(requests.RouteSendPending.IsSet());
}

TEST_F(Output, NothingGoesOutDuringAReplay) {
    choices.ReplayActive = true;
    output.WakeComOutThread();
    // The pass that Stop makes must be silent as well.
    output.Stop();
    EXPECT_TRUE(to_stations.isEmpty() && to_radar.isEmpty());
}

TEST_F(Output, TheRouteListRepeatsEachMinuteButNotInATurnOrBeforeTheRouteIsAccepted) {
    Countdown& hold = requests.RouteSentenceHold;
    // Asking has an effect: an answer that the list is due starts the hold of a minute.
    const auto due = [&] { return TakeRouteOutputDue(Snapshot().progress, hold); };
    routes.monitoring.ActivationCheckTicks = 1;
    EXPECT_FALSE(due().list);
    routes.monitoring.ActivationCheckTicks = 0;
    EXPECT_TRUE(due().list);
    for (int second = 0; second < 60; ++second) {
        // Asked before each tick, so the list is refused for seconds 0 to 59 and the hold runs out
        // at the last tick.
        ASSERT_FALSE(due().list) << second;
        output.TickSecond();
    }
    // The hold is over now; it is the turn that keeps the list back. Being refused here uses up
    // nothing, so the list is still due afterwards.
    routes.monitoring.WaypointSwitched = true;
    EXPECT_FALSE(due().list);
    routes.monitoring.WaypointSwitched = false;
    routes.PrimaryRoute.id = kTemporaryRouteId;
    const RouteOutputDue temporary = due();
    EXPECT_TRUE(temporary.list && temporary.temporary_legs);
    EXPECT_THAT(Sentences(BuildTemporaryLegs(Snapshot())),
                ElementsAre("$PAESC,5400.000,N,01000.000,E,0.0,0.50,30.05,90.0,L"));

    // Clearing is announced once after the route has gone.
    routes.PrimaryRoute = {};
    EXPECT_TRUE(due().clearing);
    output.TickSecond();
    EXPECT_FALSE(due().clearing);
}

TEST_F(Output, RmcHasTheSensorsDateWhileThatIsAliveAndAllItsFieldsWithoutAFix) {
    // Replaces all of the fixture's ship, so there is no fix and no live time sensor; the date
    // then comes from the clock.
    ship = {.UtcDay = 3, .UtcMonth = 2, .UtcYear = 2031};
    EXPECT_THAT(Sentences(BuildRmc(Snapshot())), ElementsAre("$EIRMC,000000,V,,,,,0.0,0.0,010626,,,A"));
    ship.SensorDataAge[SensorInput::kTime] = 5;
    // Ten-minute steps, negative to the east: 150 minutes, of which ZDA gets the whole hours, -2.
    // The NAVTEX feed keeps the clock's date although the sensor's is alive.
    settings.time_zone = -15;
    EXPECT_THAT(Sentences(BuildRmc(Snapshot())), ElementsAre("$EIRMC,000000,V,,,,,0.0,0.0,030231,,,A"));
    EXPECT_THAT(Sentences(BuildNavtexFeed(Snapshot())),
                ElementsAre("$EIZDA,000000.00,01,06,2026,-2", "$EIRMC,000000,V,,,,,0.0,0.0,010626,,,A"));
}

/// gpsd reads the fix, its time and date, the course, the speed and the heading as we mean them.
TEST_F(Output, GpsdReadsTheOwnShipSentencesAsTheyAreMeant) {
    // Values off the tenth, so that rounding shows: 7.26 goes out as 7.3 and 123.44 as 123.4.
    ship.Heading = 7.26F;
    ship.Cog = 123.44F;
    ship.OwnPositionText = "5359.500,N,00959.250,W";
    ship.SensorDataAge[SensorInput::kTime] = 5;
    ship.UtcDay = 3, ship.UtcMonth = 2, ship.UtcYear = 2031;
    const auto reports = ReadByGpsd(BuildRmc(Snapshot()) + BuildHeadingEcho(ship));
    if (!reports) GTEST_SKIP() << "gpsdecode is not installed (gpsd-clients)";
    const auto fix = std::ranges::find_if(*reports, [](const QJsonObject& report) { return report.contains("lat"); });
    ASSERT_NE(fix, reports->end()) << "gpsd has taken no fix from RMC";
    EXPECT_EQ((*fix)["time"].toString(), "2031-02-03T11:59:58.000Z");
    EXPECT_NEAR((*fix)["lat"].toDouble(), 53 + 59.5 / 60, 1e-9);
    EXPECT_NEAR((*fix)["lon"].toDouble(), -(9 + 59.25 / 60), 1e-9);
    EXPECT_NEAR((*fix)["track"].toDouble(), 123.4, 1e-9);
    EXPECT_NEAR((*fix)["speed"].toDouble(), 12 * 1852 / 3600.0, 0.001) << "m/s";
    EXPECT_TRUE(std::ranges::any_of(*reports, [](const QJsonObject& report) {
        return report["class"] == "ATT" && std::abs(report["heading"].toDouble() - 7.3) < 1e-9;
    })) << "gpsd has taken no heading from HDT";

    // The NAVTEX receiver's ZDA alone: gpsd's time can only have come from it.
    const QByteArray navtex = BuildNavtexFeed(Snapshot());
    // Cut after the first line, since the RMC behind it would bring a time as well.
    const auto zda = ReadByGpsd(navtex.left(navtex.indexOf('\n') + 1));
    ASSERT_TRUE(zda);
    EXPECT_TRUE(std::ranges::any_of(
        *zda, [](const QJsonObject& report) { return report["time"] == "2026-06-01T11:59:58.000Z"; }));
}

TEST_F(Output, OtherConsolesGetTheStatusWithTheDepthMovedToAWholeDraught) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    // A draught of 5.2 is sent as 6 and the depth of 20 as 20.8, so the depth less the draught
    // stays 14.8.
    settings.draught = 52;
    settings.daylight = 2;
    settings.serial_PZWQ_port = 0;
    ship.Depth = 20;
    ship.Heading = 7.26F;
    alerts.RaiseAlert(AlertCode::kNewWaypoint, "New WP, Change course");
    OpenPorts();
    output.SendHeadingEcho();
    output.WakeComOutThread();
    // Monitoring is off before Stop, so the last pass adds no second set of sentences.
    routes.monitoring.RouteMonitoringOn = false;
    output.Stop();

    EXPECT_THAT(Sentences(to_stations),
                ElementsAre("$EIHDT,007.3,T", "$PZWQC,2,0,0.0,20.8,51234,0.0,0.0,0.0,6,0.0,0.0,0.0,0.0,0.0,0.0",
                            "$PZWQW,0.0,90.0,29.50,2.500000,-0.025,N,0.25,-2.0,35.0,64.5,2",
                            StartsWith("$ZURID,1,0.0,0.0,10.0,0.50,-,3,262,")));
    const QByteArray serial = Arrived(1);
    // The port gets what the stations get, but without the heading echo.
    EXPECT_TRUE(serial.startsWith("$PZWQC") && to_stations.endsWith(serial));
    // Nine commas lead up to the alert's title; the comma inside "New WP, Change course" would
    // make a tenth.
    EXPECT_EQ(serial.mid(serial.indexOf("$ZURID")).count(','), 9);
}

// The steering status numbers the alert whose title it carries, also once that alert has been answered.
TEST_F(Output, TheSteeringStatusNumbersTheAlertThatTheNoticeShows) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    alerts.RaiseAlert(AlertCode::kOffTrack);
    alerts.AcknowledgeTopAlert();
    OpenPorts();
    output.WakeComOutThread();
    routes.monitoring.RouteMonitoringOn = false;
    output.Stop();
    EXPECT_THAT(Sentences(to_stations), Contains(StartsWith("$ZURID,1,0.0,0.0,10.0,0.50,-,2,261,OFF")));
}

TEST_F(Output, AnswersABearingRequestOnceWithTheNearestTargetWithinFiveDegrees) {
    targets[4] = {.id = 1, .range = 9, .bearing = 4, .mmsi = 1};
    targets[9] = {.id = 2, .range = 2.34F, .bearing = 358, .mmsi = 2};
    targets[9].static_block = {.call_sign = "OXAB", .ship_name = "SEA*STAR", .destination = "SANKT PETERSBURG RU"};
    // Slot 4 lies exactly 5 degrees from 9, which is no longer within reach.
    EXPECT_EQ(BuildBearingReply({.bearing = 9}, targets), "");

    // Across north, 358 is 2.5 degrees from 0.5, while slot 4 is 3.5 degrees off; slot 9 is the
    // nearer in miles too.
    devices.bearing_request = {.number = 3, .bearing = 0.5, .input = 1};
    devices.camera_target = ToGeoPoint(LatLon{54.1, 10});
    ship.Heading = 10;
    Connect(SensorSlot::kCamera, static_cast<SentenceId>(35), 0);
    OpenPorts();
    output.WakeComOutThread();
    output.Stop();
    // The '*' would start the checksum, so it is escaped as ^2A; the destination is cut to 15
    // characters.
    EXPECT_THAT(Sentences(Arrived(2)), ElementsAre("$POAIS, 3,M,2,OXAB,SEA^2ASTAR,SANKT PETERSBUR,2.3"));
    // The bearing is relative: due north on a heading of 10 is 350.
    EXPECT_THAT(Sentences(Arrived(1)), testing::Contains("$EITTM,00,6.01,350.0,R,,,,,,,FLIR,T,,,"));
    EXPECT_FALSE(devices.bearing_request);
}

TEST_F(Output, BuildsTheSingleAutopilotSentences) {
    using enum TrackControlKind;
    // Rounded to thousandths these minutes are 60.000, which must carry over into 60 degrees
    // instead of appearing as 5960.000.
    routes.PrimaryRoute.waypoints[1].Pos = ToGeoPoint(LatLon{59 + 59.9996 / 60, -5.5});
    const struct {
        TrackControlKind kind;
        char letter;
        double value;
        const char* sentence;
    } cases[] = {
        {kHeadingToSteer, 0, 5, "$IIHSC,005.0,T"},
        {kRateOrder, 0, 15, "$IIHTR,15.0"},
        {kOffTrackLimit, 0, 0, "$EIHTD,,,,,,,,,,,0.25,,,,,,"},
        {kSystemStatus, 0, 0, "$PANZEST,A,,,"},
        {kCrossTrack, 'A', 0, "$PANZXTD,A,0.000,L,N"},
        {kWaypoint, 'N', 1, "$PANZWPT,6000.000,N,00530.000,W,S,N,L,0.50,N,S"},
        {kWaypoint, 'D', 1, "$PANZWPT,6000.000,N,00530.000,W,L,D,L,0.50,N,S"},
    };
    const RouteProgress progress = Snapshot().progress;
    for (const auto& [kind, letter, value, sentence] : cases) {
        EXPECT_THAT(Sentences(BuildTrackControlSentence(AutopilotType::kNp2025, progress, kind, letter, value)),
                    ElementsAre(sentence));
        EXPECT_EQ(BuildTrackControlSentence(AutopilotType::kEmri, progress, kind, letter, value), "");
    }
    // The route has waypoints 0 to 2, so 3 yields nothing.
    EXPECT_EQ(BuildTrackControlSentence(AutopilotType::kNp5500, progress, kWaypoint, 'D', 3), "");
}

TEST_F(Output, TheNp2025GetsTheRateOfTheTurnBeingSailed) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    routes.monitoring.ActiveWaypoint = 2;
    routes.monitoring.WaypointSwitched = routes.monitoring.PerpendicularPassed = true;
    Connect(SensorSlot::kTrackControl, {}, 0);
    OpenPorts();
    output.WakeComOutThread();
    output.Stop();
    // The rate follows from speed over radius: 12 knots on 0.50 NM is 24 radians an hour, or 22.9
    // degrees a minute.
    EXPECT_THAT(Sentences(Arrived(1)),
                ElementsAre("$EIAPB,A,A,0.025,L,N,V,A,090.0,T,3,001.5,T,,", "$PANZXTD,A,0.025,L,N",
                            "$PANZPSR,0.0,V,22.9,A", "$EIGGA,115958,5400.000,N,01000.000,E,2,9"));
}

TEST_F(Output, TheNp5500IsSteeredThroughItsQueueAndFedOnlyMeasuredPositions) {
    settings.tc_ap_type = AutopilotType::kNp5500;
    Connect(SensorSlot::kTrackControl, {}, 0);
    Connect(SensorSlot::kAutopilotPosition, {}, 1);
    ship.SensorDataAge[SensorInput::kPosition2] = 3;
    ship.SensorDataAge[SensorInput::kCourse1] = 9;
    OpenPorts();
    AlertPorts writers(settings, ports, alerts.Output(), lines);
    output.WakeComOutThread();
    ship.PrimaryPositionSource = PositionSource::kDeadReckoning;
    routes.monitoring.RouteMonitoringOn = false;
    output.WakeComOutThread();
    output.Stop();
    // Stopped after the output thread, whose last pass may still queue sentences for these
    // writers.
    writers.Stop();

    EXPECT_THAT(Sentences(Arrived(1)), ElementsAre("$PANZEST,A,00000001,,", "$PANZXTD,A,0.025,L,N"));
    const char* const zda = "$EIZDA,120000.000,01,06,2026,,";
    EXPECT_THAT(Sentences(Arrived(2)), ElementsAre("$EIGGA,120000,5400.000,N,01000.000,E,2,,,,,,,,",
                                                   "$IIVTG,0.0,T,,,12.0,N,,,D", zda, "$IIVTG,0.0,T,,,12.0,N,,,A", zda))
        << "a reckoned position is not sent, the course and speed of a live sensor are";
}

TEST_F(Output, AlertSentencesReachTheRecorderOnlyInTheAlfDialect) {
    settings.port_alarm = 0;
    settings.vdr_port = 2;
    OpenPorts();
    for (const AlarmComType dialect : {AlarmComType::kContact, AlarmComType::kAlr, AlarmComType::kAlf}) {
        settings.alarm_com_type = dialect;
        AlertPorts writers(settings, ports, alerts.Output(), lines);
        alerts.Output().SendAlc({});
        alerts.Output().WakeAlarmPort();  // A cyclic list is part of a burst, which wakes its writer once at its end.
        writers.Stop();
        // The comparison relies on the order of the enum and, as a bool, on a count of exactly one
        // or none.
        EXPECT_EQ(Arrived(1).count("ALC"), dialect >= AlarmComType::kAlr);
        EXPECT_EQ(Arrived(2).count("ALC"), dialect == AlarmComType::kAlf);
    }
}

TEST_F(Output, ABlockedAlertPortLosesNothingAndKeepsTheOrder) {
    settings.port_alarm = 0;
    settings.alarm_com_type = AlarmComType::kAlr;
    OpenPorts();
    AlertPorts writers(settings, ports, alerts.Output(), lines);
    QByteArray all;  // Far more than a pty holds.
    for (int i = 0; i < 1500; ++i) {
        const QByteArray sentence = QByteArray::number(i).leftJustified(80, '.');
        // Each sentence begins with its number, so a lost or swapped one shows in the comparison.
        alerts.Output().QueueAlertSentence(sentence, true);
        all += sentence;
    }
    // Repeated until all 120000 bytes are through, as a flush can move on only what the port
    // takes.
    WaitUntil([&] {
        ports.At(0).Read(1);
        alerts.Output().Flush(true);
        return far_ends[0].Received().size() >= all.size();
    });
    EXPECT_TRUE(far_ends[0].Received() == all);
}

TEST_F(Output, OnlyTheNp5500HearsTheAlertCommandsOnItsTrackControlLine) {
    Connect(SensorSlot::kTrackControl, {}, 0);
    OpenPorts();
    for (const AutopilotType autopilot : {AutopilotType::kNp2025, AutopilotType::kNp5500}) {
        settings.tc_ap_type = autopilot;
        AlertPorts writers(settings, ports, alerts.Output(), lines);
        alerts.Output().QueueNp5000Message(AppendNmeaChecksum("$AAACN,120000.000,ANZ,18063,,A,C"), true);
        writers.Stop();
        EXPECT_EQ(Arrived(1).count("ACN"), autopilot == AutopilotType::kNp5500);
        EXPECT_EQ(alerts.Output().TakeNp5000Messages(), "") << "nor do they wait for another autopilot";
    }
}

TEST_F(Output, AtSwitchOffWhatWasQueuedWithoutAWakeStillGoesOut) {
    settings.port_alarm = 0;
    settings.alarm_com_type = AlarmComType::kAlr;
    OpenPorts();
    AlertPorts writers(settings, ports, alerts.Output(), lines);
    alerts.Output().QueueAlertSentence("first\r\n", true);
    // Without this wait the heartbeat could ride along with the first pass, and Stop would have
    // nothing left to prove.
    ASSERT_TRUE(far_ends[0].WaitFor("first")) << "the writer's pass is over";
    alerts.Output().SendHeartbeat(true);  // Queued without a wake, as the once-a-second burst is.
    writers.Stop();
    EXPECT_EQ(Arrived(1).count("HBT"), 1);
}

TEST_F(Output, TheWatchAlarmHearsOfRecentActivityOnly) {
    // This port number and vdr_port count from 1, while port_alarm counts from 0.
    settings.fitness_alarm_port = 1;
    settings.fitness_alarm_mode = FitnessAlarmMode::kSentences;
    settings.bnwas_tag_in_eve = true;
    OpenPorts();
    WatchAlarmOutput watch_alarm(settings, devices, alerts, ports);
    std::vector<bool> spells;
    QObject::connect(&watch_alarm, &WatchAlarmOutput::ActivityChanged, [&](bool active) { spells.push_back(active); });

    devices.SignalOperatorActivity();
    watch_alarm.SendSignals();
    // The second call sends nothing: one activity yields one sentence.
    watch_alarm.SendSignals();
    EXPECT_THAT(Sentences(Arrived(1)), ElementsAre("$EIEVE,,BNWAS,Operator activity"));
    // A spell of activity lasts 30 seconds, so one tick is left after these.
    for (int second = 0; second < 29; ++second) watch_alarm.TickSecond();
    watch_alarm.RequestSignals();
    watch_alarm.SendSignals();
    EXPECT_THAT(Sentences(Arrived(1)), IsEmpty());
    EXPECT_THAT(spells, ElementsAre(true));
    watch_alarm.TickSecond();
    EXPECT_THAT(spells, ElementsAre(true, false));
}

TEST(ReceivedRoute, TakesTheWaypointsInTheOrderOfTheList) {
    SensorRig rig;
    rig.Connect(SensorSlot::kRoute);
    rig.settings.wp_spd_std = 140;
    // Each waypoint lies as many minutes north of 54 degrees as its number, so the minutes read
    // back name it.
    for (const int number : {1, 2, 3, 7}) rig.Send(FormatBytes("$GPWPL,54%02d.000,N,01000.000,E,%d", number, number));
    R_typ& route = rig.routes.PrimaryRoute;
    const auto receive = [&](const QByteArray& list) {
        route = {};
        rig.Send("$GPRTE,1,1,c,X," + list);
        // Ten seconds outlast the countdown of 5 that a received list starts.
        for (int second = 0; second < 10; ++second) TickReceivedRoute(rig.devices, rig.settings, route);
        std::vector<long> minutes;
        for (const WP_typ& waypoint : route.waypoints)
            minutes.push_back(std::lround((nrm2deg(waypoint.Pos.Fi) - 54) * 60));
        return minutes;
    };
    // A zero or an unknown number ends the list, so 7 is not reached, nor 2 below.
    EXPECT_THAT(receive("3,1,0,7"), ElementsAre(3, 1));
    EXPECT_THAT(receive("1,9,2"), ElementsAre(1));
    EXPECT_THAT(receive("9,1"), IsEmpty());
    EXPECT_THAT(receive("2,3,1"), ElementsAre(2, 3, 1));
    EXPECT_EQ(route.id, kTemporaryRouteId);
    EXPECT_EQ(route.defaults.speed, 140);
    // The course is that of the leg leaving the waypoint, here from 3 south to 1.
    EXPECT_NEAR(route.waypoints[1].Course, 180, 0.01);
}

TEST(OutputThread, OutlivesAFailedPassAndBoundsItsBacklog) {
    std::promise<void> entered, release;
    int passes = 0;
    OutputThread thread;
    // Holds the thread so that the five jobs below pile up behind it, then fails.
    thread.Post([&] {
        entered.set_value();
        release.get_future().wait();
        throw std::runtime_error("as a test");
    });
    // The job must have left the queue first, or it would count against the limit of 1.
    entered.get_future().wait();
    // Stop has to run the one job that was kept and cut its pause of an hour short.
    for (int wake = 0; wake < 5; ++wake) thread.Post([&] { ++passes, thread.Pause(std::chrono::hours(1)); }, 1);
    release.set_value();
    thread.Stop();
    EXPECT_EQ(passes, 1);
}

TEST(OutputThread, RunsAtTheLowestPrioritySoThatTheWatchGoesFirst) {
    // On Linux a thread has its own niceness, looked up by its thread id; 19 is the lowest
    // priority.
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    OutputThread thread;
    std::promise<int> niceness;
    thread.Post([&] { niceness.set_value(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))); });
    EXPECT_EQ(niceness.get_future().get(), 19);
    thread.Stop();
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), own) << "the caller's own is left alone";
}

TEST(OutputThread, SurvivesAPassThatThrowsAnythingAtAll) {
    OutputThread thread;
    std::promise<void> done;
    // Not derived from std::exception, so a handler for that alone would miss it and the process
    // would end.
    thread.Post([] { throw 42; });
    thread.Post([&] { done.set_value(); });
    // The time limit turns a thread that no longer takes jobs into a failure instead of a hang.
    EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    thread.Stop();
}

}  // namespace
}  // namespace kestrova
