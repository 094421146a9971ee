/*
 * Installs the shared ENC test cells into a temporary library and renders them as whole pictures.
 * One test looks up a portrayal row for every feature of a cell and then counts pixels left
 * unpainted inside the cell's coverage. The other draws tiny pictures at many places and scales
 * and judges which of several overlapping cells the renderer chose. Both set the layout and
 * settings they inherit from the fixture before each rendering, and both skip where the test data
 * is absent.
 */
#include "chartengine/portrayal/portrayal_table.h"
#include "chartengine/query/object_query.h"
#include "chartengine/store/chart_library.h"
#include "drawing_fixture.h"

namespace kestrova {
namespace {

class RealPictureTest : public DrawingTest {
protected:
    /// Every shared cell, in one database.
    ChartDatabasePtr InstallAll() const {
        // The library object lives only for this call, but the files it installs lie in folder_, a
        // fixture member, which outlives the database that a test body holds.
        const ChartLibrary library(folder_.Path("Charts"));
        EXPECT_TRUE(library.Install("ENC", {TestDataPath("enc")}).Succeeded());
        return library.Open("ENC");
    }

    TempFolder folder_;
};

TEST_F(RealPictureTest, EveryObjectHasARuleAndEveryCellFillsItsCoverage) {
    SKIP_WITHOUT_TEST_DATA();
    const ChartDatabasePtr database = InstallAll();
    ASSERT_TRUE(database);
    const PortrayalTable& table = PortrayalTable::BuiltIn();
    // The rows for an unknown class are remembered by address, so a feature's row can be tested
    // for lying between the first and the last of them.
    const PortrayalRow* first_unknown = &table.RowsOf(kUnknownObjectClass).front();
    const PortrayalRow* last_unknown = &table.RowsOf(kUnknownObjectClass).back();

    // A colour that nothing else has shows every pixel that no area has filled.
    constexpr QRgb kHole = 0xFFFF0000;
    settings.no_data_pattern = false;
    // RGB32 pixels read back with an alpha of 0xFF, so an untouched pixel compares equal to kHole,
    // whose alpha is 0xFF too.
    settings.background = QImage(layout.size, QImage::Format_RGB32);
    settings.background.fill(kHole);

    for (std::size_t i = 0; i < database->Cells().size(); ++i) {
        const CellInfo& info = database->Cells()[i];
        for (const Feature& feature : database->OpenCell(i)->FeaturesIn(GeoRect::World())) {
            const PortrayalRow* row = table.RowFor(feature, settings);
            // std::less_equal orders any two pointers, while a plain <= promises nothing for
            // pointers into different arrays, and a row of a known class may lie in another one.
            ASSERT_FALSE(std::less_equal()(first_unknown, row) && std::less_equal()(row, last_unknown))
                << info.name.toStdString() << " class " << static_cast<int>(feature.Class());
        }
        // A 1:10000 cell is drawn at 1:40000. The rotation grows by 23 degrees a cell, 46 for the
        // third, so that edges cross the pixel grid at differing angles. The size is carried over
        // because the whole layout is replaced.
        layout = {.centre = info.box.Centre(),
                  .scale = 4.0 * info.scale,
                  .rotation = 23.0 * static_cast<double>(i),
                  .size = layout.size};
        const ChartPicture picture = renderer.Render({{database}, layout, settings});
        int holes = 0;
        for (int y = 0; y < layout.size.height(); ++y) {
            for (int x = 0; x < layout.size.width(); ++x) {
                // The comparison adds 0 or 1. CellAt is asked only about pixels still in the hole
                // colour, and one that no cell covers does not count.
                holes += picture.image.pixel(x, y) == kHole && picture.CellAt({x, y}) != nullptr;
            }
        }
        // A picture without cells would have no holes either, so the count below means something
        // only if this holds.
        EXPECT_FALSE(picture.cells.empty()) << info.name.toStdString();
        EXPECT_EQ(holes, 0) << info.name.toStdString();
    }
}

TEST_F(RealPictureTest, ACellGivesWayOnlyWhenSCAMINHasEmptiedItAndAnotherCellThereStillShowsMore) {
    SKIP_WITHOUT_TEST_DATA();
    const ChartDatabasePtr database = InstallAll();
    ASSERT_TRUE(database);
    constexpr double kScales[] = {5000, 10000, 15000, 22000, 30000, 50000, 80000, 120000, 200000};
    // The two counters prove that the situations under test do occur; without them the
    // expectations in the loop could pass without ever being put to use.
    int takeovers = 0;
    int kept_for_their_aids = 0;
    for (const CellInfo& info : database->Cells()) {
        // The middle of every cell, and two places halfway to its corners: harbours and the water around them.
        const LatLon south_west = ToLatLon(GeoPoint{info.box.west, info.box.south});
        const LatLon north_east = ToLatLon(GeoPoint{info.box.east, info.box.north});
        // Takes fractions of the box, measured from its south-west corner and interpolated in
        // degrees: (0.5, 0.5) is the middle, (0.25, 0.25) halfway from there to the south-west
        // corner.
        const auto at = [&](double across, double up) {
            return ToGeoPoint(LatLon{south_west.lat + up * (north_east.lat - south_west.lat),
                                     south_west.lon + across * (north_east.lon - south_west.lon)});
        };
        for (const GeoPoint place : {at(0.5, 0.5), at(0.25, 0.25), at(0.75, 0.75)}) {
            for (const double scale : kScales) {
                layout = {.centre = place, .scale = scale, .size = {64, 64}};
                // Cells that hold the place and the pixels around it: a corner of one may lie just there.
                std::vector<std::size_t> covering = CellsCovering(*database, place);
                // The place is drawn at pixel (32, 32), and these four points lie three pixels
                // from it both ways. A cell that misses one of them is dropped from the
                // comparison.
                for (const QPointF corner : {QPointF(29, 29), QPointF(35, 29), QPointF(29, 35), QPointF(35, 35)}) {
                    std::erase_if(covering, [&](std::size_t index) {
                        return !database->Cells()[index].Covers(layout.ToGeo(corner));
                    });
                }
                const ChartPicture picture = renderer.Render({{database}, layout, settings});
                const DrawnCell* drawn = picture.CellAt({32, 32});
                if (!drawn) continue;
                const CellInfo& shown = drawn->Info();
                const std::string where = " at 1:" + std::to_string(static_cast<int>(scale));
                if (shown.HidesDepthsAt(scale) && !shown.IsEmptiedByScaminAt(scale)) ++kept_for_their_aids;
                // The shown cell may be in this list itself. That does no harm: it is not finer
                // than itself, nor both emptied and not emptied.
                for (const std::size_t index : covering) {
                    const CellInfo& other = database->Cells()[index];
                    // Scales are denominators, so the smaller number is the finer cell. Take a
                    // 1:10000 cell viewed at 1:15000: it is shrunk less than twice, so unless
                    // SCAMIN has emptied it, no cell of 1:22500 or coarser may be shown instead.
                    // In the second check, at 1:5000, cells up to 1:40000 count as fitting the
                    // scale.
                    const bool finer = other.scale < shown.scale;
                    if (finer && other.IsEmptiedByScaminAt(scale)) ++takeovers;
                    // A finer cell that still shows buoys, lights or soundings, and is shrunk no more than twice, is
                    // not given up for a coarser one.
                    EXPECT_FALSE(finer && !other.IsEmptiedByScaminAt(scale) && scale <= 2.0 * other.scale &&
                                 shown.scale >= 1.5 * scale)
                        << other.name.toStdString() << " gave way to " << shown.name.toStdString() << where;
                    // An emptied cell is shown only where no cell that still has something to show fits the scale.
                    EXPECT_FALSE(shown.IsEmptiedByScaminAt(scale) && !other.IsEmptiedByScaminAt(scale) &&
                                 other.scale <= 8 * scale)
                        << shown.name.toStdString() << " over " << other.name.toStdString() << where;
                }
            }
        }
    }
    EXPECT_GT(takeovers, 0) << "Boston's and Cook Inlet's harbour cells lie over larger ones";
    EXPECT_GT(kept_for_their_aids, 0) << "their buoys and lights outlive their soundings";
}

}  // namespace
}  // namespace kestrova
