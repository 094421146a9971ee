/*
 * Checks how radar and AIS targets of one ship are joined into a group and which member is drawn.
 * The fixture wires the signals of updater, ager and slots to the connector, so reports, ageing
 * and freeing reach it without a direct call. Slot 0 holds the AIS ship ALPHA in each test, and
 * tracked echoes fill the slots after it.
 */
#include "targets/association/target_connector.h"

#include "target_rig.h"

namespace kestrova {
namespace {

using testing::ElementsAre;

// The signals are connected before the first report, so the connector hears of slot 0 too. The
// connector is a member of this struct and the table and settings are in its base, so they exist
// before it and outlive it.
struct Association : testing::Test, TargetRig {
    Association() {
        settings.ais_btn_down = settings.arpa1_btn_down = settings.arpa2_btn_down = true;
        const auto associate = [this](int slot) { connector.UpdateTarget(slot); };
        QObject::connect(&updater, &TargetUpdater::AssociationDue, associate);
        QObject::connect(&ager, &TargetAger::AssociationDue, associate);
        QObject::connect(&slots, &TargetSlots::SlotFreed, [this](int slot) { connector.ForgetSlot(slot); });
        Report(Vessel(kShip));
        table[0].name = "ALPHA";
    }
    void Track(std::int32_t id, bool heading, std::int32_t mmsi, std::uint8_t correlation = 0) {
        TargetReport report = Echo(id);
        report.from_ttd = true;
        report.heading10 = heading ? 450 : kNoHeading;
        report.correlation = correlation;
        updater.UpdateRadarTarget(report);
        const int slot = *slots.FindByNumber(id);
        // The MMSI is written after the report has been handled, so the connector has to be told
        // of the slot once more.
        table[slot].static_block.linked_mmsi = mmsi;
        connector.UpdateTarget(slot);
    }
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (int slot = 0; slot < kTargetSlots; ++slot) {
            if (connector.IsTargetShown(slot)) ids.push_back(table[slot].id);
        }
        return ids;
    }

    target_connector connector{table, settings};
};

TEST_F(Association, OneShipIsDrawnOnce) {
    Track(3001, false, kShip);
    EXPECT_THAT(ShownIds(), ElementsAre(3001));
    settings.show_ass_tgt_as_ais = true;
    EXPECT_THAT(ShownIds(), ElementsAre(kShip));

    Track(1001, true, kShip);
    Track(1002, false, kShip);
    // Slot 1 is now 3001, slot 2 is 1001 and slot 3 is 1002, and the group's mark covers them with
    // the AIS ship. Shown as AIS, the track with a heading is drawn; otherwise the one without.
    EXPECT_EQ(table[0].assoc_mark, 27);
    EXPECT_TRUE(table[1].activated);
    EXPECT_EQ(table[2].name, "ALPHA");
    EXPECT_THAT(ShownIds(), ElementsAre(1001));
    settings.show_ass_tgt_as_ais = false;
    EXPECT_THAT(ShownIds(), ElementsAre(1002));

    EXPECT_EQ(connector.AisPartner(2), 0);
    EXPECT_EQ(connector.NextAssociated(0), 2);
    settings.arpa1_btn_down = false;
    // With the first radar's button up, 1001 and 1002 are passed over and the next member is 3001
    // in slot 1.
    EXPECT_EQ(connector.NextAssociated(0), 1);
}

TEST_F(Association, AnEchoJoinsByItsCorrelationNumber) {
    for (const bool is_target_number : {true, false}) {
        settings.ttd_corr_is_target_num = is_target_number;
        // In the first pass correlation 7 means target number 7, which is 1007. In the second,
        // 1007 carries 7 as its own correlation number. Either way 1012 joins and 1013, with 8,
        // finds no partner.
        Track(1007, true, kShip, is_target_number ? 0 : 7);
        connector.Purge();
        Track(1012, false, 0, 7);
        Track(1013, false, 0, 8);
        EXPECT_EQ(table[2].assoc_mark, 19) << is_target_number;
        EXPECT_EQ(table[3].assoc_mark, 0);
        for (const int slot : {1, 2, 3}) slots.Free(slot);
    }
}

TEST_F(Association, TheAisTargetComesBackWhenTheRadarLosesOrDropsIt) {
    Track(1001, false, kShip);
    // At 61 seconds the radar target is lost, while the AIS ship has until 121 and can be drawn
    // again.
    Age(61);
    EXPECT_TRUE(connector.IsTargetShown(0));

    Track(1001, false, kShip);
    ASSERT_FALSE(connector.IsTargetShown(0));
    // Freeing the slot emits SlotFreed, through which the connector forgets the radar target.
    slots.Free(1);
    EXPECT_TRUE(connector.IsTargetShown(0));
}

TEST_F(Association, ALoneRadarTargetFormsNoGroupAndNoOtherSlotJoinsOne) {
    Track(1001, true, kShip);
    Track(1002, true, 211000002);
    EXPECT_EQ(table[1].assoc_mark, 17);
    EXPECT_EQ(table[2].assoc_mark, 0) << "no AIS target has its MMSI";
    EXPECT_TRUE(connector.IsTargetShown(2));
    EXPECT_EQ(connector.AisPartner(2), std::nullopt);

    // The target window's own record looks like the AIS target, but is no slot.
    table.DialogRecord = table[0];
    for (const int slot : {-1, kDialogRecordSlot, kDialogRecordSlot + 1}) {
        connector.UpdateTarget(slot);
        EXPECT_EQ(connector.NextAssociated(slot), std::nullopt) << slot;
        EXPECT_EQ(connector.AisPartner(slot), std::nullopt) << slot;
        EXPECT_FALSE(connector.IsTargetShown(slot)) << slot;
    }
    // The calls with slots outside the table must have left the real group of slots 0 and 1 as it
    // was.
    EXPECT_EQ(connector.AisPartner(1), 0);
    EXPECT_EQ(table[0].assoc_mark, 17);
}

}  // namespace
}  // namespace kestrova
