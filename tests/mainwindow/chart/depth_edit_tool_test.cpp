/*
 * Checks which clicks on the chart open the editor for a stored depth. The fixture opens the user
 * database, selects the tile round a fixed position and puts one depth into it. Clicks are then
 * made at a chosen distance from that cell, and the tool either takes them and reports the depth
 * and pixel, or passes them on.
 */
#include "mainwindow/chart/depth_edit_tool.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "support/test_support.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

struct DepthEditToolTest : testing::Test {
    DepthEditToolTest() {
        EXPECT_TRUE(database.OpenUserDatabase(DataSet::kA));
        const TileIndex tile = TileOf(cell, GeometryOf(settings.DepthGridInUse()).tile_size);
        EXPECT_TRUE(seabed.SelectDepthTile(true, false, tile.row, tile.column));
        // Written straight into the selected tile, so the tile has to be selected first. 127 is
        // the depth that the editor is expected to be given.
        seabed.Cell({100, 100}) = {100, 100, 127, 3};
        centre = CellCentre(tile, {100, 100}, GeometryOf(settings.DepthGridInUse()));
        interaction.query_mode = true;
    }
    // The body runs before the members go, so the database is closed while its folder still
    // exists.
    ~DepthEditToolTest() override { database.Close(); }

    /// A click `away` pixels from the cell, on a chart turned a little.
    ChartClick ClickBeside(QPoint away, Qt::MouseButton button = Qt::LeftButton) const {
        // The cell lies in the middle of the view, and the distance is added after projecting, so
        // it counts in screen pixels whatever the rotation.
        const Projection projection(Viewport{.centre = centre, .scale = 10'000, .rotation = 30, .size = {800, 600}});
        const QPoint pixel = projection.ToWholePixel(centre) + away;
        return {{pixel, projection.ToGeo(pixel), projection}, button};
    }

    TempFolder home;
    Settings settings;
    UserDatabase database{home.Folder(), settings};
    SeabedTiles seabed{home.Folder(), database, settings};
    GeoPoint cell = ToGeoPoint(LatLon{54.01, 10.01});
    GeoPoint centre;
    InteractionState interaction;
    bool marking = true;
    std::vector<std::pair<int, QPoint>> opened;
    DepthEditTool tool{seabed, interaction, [this] { return marking; },
                       [this](const DepthPoint& point, QPoint pixel) { opened.emplace_back(point.depth, pixel); }};
};

// The limit holds for each direction by itself: four across and four up is taken, though nearly
// 5.7 pixels away in a straight line, while five across is passed.
TEST_F(DepthEditToolTest, AQueryClickWithinFourPixelsOfAMarkedDepthOpensTheEditorThere) {
    EXPECT_EQ(tool.Click(ClickBeside({4, -4})), ClickResult::kTaken);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, 127);
    EXPECT_EQ(opened[0].second, ClickBeside({4, -4}).pixel);

    struct Case {
        const char* what;
        QPoint away;
        bool query, marked;
        Qt::MouseButton button;
    };
    // Each row breaks one condition and keeps the others, so a click that is taken shows which
    // condition was ignored.
    const Case passed[] = {
        {"five pixels away", {5, 0}, true, true, Qt::LeftButton},
        {"outside the query", {0, 0}, false, true, Qt::LeftButton},
        {"cells not marked", {0, 0}, true, false, Qt::LeftButton},
        {"the right button, which ends the query", {0, 0}, true, true, Qt::RightButton},
    };
    for (const Case& c : passed) {
        SCOPED_TRACE(c.what);
        interaction.query_mode = c.query;
        marking = c.marked;
        EXPECT_EQ(tool.Click(ClickBeside(c.away, c.button)), ClickResult::kPassed);
    }
    EXPECT_EQ(opened.size(), 1U);
}

}  // namespace
}  // namespace kestrova
