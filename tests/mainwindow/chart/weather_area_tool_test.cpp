/*
 * Drives the area tool with made-up clicks and checks what it hands to its two callbacks. Start
 * arms the tool with a coverage and a limit in square degrees; a first click inside the coverage
 * sets a corner, pointer moves then report the growing area to the second callback, and a second
 * click gives the final area to the first callback and ends the picking. A right click ends it
 * with an empty optional instead. The last test paints the previews of this tool and of
 * AreaPickTool and counts pixels by colour.
 */
#include "mainwindow/chart/weather_area_tool.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "mainwindow/chart/area_pick_tool.h"
#include "overlays/overlay_list.h"

namespace kestrova {
namespace {

// Latitude comes first here, but La takes the longitude and Fi the latitude, so the fields are
// named to keep the two from being swapped.
GeoPoint At(double lat, double lon) {
    return {.La = deg2nrm(lon), .Fi = deg2nrm(lat)};
}

// The projection is centred on the clicked position itself, so the pixel is near the middle of the
// 800 by 600 window wherever the position lies. Tests that use this depend on the positions, not
// on the pixels.
ChartClick ClickAt(GeoPoint position, Qt::MouseButton button = Qt::LeftButton) {
    const Projection projection(Viewport{.centre = position, .scale = 3'000'000, .rotation = 0, .size = {800, 600}});
    return {{projection.ToWholePixel(position), position, projection}, button};
}

double SquareDegrees(const GeoRect& r) {
    return (nrm2deg(r.north) - nrm2deg(r.south)) * (nrm2deg(r.east) - nrm2deg(r.west));
}

TEST(WeatherAreaTool, TheAreaStaysInsideTheCoverageAndBelowTheLimit) {
    std::vector<std::optional<GeoRect>> chosen;
    WeatherAreaTool tool([&](std::optional<GeoRect> area) { chosen.push_back(area); });
    const GeoRect coverage{deg2nrm(-80), deg2nrm(-20), deg2nrm(20), deg2nrm(70)};
    tool.Start(coverage, 400);

    // A small box comes as it was drawn; corners outside the coverage are brought inside it.
    EXPECT_EQ(tool.AreaOf(At(40, -30), At(50, -20)), (GeoRect{deg2nrm(-30), deg2nrm(40), deg2nrm(-20), deg2nrm(50)}));
    // The first corner is held at 70 north, 80 west, which leaves a box 50 degrees wide and 30
    // high, or 1500 square degrees. To get just below 400 both sides shrink by the root of
    // 400/1500, to about 25.8 by 15.5, so the shape stays as drawn.
    const GeoRect large = tool.AreaOf(At(75, -90), At(40, -30));
    EXPECT_EQ(large.north, coverage.north);  // it grows from the first corner, held at the coverage
    EXPECT_EQ(large.west, coverage.west);
    EXPECT_LT(SquareDegrees(large), 400);
    EXPECT_GT(SquareDegrees(large), 399.9);
    EXPECT_NEAR((nrm2deg(large.east) - nrm2deg(large.west)) / (nrm2deg(large.north) - nrm2deg(large.south)), 50.0 / 30,
                1e-3);

    // A drag outside the coverage moves the chart; inside, it sets the first corner at its start.
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -100)))->kind, DragMode::kPan);
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -30)))->kind, DragMode::kPickAndDrop);

    // A first click outside the coverage is ignored; two clicks inside choose; the right button gives up.
    EXPECT_EQ(tool.Click(ClickAt(At(40, -100))), ClickResult::kTaken);
    // The same point outside the coverage is asked about before and after the first corner is set:
    // it pans until then and drops the second corner afterwards. Asking for the drag kind with a
    // point inside, as above, has set no corner.
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -100)))->kind, DragMode::kPan) << "still no first corner";
    EXPECT_EQ(tool.Click(ClickAt(At(40, -30))), ClickResult::kTaken);
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -100)))->kind, DragMode::kDrop) << "the second corner";
    EXPECT_EQ(tool.Click(ClickAt(At(50, -20))), ClickResult::kTaken);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0].has_value());
    EXPECT_FALSE(tool.Active());
    EXPECT_EQ(tool.Click(ClickAt(At(50, -20))), ClickResult::kPassed);

    // The tool can be started again after a choice. The right click comes before any corner is set
    // and still reaches the callback.
    tool.Start(coverage, 400);
    EXPECT_EQ(tool.Click(ClickAt(At(50, -20), Qt::RightButton)), ClickResult::kTaken);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_FALSE(chosen[1].has_value());
}

TEST(WeatherAreaTool, TheAreaIsReportedWhileItIsDrawn) {
    std::vector<GeoRect> drawn;
    int chosen = 0;
    WeatherAreaTool tool([&](std::optional<GeoRect>) { ++chosen; },
                         [&](const GeoRect& area) { drawn.push_back(area); });
    const GeoRect coverage{deg2nrm(-80), deg2nrm(-20), deg2nrm(20), deg2nrm(70)};
    tool.Start(coverage, 400);

    EXPECT_FALSE(tool.PointerMoved(ClickAt(At(45, -25))));  // no corner yet: nothing to follow
    EXPECT_TRUE(drawn.empty());
    tool.Click(ClickAt(At(40, -30)));
    EXPECT_TRUE(tool.PointerMoved(ClickAt(At(50, -20))));
    ASSERT_EQ(drawn.size(), 1u);
    // The area reported on the way is the one that AreaOf gives for the same two corners, so the
    // limit holds while drawing too.
    EXPECT_EQ(drawn[0], tool.AreaOf(At(40, -30), At(50, -20)));
    EXPECT_EQ(chosen, 0);

    tool.Click(ClickAt(At(50, -20)));
    EXPECT_FALSE(tool.PointerMoved(ClickAt(At(55, -10))));
    EXPECT_EQ(drawn.size(), 1u);
}

// While its second corner is awaited, an area is shown as the rectangle that it will be, hatched, and without the
// handles of a selected shape: the data page's in black, a weather download's in red.
TEST(WeatherAreaTool, AnAreaBeingPickedIsTheHatchedRectangleThatItWillBe) {
    const Viewport viewport{.centre = At(45, -25), .scale = 30'000'000, .rotation = 0, .size = {800, 600}};
    const Projection projection(viewport);
    const ChartColours colours;
    const ViewState view;
    const Settings settings;
    const auto paint = [&](const ChartTool& tool) {
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PaintOverlay([&tool](const PaintContext& context) { tool.Preview(context); },
                     {painter, viewport, colours, view, settings});
        // Drawing has to be finished before the image is handed back.
        painter.end();
        return image;
    };
    const auto count = [](const QImage& image, QRect area, const QColor& colour) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                found += qAlpha(image.pixel(x, y)) == 255 && QColor(image.pixel(x, y)).rgb() == colour.rgb();
        }
        return found;
    };
    const QRect rectangle =
        QRectF(projection.ToPixel(At(50, -30)), projection.ToPixel(At(40, -20))).normalized().toRect();
    // The check inside the area leaves out 10 pixels on each side, so the rectangle must be wide
    // enough for a good part to remain.
    ASSERT_GT(rectangle.width(), 60);

    InteractionState interaction;
    interaction.AreaPickOn = true;
    AreaPickTool data_area(interaction, {});
    data_area.Click(ClickAt(At(40, -30)));
    data_area.PointerMoved(ClickAt(At(50, -20)));
    WeatherAreaTool weather_area([](std::optional<GeoRect>) {}, [](const GeoRect&) {});
    weather_area.Start({deg2nrm(-80), deg2nrm(-20), deg2nrm(20), deg2nrm(70)}, 400);
    weather_area.Click(ClickAt(At(40, -30)));
    weather_area.PointerMoved(ClickAt(At(50, -20)));

    const std::pair<const ChartTool*, ColourRole> kLooks[] = {{&data_area, ColourRole::kBlack},
                                                              {&weather_area, ColourRole::kRed}};
    for (const auto& [tool, role] : kLooks) {
        SCOPED_TRACE(tool == &data_area ? "data page" : "weather download");
        const QImage image = paint(*tool);
        const QRect inside = rectangle.adjusted(10, 10, -10, -10);
        const QColor& other = colours[role == ColourRole::kRed ? ColourRole::kBlack : ColourRole::kRed];
        // The outline lies outside this inner part, so a twentieth of its pixels in the right
        // colour can only come from the hatching.
        EXPECT_GT(count(image, inside, colours[role]), inside.width() * inside.height() / 20) << "hatched";
        EXPECT_EQ(count(image, inside, other), 0);
        for (const QPoint corner :
             {rectangle.topLeft(), rectangle.topRight(), rectangle.bottomLeft(), rectangle.bottomRight()}) {
            // A square of 9 pixels diagonally outside the corner, set off a little to miss the
            // outline. With a left corner at x = 100 it covers 88 to 96, with a right corner at
            // 100 it covers 103 to 111.
            const QRect beyond(corner + QPoint(corner.x() > rectangle.center().x() ? 3 : -12,
                                               corner.y() > rectangle.center().y() ? 3 : -12),
                               QSize(9, 9));
            EXPECT_EQ(count(image, beyond, colours[role]), 0) << "no handle at a corner";
            EXPECT_EQ(count(image, beyond, other), 0) << "no handle at a corner";
        }
    }
}

}  // namespace
}  // namespace kestrova
