/*
 * Exports the depths in view to Clip3D.vtk and checks the file together with the status words A, B
 * and C and the record that go with it. The fixture joins a small chart, a user database and
 * seabed tiles to one ThreeDLink. A test sets settings, own ship or facts, calls the link, and
 * reads the result back from the folder or through the same ThreeDExchange. ThreeDDataSource
 * selects the depths: 0 for the chart's, 1 for the sounded symbols, 2 for both. Some tests set the
 * other side's bits by hand, others run the depthscope program on the same folder.
 */
#include "mainwindow/chart/three_d_link.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chartview/chart_fixture.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "support/spawned_program.h"
#include "userdata/depths/seabed_tiles.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;
using namespace three_d_status;

const GeoPoint kWreck = At(-0.1, -0.1);
const GeoPoint kSounding = At(0.05, -0.2);

/// The port with a wreck and two soundings, a console folder with the exchange library, and a user database.
class ThreeDLinkTest : public ChartViewTest {
protected:
    // The chart gives exactly three depths: the soundings of 7.0 and 3.5 and the wreck's 12.5. The
    // counts expected in the tests rest on them, so another feature with a depth would change
    // those counts.
    ThreeDLinkTest() {
        EXPECT_TRUE(library_copied);
        FeatureDraft soundings{SOUNDG, Primitive::kSoundings};
        soundings.soundings = {{kSounding, 7.0F}, {At(-0.3, 0.3), 3.5F}};
        std::vector<FeatureDraft> features{
            {M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {PathDraft{{At(-1, -1), At(1, -1), At(1, 1), At(-1, 1)}}}},
            soundings,
            PointFeature(WRECKS, kWreck, {{VALSOU, "12.5"}}),
        };
        manager_.RemoveBase("Coast");
        manager_.AddDatabase(ChartDatabase::FromCells("Depths", {MakeCell("NO6DEPTH", 5'000, std::move(features))}));
        view_.Invalidate();
        Picture();
        EXPECT_TRUE(database.OpenUserDatabase(DataSet::kA));
        link.SetClipRect(view_.GetVisibleGeoRect());
        link.SetFacts({.chart_window = {800, 600}, .follow_ship = true});
    }

    // A depth of 0 means that none is set on the record. The name alone can then carry one, as in
    // "/ 8.5".
    void AddSymbol(const QString& name, GeoPoint position, double depth = 0) {
        UserObjectRecord symbol = UserObjectRecord::Symbol(position, 1, 1, 0);
        symbol.name = name;
        if (depth > 0) symbol.SetDepthMetres(depth);
        EXPECT_EQ(database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);
    }
    // Splitting at the line feed leaves the carriage return on each line, hence the \r in the
    // expected texts. The empty piece after the last line feed is dropped, so a file of 8 lines
    // gives 8 entries.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        for (const QByteArray& line : home.Read("Clip3D.vtk").split('\n')) lines.push_back(line.toStdString());
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    std::vector<std::string> PointLines() const {
        const std::vector<std::string> lines = FileLines();
        return lines.size() > 5 ? std::vector(lines.begin() + 5, lines.end()) : std::vector<std::string>();
    }

    // The order of these members matters, as they are built from top to bottom: the folder must
    // exist before the library is copied into it, and the library must be there before the
    // exchange is made. The link is built from the members above it and so comes last.
    TempFolder home;
    const bool library_copied = QFile::copy(ProgramPath("dimlink.so"), home.Path("dimlink.so"));
    Settings settings;
    OwnShipState ship;
    ThreeDExchange exchange{home.Folder(), {}};
    UserDatabase database{home.Folder(), settings};
    SeabedTiles seabed{home.Folder(), database, settings};
    ThreeDLink link{exchange, home.Folder(), settings, ship, manager_, view_, database, seabed};
};

TEST_F(ThreeDLinkTest, ChartDepthsMakeAVtkFileWhoseCountIsItsPointLines) {
    AddSymbol("@", kWreck, 4.2);
    settings.ThreeDDataSource = 0;
    // The picture bit is set beforehand, so the zero read after the export shows that the export
    // took it away, not that it was never there.
    exchange.PutStatB(kPictureReady);
    EXPECT_EQ(link.Export3DClip(), 3);

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 5U + 3);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 5),
                testing::ElementsAre("# vtk DataFile Version 2.0\r", "Kestrova Output\r", "ASCII\r",
                                     "DATASET POLYDATA\r", "POINTS          3 double\r"));
    EXPECT_THAT(PointLines(), testing::Contains(testing::EndsWith(" -12.5\r")));
    EXPECT_THAT(PointLines(), testing::Not(testing::Contains(testing::EndsWith(" -4.2\r")))) << "no sounded depths";
    EXPECT_EQ(exchange.GetStatA() & kPointsReady, kPointsReady);
    EXPECT_EQ(exchange.GetStatB() & kPictureReady, 0);
    EXPECT_EQ(exchange.GetStatC(), 0);
}

// Each symbol is a case of its own. "@" writes 4.2 and drives out the 7.0 at the same place, "/
// 8.5" takes its depth from its name, and the buoy is left out although it has a depth. With
// source 2 that leaves 4.2, 8.5 and the chart's 3.5; with source 1 the 3.5 goes too.
TEST_F(ThreeDLinkTest, SoundedDepthsPushOutTheChartDepthsAroundThem) {
    AddSymbol("@", kSounding, 4.2);
    AddSymbol("/", kWreck);  // no depth: nothing written, but the wreck's cell is marked
    AddSymbol("/ 8.5", At(-0.35, 0.35));
    AddSymbol("Buoy", At(0, 0), 6);
    settings.ThreeDDataSource = 2;
    EXPECT_EQ(link.Export3DClip(), 3);
    const std::vector<std::string> points = PointLines();
    EXPECT_THAT(points, testing::Contains(testing::EndsWith(" -4.2\r")));
    EXPECT_THAT(points, testing::Contains(testing::EndsWith(" -8.5\r")));
    EXPECT_THAT(points, testing::Contains(testing::EndsWith(" -3.5\r")));

    settings.ThreeDDataSource = 1;
    EXPECT_EQ(link.Export3DClip(), 2) << "only what was sounded";
}

// A recorded depth does not act like a sounded symbol: it is put into the wreck's own grid cell,
// yet the wreck's 12.5 is still written.
TEST_F(ThreeDLinkTest, RecordedDepthsLieAmongTheChartDepthsAndAreCounted) {
    const DepthGridGeometry& geometry = GeometryOf(settings.DepthGridInUse());
    const TileIndex tile = TileOf(kWreck, geometry.tile_size);
    const GridPosition cell = GridPositionOf(kWreck, tile, 0, geometry.cell_size, geometry);
    ASSERT_TRUE(seabed.SelectDepthTile(true, false, tile.row, tile.column));
    // The value 90 comes out as -9.0, so a recorded depth is held in tenths.
    seabed.Cell(cell) = {static_cast<std::uint8_t>(cell.column), static_cast<std::uint8_t>(cell.row), 90, 1};
    settings.ThreeDDataSource = 2;
    const std::optional<int> count = link.Export3DClip();
    const std::vector<std::string> points = PointLines();
    EXPECT_EQ(count, static_cast<int>(points.size()));
    EXPECT_THAT(points, testing::Contains(testing::EndsWith(" -9.0\r")));
    EXPECT_THAT(points, testing::Contains(testing::EndsWith(" -12.5\r"))) << "the wreck beside it stays";
}

// A cell is ten units wide and high, so {25, 35} falls in column 2, row 3. That cell gets 2 and
// the neighbours listed get 1, while {15, 25} falls in column 1, row 2, which stays 0.
TEST(PointCellGrid, ASoundingMarksItsCellAndSevenNeighbours) {
    PointCellGrid grid;
    grid.MarkSounding({25, 35});
    EXPECT_EQ(grid.At(2, 3), 2);
    for (const auto& [column, row] : {std::pair(2, 4), {3, 3}, {3, 4}, {2, 2}, {3, 2}, {1, 3}, {1, 4}}) {
        EXPECT_EQ(grid.At(column, row), 1) << column << "," << row;
    }
    EXPECT_EQ(grid.At(1, 2), 0) << "the upper left stays free";
    EXPECT_TRUE(grid.IsMarked({15, 45}));
    EXPECT_FALSE(grid.IsMarked({15, 25}));

    grid.Clear();
    grid.MarkSounding({-30, 5000});  // off the window: held to its edges
    // The row is held at the last but one, so that the neighbours one row further on still lie on
    // the grid.
    EXPECT_EQ(grid.At(0, PointCellGrid::kRows - 2), 2);
    EXPECT_TRUE(grid.IsMarked({-1, 100000}));
}

// The count has a field of ten digits, as many as a 32-bit int can need, so a header can be put
// over an earlier one without moving the points behind it. The seven digits of 1'234'567 get three
// spaces of padding after the one that follows POINTS.
TEST(PointFileHeader, TheCountKeepsTheHeadersLengthBeyondAMillionPoints) {
    EXPECT_EQ(PointFileHeader(0).size(), PointFileHeader(1'234'567'890).size());
    EXPECT_TRUE(PointFileHeader(1'234'567).endsWith("POINTS    1234567 double\r\n"));
}

// Depths go out in hundredths with their sign turned, so 20 becomes -2000, while the contour
// interval of 5 becomes 500. Palette 2 at daylight 2 gives 6.
TEST_F(ThreeDLinkTest, TheRecordCarriesTheViewSettings) {
    settings.ThreeDFromDepth = 20;
    settings.ThreeDToDepth = 0;
    settings.ThreeDDepthScale = 3;
    settings.ThreeDContourShow = true;
    settings.ThreeDContourInterval = 5;
    settings.ThreeDPalette = 2;
    settings.daylight = 2;
    settings.ThreeDContourColour = 3;
    settings.ThreeDRelief = true;
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = kWreck;
    link.SetUserDown(true);
    link.Export3DClip();

    ThreeDExchange::Record record{};
    exchange.GetRec(record.data(), sizeof record);
    const GeoRect area = view_.GetVisibleGeoRect();
    EXPECT_EQ(record[0], 800);
    EXPECT_EQ(record[1], 600);
    // The width is shrunk by the cosine of the southern latitude, since a degree of longitude
    // covers less ground away from the equator. The height in the next word is sent unscaled.
    EXPECT_NEAR(record[2], area.Width() * std::cos(nrm2deg(area.south) * std::numbers::pi / 180), 1);
    EXPECT_EQ(record[3], area.north - area.south);
    EXPECT_EQ(record[5], kWreck.Fi - area.south);
    EXPECT_EQ(record[6], -1);
    const std::vector<int> words(record.begin() + 9, record.begin() + 19);
    EXPECT_THAT(words, testing::ElementsAre(-2000, 0, 450, 500, 6, 6, 1, 0x1C0, 0, 1));
}

TEST_F(ThreeDLinkTest, ThePointerOnTheChartGoesBesideOwnShipWhileTheViewerIsOpen) {
    const GeoRect area = view_.GetVisibleGeoRect();
    // Words 4 and 5 are own ship's offsets east and north from the clip's corner, 6 and 7 the
    // pointer's; -1 stands for a position that is not shown.
    const auto words = [this] {
        link.Export3DClipPoints(true, false);
        ThreeDExchange::Record record{};
        exchange.GetRec(record.data(), sizeof record);
        return std::vector<int>(record.begin() + 4, record.begin() + 8);
    };
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = kWreck;
    link.SetFacts({.chart_window = {800, 600}, .pointer = kSounding});
    EXPECT_THAT(words(), testing::Each(-1)) << "Std alone shows no positions";

    link.SetUserDown(true);
    link.Export3DClip();
    std::vector<int> shown = words();
    EXPECT_EQ(shown[1], kWreck.Fi - area.south);
    EXPECT_EQ(shown[3], kSounding.Fi - area.south);
    EXPECT_LT(shown[2], shown[0]) << "the sounding lies west of the wreck";

    link.SetFacts({.chart_window = {800, 600}, .pointer = At(5, 5)});
    shown = words();
    EXPECT_THAT(std::vector(shown.begin() + 2, shown.end()), testing::Each(-1)) << "off the clip";
    ship.OwnShipPlaced = false;
    EXPECT_THAT(words(), testing::Each(-1));
}

// Word 18 serves as the sign that the record was written: it is 0 at first and 1 after a write.
// While the record is held, the export returns the held bit and leaves the record alone.
TEST_F(ThreeDLinkTest, TheRecordWaitsWhileTheOtherSideHoldsIt) {
    exchange.PutStatC(kRecordHeld);
    EXPECT_EQ(link.Export3DClipPoints(false, false), kRecordHeld);
    ThreeDExchange::Record record{};
    exchange.GetRec(record.data(), sizeof record);
    EXPECT_EQ(record[18], 0);

    exchange.PutStatC(0);
    link.ArmCountdown(1);
    link.CountDown();
    exchange.GetRec(record.data(), sizeof record);
    EXPECT_EQ(record[18], 0) << "both buttons are up";
    EXPECT_EQ(exchange.GetStatA() & kRecordRewritten, 0);

    link.SetStdDown(true);
    link.ArmCountdown(2);
    link.CountDown();
    link.CountDown();
    exchange.GetRec(record.data(), sizeof record);
    EXPECT_EQ(record[18], 1);
    EXPECT_EQ(exchange.GetStatA() & kRecordRewritten, kRecordRewritten);
}

TEST_F(ThreeDLinkTest, TheViewersHearOfDayDuskAndNight) {
    settings.ThreeDPalette = 1;
    const auto palette = [this] {
        ThreeDExchange::Record record{};
        exchange.GetRec(record.data(), sizeof record);
        return record[13];
    };
    settings.daylight = 2;
    link.NoteColourScheme();
    EXPECT_EQ(palette(), 5);
    EXPECT_EQ(exchange.GetStatA() & kSchemeChanged, kSchemeChanged);

    // Word A is cleared first, because the bit left by the change to night would make the last
    // check pass by itself.
    exchange.PutStatA(0);
    exchange.PutStatC(kRecordHeld);
    settings.daylight = 0;
    link.NoteColourScheme();
    EXPECT_EQ(palette(), 5) << "the other side holds the record";
    EXPECT_EQ(exchange.GetStatA() & kSchemeChanged, kSchemeChanged);
}

TEST_F(ThreeDLinkTest, TheStandInViewerReadsWhatWasExported) {
    SpawnedProgram viewer;
    ASSERT_TRUE(viewer.Start(ProgramPath("depthscope"), {"--folder", home.Path(), "--gone-after", "1", "--run", "20"}));
    settings.ThreeDDataSource = 0;
    ASSERT_EQ(link.Export3DClip(), 3);
    ASSERT_TRUE(viewer.WaitForEnd());
    EXPECT_EQ(viewer.ExitCode(), 0) << viewer.Errors().constData();
    EXPECT_THAT(viewer.Output().toStdString(), testing::StartsWith("points 3 lines 3 window 800x600"));
}

// Pass by pass, the viewer learns where own ship is, in the units of the clip.
TEST_F(ThreeDLinkTest, TheStandInViewerHearsOfOwnShipOnceTheViewIsReady) {
    SpawnedProgram viewer;
    ASSERT_TRUE(viewer.Start(ProgramPath("depthscope"), {"--folder", home.Path(), "--run", "2"}));
    // Own ship at 51000, 22000 less the clip's corner at 1000, 2000 gives the 50000,20000 that the
    // viewer reports. No pointer is among the facts, hence -1,-1.
    const GeoRect clip{.west = 1000, .south = 2000, .east = 101000, .north = 82000};
    link.SetClipRect(clip);
    link.SetUserDown(true);
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = {.La = 51000, .Fi = 22000};
    link.SendPositions();
    EXPECT_EQ(exchange.GetStatA() & kPositionsMoved, 0) << "not before the view is ready";
    link.NoteViewReady();
    link.SendPositions();
    ASSERT_TRUE(viewer.WaitForEnd());
    EXPECT_THAT(viewer.Output().toStdString(), testing::HasSubstr("moved ship 50000,20000 pointer -1,-1"));
}

TEST_F(ThreeDLinkTest, TheViewersPointerIsAPlaceOnTheChartOnlyWhileUserIsDownAndTheChartStaysPut) {
    exchange.Start(settings);
    link.SetUserDown(true);
    link.SetFacts({.chart_window = {800, 600}, .follow_ship = false});
    EXPECT_FALSE(link.ViewerCursor()) << "the viewer has pointed at nothing yet";

    SpawnedProgram viewer;
    ASSERT_TRUE(viewer.Start(ProgramPath("depthscope"),
                             {"--folder", home.Path(), "--pointer", "0.5,0.25", "--gone-after", "1", "--run", "20"}));
    ASSERT_TRUE(link.Export3DClip());
    ASSERT_TRUE(viewer.WaitForEnd());
    const GeoRect clip = view_.GetVisibleGeoRect();
    const std::optional<GeoPoint> cursor = link.ViewerCursor();
    ASSERT_TRUE(cursor);
    const double width = LongitudeDifference(clip.west, clip.east);
    EXPECT_NEAR(LongitudeDifference(clip.west, cursor->La), width / 2, width / 1000);
    EXPECT_NEAR(cursor->Fi - clip.south, (clip.north - clip.south) / 4.0, 2);

    // The viewer has ended, but its last pointer is still there to be read. Each refusal below
    // therefore has one cause, and the first two are put back before the next is tried.
    link.SetFacts({.chart_window = {800, 600}, .follow_ship = true});
    EXPECT_FALSE(link.ViewerCursor());
    link.SetFacts({.chart_window = {800, 600}, .follow_ship = false});
    exchange.PutStatC(kRecordHeld);
    EXPECT_FALSE(link.ViewerCursor()) << "the viewer holds the record";
    exchange.PutStatC(0);
    link.SetUserDown(false);
    EXPECT_FALSE(link.ViewerCursor());
}

TEST_F(ThreeDLinkTest, AFileThatCannotBeWrittenLeavesTheStatusWordsAsTheyWere) {
    // A folder stands where the file should go, and as it has another folder inside, it cannot be
    // removed like an empty one.
    ASSERT_TRUE(QDir().mkpath(home.Path("Clip3D.vtk/in the way")));
    exchange.PutStatC(0x1000 | kExportHeld);
    EXPECT_EQ(link.Export3DClip(), std::nullopt);
    EXPECT_EQ(exchange.GetStatC(), 0x1000 | kExportHeld);
    EXPECT_EQ(exchange.GetStatA(), 0);
}

TEST_F(ThreeDLinkTest, NothingIsExportedWithoutTheExchange) {
    QFile::remove(home.Path("dimlink.so"));
    // The fixture's exchange was made while the library was still in the folder, so a second one
    // is made after its removal.
    ThreeDExchange closed{home.Folder(), {.primary = {1280, 960}}};
    ThreeDLink unlinked{closed, home.Folder(), settings, ship, manager_, view_, database, seabed};
    EXPECT_EQ(unlinked.Export3DClip(), std::nullopt);
    EXPECT_EQ(unlinked.Export3DClipPoints(true, true), 0);
    EXPECT_FALSE(QFile::exists(home.Path("Clip3D.vtk")));
    EXPECT_FALSE(unlinked.NoteSwitchOff());
}

TEST_F(ThreeDLinkTest, AtSwitchOffTheViewersAreToldAndTheOtherBitsStay) {
    exchange.PutStatA(kPointsReady | kSchemeChanged);
    EXPECT_TRUE(link.NoteSwitchOff());
    EXPECT_EQ(exchange.GetStatA(), kPointsReady | kSchemeChanged | 0x300);
}

}  // namespace
}  // namespace kestrova
