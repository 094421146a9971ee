/*
 * Checks the chain that turns sensor records into own ship's position, course and speed and then
 * into display texts, together with set and drift, target prediction and the partner network test.
 * In the fixture, Receive() fills a sensor record and Pass() runs one round of choosing the
 * source, placing the ship and advancing the records. These steps share one OwnShipState, whose
 * sensor ages steer the choice: above zero a sensor is alive, zero marks the second of its loss,
 * and -1 stands for one already lost. Later tests set that state directly and need no pass.
 */
#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "core/state/requests.h"
#include "core/state/target_table.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "navigation/own_ship/dead_reckoning_entry.h"
#include "navigation/own_ship/own_ship_placer.h"
#include "navigation/own_ship/own_ship_texts.h"
#include "navigation/own_ship/set_and_drift.h"
#include "navigation/own_ship/source_selector.h"
#include "navigation/partner_network.h"
#include "navigation/target_prediction.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum PositionSource;
using enum SensorInput;

const GeoPoint kFix = ToGeoPoint(LatLon{54, 10});

double MetresBetween(GeoPoint from, GeoPoint to) {
    return RL_InvPosComputation(from, to).distance * kMetresPerNm;
}

class OwnShipTest : public testing::Test {
protected:
    // Assigning the whole record also resets the fields not named here, such as the satellite
    // count and the navigation status, so each call starts from a fresh differential fix. The age
    // becomes 10, hence a test that wants another one calls SetAge() afterwards.
    void Receive(PositionSource sensor, float cog, float sog, GeoPoint position = kFix) {
        ship.Record(sensor) = {.position = position,
                               .last_position = position,
                               .Talker = PositionKind::kGps,
                               .Quality = FixQuality::kDifferential,
                               .Cog = cog,
                               .Sog = sog,
                               .CourseMode = MotionSource::kPositionSensor,
                               .CourseStatus = MotionSource::kPositionSensor};
        SetAge(sensor, 10);
        ship.PositionReceived = true;
    }
    void SetAge(PositionSource sensor, int age) {
        for (const SensorInput first : {kPosition1, kCourse1}) {
            ship.SensorDataAge[InputOfPair(first, static_cast<int>(sensor))] = age;
        }
    }
    void Pass(int milliseconds_later = 1000) {
        clock.Advance(Milliseconds(milliseconds_later));
        // The order matters: the placer works from the source chosen in the same round, at the
        // time the clock has just reached.
        sources.ChooseSources();
        placer.PlaceOwnShip();
        placer.AdvanceSensorRecords();
    }

    ManualClock clock;
    Settings settings;
    OperatorChoices choices;
    OwnShipState ship;
    PositionOffset offset;
    // Both parts work on the fields declared above, so those must be constructed first. A test may
    // change settings, choices or ship between passes, and the next pass sees it.
    SourceSelector sources{settings, choices, ship};
    OwnShipPlacer placer{ship, offset, clock};
};

TEST_F(OwnShipTest, WithoutAnyPositionOwnShipIsPlacedNowhereNotAtZeroZero) {
    // No fix, no position of an earlier run; the sensor lost and dead reckoning standing in for it alike.
    sources.TakeStartPosition({});
    Pass();
    sources.NotePositionLost();
    Pass();
    EXPECT_FALSE(ship.OwnShipPlaced);
    EXPECT_FALSE(ship.OwnShipGeo.IsSet());

    Receive(kSensor1, 90, 10);
    Pass();
    EXPECT_TRUE(ship.OwnShipPlaced);
    // Ten metres leave room for the half second of run that is added to a fix, about 2.6 m at 10
    // knots.
    EXPECT_LT(MetresBetween(ship.OwnShipGeo, kFix), 10);
}

TEST_F(OwnShipTest, TheWishedSensorGoesFirstThenTheOtherThenDeadReckoning) {
    // An age of 0 already rules a sensor out as primary. With dead reckoning wished, sensor 1
    // stays secondary at age 0 and gives way to sensor 2 only at -1.
    const struct {
        PositionSource wish;
        int age_1, age_2;
        PositionSource primary, secondary;
    } cases[] = {
        {kSensor1, 5, 5, kSensor1, kSensor2},
        {kSensor1, 5, 0, kSensor1, kNone},
        {kSensor1, 0, 5, kSensor2, kNone},
        {kSensor1, 0, -1, kDeadReckoning, kNone},
        {kSensor2, 5, 5, kSensor2, kSensor1},
        {kSensor2, 5, 0, kSensor1, kNone},
        {kDeadReckoning, 0, 5, kDeadReckoning, kSensor1},
        {kDeadReckoning, -1, 5, kDeadReckoning, kSensor2},
    };
    for (const auto& row : cases) {
        // The row's index, which works because the loop binds a reference into the array; a copy
        // would have another address.
        SCOPED_TRACE(&row - cases);
        Receive(kSensor1, 10, 1);
        Receive(kSensor2, 20, 2);
        ship.PositionSourceMode = row.wish;
        SetAge(kSensor1, row.age_1);
        SetAge(kSensor2, row.age_2);
        sources.ChooseSources();
        EXPECT_EQ(ship.PrimaryPositionSource, row.primary);
        EXPECT_EQ(ship.SecondaryPositionSource, row.secondary);
        EXPECT_EQ(ship.Cog, ship.Record(row.primary).Cog);
    }
}

TEST_F(OwnShipTest, DeadReckoningIsSeededFromTheSensorInUseAndAReplayAsksNoSensor) {
    const GeoPoint second_fix = ToGeoPoint(LatLon{54.1, 10.1});
    Receive(kSensor1, 10, 1);
    Receive(kSensor2, 20, 2, second_fix);
    SetAge(kSensor1, 0);
    sources.ChooseSources();
    const PositionSensorRecord& reckoning = ship.Record(kDeadReckoning);
    EXPECT_EQ(ship.PrimaryPositionSource, kSensor2);
    EXPECT_EQ(reckoning.seeded_from, kSensor2);
    EXPECT_EQ(reckoning.position, second_fix);

    SetAge(kSensor2, 0);
    sources.ChooseSources();
    EXPECT_EQ(ship.PrimaryPositionSource, kDeadReckoning);
    EXPECT_EQ(reckoning.seeded_from, kSensor2) << "nothing seeds it while it stands in";

    // Both sensors still have age 0, yet a replay takes sensor 1 as primary without regard to the
    // ages.
    choices.ReplayActive = true;
    sources.ChooseSources();
    EXPECT_EQ(ship.PrimaryPositionSource, kSensor1);
    EXPECT_EQ(ship.SecondaryPositionSource, kNone);
}

TEST_F(OwnShipTest, AMissingCourseKeepsTheLastOneWhileTheSpeedIsTaken) {
    Receive(kSensor1, 123, 4);
    Pass();
    // Course and speed are taken separately: kNoCog leaves 123 standing while the speed goes from
    // 4 to 5.
    Receive(kSensor1, kNoCog, 5);
    Pass();
    EXPECT_EQ(ship.Cog, 123);
    EXPECT_EQ(ship.Sog, 5);
}

TEST_F(OwnShipTest, DeadReckoningGoesByTheTimeThatHasPassed) {
    Receive(kSensor1, 90, 18);
    Pass();
    SetAge(kSensor1, -1);
    Pass(800);
    ASSERT_TRUE(ship.dead_reckoning.shown);
    const GeoPoint start = ship.OwnShipGeo;
    // 750 passes of 0.8 s are 600 s, which at 18 knots make 3 NM. Counting each pass as a full
    // second would give 3.75 NM.
    for (int pass = 0; pass < 750; ++pass) Pass(800);
    const RangeBearing run = RL_InvPosComputation(start, ship.OwnShipGeo);
    EXPECT_NEAR(run.distance, 3.0, 0.005);
    EXPECT_NEAR(run.bearing, 90, 0.05);
}

TEST_F(OwnShipTest, TheOlderAutopilotsStopMonitoringWhenSensorOneIsLost) {
    int stops = 0;
    QObject::connect(&sources, &SourceSelector::MonitoringStopRequested, [&stops] { ++stops; });
    Receive(kSensor2, 0, 0);
    SetAge(kSensor1, 0);
    for (const AutopilotType type : {AutopilotType::kEmri, AutopilotType::kNp5500, AutopilotType::kAp80}) {
        settings.tc_ap_type = type;
        sources.NotePositionLost();
        // kEmri raises the request; the count stays at 1 through the two other types.
        EXPECT_EQ(stops, 1);
    }
    EXPECT_FALSE(ship.dead_reckoning.shown);
}

TEST_F(OwnShipTest, TheFixIsMovedToTheConningPositionOffsetAndMadeUpForItsAge) {
    // Distances are metres aft of the bow and to starboard. On heading 090 the bow points east and
    // starboard south, so the conning position, 40 m ahead of the GPS antenna and 10 m to port of
    // it, lies 40 m east and 10 m north of the fix.
    settings.gps_bow1 = 60;
    settings.gps_stbd1 = 10;
    settings.conn_bow = 20;
    settings.radar_bow1 = 60;
    settings.radar_stbd1 = 15;
    ship.Heading = 90;
    ship.HeadingValid = 5;
    const auto beside_fix = [](double east, double north) {
        return RL_DirPosComputation(kFix, std::hypot(east, north) / kMetresPerNm, rad2deg(std::atan2(east, north)));
    };

    Receive(kSensor1, 90, 0);
    Pass();
    EXPECT_LT(MetresBetween(ship.OwnShipGeo, beside_fix(40, 10)), 0.1);
    EXPECT_LT(MetresBetween(ship.BowPointGeo, beside_fix(60, 10)), 1);
    // The radar antenna is as far aft as the GPS antenna but 5 m further to starboard, which is
    // south on this heading.
    EXPECT_LT(MetresBetween(ship.RadarAntennaGeo, beside_fix(0, -5)), 0.1);

    // 36 knots are 0.01 NM a second. The fix is carried on by half a second, 0.005 NM or about 9
    // m.
    Receive(kSensor1, 90, 36);
    Pass();
    EXPECT_LT(MetresBetween(ship.Antenna1Geo, beside_fix(0.005 * kMetresPerNm, 0)), 0.1);

    Receive(kSensor1, 90, 0);
    offset = {.applied = true, .degrees = {.lat = -0.5 / 60}};
    Pass();
    // A second pass must not add the offset again: it belongs to the fix, not to the last result.
    Pass();
    EXPECT_NEAR(nrm2deg(ship.Antenna1Geo.Fi), 54 - 0.5 / 60, 1e-6);
}

TEST_F(OwnShipTest, PassesFollowTheFixesAndOutliveOneAtThePole) {
    Requests requests;
    OwnShipCadence cadence(ship, requests);
    // Returns the tick on which a pass falls due, or 0 if none does within 99 ticks.
    const auto ticks_to_pass = [&](bool fixes) {
        for (int ticks = 1; ticks < 100; ++ticks) {
            if (fixes) requests.SensorChoiceRequest.Set();
            if (cadence.IsPassDue()) return ticks;
        }
        return 0;
    };
    EXPECT_EQ(ticks_to_pass(false), 23);
    EXPECT_EQ(ticks_to_pass(false), 11);
    EXPECT_EQ(ticks_to_pass(true), 8);

    // At latitude 90 no pass falls due; once a fix away from the pole arrives, the very next tick
    // brings one.
    Receive(kSensor1, 0, 0, ToGeoPoint(LatLon{90, 10}));
    Pass();
    EXPECT_EQ(ticks_to_pass(true), 0);
    Receive(kSensor1, 0, 0);
    EXPECT_EQ(ticks_to_pass(true), 1);
}

TEST_F(OwnShipTest, TheOperatorCorrectsCompassAndLogOrGivesCourseAndSpeed) {
    ship.Heading = 5;
    ship.HeadingValid = 5;
    sources.UsePositionSensor(kFix, kNone);
    sources.StartDeadReckoning();
    // The correction is held to 30 degrees: 5 - 30 wraps to 335, where the full -45 would give
    // 320. The speed is given in tenths of a knot, so 123 reads 12.3.
    SetDeadReckoningCourse(ship, -45);
    SetDeadReckoningSpeed(ship, 123);
    Pass();
    const OwnShipTexts texts = DescribeOwnShip(ship);
    EXPECT_EQ(texts.cog, (ReadoutText{"335.0 °", "(HDT)", false}));
    EXPECT_EQ(texts.sog, (ReadoutText{"12.3", "(D.R.)", false}));
    EXPECT_EQ(texts.fix_type, "D.R.");
    EXPECT_EQ(texts.satellites, "");
}

TEST_F(OwnShipTest, AManualPositionIsOnlyForAShipWithoutFixes) {
    const GeoPoint elsewhere = ToGeoPoint(LatLon{-33, 151});
    sources.ToggleManualPosition(elsewhere);
    Pass();
    EXPECT_TRUE(choices.SimulationMode);
    EXPECT_EQ(ship.OwnShipGeo, elsewhere);
    sources.ToggleManualPosition(elsewhere);
    Pass();
    EXPECT_FALSE(ship.dead_reckoning.shown);
    EXPECT_EQ(DescribeOwnShip(ship).fix_type, "none");

    Receive(kSensor1, 0, 0);
    // With a live fix the call is refused, so the simulation does not start.
    sources.ToggleManualPosition(elsewhere);
    EXPECT_FALSE(choices.SimulationMode);
}

TEST_F(OwnShipTest, TheFixTextsTellOfEveryChange) {
    EXPECT_EQ(DescribeOwnShip(ship).satellites, "missing");
    // 359.97 rounds to 360.0 at one decimal and must show as 000.0.
    Receive(kSensor1, 359.97F, 0);
    PositionSensorRecord& record = ship.Record(kSensor1);
    const auto texts = [this] {
        Pass();
        return DescribeOwnShip(ship);
    };
    EXPECT_EQ(texts().satellites, "OK");
    EXPECT_EQ(texts().cog.value, "000.0 °");
    EXPECT_EQ(texts().latitude.trimmed(), "54° 00.000' N");
    record.NavStatus = FixStatus::kCaution;
    EXPECT_EQ(texts().satellites, "");
    EXPECT_TRUE(texts().fix_warning);

    record.Quality = FixQuality::kAutonomous;
    record.Satellites = 8;
    // The caution is still set, yet an autonomous fix shows its satellite count.
    EXPECT_EQ(texts().satellites, "8 sats");
    EXPECT_EQ(texts().fix_type, "GPS");
    record.Quality = FixQuality::kNone;
    record.Satellites = 9;
    EXPECT_EQ(texts().satellites, "error");
}

TEST(OwnShipTextsTest, CourseAndSpeedShowBeforeOwnShipIsPlacedWhileTheirSensorLives) {
    // The flag at the end of a readout says whether it is live. With both sensors long lost, a
    // placed ship keeps the last values as not live, while one that was not placed shows none. An
    // age of 0 for either sensor blanks both readouts, even while the other still delivers.
    const struct {
        bool placed;
        int age_1, age_2;
        ReadoutText cog, sog;
    } cases[] = {
        {false, 5, -1, {"123.4 °", "", true}, {"7.5", "", true}},
        {false, -1, 3, {"123.4 °", "", true}, {"7.5", "", true}},
        {false, 0, -1, {}, {}},
        {false, -1, -1, {}, {}},
        {true, -1, -1, {"123.4 °", "", false}, {"7.5", "", false}},
        {true, 0, -1, {}, {}},
        {true, 6, 0, {}, {}},  // in the second in which the other is lost
        {false, 0, 6, {}, {}},
        {true, 6, -1, {"123.4 °", "", true}, {"7.5", "", true}},
    };
    for (const auto& c : cases) {
        OwnShipState ship;
        ship.OwnShipPlaced = c.placed;
        ship.Cog = 123.4F;
        ship.Sog = 7.5F;
        ship.cog_source = ship.sog_source = MotionSource::kPositionSensor;
        ship.SensorDataAge[kCourse1] = c.age_1;
        ship.SensorDataAge[kCourse2] = c.age_2;
        const OwnShipTexts texts = DescribeOwnShip(ship);
        EXPECT_EQ(texts.cog, c.cog) << c.placed << " " << c.age_1 << " " << c.age_2;
        EXPECT_EQ(texts.sog, c.sog) << c.placed << " " << c.age_1 << " " << c.age_2;
    }
}

TEST(OwnShipTextsTest, ThePositionIsBlankedInTheSecondInWhichEitherSensorIsLost) {
    // Live holds as long as either age is above zero, even in the second in which the text is
    // blanked. With both at -1 the last position stays on show but is not live.
    const struct {
        int age_1, age_2;
        bool shown, live;
    } cases[] = {
        {5, 9, true, true}, {5, 0, false, true}, {0, 9, false, true}, {-1, 4, true, true}, {-1, -1, true, false}};
    for (const auto& c : cases) {
        OwnShipState ship;
        ship.position_kind = PositionKind::kGps;
        ship.OwnShipGeo = kFix;
        ship.SensorDataAge[kPosition1] = c.age_1;
        ship.SensorDataAge[kPosition2] = c.age_2;
        const OwnShipTexts texts = DescribeOwnShip(ship);
        EXPECT_EQ(texts.latitude == "---", !c.shown) << c.age_1 << " " << c.age_2;
        EXPECT_EQ(texts.longitude == "---", !c.shown) << c.age_1 << " " << c.age_2;
        EXPECT_EQ(texts.position_live, c.live) << c.age_1 << " " << c.age_2;
    }
}

TEST(SetAndDriftTest, TheCurrentIsGroundMotionLessWaterMotion) {
    // The slanted rows are 3-4-5 triangles: 5 knots over ground on 036.87 are 4 north and 3 east,
    // and taking away 4 knots north through the water leaves a current of 3 knots setting 090.
    const struct {
        float heading, stw, cog, sog;
        double set, drift;
    } cases[] = {
        {90, 10, 90, 10, 0, 0},   {90, 10, 90, 12, 90, 2},    {90, 10, 90, 8, 270, 2},
        {0, 4, 36.87F, 5, 90, 3}, {0, 4, 323.13F, 5, 270, 3},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        OwnShipState ship;
        ship.HeadingValid = ship.WaterSpeedValid = 5;
        ship.Heading = row.heading;
        ship.WaterSpeed = row.stw;
        ship.Cog = row.cog;
        ship.Sog = row.sog;
        SetAndDrift current(ship);
        current.Update();
        // The mean runs over 15 updates, with those still to come counting as zero: 2 knots show
        // as 0.133 after the first and in full after the fifteenth.
        EXPECT_NEAR(ship.CurrentDrift, row.drift / 15, 0.001);
        for (int pass = 1; pass < 15; ++pass) current.Update();
        EXPECT_NEAR(ship.CurrentSet, row.set, 0.01);
        EXPECT_NEAR(ship.CurrentDrift, row.drift, 0.01);

        ship.WaterSpeedValid = 0;
        current.Update();
        EXPECT_EQ(ship.CurrentDrift, 0);
        // A live current sensor takes precedence: its value is left alone instead of being
        // computed or cleared.
        ship.SensorDataAge[kCurrent] = 5;
        ship.CurrentDrift = 1.5;
        current.Update();
        EXPECT_EQ(ship.CurrentDrift, 1.5);
    }
}

TEST(TargetPredictionTest, ATargetSailsOnForTwelveSeconds) {
    TargetTable table;
    Arpa_typ& target = table[7];
    target.id = 1000;
    target.last_pos = target.pos = kFix;
    target.speed = 30;
    target.course = 180;
    // 30 knots are 1/120 NM a second. The run starts from last_pos, so repeated passes do not add
    // up, and from 12 s on it stays at 0.1 NM.
    for (const int age : {6, 12, 13}) {
        target.age = age;
        PredictTargets(table);
        EXPECT_NEAR(RL_InvPosComputation(kFix, target.pos).distance, std::min(age, 12) / 120.0, 1e-4);
    }
}

TEST(TargetPredictionTest, KeptLinesFollowEachNewReport) {
    TargetTable table;
    PredictionLines lines;
    Arpa_typ& target = table[3];
    target.id = 1000;
    target.last_pos = kFix;
    target.speed = 24;
    target.course = 45;
    const auto expect_fresh = [&](int age) {
        target.age = age;
        PredictTargets(table, lines);
        // Exact equality with the direct computation: a kept line that missed a change of age,
        // speed, course or reported position would give another point.
        EXPECT_EQ(target.pos, RL_DirPosComputation(target.last_pos, age * target.speed / 3600.0, target.course));
    };
    expect_fresh(2);
    expect_fresh(3);
    // A second pass within the same second, after something else has moved the target.
    target.pos = kFix;
    expect_fresh(3);
    target.speed = 12;
    expect_fresh(3);
    target.last_pos = target.pos;
    expect_fresh(1);
    target.course = 300;
    expect_fresh(1);
    table[3] = Arpa_typ{.id = 1001, .last_pos = kFix, .speed = 10, .course = 300};
    expect_fresh(4);
}

TEST(PartnerNetworkTest, WholeNumbersOfTheAddressMustMatch) {
    EXPECT_EQ(IsOnPartnerNetwork("10.1.2.3", {"192.168.0.4", "10.1.7.7"}), true);
    // As text, 12 begins with 1 and 110 ends with 10, so comparing strings could match here.
    EXPECT_EQ(IsOnPartnerNetwork("10.1.2.3", {"10.12.0.1", "110.1.0.1", "192.168.10.1"}), false);
    EXPECT_EQ(IsOnPartnerNetwork("10.1.2.3", {}), false);
    // An incomplete own address gives no answer at all rather than false.
    EXPECT_EQ(IsOnPartnerNetwork("10.1", {"10.1.7.7"}), std::nullopt);
    // Padded as people write addresses: the parts are numbers, not text.
    EXPECT_EQ(IsOnPartnerNetwork("127.016.000.002", {"127.1.0.1", "127.16.0.1"}), true);
    // Leading zeros do not make a number octal either: the 016 above counts as 16, not 14.
    EXPECT_EQ(IsOnPartnerNetwork("127.001.002.003", {"127.1.7.7"}), true);
    EXPECT_EQ(IsOnPartnerNetwork("127.001.002.003", {"127.10.7.7"}), false);
}

}  // namespace
}  // namespace kestrova
