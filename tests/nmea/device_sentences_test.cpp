/*
 * Drives the parser with sentences from radars, alert systems, NAVTEX receivers, direction
 * finders, streamers, route senders and autopilots, and checks the state they leave in the rig.
 * Most go through Send, on the default input unless a number is given, and many count only on an
 * input that was connected or set for them. Sensor ages work as countdowns that an accepted
 * sentence refills, so a test sets one low to see whether that happens. Expected values often rest
 * on the heading or on entries left by the sentences before.
 */
#include "sensor_rig.h"
#include "support/test_support.h"
#include "targets/tracked_target_parser.h"

namespace kestrova {
namespace {

class DeviceSentences : public testing::Test, public SensorRig {};

// Keeps each sentence with the number it came with: the id base of its radar, or for OSD the
// radar's index. Note answers true, which the parser passes on as TargetsChanged.
struct RecordedRadar final : TrackedTargetParser {
    bool ParseTTM(RadarSource source, std::string_view text) override { return Note(source.id_base, text); }
    bool ParseTTD(RadarSource source, std::string_view text) override { return Note(source.id_base, text); }
    void ParseTLB(RadarSource source, std::string_view text) override { Note(source.id_base, text); }
    bool ParseOSD(int radar, std::string_view text) override { return Note(radar, text); }
    bool Note(int number, std::string_view text) {
        calls.push_back(std::to_string(number) + std::string(text));
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(DeviceSentences, TargetSentencesAreHandedOverWithTheirRadar) {
    RecordedRadar radar;
    parser.SetTrackedTargetParser(radar);
    Connect(SensorSlot::kRadarTargets1, SentenceId::kTargetsTtd);
    Send("$RATTM,1", 3);
    Send("$RATLB,1", 17);
    // Without an own position the sentence still refreshes the age, but is not handed over.
    Send("!RATTD,unplaced");
    EXPECT_EQ(Age(SensorInput::kRadarTargets1), 10);
    EXPECT_TRUE(Send("$RATTM,2", 17).TargetsChanged);
    ship.PositionReceived = true;
    Send("!RATTD,3", 16);
    Send("$RAOSD,4", 17);
    parser.ParseSensorBuffer(0, "$RATLB,5,NO CHECKSUM\r\n");
    EXPECT_THAT(radar.calls,
                testing::ElementsAre("4000$RATTM,2", "2000!RATTD,3", "1$RAOSD,4", "1000$RATLB,5,NO CHECKSUM"));
}

TEST_F(DeviceSentences, TheRadarCursorAndDisplayAreFollowed) {
    Connect(SensorSlot::kRadarCursor1);
    settings.arpa1_btn_down = true;
    ship.HeadingCopy = 350;
    // With the cursor fields at zero, the earlier pair 1.15 and 20 stands in for them. The range
    // is kept in hundredths of a mile.
    Send("$RARSD,,,1.15,20,,,,,0,0,6,N,H");
    EXPECT_EQ(ship.CursorRange, 115);
    EXPECT_FLOAT_EQ(ship.CursorBearing, 10.0001F);  // Relative 20 on heading 350, one turn off.
    EXPECT_EQ(ship.RadarRangeScale, 6);
    EXPECT_TRUE(requests.ZoomToRadarRange.Take());
    // A cursor with values of its own takes precedence; in course-up mode its bearing is used as
    // sent.
    Send("$RARSD,,,1.15,20,,,,,2.5,45,6,N,C");
    EXPECT_EQ(ship.CursorBearing, 45);
    EXPECT_EQ(ship.course_up_reference, 350);
    // Another input than the connected one: the 250 is still from the sentence before.
    Send("$RARSD,,,,,,,,,9,9,12,N,N", 17);
    EXPECT_EQ(ship.CursorRange, 250);
    EXPECT_EQ(ship.RadarRangeScale, 6);
    ship.HeadingCopy = 0;
    Send("$RARSD,,,1.15,0,,,,,0,0,6,N,H");
    EXPECT_FLOAT_EQ(ship.CursorBearing, 0.0001F);  // Dead ahead on north stays off zero.
    ship.HeadingCopy = 300;
    Send("$RARSD,,,1.15,60,,,,,0,0,6,N,H");
    EXPECT_FLOAT_EQ(ship.CursorBearing, 0.0001F);
}

TEST_F(DeviceSentences, AlertLinksAreKeptAliveAndRemoteAlertsListed) {
    settings.port_alarm = 1;
    settings.alarm_com_type = AlarmComType::kAlr;
    Send("$IIACK,");
    EXPECT_EQ(Age(SensorInput::kAlertKeepAlive), -1);
    Send("$IIACK,", 1);
    EXPECT_EQ(Age(SensorInput::kAlertKeepAlive), 59);
    // The age is set to the announced interval plus 10, so 30 gives 40; 29.5 further down gives 40
    // as well.
    Send("$CAHBT,30,A,1", 1);
    EXPECT_EQ(Age(SensorInput::kAlertHeartbeat), 40);
    ship.SensorDataAge[SensorInput::kAlertHeartbeat] = 5;
    Send("$CAHBT,30,A,1", 1);
    Send("$CAHBT,30,A,3");
    EXPECT_EQ(Age(SensorInput::kAlertHeartbeat), 5) << "a repeated heartbeat, and one beside the alert port";
    Send("$CAHBT,29.5,A,2", 1);
    EXPECT_EQ(Age(SensorInput::kAlertHeartbeat), 40);
    Send("$AGALF,1,1,X,120000.00,B,A,V,ANZ,18001,1,1,0,OFF HEADING", 5);
    EXPECT_EQ(Age(SensorInput::kAlertSentences), 35) << "a sender whose ALF cannot be read is still there";
    EXPECT_TRUE(alerts.Alerts().empty());
    ship.SensorDataAge[SensorInput::kAlertSentences] = 1;
    Send("$AGALF,1,1,0,120000.00,B,A,V,ANZ,18001,1,1,0,OFF HEADING", 5);
    EXPECT_EQ(Age(SensorInput::kAlertSentences), 35);
    ASSERT_EQ(alerts.Alerts().size(), 1U);
    Send("$RAALC,01,01,00,0", 5);
    ASSERT_EQ(alerts.Alerts().size(), 1U) << "the radar's list speaks for the radar only";
    ASSERT_TRUE(alerts.Alerts().front().active);
    // An empty list from the sender that raised the alert withdraws it.
    Send("$AGALC,01,01,01,0", 5);
    EXPECT_TRUE(alerts.Alerts().empty() || !alerts.Alerts().front().active);
}

TEST_F(DeviceSentences, NavtexSentencesMakeAMessage) {
    settings.show_navtex = true;
    navtex.stations[0] = {.position = ToGeoPoint(LatLon{55, 9}), .letter_518 = 'S'};
    navtex.stations[1] = {.position = ToGeoPoint(LatLon{40, 9}), .letter_518 = 'D'};
    // DA names station D, at 40 degrees north and out of reach, so the ring head does not move.
    Send("$CRNRX,001,001,00,DA01,2,101500,01,06,2026,9,0,A,FAR AWAY");
    Send("$CRNRX,002,002,01,,,,,,,,,,NO BEGINNING");
    EXPECT_EQ(navtex.NavtexRingHead, 199);

    Send("$CRNRX,002,001,02,SA12,2,101500,01,06,2026,40,1,A,WRECK^2C 54-30N^0D^0A", 3);
    Send("$CRNRX,002,002,07,,,,,,,,,,STRAY");
    // ^2A is an escape for an asterisk, while ^ZZ and the lone ^ cannot be decoded and leave one
    // each, hence three.
    Send("$CRNRX,002,002,02,,,,,,,,,,X 010-15E ^2A^ZZ^");
    const NavtexMessage& message = navtex.messages[0];
    EXPECT_EQ(message.text, "WRECK, 54-30N\nX 010-15E ***");
    EXPECT_EQ(message.error_count, 3);
    EXPECT_EQ(FromDayCount(message.received).toString("d.M. HH:mm"), "1.6. 10:15");
    EXPECT_EQ(devices.NavtexPort, 3);

    // The position is taken from the text: 10 degrees 15 minutes is 10.25.
    Send("$CRNRX,001,001,03,DB02,3,101600,01,06,2026,9,0,A,54-30N 010-15E");
    EXPECT_EQ(navtex.messages[1].position, ToGeoPoint(LatLon{54.5, 10.25}));
}

TEST_F(DeviceSentences, BearingsAreMadeTrue) {
    ship.HeadingCopy = 20;
    // Relative bearings are added to the heading of 20 and brought below 360: 350 gives 10, 45
    // gives 65. In POBLN a true bearing of 0 counts as absent, so the relative 30 gives 50. The
    // value -1 stands for no bearing.
    const std::pair<const char*, float> kCases[] = {
        {"$DFBRG,1,2,3,350,R", 10},
        {"$DFBRG,1,2,3,350,T", 350},
        {"$PRHO,0,DFSTD,0,0,,121.5,,,45", 65},
        {"$PRHO,0,DFSTD,0,0,,121.5,,,0", -1},
        {"$POBLN,E,A,1,T,0,T,30", 50},
        {"$POBLN,E,A,1,T,77,T,30", 77},
        {"$POBLN,E,V,1,T,77,T,30", -1},
        {"$POBLN,E,A,1,T,77.9,T,30", 77.9F},
    };
    for (const auto& [sentence, bearing] : kCases) {
        // Cleared so that the bearing of the case before cannot pass for this one.
        ship.SourceBearingValid = 0;
        ship.SourceBearingWhole = -1;
        Send(sentence);
        EXPECT_EQ(ship.SourceBearingValid > 0 ? ship.SourceBearing : -1, bearing) << sentence;
        // The whole degrees are cut, never rounded up.
        if (bearing >= 0) {
            EXPECT_EQ(ship.SourceBearingWhole, static_cast<int>(bearing)) << sentence;
        }
    }

    std::vector<BearingObservation> seen;
    QObject::connect(&news, &SensorNews::BearingObserved,
                     [&seen](const auto& observation) { seen.push_back(observation); });
    // Two hours east in steps of ten minutes: 23:00 UTC becomes 01:00, a twenty-fourth of a day.
    settings.time_zone = -12;
    Send("$POLOP,3,,L,TOWER,,,,,350,R,,230000,V");
    Send("$POLOP,3,,L,TOWER,,,,,350,R,,230000,U");
    Send("$POLOP,4,,?,,,,,,88,T,,230000,U", 2);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].bearing, 10);
    EXPECT_DOUBLE_EQ(seen[0].time, 1.0 / 24);
    EXPECT_EQ(devices.bearing_request.value().input, 2);
    EXPECT_EQ(ship.SourceBearingValid > 0 ? ship.SourceBearing : -1, 10) << "the observation, not the request";
}

TEST_F(DeviceSentences, StreamersStayInsideTheirTables) {
    const StreamerGeometry& streamers = devices.streamers;
    // Five positions per sentence: number 24 fills entries 115 to 119, and 25 would begin at 120,
    // which must stay untouched.
    const QByteArray five = QByteArray(",5430.0,N,01015.0,W").repeated(5) + ",0";
    Send("$DNCN,25" + five);
    EXPECT_EQ(streamers.StreamerA[120], 0);
    Send("$DNCN,24" + five);
    Send("$DNPET,1,1200.0,S,04530.0,E");
    EXPECT_EQ(streamers.StreamerA[119], -10.25);
    EXPECT_EQ(streamers.StreamerB[122], -12);

    Send("$PRTNS,P,54.5,10.25,350");
    Send("$PRTNS,C,14,0,100,100");
    // Number 13 starts at entry 108; 14 would start at 117 and is refused. The offsets become
    // range and bearing: 1000 m each way is 1414 m or about 0.7636 NM, and 45 degrees on the
    // heading of 350 is 35.
    Send("$PRTNS,C,13,0,1000,1000");
    EXPECT_EQ(streamers.StreamerA[117], -10.25);
    EXPECT_NEAR(streamers.StreamerA[108], 0.7637, 1e-4);
    EXPECT_NEAR(streamers.StreamerB[108], 35, 1e-9);

    ship.PositionReceived = true;
    ship.Cog = 90;
    ship.Sog = 4.5F;
    EXPECT_TRUE(Send("$PRTNS,T,T,7,54.1,10.0,270,4.5,BUOY").TargetsChanged);
    const Arpa_typ& buoy = targets[slots.FindByNumber(9007).value()];
    EXPECT_EQ(buoy.name, "BUOY");
    EXPECT_NEAR(buoy.speed, 0, 1e-4) << "its motion is seen from own ship";
    // North at 4.5 knots plus own motion east at 4.5 makes 6.364 knots at 45 degrees.
    Send("$PRTNS,T,T,7,54.1,10.0,0,4.5,BUOY");
    EXPECT_NEAR(buoy.speed, 6.364, 1e-3);
    EXPECT_NEAR(buoy.course, 45, 1e-3);
}

TEST_F(DeviceSentences, ARouteIsCollectedUnlessOneIsInUse) {
    Connect(SensorSlot::kRoute);
    // Only the first is kept: the others have a name that is no number, a latitude of zero, or the
    // number 500.
    for (const char* tail :
         {"5430.0,N,01015.0,W,012", "5430.0,N,01015.0,W,HOME", "0000.0,N,01015.0,W,13", "5430.0,N,01015.0,W,500"}) {
        Send(QByteArray("$GPWPL,") + tail);
    }
    Send("$GPRTE,1,1,c,NAME,2,3,1");
    // Once a route is defined, a received list leaves the ids collected before alone.
    routes.PrimaryRoute.EditMode = RouteMode::kDefined;
    Send("$GPRTE,1,1,c,NAME,9");
    EXPECT_THAT(devices.received_waypoints,
                testing::ElementsAre(std::pair(12, ReceivedWaypoint{ToGeoPoint(LatLon{54.5, -10.25}), "012"})));
    EXPECT_THAT(devices.RouteWaypointIds, testing::ElementsAre(2, 3, 1, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(devices.RouteReceiveCountdown, 5);

    QByteArray line;
    QObject::connect(&news, &SensorNews::RoutePointsReceived, [&line](const QByteArray& text) { line = text; });
    Send("$PZWQS,1,,TO KIEL,2", 4);
    EXPECT_EQ(line, "$PZWQS 1 0 TO_KIEL 2");
}

TEST_F(DeviceSentences, AutopilotFeedbackCountsOnItsOwnPortOnly) {
    settings.tc_ap_type = AutopilotType::kNp2025;
    Connect(SensorSlot::kTrackControl, {}, 1);
    parser.ParseSensorBuffer(1, "$IICTS,123.5\r\n");
    Send("$IICTS,99");
    // With the panel shown, the turn value is taken over but not stored.
    choices.autopilot_panel_shown = true;
    Send("$PADRT,15", 1);
    Send("$PANZRSA,5,A,-5,A,1,2", 1);
    EXPECT_EQ(devices.autopilot.AutopilotSetCourse, 123.5);
    EXPECT_EQ(devices.autopilot.AutopilotTurnValue, 15);
    EXPECT_EQ(devices.autopilot.AutopilotTurnValueStored, 0);
    EXPECT_EQ(ship.RudderPort, -5);
}

}  // namespace
}  // namespace kestrova
