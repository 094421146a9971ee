/*
 * Checks what the operator sees of the targets: the sorted list, the choice by click, and the
 * texts for ship types, missing values, titles, weather readings and simulated speeds. The list
 * tests run the chain from table through connector and ShownTargets to TargetList, so a button
 * that is up keeps a target out of the list. The text tests call plain functions with single
 * values at the edges of their ranges.
 */
#include "target_rig.h"
#include "targets/association/target_connector.h"
#include "targets/display/met_hydro_rows.h"
#include "targets/display/shown_targets.h"
#include "targets/display/target_list.h"
#include "targets/display/target_texts.h"
#include "targets/simulated_target.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

// Only the AIS button is down, so a radar target stays out of the list until a test presses its
// button. The connector, the shown targets and the list are declared in this order because each is
// built from the one before.
struct Display : testing::Test, TargetRig {
    Display() { settings.ais_btn_down = true; }
    std::vector<int> Order(TargetListColumn column) {
        list.RebuildList(column);
        std::vector<int> order;
        // Ids become the index of the ship in the test's own table: kShip + 3 is 3.
        for (const TargetListRow& row : list.Rows()) order.push_back(row.id - kShip);
        return order;
    }

    target_connector connector{table, settings};
    ShownTargets shown{table, connector, settings};
    TargetList list{shown, slots};
};

TEST_F(Display, TheListPutsApproachingTargetsFirst) {
    const std::tuple<const char*, float, float> ships[] = {
        {"", 5, 0.5}, {"beta", -3, 0.1}, {"Gamma", 0, 0.2}, {"ALPHA", 150, 0.3}, {"delta", -1, 0.4}};
    for (int i = 0; i < 5; ++i) {
        Report(Vessel(kShip + i, 5 - i));
        std::tie(table[i].name, table[i].tcpa, table[i].cpa) = ships[i];
    }
    // This echo is in the table but its radar's button is up. Were it listed, each expected order
    // would have a sixth entry.
    updater.UpdateRadarTarget(Echo(1001));
    EXPECT_THAT(Order(TargetListColumn::kDistance), ElementsAre(4, 3, 2, 1, 0));
    // Case does not count, and the ship without a name comes after the named ones.
    EXPECT_THAT(Order(TargetListColumn::kName), ElementsAre(3, 1, 4, 2, 0));
    // Ships 3 and 0 have a positive TCPA and come first, by CPA 0.3 and 0.5. Ships 1 and 4 have
    // passed and follow with 0.1 and 0.4. Ship 2, with a TCPA of 0, is last although its CPA is
    // only 0.2.
    EXPECT_THAT(Order(TargetListColumn::kCpa), ElementsAre(3, 0, 1, 4, 2));
    // The same three groups hold here: 5 and 150 minutes to go, then passed 1 and 3 minutes ago,
    // then the zero.
    EXPECT_THAT(Order(TargetListColumn::kTcpa), ElementsAre(0, 3, 4, 1, 2));
    EXPECT_THAT(list.Rows()[0].Cells(), ElementsAre("(MMSI: 211000001)", "5.00 Nm", "0.50 Nm", "5.0 min"));
    // 150 minutes are written as hours.
    EXPECT_EQ(list.Rows()[1].Cells()[3], "2.5 hr");
}

TEST_F(Display, ARowNeverLeadsToTheShipThatTookItsSlot) {
    Report(Vessel(kShip));
    list.RebuildList(TargetListColumn::kName);
    slots.Free(0);
    Report(Vessel(kShip + 1));
    // The row remembers the ship's id, so the slot alone is not enough to lead to its new holder.
    // The refresh keeps the row and writes the loss into its distance cell.
    EXPECT_FALSE(list.SlotOf(list.Rows()[0]));
    list.RefreshInPlace();
    EXPECT_EQ(list.Rows()[0].Cells()[1], "(lost)");
}

TEST_F(Display, AnUnnamedRadarTargetIsListedByItsLinkedMmsiElseByItsNumber) {
    settings.arpa1_btn_down = true;
    for (const std::int32_t id : {1012, 1013}) {
        TargetReport echo = Echo(id);
        echo.from_ttd = true;
        echo.heading10 = 900;
        updater.UpdateRadarTarget(echo);
    }
    table[1].static_block.linked_mmsi = kShip;
    list.RebuildList(TargetListColumn::kName);
    ASSERT_EQ(list.Rows().size(), 2U);
    EXPECT_EQ(list.Rows()[0].name, "1012");
    EXPECT_EQ(list.Rows()[1].name, "(MMSI: 211000001)");

    // Without a CPA the TCPA is left blank as well, although it has a value.
    const TargetListRow unknown{.name = "x", .range = 1, .cpa = std::nanf(""), .tcpa = 5};
    EXPECT_THAT(unknown.Cells(), ElementsAre("x", "1.00 Nm", "", ""));
}

TEST_F(Display, ClicksStepThroughAllOverlappingTargets) {
    for (int i = 0; i < 3; ++i) Report(Vessel(kShip + i));
    updater.UpdateRadarTarget(Echo(1001));
    const auto project = [](GeoPoint) { return QPoint(100, 100); };
    for (const int slot : {0, 1, 2, 0}) {
        // Each click starts from the target selected by the one before. All four lie at (100,
        // 100), and the echo in slot 3 is skipped because its button is up, so after slot 2 comes
        // 0 again.
        table.SelectedTargetSlot = shown.TargetAt({111, 89}, project);
        EXPECT_EQ(table.SelectedTargetSlot, slot);
    }
    // A click 11 pixels off on both axes still hits, but 12 on one axis is too far.
    EXPECT_FALSE(shown.TargetAt({112, 100}, project));
    table[3].dangerous = true;
    settings.ais_btn_down = false;
    EXPECT_EQ(shown.TargetAt({100, 100}, project), 3) << "a danger is drawn although its button is up";
}

TEST(TargetTexts, ShipTypes) {
    for (const int code : {20, 24, 30, 37, 43, 51, 59, 65, 71, 89 - 5, 90}) {
        // Each code must come back unchanged after being split into the choices for type and
        // cargo.
        EXPECT_EQ(ShipTypeCode(ShipTypeChoiceOf(code)), code);
    }
    // 79 keeps its type, shown under 70, but has no cargo text. 38 has no choice that leads back
    // to a code.
    EXPECT_EQ(CargoTexts()[ShipTypeChoiceOf(79).cargo], "---");
    EXPECT_EQ(ShipTypeTexts()[ShipTypeChoiceOf(79).type], "70  Cargo ship");
    EXPECT_FALSE(ShipTypeCode(ShipTypeChoiceOf(38)));
}

TEST(TargetTexts, MissingValues) {
    // AIS sends 4.733 times the square root of the turn in degrees per minute, so 64 stands for
    // (64 / 4.733) squared, or 182.8, and the sign is kept.
    EXPECT_EQ(RateOfTurnText(-64), "-182.8");
    EXPECT_EQ(EtaText({.eta_month = 3, .eta_hour = 5, .eta_minute = 60}), "--/03 05:--");
    // A draught alone is no size. With dimensions, length is 10 + 40 and breadth 5 + 5.
    EXPECT_EQ(ShipSizeText({.draught = 255}), "---");
    EXPECT_EQ(ShipSizeText({.dim_a = 10, .dim_b = 40, .dim_c = 5, .dim_d = 5}), "L:50   B:10 m");
}

TEST(TargetTexts, TheWindowsTextsAtTheirLimits) {
    // 127 and -127 give only a side and a lower bound, and -128 means that no rate is available.
    for (const auto& [rot, text] : {std::pair<std::int8_t, const char*>(127, "stbd >10"),
                                    {-127, "port >10"},
                                    {-128, "---.-"},
                                    {0, "0"},
                                    {64, "182.8"}}) {
        EXPECT_EQ(RateOfTurnText(rot), text) << int{rot};
    }
    Arpa_typ ship;
    ship.kind = TargetKind::kAisVessel;
    ship.name = "SART TEST";
    for (const auto& [status, text] : {std::pair<std::uint8_t, const char*>(15, "SART TEST"), {12, ""}, {9, "---"}}) {
        ship.nav_status = status;
        EXPECT_EQ(NavigationalStatusText(ship), text) << int{status};
    }
    // Month 0, day 0, hour 24 and minute 60 are the AIS values for not available, and each is
    // dashed on its own.
    EXPECT_EQ(EtaText({.eta_month = 0, .eta_day = 0, .eta_hour = 24, .eta_minute = 60}), "--/-- --:--");
    EXPECT_EQ(EtaText({}), "---");
    // 1 is virtual and 2 is off position; the two together, 3, read as missing. The flags 4 and 8
    // add their own words after the position.
    for (const auto& [flags, text] : {std::pair<std::uint8_t, const char*>(0, "In position"),
                                      {1, "Virtual "},
                                      {3, "Missing "},
                                      {2 | 4 | 8, "Off Posn Unlit Racon err"}}) {
        EXPECT_EQ(AtonStatusText(flags), text) << int{flags};
    }

    Settings settings;
    settings.sensor_txt[static_cast<int>(SensorSlot::kRadarTargets2)] = "S-Band";
    Arpa_typ echo;
    echo.kind = TargetKind::kRadar;
    echo.id = 3005;
    echo.heading10 = 900;
    // A number in the 3000s takes the name of the second radar's sensor, and the heading adds the
    // AIS mark.
    EXPECT_EQ(TargetTitle(echo, settings), "S-Band target (AIS)");
    ship.repeat = 2;
    EXPECT_EQ(TargetTitle(ship, settings), "AIS target (Repeated 2 times)");
    ship.kind = TargetKind::kAisStation;
    EXPECT_EQ(TargetTitle(ship, settings), "AIS Aid to Navigation (Repeat 2)");
    ship.repeat = 1;
    EXPECT_EQ(TargetTitle(ship, settings), "AIS Aid to Navigation (Repeated)");
}

TEST(MetHydroRows, ShowWhatTheStationHas) {
    using enum MetReading;
    MetHydroRecord record;
    // 0xFFFF marks a reading as absent, and absent ones get no row.
    record.values.fill(0xFFFF);
    record[kDay] = 31, record[kHour] = 22, record[kMinute] = 5;
    // Air temperature is sent in tenths above -60, so 812 is 81.2 - 60 = 21.2. The dew point
    // counts from -20, so 175 is 17.5 - 20 = -2.5.
    record[kAirTemperature] = 812, record[kDewPoint] = 175, record[kHumidity] = 80, record[kIce] = 1;
    EXPECT_EQ(MetHydroRows(record), QList<QStringList>({{"Date and time UTC", "31. 22:05"},
                                                        {"Air temperature", "21.2 °C"},
                                                        {"Rel. humidity", "80 %"},
                                                        {"Dewpoint", "-2.5 °C"},
                                                        {"Ice", "Yes"}}));
    // The record has no month, so day 31 is placed by the date asked about. On 1 June it is
    // yesterday: at 4 o'clock the reading of 22 is 6 hours old and still good, at 5 it is 7 hours
    // old and too old.
    const auto is_old = [&](int day, int hour) { return IsMetHydroReportOld(record, QDate(2026, 6, day), hour); };
    EXPECT_FALSE(is_old(1, 4));
    EXPECT_TRUE(is_old(1, 5));
    EXPECT_TRUE(is_old(2, 0));
    const auto in_july = [&](int day, int hour) { return IsMetHydroReportOld(record, QDate(2026, 7, day), hour); };
    EXPECT_FALSE(in_july(31, 22));
    EXPECT_FALSE(in_july(31, 10)) << "a report later than the sensors' hour is not old";
    EXPECT_FALSE(in_july(30, 23)) << "nor one dated tomorrow";
    EXPECT_TRUE(in_july(29, 23)) << "the day before yesterday";
}

TEST(SimulatedTarget, SpeedStepsGrowWithTheSpeed) {
    // Up to 5 knots the step is 0.1, from 5 it is 0.2, from 10 it is 1 and from 100 it is 10.
    // Going down from 5.0 uses the smaller step, so that up and down undo each other. The ends are
    // 0 and 500.
    for (const auto& [lower, higher] : {std::pair(0.0, 0.1), {4.9, 5.0}, {5.0, 5.2}, {10.0, 11.0}, {100.0, 110.0}}) {
        EXPECT_DOUBLE_EQ(StepSimulatedSpeed(lower, true), higher);
        EXPECT_DOUBLE_EQ(StepSimulatedSpeed(higher, false), lower);
    }
    EXPECT_EQ(StepSimulatedSpeed(0, false), 0);
    EXPECT_EQ(StepSimulatedSpeed(500, true), 500);
}

}  // namespace
}  // namespace kestrova
