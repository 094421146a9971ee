/*
 * Soundings go into a depth recorder, and the cells that come out are compared with the expected
 * depths, counts and grid positions. They enter as sentences filtered by own ship's state,
 * directly with a position, or as a swath of beams. Cells gather in the one tile held in memory,
 * which is stored when recording moves to another tile, when it is flushed or when the data set
 * changes. A cell gets its depth once a sounding falls in another cell, so many tests end with a
 * sounding elsewhere whose own depth does not show up.
 */
#include <QFile>
#include <cmath>
#include <numbers>

#include "core/state/own_ship_state.h"
#include "held_disk.h"
#include "multibeamsim/swath_record.h"
#include "user_data_fixture.h"
#include "userdata/depths/depth_recorder.h"

namespace kestrova {
namespace {

// Side of a coarse tile in chart units: 256 grid positions of 2000, the cell size at level 0. East
// to west it is stretched by the latitude scale.
constexpr int kCoarseTile = 512000;

const DepthGridGeometry& kCoarse = GeometryOf(DepthGrid::kCoarse);

/// An open user data set, own ship under way, and the recorder.
struct Recording {
    // Recording is on, and speed, course and heading pass the filters, so a test that wants a
    // sounding refused has to change just one thing.
    Recording() {
        EXPECT_TRUE(data.Open());
        settings.DepthRecordingOn = true;
        ship.Sog = 5;
        ship.Cog = ship.Heading = 90;
    }

    /// A sentence sounding at a place, with the switch that the tick would serve.
    int Sound(GeoPoint at, double depth) {
        // SentenceSounding is given a depth alone and takes the place from own ship, so the
        // position must be set first. The first sounding in a new tile leaves a switch pending,
        // and without serving it here nothing would be recorded.
        ship.OwnShipGeo = at;
        const int result = recorder.SentenceSounding(depth);
        if (recorder.TileSwitchPending()) recorder.SwitchTile();
        return result;
    }
    // The walk covers the whole world and takes in both the tile in memory and stored tiles, with
    // depths in tenths of a metre.
    std::vector<DepthPoint> Recorded() const {
        std::vector<DepthPoint> found;
        data.seabed.VisitDepthCells(GeoRect::World(), true, [&](const DepthPoint& point) { found.push_back(point); });
        return found;
    }
    /// The centre of a grid position in the tile of the test.
    GeoPoint Place(int column, int row) const { return CellCentre(tile, {column, row}, kCoarse); }

    // The order of the members matters: `data` is built from the folder, settings and clock, and
    // the recorder from the seabed, settings and ship.
    TempFolder folder;
    Settings settings;
    ManualClock clock;
    UserData data{folder.Folder(), settings, clock};
    OwnShipState ship;
    DepthRecorder recorder{data.seabed, settings, ship};
    // Must stand before `here` and `there`, whose initialisers call Place, which reads it.
    TileIndex tile = TileOf(At(54.01, 10.01), kCoarseTile);
    // Two level-0 cells apart.
    GeoPoint here = Place(100, 100);
    GeoPoint there = Place(102, 100);
};

// Recording is a plain struct, so it can serve as the fixture and also be created afresh inside a
// test, for each case or after a HeldDisk.
struct DepthRecordingTest : testing::Test, Recording {};

TEST_F(DepthRecordingTest, SentenceSoundingsAreFilteredBeforeTheyAreCounted) {
    struct Case {
        const char* what;
        double depth;
        float cog, heading, sog;
        bool heading_check;
        bool recorded;
    };
    // Both lower limits include their value: 1.0 m and 1.0 kn pass. Course and heading are
    // compared around the circle, so 355 and 5 are 10 degrees apart and not 350, while 10 and 70
    // are 60 apart and refused.
    const Case cases[] = {
        {"a sounding of 1.0 m at 1 kn", 1.0, 90, 90, 1.0F, false, true},
        {"a sounding of 0.9 m", 0.9, 90, 90, 5, false, false},
        {"below 1 kn", 12, 90, 90, 0.9F, false, false},
        {"course 10 and heading 70 with the check on", 12, 10, 70, 5, true, false},
        {"course 355 and heading 5 with the check on", 12, 355, 5, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so that neither cells nor remembered soundings carry over
        // from the one before.
        Recording test;
        test.settings.depth_heading_check = c.heading_check;
        test.ship.Cog = c.cog;
        test.ship.Heading = c.heading;
        test.ship.Sog = c.sog;
        // The first of the three only selects the tile, the next two fill the cell, and the
        // sounding at the other place closes it.
        for (int i = 0; i < 3; ++i) test.Sound(test.here, c.depth);
        test.Sound(test.there, c.depth);
        const std::vector<DepthPoint> found = test.Recorded();
        ASSERT_EQ(found.size(), c.recorded ? 1U : 0U);
        if (c.recorded) {
            EXPECT_EQ(found[0].depth, std::lround(c.depth * 10));
        }
    }
}

TEST_F(DepthRecordingTest, ASpikeIsIgnoredButRemembered) {
    for (double depth : {10.0, 10.0, 10.0, 4.0}) Sound(here, depth);
    // 4 m after three of 10 m is a spike; 7 m is not even after it, and averages with the 10 m.
    Sound(here, 7);
    Sound(there, 10);
    // The mean is 27 / 3 = 9 m, stored as 90. With the 4 m counted in, it would be 31 / 4 = 7.75
    // m.
    const std::vector<DepthPoint> found = Recorded();
    ASSERT_EQ(found.size(), 1U);
    // The first sounding only made the tile the one recorded into.
    EXPECT_EQ(found[0].depth, std::lround((10 + 10 + 7) / 3.0 * 10));
}

TEST_F(DepthRecordingTest, PausedOrOffOrOutsideTheLimitsRecordsNothing) {
    // One setting is changed at a time, and the 12 m soundings then meet a closed switch, a
    // minimum of 20 m or a maximum of 5 m.
    for (const auto& change : std::vector<std::function<void(Settings&)>>{
             [](Settings& s) { s.depth_paused = true; }, [](Settings& s) { s.DepthRecordingOn = false; },
             [](Settings& s) { s.depth_min = 20; }, [](Settings& s) { s.depth_max = 5; },
             [](Settings& s) { s.SeabedDatabaseOn = false; }}) {
        Recording test;
        change(test.settings);
        for (int i = 0; i < 3; ++i) test.Sound(test.here, 12);
        test.Sound(test.there, 12);
        EXPECT_TRUE(test.Recorded().empty());
    }
}

TEST_F(DepthRecordingTest, ACellCountsAtMost255Soundings) {
    // Going to and fro closes a cell with each sounding, so each of the two is added to 300 times.
    // The count must stop at 255 rather than wrap, and the mean must stay at 10 m.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(recorder.RecordSounding(here, 10));
        ASSERT_TRUE(recorder.RecordSounding(there, 10));
    }
    const GridPosition cell = GridPositionOf(here, tile, 0, 2000, kCoarse);
    EXPECT_EQ(data.seabed.Cell(cell).count, 255);
    EXPECT_EQ(data.seabed.Cell(cell).depth, 100);
}

TEST_F(DepthRecordingTest, A150MetreDepthIsStoredOnlyAtLevelOne) {
    recorder.RecordSounding(here, 150);
    recorder.RecordSounding(Place(200, 200), 150);  // Another cell at every level.
    const std::vector<DepthPoint> found = Recorded();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].cell, GridPositionOf(here, tile, 1, 4000, kCoarse));
    // Positions at level 1 are odd on both axes, so this cannot be the level 0 cell, which for
    // `here` is 100, 100.
    EXPECT_EQ(found[0].cell.column % 2, 1);
    EXPECT_EQ(found[0].cell.row % 2, 1);
    EXPECT_EQ(found[0].depth, 1500);
}

TEST_F(DepthRecordingTest, TheGridHoldsEveryPlaceOfItsTile) {
    const DepthGridGeometry& coarse = kCoarse;
    for (const GeoPoint place : {At(54.01, 10.01), At(-33.9, -18.4), At(0, 0), At(-0.001, -0.001), At(71, 170)}) {
        const TileIndex tile = TileOf(place, kCoarseTile);
        // The scale belongs to the tile's row and widens the columns alone; rows keep the plain
        // tile size.
        const double scale = LatitudeScaleFactor(tile.row, true, kCoarseTile);
        // The last chart unit of the tile on both axes.
        const GeoPoint far_corner{
            static_cast<std::int32_t>(std::ceil((tile.column + 1) * double(kCoarseTile) * scale) - 1),
            (tile.row + 1) * kCoarseTile - 1};
        // One unit further on either axis would be the next tile, so this is the place most likely
        // to run past the grid. In row 0, for example, the last Fi is 511,999.
        EXPECT_EQ(TileOf(far_corner, kCoarseTile), tile);
        for (int level = 0; level < kDepthLevels; ++level) {
            const GridPosition cell = GridPositionOf(far_corner, tile, level, coarse.cell_size << level, coarse);
            // A cell keeps its column and row in one byte each, so 255 is the highest that fits.
            EXPECT_LE(cell.column, 255);
            EXPECT_LE(cell.row, 255);
            const GridPosition near = GridPositionOf(CellCentre(tile, {level, level}, coarse), tile, level,
                                                     coarse.cell_size << level, coarse);
            // The first cell of level n has position {n, n}, and its centre must lead back to that
            // same position.
            EXPECT_EQ(near, (GridPosition{level, level})) << level;
        }
    }
    // Tiles are found by rounding down, not towards zero. Otherwise -1 would share tile 0 with +1.
    EXPECT_EQ(TileOf({-1, -1}, kCoarseTile), (TileIndex{-1, -1}));
    EXPECT_FLOAT_EQ(LatitudeScaleFactor(0, true, kCoarseTile), 1.1F);
    // With false the first argument is a chart coordinate, with true it is a tile row.
    EXPECT_FLOAT_EQ(LatitudeScaleFactor(deg2nrm(60.01), false, kCoarseTile), 2.1F);
}

TEST_F(DepthRecordingTest, ChoosingSetFStoresTheTileFirstAndShowsOnlyItsOwnDepths) {
    recorder.RecordSounding(here, 12);
    recorder.RecordSounding(there, 14);
    // This closes the cell of the 14 m. Its own cell is still open when the set changes, which is
    // why 160 is missing from the depths found later.
    recorder.RecordSounding(Place(104, 100), 16);
    ASSERT_TRUE(data.seabed.Dirty());
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kF));
    EXPECT_TRUE(Recorded().empty()) << "set F has a seabed file of its own";
    EXPECT_FALSE(data.seabed.Dirty());

    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kB));
    std::vector<int> depths;
    for (const DepthPoint& point : Recorded()) depths.push_back(point.depth);
    EXPECT_EQ(depths, (std::vector<int>{120, 140})) << "sets A to E share theirs, and it was stored before the switch";
}

TEST(DepthRecording, ATileSwitchDoesNotWaitForABusyDiskAndWhatReadsNextWaitsForTheWrite) {
    HeldDisk disk;  // Before the files are opened.
    Recording test;
    test.recorder.RecordSounding(test.here, 12);
    test.recorder.RecordSounding(test.there, 14);
    test.recorder.RecordSounding(test.Place(104, 100), 16);

    // From here the writer is stuck in its sync. The sounding in the next tile forces a switch,
    // and the call has to return all the same.
    disk.Hold();
    const TileIndex next{test.tile.row, test.tile.column + 1};
    test.recorder.RecordSounding(CellCentre(next, {100, 100}, kCoarse), 18);
    EXPECT_TRUE(disk.SyncWaiting());
    EXPECT_EQ(test.data.seabed.LoadedTile(), next) << "the recording goes on in the next tile";
    // The new tile is clean because the 18 m is still in its open cell; the old tile's changes are
    // with the writer.
    EXPECT_FALSE(test.data.seabed.Dirty());

    // The disk is let go before the walk, which must then show the first tile as it was handed
    // over. The 18 m stays out, its cell being open.
    disk.Release();
    std::vector<int> depths;
    for (const DepthPoint& point : test.Recorded()) depths.push_back(point.depth);
    EXPECT_EQ(depths, (std::vector<int>{120, 140}));
    EXPECT_FALSE(disk.WaitedTooLong());
    test.data.database.Close();
}

TEST(DepthRecording, ATileHandedToTheWriterIsWalkedAtOnceWithoutWaitingForTheDisk) {
    HeldDisk disk;
    Recording test;
    test.recorder.RecordSounding(test.here, 12);
    test.recorder.RecordSounding(test.there, 14);
    test.recorder.RecordSounding(test.Place(104, 100), 16);
    const std::vector<DepthPoint> before = test.Recorded();

    disk.Hold();
    const TileIndex next{test.tile.row, test.tile.column + 1};
    test.recorder.RecordSounding(CellCentre(next, {100, 100}, kCoarse), 18);
    // Closes the cell of the 18 m, so the walk has to join two sources: 120 and 140 from the tile
    // waiting to be written and 180 from the one in memory. The 20 m is left open.
    test.recorder.RecordSounding(CellCentre(next, {102, 100}, kCoarse), 20);
    ASSERT_TRUE(disk.SyncWaiting()) << "the writer holds the first tile";
    std::vector<int> depths;
    for (const DepthPoint& point : test.Recorded()) depths.push_back(point.depth);
    EXPECT_FALSE(disk.WaitedTooLong()) << "the walk waited for the writer";
    EXPECT_EQ(depths, (std::vector<int>{120, 140, 180}));
    EXPECT_EQ(before.size(), 2U);

    disk.Release();
    // The second tile has to be flushed and the database closed before the folder is opened again,
    // so that what is read comes from the file and not from memory.
    test.data.seabed.FlushDepthTile();
    test.data.database.Close();
    UserData again{test.folder.Folder(), test.settings, test.clock};
    ASSERT_TRUE(again.Open());
    std::vector<int> stored;
    again.seabed.VisitDepthCells(GeoRect::World(), true,
                                 [&](const DepthPoint& point) { stored.push_back(point.depth); });
    EXPECT_EQ(stored, depths) << "the file holds what was walked in memory";
}

TEST_F(DepthRecordingTest, EachSeabedFileShowsItsOwnDepthsAndARebuildReadsThemAgain) {
    recorder.RecordSounding(here, 12);
    // Just closes the first cell; the 14 m is not stored by the flush, so one depth is expected
    // throughout.
    recorder.RecordSounding(there, 14);
    data.seabed.FlushDepthTile();
    ASSERT_EQ(Recorded().size(), 1U);

    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kF));
    EXPECT_TRUE(Recorded().empty()) << "set F has a seabed file of its own";
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kA));
    EXPECT_EQ(Recorded().size(), 1U);

    // What a rebuild salvages is what is shown.
    ASSERT_TRUE(data.database.RebuildUserDatabase());
    ASSERT_EQ(Recorded().size(), 1U);
    EXPECT_EQ(Recorded().front().depth, 120);
}

TEST_F(DepthRecordingTest, TilesAreKeptOverARestartAndAnEmptiedTileIsDeleted) {
    recorder.RecordSounding(here, 12);
    recorder.RecordSounding(there, 14);
    recorder.RecordSounding(Place(104, 100), 16);
    data.seabed.FlushDepthTile();
    data.database.Close();
    {
        UserData again{folder.Folder(), settings, clock};
        ASSERT_TRUE(again.Open());
        std::vector<int> depths;
        again.seabed.VisitDepthCells(GeoRect::World(), true, [&](const DepthPoint& p) { depths.push_back(p.depth); });
        EXPECT_EQ(depths, (std::vector<int>{120, 140}));
        // Two cells take 12 bytes in all: a tile is stored as its filled cells, not as a whole
        // grid.
        EXPECT_EQ(again.database.DepthTileBytes(tile.row, tile.column)->size(), 12);
        again.database.Close();
    }
    ASSERT_TRUE(data.Open());
    GeoRect area = GeoRect::At(here);
    area.Extend(there);
    // Widened so that the cells at both ends lie well inside the area and not on its edge.
    area = area.Widened(5000, 5000);
    EXPECT_EQ(data.seabed.DrawDepthData(area, DepthDataMode::kDelete), 2);
    // Once its last cell is gone, the tile's record is removed and not kept as an empty one.
    EXPECT_FALSE(data.database.DepthTileBytes(tile.row, tile.column).has_value());
}

TEST_F(DepthRecordingTest, AnEditedDepthIsStoredInWholeMetresAndZeroDeletesIt) {
    recorder.RecordSounding(here, 12.7);
    recorder.RecordSounding(there, 14);
    recorder.RecordSounding(Place(104, 100), 0.5);
    recorder.RecordSounding(Place(106, 100), 16);
    data.seabed.FlushDepthTile();
    // The tile in memory is another one, so that the edits go to the stored record.
    ASSERT_TRUE(data.seabed.SelectDepthTile(true, false, tile.row + 3, tile.column));
    // Walks the cells anew on each call, so an edit is given the cell as it stands now. A depth of
    // -1 means that there is no cell at the place.
    const auto depth_at = [this](GeoPoint place) {
        for (const DepthPoint& point : Recorded())
            if (point.centre == place) return point;
        return DepthPoint{.depth = -1};
    };
    ASSERT_EQ(depth_at(here).depth, 127);
    ASSERT_EQ(depth_at(Place(104, 100)).depth, 5);

    // The figure offered is cut to whole metres: 127 gives 12, and 5 gives 0. Giving that same
    // figure back must change nothing, or a plain OK would turn 12.7 m into 12.0 and delete the
    // depth of half a metre.
    EXPECT_EQ(SeabedTiles::OfferedMetres(depth_at(here)), 12);
    EXPECT_FALSE(data.seabed.CorrectDepthCell(depth_at(here), 12)) << "OK on the figure offered";
    EXPECT_EQ(depth_at(here).depth, 127);
    EXPECT_FALSE(data.seabed.CorrectDepthCell(depth_at(Place(104, 100)), 0)) << "below a metre is offered as 0";
    EXPECT_EQ(depth_at(Place(104, 100)).depth, 5);

    EXPECT_TRUE(data.seabed.CorrectDepthCell(depth_at(here), 13));
    EXPECT_TRUE(data.seabed.CorrectDepthCell(depth_at(there), 0)) << "Del";
    EXPECT_EQ(data.seabed.LoadedTile(), (TileIndex{tile.row + 3, tile.column})) << "the tile in memory is given back";
    data.database.Close();

    UserData again{folder.Folder(), settings, clock};
    ASSERT_TRUE(again.Open());
    std::vector<int> depths;
    again.seabed.VisitDepthCells(GeoRect::World(), true, [&](const DepthPoint& p) { depths.push_back(p.depth); });
    EXPECT_EQ(depths, (std::vector<int>{130, 5}));
    again.database.Close();
}

TEST_F(DepthRecordingTest, ADepthInTheTileBeingRecordedIsEditedThere) {
    recorder.RecordSounding(here, 12);
    recorder.RecordSounding(there, 14);
    ASSERT_EQ(data.seabed.LoadedTile(), tile);
    // This cell is in the loaded tile, so the edit is made in memory, and Dirty() shows that it is
    // also stored without a flush.
    const DepthPoint point = Recorded().front();
    EXPECT_TRUE(data.seabed.CorrectDepthCell(point, 20));
    EXPECT_EQ(Recorded().front().depth, 200);
    EXPECT_EQ(data.seabed.LoadedTile(), tile);
    EXPECT_FALSE(data.seabed.Dirty()) << "stored at once";
}

TEST_F(DepthRecordingTest, TheCheckClearsDepthsThatStandOutOrStandAlone) {
    ASSERT_TRUE(data.seabed.SelectDepthTile(true, false, tile.row, tile.column));
    const auto put = [this](int column, int row, int depth) {
        data.seabed.Cell({column, row}) = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                                           static_cast<std::uint16_t>(depth), 1};
        // The cell was written past the recorder, so the tile has to be marked as changed by hand.
        data.seabed.SetDirty(true);
    };
    put(200, 200, 120);  // nothing within five positions
    put(100, 100, 120);  // 17 m off the mean of the other two: within the tolerance
    // Its neighbours average (12 + 45) / 2 = 28.5 m, which is 15.5 m off, so it stays as well.
    put(102, 100, 130);
    put(104, 100, 450);  // 32.5 m off
    const auto depths = [this] {
        std::vector<int> found;
        for (const DepthPoint& point : Recorded()) found.push_back(point.depth);
        std::ranges::sort(found);
        return found;
    };
    ASSERT_EQ(depths(), (std::vector<int>{120, 120, 130, 450}));

    // The lone cell at 200, 200 and the 45 m go. The other two were measured against a mean that
    // still held the 45 m, and they stay.
    EXPECT_EQ(data.seabed.CheckDepthCells(GeoRect::World()), 2);
    EXPECT_EQ(depths(), (std::vector<int>{120, 130}));
    data.seabed.FlushDepthTile();
    EXPECT_FALSE(data.seabed.Dirty()) << "what was cleared is stored";
}

TEST_F(DepthRecordingTest, RecordExportWritesTheDepthsWithinTheLimits) {
    // The depth also serves as the column, so each sounding has a cell of its own. The 16 m that
    // follows closes the last of them.
    for (double depth : {12.0, 40.0, 14.0}) recorder.RecordSounding(Place(static_cast<int>(depth), 10), depth);
    recorder.RecordSounding(Place(200, 10), 16);
    // Lowered after the recording, so the 40 m is in the tile and it is the export that leaves it
    // out.
    settings.depth_max = 30;
    EXPECT_EQ(data.seabed.DrawDepthData(GeoRect::World().Widened(0, 0), DepthDataMode::kRecordExport), 2);
    QFile file(data.seabed.ExportPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Ten bytes for each of the two depths.
    EXPECT_EQ(file.size(), 20);
}

/// Heading 90 degrees and no valid sound velocity.
QByteArray Swath(GeoPoint ship, double first, double step, const std::vector<int>& ranges, int claimed_beams = -1) {
    return SwathRecord({.ship = ship,
                        .heading = 90,
                        .first_angle = first,
                        .angle_step = step,
                        .sample_interval = 100,
                        .claimed_beams = claimed_beams},
                       ranges);
}

TEST_F(DepthRecordingTest, SwathBeamsLandOnTheirOwnSide) {
    const GeoPoint ship_at = Place(128, 128);
    recorder.RecordSounding(Place(10, 10), 5);  // The tile is the one recorded into.
    // Heading east: the port beam lies to the north, the starboard beam to the south.
    std::vector<int> ranges(25);
    // With 25 beams the last angle is -30 + 24 * 2.5 = +30. The ranges between are 0 and must
    // yield no depth.
    ranges.front() = ranges.back() = 1000;  // -30 and +30 degrees, 100 m.
    recorder.ProcessSounderDepth(Swath(ship_at, -30, 2.5, ranges));
    recorder.RecordSounding(Place(250, 250), 5);
    std::vector<DepthPoint> found = Recorded();
    // Takes out the 5 m soundings that served to select the tile and to close the last beam's
    // cell.
    std::erase_if(found, [](const DepthPoint& p) { return p.depth == 50; });
    ASSERT_EQ(found.size(), 2U);
    std::ranges::sort(found, {}, [](const DepthPoint& p) { return p.centre.Fi; });
    // A slant range of 100 m at 30 degrees is 86.6 m down, stored as 866, and 50 m to the side.
    // The distance is allowed 25 m of play because it is taken from the cell's centre, not from
    // the beam itself.
    const double expected_depth = 100 * std::cos(std::numbers::pi / 6);
    for (const DepthPoint& beam : found) {
        EXPECT_EQ(beam.depth, std::lround(expected_depth * 10));
        EXPECT_NEAR(MilesBetween(beam.centre, ship_at) * 1852, 50, 25);
    }
    EXPECT_LT(found[0].centre.Fi, ship_at.Fi);
    EXPECT_GT(found[1].centre.Fi, ship_at.Fi);
    EXPECT_EQ(recorder.SwitchCountdown(), 10);
}

TEST(DepthRecording, ASwathClaimingMoreBeamsThanItHoldsReadsOnlyItsOwn) {
    const auto record = [](int claimed) {
        Recording recording;
        recording.recorder.RecordSounding(recording.Place(10, 10), 5);
        const QByteArray swath = Swath(recording.Place(128, 128), -30, 2.5, std::vector<int>(25, 500), claimed);
        recording.recorder.ProcessSounderDepth(swath);
        recording.recorder.ProcessSounderDepth(swath.first(200));  // Cut short of its ranges: nothing.
        recording.recorder.RecordSounding(recording.Place(250, 250), 5);
        std::vector<std::pair<int, int>> cells;
        // Column and row are joined into one number, which is unique because a row stays below
        // 256. The comparison thus covers places as well as depths.
        for (const DepthPoint& point : recording.Recorded())
            cells.emplace_back(point.cell.column * 256 + point.cell.row, point.depth);
        return cells;
    };
    const auto honest = record(25);
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_GT(honest.size(), 3U);
    EXPECT_EQ(record(60000), honest);
}

}  // namespace
}  // namespace kestrova
