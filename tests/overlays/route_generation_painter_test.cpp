/*
 * Paints a generator's outline, restriction and preview legs onto a blank picture and checks them
 * by the colour and count of the inked pixels. Shapes are placed by pixel through the viewport's
 * projection, so the tests can look for them at known rows and columns. The painter keeps a
 * pointer to the manager and a callback for the window's state, so a change made between two
 * paints shows in the next one. The last test stands apart and records the order in which an
 * overlay list calls its layers.
 */
#include "overlays/routes/route_generation_painter.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

/// A generator that holds a passage outline, a restriction and two preview legs, drawn on the blank picture.
class RouteGenerationPainterTest : public DrawingCanvas {
protected:
    RouteGenerationPainterTest() {
        manager_.Attached = true;
        manager_.PassageShapeShown = true;
        manager_.PassageShape = {PlaceAt({200, 100}), PlaceAt({600, 100}), PlaceAt({600, 250}), PlaceAt({200, 250})};
        // The half pixel puts the line through the middle of row 500, where smoothing does not
        // share its ink between two rows.
        manager_.Restrictions = {MakeRestrictionShape(PlaceAt({300, 500.5}), PlaceAt({500, 500.5}))};
        manager_.Legs = {{.computed = true, .waypoints = {{PlaceAt({100, 350})}, {PlaceAt({700, 350})}}},
                         {.computed = false, .waypoints = {{PlaceAt({100, 400.5})}, {PlaceAt({700, 400.5})}}}};
    }

    GeoPoint PlaceAt(QPointF pixel) const { return Projection(viewport).ToGeo(pixel); }
    void PaintResults() {
        Paint([this](const PaintContext& context) { painter_.Paint(context); });
    }
    QColor At(QPoint pixel) const { return image.pixelColor(pixel); }
    // Covers x from 100 to 699, the length of a preview leg, so an unbroken line counts 600 and a
    // dashed one less.
    int InkAlongRow(int y) const { return InkIn(QRect(100, y, 600, 1)); }

    // Members are built in this order: the manager needs the folder, and the painter takes the
    // manager's address, so neither may move up.
    TempFolder folder_;
    CRoutesManager manager_{folder_.Folder()};
    bool window_shown_ = true;
    RouteGenerationPainter painter_{&manager_, [this] { return window_shown_; }};
};

TEST_F(RouteGenerationPainterTest, TheOutlineIsHatchedAndThePreviewLegsShowHowTheyWerePlanned) {
    PaintResults();
    const QColor red = colours[ColourRole::kRed];
    EXPECT_EQ(At({400, 100}), red) << "the passage outline, 3 pixels wide";
    EXPECT_GT(InkNear({400, 101}, 0), 0);
    EXPECT_EQ(InkNear({400, 103}, 0), 0);
    int hatched_rows = 0;
    // Walks down the column at x = 400 through 130 rows inside the outline, clear of its top at
    // 100 and its bottom at 250. A fill would be red in all 130, level hatching in a few.
    for (int y = 110; y < 240; ++y) hatched_rows += At({400, y}) == red;
    EXPECT_GT(hatched_rows, 5) << "hatched across";
    EXPECT_LT(hatched_rows, 60) << "not filled";
    EXPECT_EQ(InkIn(QRect(405, 110, 1, 130)), InkIn(QRect(395, 110, 1, 130))) << "the hatch runs level";

    EXPECT_EQ(At({400, 500}), red) << "the restriction, from its start to its end";
    EXPECT_EQ(InkNear({250, 500}), 0);
    EXPECT_EQ(InkNear({550, 500}), 0);

    EXPECT_EQ(At({400, 350}), colours[ColourRole::kOrange]) << "a planned leg is bold";
    EXPECT_EQ(InkAlongRow(351), 600);
    EXPECT_EQ(InkNear({400, 353}, 0), 0);
    EXPECT_EQ(At({400, 400}).rgb(), red.rgb()) << "a straight stand-in is thin, dashed and red";
    int spill = 0;  // of the smoothing, beside the line
    for (int x = 100; x < 700; ++x) spill = std::max({spill, qAlpha(image.pixel(x, 399)), qAlpha(image.pixel(x, 401))});
    EXPECT_LT(spill, 16) << "one pixel wide";
    EXPECT_GT(InkAlongRow(400), 100);
    EXPECT_LT(InkAlongRow(400), 550);
}

TEST_F(RouteGenerationPainterTest, OnlyTheOutlineStaysWhileTheWindowIsClosed) {
    window_shown_ = false;
    PaintResults();
    EXPECT_GT(InkIn(QRect(200, 100, 401, 151)), 0);
    EXPECT_EQ(InkIn(QRect(0, 300, 800, 300)), 0) << "neither restrictions nor preview legs";

    manager_.PassageShapeShown = false;
    PaintResults();
    EXPECT_EQ(Ink(), 0) << "the outline goes with the manager's flag";

    // Turned back on, so that the missing attachment alone has to empty the picture.
    manager_.PassageShapeShown = true;
    manager_.Attached = false;
    PaintResults();
    EXPECT_EQ(Ink(), 0) << "a generator that is not attached shows nothing";
}

TEST_F(RouteGenerationPainterTest, ALegWithoutPointsIsSkippedAndOneOfASinglePointShowsNothing) {
    manager_.PassageShapeShown = false;
    manager_.Restrictions.clear();
    // The third leg has two waypoints on one spot and thus no length; the fourth is an ordinary
    // leg, to show that painting goes on past the others.
    manager_.Legs = {{.computed = true, .waypoints = {}},
                     {.computed = true, .waypoints = {{PlaceAt(kMiddle)}}},
                     {.computed = false, .waypoints = {{PlaceAt({100, 500})}, {PlaceAt({100, 500})}}},
                     {.computed = true, .waypoints = {{PlaceAt({100, 200})}, {PlaceAt({700, 200})}}}};
    PaintResults();
    EXPECT_EQ(InkNear(kMiddle, 5), 0);
    EXPECT_EQ(InkNear({100, 500}, 5), 0);
    EXPECT_EQ(At({400, 200}), colours[ColourRole::kOrange]) << "the legs after them are drawn";
}

// The chart overlay painter's order: the targets' past tracks under the results, the search grids over them.
TEST(StaticLayers, RouteGenerationResultsLieBetweenTheTargetTracksAndTheSearchGrids) {
    std::vector<StaticLayer> painted;
    OverlayList<StaticLayer> list;
    // Added in exactly the reverse of the expected order, so a list that kept the order of adding
    // would fail.
    for (const StaticLayer layer :
         {StaticLayer::kSearchGrids, StaticLayer::kRouteGeneration, StaticLayer::kTargetTracks,
          StaticLayer::kSelectedObject, StaticLayer::kTracks, StaticLayer::kRoutesToPick}) {
        list.Add(layer, [&painted, layer](const PaintContext&) { painted.push_back(layer); });
    }
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const ChartColours colours;
    const ViewState view;
    const Settings settings;
    InfoLabels labels;
    list.Paint({painter, Viewport{.size = {10, 10}}, colours, view, settings, &labels});
    EXPECT_EQ(painted,
              (std::vector{StaticLayer::kRoutesToPick, StaticLayer::kTracks, StaticLayer::kSelectedObject,
                           StaticLayer::kTargetTracks, StaticLayer::kRouteGeneration, StaticLayer::kSearchGrids}));
}

}  // namespace
}  // namespace kestrova
