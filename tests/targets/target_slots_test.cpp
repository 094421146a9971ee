/*
 * Checks how targets get, keep, find again and lose their slots, and which alerts come and go with
 * them. Targets enter by reports through the updater or straight through Take, and the tests then
 * look at table, alerts and the SlotFreed signal.
 */
#include "target_rig.h"

namespace kestrova {
namespace {

class TargetSlotsTest : public testing::Test, public TargetRig {};

TEST_F(TargetSlotsTest, AnMmsiNeverTakesOverARadarTargetOfTheSameNumber) {
    updater.UpdateRadarTarget(Echo(1005));
    Report(Vessel(1005));
    // An MMSI of 0 is held like another and gets a slot of its own.
    Report(Vessel(0));
    updater.UpdateRadarTarget(Echo(1005));

    EXPECT_EQ(slots.FindByNumber(1005), 0);
    EXPECT_EQ(slots.FindByMmsi(1005), 1);
    EXPECT_EQ(slots.FindByMmsi(0), 2);
    EXPECT_EQ(table[0].speed, 5);
    EXPECT_EQ(table[1].speed, 10);
    // The second echo went back to slot 0, so no fourth slot was used.
    EXPECT_FALSE(table.HasTarget(3));
}

TEST_F(TargetSlotsTest, AShipFindsItsFreedSlotAgainUnlessAnotherTookIt) {
    Report(Vessel(kShip + 1));
    Report(Vessel(kShip));
    table[1].name = "ALPHA";
    slots.FreeAll();
    EXPECT_EQ(slots.FindByMmsi(kShip), std::nullopt);

    Report(Vessel(kShip));
    // A freed slot keeps its old record. The ship therefore returns to slot 1, not to the first
    // free one, and has its name again.
    EXPECT_EQ(slots.FindByMmsi(kShip), 1);
    EXPECT_EQ(table[1].name, "ALPHA");

    updater.UpdateRadarTarget(Echo(1001));
    // The echo has taken slot 0 and wiped the old MMSI, so the ship that was there has to move to
    // slot 2.
    EXPECT_EQ(table[0].mmsi, 0);
    Report(Vessel(kShip + 1));
    EXPECT_EQ(slots.FindByMmsi(kShip + 1), 2);
}

TEST_F(TargetSlotsTest, WarnsWhenNearlyFullAndDropsWhatDoesNotFit) {
    const auto raised = [this](AlertCode code) { return alerts.FindAlert(SingleAlertId(code), code) != nullptr; };
    for (int i = 0; i < kTargetSlots; ++i) {
        ASSERT_TRUE(slots.Take(TargetKind::kAisVessel, kShip + i));
        // The warning comes with the 1901st target. Filling the last slot does not yet raise the
        // second alert; only a target that finds no room does.
        ASSERT_EQ(raised(AlertCode::kTargetBufferNearlyFull), i >= 1900);
    }
    EXPECT_FALSE(raised(AlertCode::kTargetBufferFull));

    EXPECT_FALSE(Report(Vessel(kShip - 1)));
    EXPECT_TRUE(raised(AlertCode::kTargetBufferFull));
    // What does not fit must not spill into the target window's record. Freeing that record's slot
    // makes no room either, so the ship ends up in 77.
    EXPECT_TRUE(table.DialogRecord.IsFree());
    slots.Free(kDialogRecordSlot);
    slots.Free(77);
    EXPECT_TRUE(Report(Vessel(kShip - 1)));
    EXPECT_EQ(slots.FindByMmsi(kShip - 1), 77);
}

TEST_F(TargetSlotsTest, EveryWayOfFreeingEndsAllTheAlertsOfTheSlot) {
    const std::pair<int, AlertCode> kAlerts[] = {{TargetAlertId(0), AlertCode::kShipCpa},
                                                 {TargetAlertId(0), AlertCode::kShipCpaWarning},
                                                 {TargetAlertId(0), AlertCode::kLostAisTarget},
                                                 {AisWatchAlertId(0), AlertCode::kAisWatch}};
    // A slot is freed by emptying the table, by ageing a target that is not activated, or by
    // releasing a lost one. Each way must end the four alerts and emit SlotFreed once, which makes
    // three in all.
    const std::function<void()> kWays[] = {
        [this] { slots.FreeAll(); },
        [this] {
            table[0].activated = false;
            Age(121);
        },
        [this] {
            Age(121);
            slots.ReleaseLostTarget(0);
        },
    };
    int freed = 0;
    QObject::connect(&slots, &TargetSlots::SlotFreed, [&freed] { ++freed; });
    for (const auto& free : kWays) {
        Report(Vessel(kShip));
        for (const auto& [id, code] : kAlerts) alerts.RaiseAlert(id, code);
        ASSERT_TRUE(IsActive(TargetAlertId(0), AlertCode::kShipCpa));
        free();
        EXPECT_FALSE(table.HasTarget(0));
        for (const auto& [id, code] : kAlerts) EXPECT_FALSE(IsActive(id, code)) << static_cast<int>(code);
    }
    EXPECT_EQ(freed, 3);
}

TEST_F(TargetSlotsTest, ReleasingADangerousTargetOnlyQuietensIt) {
    Report(Vessel(kShip));
    table[0].alert_state = TargetAlertState::kDangerous;
    slots.ReleaseLostTarget(0);
    EXPECT_TRUE(table.HasTarget(0));
    // The target was still heard, so the release leaves it in its slot and only acknowledges the
    // danger.
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kAcknowledged);
}

}  // namespace
}  // namespace kestrova
