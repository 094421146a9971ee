/*
 * Checks how reports from AIS and radar become targets: which are refused, how position, motion
 * and names are worked out, and how static data finds its ship. The tests send reports through the
 * rig's updater and read the result from the table, where slots fill in the order of first
 * arrival. Two tests stand apart from the rig, one for the choice of own motion and one for the
 * stored form of weather readings.
 */
#include "geo/units.h"
#include "target_rig.h"
#include "targets/met_hydro_record.h"
#include "targets/relative_motion.h"

namespace kestrova {
namespace {

class TargetUpdaterTest : public testing::Test, public TargetRig {};

TEST_F(TargetUpdaterTest, IgnoresOwnShipAndEverythingBeforeOwnShipIsPlaced) {
    // Own ship's MMSI is refused even when own ship is placed. Without her place, neither AIS nor
    // radar reports create a target.
    EXPECT_FALSE(Report(Vessel(settings.mmsi)));
    ship.OwnShipPlaced = false;
    EXPECT_FALSE(Report(Vessel(kShip)));
    EXPECT_FALSE(updater.UpdateRadarTarget(Echo(1001)));
    EXPECT_FALSE(table.HasTarget(0));
}

TEST_F(TargetUpdaterTest, ARepeatedReportDoesNotOverrideADirectOne) {
    Report(Vessel(kShip, 1));
    Age(5);
    AisPositionReport repeated = Vessel(kShip, 2);
    repeated.repeat = 1;
    Report(repeated);
    EXPECT_NEAR(table[0].range, 1, 0.001);
    // The repeated report changes neither the range nor the age. Resetting the age would let a
    // relayed old position keep a silent ship alive.
    EXPECT_EQ(table[0].age, 5);
}

TEST_F(TargetUpdaterTest, RangeActivatesUntilTheOperatorDecides) {
    settings.ais_active = 1;  // 2 NM
    Report(Vessel(kShip, 2.1));
    EXPECT_FALSE(table[0].activated);
    Report(Vessel(kShip, 1.9));
    EXPECT_TRUE(table[0].activated);
    table[0].activated_by_user = true;
    Report(Vessel(kShip, 2.1));
    // At 2.1 NM the range would not activate the ship, as the first report showed, but the
    // operator's mark keeps her as she is.
    EXPECT_TRUE(table[0].activated);
}

TEST_F(TargetUpdaterTest, NamesSafetyDevices) {
    // The first three digits choose the device: 970, 972 and 974. Status 14 makes it active and 15
    // a test; 971 is none of them and stays without a name.
    const std::tuple<int, int, const char*> kCases[] = {{970123456, 14, "SART ACTIVE"},
                                                        {972000000, 15, "MOB TEST"},
                                                        {974999999, 14, "EPIRB ACTIVE"},
                                                        {971000000, 14, ""}};
    for (const auto& [mmsi, status, name] : kCases) {
        AisPositionReport report = Vessel(mmsi);
        report.nav_status = status;
        Report(report);
        EXPECT_EQ(table[slots.FindByMmsi(mmsi).value()].name, name);
    }
}

TEST_F(TargetUpdaterTest, StaticDataIsLookedUpForANewTargetAndStoredWhenItChanges) {
    // Only kShip is known to the lookup, so the second ship can get her name from her own reports
    // alone.
    updater.SetStaticDataLookup([](std::int32_t mmsi) {
        return mmsi == kShip ? std::optional(AisStaticData{.ship_name = "KNOWN"}) : std::nullopt;
    });
    std::vector<AisStaticData> stored;
    QObject::connect(&updater, &TargetUpdater::StaticDataChanged,
                     [&](int slot) { stored.push_back(table[slot].static_block); });
    const AisStaticReport name{AisStaticReport::Part::kClassBName, 0, {.linked_mmsi = kShip + 1, .ship_name = "YACHT"}};
    const AisStaticReport details{AisStaticReport::Part::kClassBDetails, 0, {.linked_mmsi = kShip + 1, .dim_a = 9}};

    updater.UpdateAisTarget(name);
    // Static data without a position takes no slot, but it is kept for the ship's first position.
    EXPECT_FALSE(table.HasTarget(0));
    Report(Vessel(kShip));
    Report(Vessel(kShip + 1));
    EXPECT_EQ(table[0].name, "KNOWN");
    EXPECT_EQ(table[1].static_block.epfd, AisStaticData::kEpfdNoStaticData);

    for (const auto& report : {name, details, name, details}) updater.UpdateAisTarget(report);
    EXPECT_EQ(table[1].name, "YACHT");
    // The name that waited for the position is the first change and the details are the second.
    // The repeats change nothing, and the name found by the lookup is not stored again. The second
    // record holds both parts, because the details must not wipe the name.
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[1].ship_name, "YACHT");
    EXPECT_EQ(stored[1].dim_a, 9);
}

// In four recorded logs 76 ships went unnamed for minutes: their voyage data had come before their first position.
TEST_F(TargetUpdaterTest, StaticDataHeardFirstWaitsForThePosition) {
    std::vector<QString> stored;
    QObject::connect(&updater, &TargetUpdater::StaticDataChanged,
                     [&](int slot) { stored.push_back(table[slot].static_block.ship_name); });
    using enum AisStaticReport::Part;
    const auto report = [](AisStaticReport::Part part, std::int32_t mmsi, const char* name, std::uint16_t length = 0) {
        return AisStaticReport{part, 0, {.linked_mmsi = mmsi, .ship_name = name, .dim_a = length}};
    };
    updater.UpdateAisTarget(report(kWhole, kShip, "OLD NAME", 90));
    // A later whole report replaces the earlier one, so only the fresh name and the length 120 may
    // appear.
    updater.UpdateAisTarget(report(kWhole, kShip, "FRESH NAME", 120));
    updater.UpdateAisTarget(report(kClassBName, kShip + 1, "YACHT"));
    // The details carry an empty name, which must not overwrite YACHT.
    updater.UpdateAisTarget(report(kClassBDetails, kShip + 1, "", 12));
    updater.UpdateAisTarget(report(kWhole, settings.mmsi, "OURSELVES"));
    EXPECT_FALSE(table.HasTarget(0));
    // The count is of stations, not of reports: the two parts of class B share one entry, and own
    // ship is not kept.
    EXPECT_EQ(updater.Unplaced().Size(), 2U);

    Report(Vessel(kShip));
    Report(Vessel(kShip + 1));
    EXPECT_EQ(table[0].name, "FRESH NAME");
    EXPECT_EQ(table[0].static_block.dim_a, 120);
    EXPECT_EQ(table[1].name, "YACHT");
    EXPECT_EQ(table[1].static_block.dim_a, 12) << "both parts of class B are kept";
    // The two class B parts are applied one after the other, so the yacht is announced twice. Once
    // placed, the ships leave the waiting data.
    EXPECT_EQ(stored, (std::vector<QString>{"FRESH NAME", "YACHT", "YACHT"}));
    EXPECT_EQ(updater.Unplaced().Size(), 0U);

    // A flood of static data from stations that never come near keeps only the latest of them.
    constexpr auto kMost = static_cast<std::int32_t>(UnplacedStaticData::kMostStations);
    for (std::int32_t i = 0; i < 3 * kMost; ++i) updater.UpdateAisTarget(report(kWhole, kShip + 10 + i, "FAR"));
    EXPECT_EQ(updater.Unplaced().Size(), UnplacedStaticData::kMostStations);
    Report(Vessel(kShip + 10));
    // The numbers run from kShip + 10 over 3 * kMost stations, so this is the last one heard,
    // while the one before it in the test was the first.
    Report(Vessel(kShip + 9 + 3 * kMost));
    EXPECT_EQ(table[2].name, "") << "the first heard was forgotten";
    EXPECT_EQ(table[3].name, "FAR");
}

TEST_F(TargetUpdaterTest, TheVesselWatchFollowsTheVector) {
    settings.ais_vessel_watch = 2;
    settings.ais_btn_down = true;
    settings.boat_vector = 5;  // 6 minutes
    updater.SetDangerCrossingTest([this](GeoPoint, GeoPoint to) { return to.Fi < ship.OwnShipGeo.Fi; });
    Report(Vessel(kShip, 1, 11));
    EXPECT_TRUE(IsActive(AisWatchAlertId(0), AlertCode::kAisWatch));
    Report(Vessel(kShip, 1, 9));
    EXPECT_FALSE(IsActive(AisWatchAlertId(0), AlertCode::kAisWatch));
}

TEST_F(TargetUpdaterTest, ARadarTargetIsMeasuredFromItsOwnRadarsAntenna) {
    ship.drawing_heading = 90;
    // The first antenna is 0.1 NM ahead and the second 0.05 NM astern.
    ship.antennas.radar = {ShipOffset{0.1, 0}, ShipOffset{0.05, kPi}};
    TargetReport report = Echo(1001);
    report.bearing = 0;
    report.bearing_is_relative = true;
    updater.UpdateRadarTarget(report);
    // The echo is 2 NM dead ahead of the antenna. With a heading of 90 its true bearing is 90, and
    // from own ship it is 2 + 0.1 NM away.
    EXPECT_NEAR(table[0].range, 2.1, 0.001);
    EXPECT_NEAR(table[0].bearing, 90, 0.05);

    // With the order of the radars turned, the same echo is measured from the antenna astern: 2 -
    // 0.05 = 1.95 NM.
    ship.antennas.radar_1_first = false;
    updater.UpdateRadarTarget(report);
    EXPECT_NEAR(table[0].range, 1.95, 0.001);

    settings.conning_radar = true;
    // Here the radar's own heading counts, so the bearing is 100 + 0, and the distance is taken as
    // sent, without an antenna offset.
    table.radars[0] = {.heading = 100, .heading_valid = true, .osd_age = 5};
    updater.UpdateRadarTarget(report);
    EXPECT_EQ(table[0].range, 2);
    EXPECT_EQ(table[0].bearing, 100);
}

TEST_F(TargetUpdaterTest, RelativeMotionIsMadeTrue) {
    ship.Cog = 90;
    ship.Sog = 10;
    // Own ship makes 10 knots to the east. Another 10 to the east add up to 20, while 10 to the
    // north give the root of 200, or 14.142 knots, on course 45.
    const std::array<float, 3> kCases[] = {{90, 20, 90}, {0, 14.142F, 45}};
    for (const auto& [relative_course, speed, course] : kCases) {
        updater.UpdateRadarTarget({.id = 1001,
                                   .distance = 1,
                                   .bearing = 0,
                                   .speed = 10,
                                   .course = relative_course,
                                   .course_is_relative = true});
        EXPECT_NEAR(table[0].speed, speed, 0.001);
        EXPECT_NEAR(table[0].course, course, 0.001);
    }
}

// Heading and water speed each stand in for own motion on their own; a radar's own-ship data goes before both.
TEST(RelativeMotionTest, HeadingAndWaterSpeedAreChosenApart) {
    // Each source has a value of its own, 90, 0 or 180 degrees and 10, 6 or 4 knots, so the result
    // shows which one was used.
    OwnShipState ship;
    ship.Cog = 90;
    ship.Sog = 10;
    ship.HeadingCopy = 0;
    ship.WaterSpeed = 6;
    const OsdRecord none;
    const OsdRecord radar{.course = 180, .course_reference = 'B', .speed = 4, .speed_reference = 'W', .osd_age = 3};
    struct Case {
        OwnMotionChoice choice;
        int water_speed_valid;
        const OsdRecord& osd;
        double course, speed;
    };
    const Case kCases[] = {
        {{}, 5, none, 90, 10},
        {{.heading = true}, 5, none, 0, 10},
        {{.water_speed = true}, 5, none, 90, 6},
        {{.water_speed = true, .heading = true}, 5, none, 0, 6},
        {{.water_speed = true}, 0, none, 90, 10},
        {{.water_speed = true, .heading = true}, 5, radar, 180, 4},
    };
    for (const Case& test : kCases) {
        ship.WaterSpeedValid = test.water_speed_valid;
        // A target that keeps station on own ship moves as she does.
        const Motion motion = ConvertRelativeMotion({0, 0}, ship, test.osd, test.choice);
        EXPECT_NEAR(motion.course, test.course, 1e-6) << test.choice.heading << test.choice.water_speed;
        EXPECT_NEAR(motion.speed, test.speed, 1e-6) << test.choice.heading << test.choice.water_speed;
    }
}

TEST_F(TargetUpdaterTest, ARadarsFillerIsNoName) {
    // The short codes 0, 90, 91 and 9A are dropped. A real name may begin with a 9, and 19 is kept
    // too.
    const std::pair<const char*, const char*> kCases[] = {
        {"0", ""}, {"91", ""}, {"9A", ""}, {"9TH WAVE", "9TH WAVE"}, {"90", ""}, {"19", "19"}, {"PILOT", "PILOT"}};
    std::int32_t id = 1001;
    for (const auto& [sent, name] : kCases) {
        TargetReport report = Echo(id);
        report.name = sent;
        updater.UpdateRadarTarget(report);
        EXPECT_EQ(table[*slots.FindByNumber(id)].name, QString(name)) << sent;
        // Each row uses a new target, so no name is left over from the row before.
        ++id;
    }
}

TEST_F(TargetUpdaterTest, ALostReportCreatesNothingAndLosesAKnownTarget) {
    const TargetReport lost{.id = 1001, .status = TargetStatus::kLost};
    EXPECT_FALSE(updater.UpdateRadarTarget(lost));
    updater.UpdateRadarTarget(Echo(1001));
    // Only an activated target is kept as lost, so without this the slot could be freed before the
    // check.
    table[0].activated = true;
    EXPECT_TRUE(updater.UpdateRadarTarget(lost));
    Age(1);
    EXPECT_EQ(table[0].status, TargetStatus::kLost);
}

TEST_F(TargetUpdaterTest, WhileTtdFeedsATargetTtmOnlyAddsItsCpa) {
    // Both sentences count as being received while their ages are above zero.
    table.radars[0].ttd_age = table.radars[0].ttm_age = 10;
    TargetReport ttd = Echo(1001);
    ttd.from_ttd = true;
    ttd.cpa_alarm = TargetReport::CpaAlarm::kRaised;
    const TargetReport ttm{.id = 1001, .distance = 9, .bearing = 0, .cpa = 0.5, .acquisition = Acquisition::kManual};
    // TTM says 9 NM, but the range stays at the 2 NM of TTD and only the CPA of 0.5 is taken over.
    // The second TTD, which has no CPA, must not clear it.
    for (const auto& report : {ttd, ttm, ttd}) updater.UpdateRadarTarget(report);
    EXPECT_NEAR(table[0].range, 2, 0.001);
    EXPECT_EQ(table[0].cpa, 0.5);
    EXPECT_EQ(table[0].tt_flags, tt_flag::kFedByTtd | tt_flag::kCpaAlarm);

    // Once TTM has gone silent nothing renews its CPA and acquisition, so the next TTD clears
    // both.
    table.radars[0].ttm_age = 0;
    updater.UpdateRadarTarget(ttd);
    EXPECT_EQ(table[0].cpa, kNotAvailable);
    EXPECT_EQ(table[0].acq_type, Acquisition::kNone);
}

TEST(MetHydroRecord, EveryReadingHasItsOwnPlaceInTheStoredBytes) {
    MetHydroRecord record{.channel = 'B'};
    // Different values in each place make a swapped or shared place show up when the bytes are
    // read back.
    for (int i = 0; i < kMetReadingCount; ++i) record.values[i] = i + 1;
    record[MetReading::kAirTemperature] = 0x0234;
    const QByteArray bytes = record.ToBytes();
    EXPECT_EQ(bytes.size(), 50);
    // The low byte comes first, so 0x0234 is stored as 34 02, at bytes 8 and 9.
    EXPECT_EQ(bytes.mid(8, 2), "\x34\x02");
    EXPECT_EQ(bytes[48], 'B');
    EXPECT_EQ(MetHydroRecord::FromBytes(bytes), record);
}

}  // namespace
}  // namespace kestrova
