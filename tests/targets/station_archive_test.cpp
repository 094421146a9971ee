/*
 * Checks that what the archive stored in one run is known in the next. The loop builds the rig,
 * both stores and the archive afresh over one temporary folder, so only what lies in that folder
 * passes from the first run to the second.
 */
#include "targets/station_archive.h"

#include "target_rig.h"
#include "userdata/ais_static_store.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

TEST(StationArchive, WhatOneRunHasHeardTheNextOneKnows) {
    constexpr std::int32_t kShip = TargetRig::kShip;
    const TempFolder temp;
    ASSERT_TRUE(temp.Folder().MakeFolder("Replay") && temp.Folder().MakeFolder("Data_A"));
    MetHydroRecord readings;
    readings[MetReading::kIce] = 1;
    for (const bool first_run : {true, false}) {
        TargetRig rig;
        AisStaticStore store;
        UserDatabase database(temp.Folder(), rig.settings);
        ASSERT_FALSE(store.Open(temp.Folder()));
        ASSERT_TRUE(database.OpenUserDatabase(DataSet::kA));
        StationArchive archive(rig.table, rig.updater, store, database, rig.clock);

        // The position comes first, because static data alone takes no slot. In the second run
        // this is the only report, so the name must come from what was stored.
        rig.Report(rig.Vessel(kShip));
        if (first_run) {
            rig.updater.UpdateAisTarget(AisStaticReport{.statics = {.linked_mmsi = kShip, .ship_name = "ALPHA"}});
            archive.SaveReadings(992509977, readings);
            // Anybody can broadcast any MMSI, also one that is an object's id.
            UserObjectRecord symbol;
            ASSERT_EQ(database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);
            database.SetNote(symbol.id, 0, "The mariner's note");
            // The symbol's id is passed as if it were an MMSI, and the note kept under that id
            // must survive.
            archive.SaveReadings(symbol.id, readings);
            EXPECT_EQ(database.Note(symbol.id, 0), "The mariner's note");
        }
        EXPECT_EQ(rig.table[0].name, "ALPHA");
        EXPECT_EQ(archive.Readings(992509977), readings);
    }
}

}  // namespace
}  // namespace kestrova
