/*
 * Draws a demo chart with the catalogue's outlines over it and compares how many pixels have a
 * given palette colour before and after a switch is changed. The chart is installed once for the
 * suite, and every drawing opens the library afresh. The tests of the name places need no picture:
 * they pass cell rectangles and text sizes to PlaceCellNames and check the rectangles that come
 * back.
 */
#include "overlays/catalogue/catalogue_painter.h"

#include "catalogue/chart_catalogue.h"
#include "chartengine/render/chart_renderer.h"
#include "chartengine/store/chart_library.h"
#include "demochart/demo_chart.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum ColourToken;

class CatalogueLayerTest : public testing::Test {
protected:
    // The tests share one installed library. It lives in a static member, because this runs before
    // a fixture object exists.
    static void SetUpTestSuite() {
        home = std::make_unique<TempFolder>();
        ASSERT_TRUE(WriteDemoChart(home->Path("enc")));
        ASSERT_TRUE(ChartLibrary(home->Path("Charts")).Install("ENC", {home->Path("enc")}).Succeeded());
    }
    static void TearDownTestSuite() { home.reset(); }

    /// The whole demo chart, with the catalogue over it.
    QImage Draw(bool boundaries) {
        // Read runs on each drawing and must leave outlines_shown and selected_cell alone, since
        // the test sets them beforehand.
        const ChartLibrary library(home->Path("Charts"));
        catalogue.Read(library);
        // The entry with the largest scale number covers the most ground. The catalogue must not
        // be empty here, and the reference holds only until it is read again.
        const CellInfo& widest = std::ranges::max_element(catalogue.Entries(), {}, [](const CatalogueEntry& entry) {
                                     return entry.cell.scale;
                                 })->cell;
        // Twice the chart's own scale number, which shows it at half size.
        const Viewport view{.centre = widest.box.Centre(), .scale = widest.scale * 2.0, .size = {1280, 1024}};
        settings.coverage_boundary = boundaries;
        settings.scale_boundaries = boundaries;
        RenderJob job{{library.Open("ENC")}, view, settings};
        job.before_layer = PaintersBetweenLayers({{ChartLayer::kCatalogue, ChartCatalogueLayer(catalogue)}});
        return renderer.Render(job).image;
    }
    // Only exact matches count, so pixels blended at a line's edge are left out.
    int Count(const QImage& image, ColourToken token) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == settings.palette[token];
        }
        return count;
    }

    static inline std::unique_ptr<TempFolder> home;
    ChartCatalogue catalogue;
    DrawSettings settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kStandard);
    ChartRenderer renderer;
};

TEST_F(CatalogueLayerTest, OutlinesTheChartsInMagentaTheChosenOneInBlackUnderTheBoundaries) {
    // The chart itself may use this colour, so its own share is counted first and only the
    // increase is judged.
    const int magenta_before = Count(Draw(false), UINFM);
    catalogue.outlines_shown = true;
    const QImage outlined = Draw(false);
    EXPECT_GT(Count(outlined, UINFM), magenta_before + 500);

    // Counted with the outlines already on, so the increase below comes from the selection alone.
    const int black = Count(outlined, CHBLK);
    catalogue.selected_cell = catalogue.Entries().front().cell.name;
    EXPECT_GT(Count(Draw(false), CHBLK), black + 200) << "the chosen chart's outline";
    catalogue.selected_cell.clear();

    // The boundaries follow the cells' coverage, as the outlines do, and lie over them.
    EXPECT_LT(Count(Draw(true), UINFM), Count(outlined, UINFM));
}

TEST(CellNamePlacesTest, NamesOfCellsThatFillTheWindowStandOneBelowAnother) {
    // All three cells are the whole window and want the same corner.
    const QRectF window(0, 0, 1280, 720);
    const QSizeF text(60, 16);
    const std::vector<std::optional<QRectF>> places = PlaceCellNames({{window, text}, {window, text}, {window, text}});
    ASSERT_EQ(places.size(), 3U);
    for (std::size_t index = 0; index < places.size(); ++index) {
        ASSERT_TRUE(places[index]) << index;
        EXPECT_TRUE(window.contains(*places[index])) << index;
        EXPECT_LT(places[index]->left(), 20) << "each at the left edge";
        EXPECT_GE(places[index]->left(), 14) << "right of the scale bar";
        // A name 60 wide that starts between 14 and 20 always reaches across the arrow's columns,
        // 18 to 82. It can only keep clear by standing above or below it.
        EXPECT_FALSE(places[index]->intersects(QRectF(18, 18, 64, 64))) << index << " over the north arrow";
        for (std::size_t other = 0; other < index; ++other)
            EXPECT_FALSE(places[index]->intersects(*places[other])) << index << " covers " << other;
    }
}

TEST(CellNamePlacesTest, ANameStaysInItsOwnCellOrIsLeftOut) {
    const QSizeF text(60, 16);
    const QRectF small(100, 100, 200, 30);  // room for one name only
    const QRectF apart(600, 100, 200, 200);
    // Earlier entries choose first. The first name takes 104 to 120 from top to bottom, which
    // leaves 10 of the small cell's height, too little for a second name of 16. The last cell
    // shares that corner but is 300 high, so its name moves down.
    const std::vector<std::optional<QRectF>> places =
        PlaceCellNames({{small, text}, {small, text}, {apart, text}, {QRectF(100, 100, 300, 300), text}});
    ASSERT_EQ(places.size(), 4U);
    ASSERT_TRUE(places[0]);
    // Six to the right of the cell's corner at 100, 100 and four below it.
    EXPECT_EQ(places[0]->topLeft(), QPointF(106, 104)) << "inside the corner, where a name stands alone";
    EXPECT_FALSE(places[1]) << "no room below the first in so small a cell";
    ASSERT_TRUE(places[2]);
    EXPECT_EQ(places[2]->topLeft(), QPointF(606, 104)) << "a cell elsewhere keeps its corner";
    ASSERT_TRUE(places[3]);
    EXPECT_GE(places[3]->top(), places[0]->bottom()) << "below the name already in its corner";
    EXPECT_TRUE(QRectF(100, 100, 300, 300).contains(*places[3]));
}

}  // namespace
}  // namespace kestrova
