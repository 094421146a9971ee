#include "mainwindow/chart/weather_area_tool.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

GeoPoint At(double lat, double lon) {
    return {.La = deg2nrm(lon), .Fi = deg2nrm(lat)};
}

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
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -100)))->kind, DragMode::kPan) << "still no first corner";
    EXPECT_EQ(tool.Click(ClickAt(At(40, -30))), ClickResult::kTaken);
    EXPECT_EQ(tool.ChooseDragKind(ClickAt(At(40, -100)))->kind, DragMode::kDrop) << "the second corner";
    EXPECT_EQ(tool.Click(ClickAt(At(50, -20))), ClickResult::kTaken);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0].has_value());
    EXPECT_FALSE(tool.Active());
    EXPECT_EQ(tool.Click(ClickAt(At(50, -20))), ClickResult::kPassed);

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
    EXPECT_EQ(drawn[0], tool.AreaOf(At(40, -30), At(50, -20)));
    EXPECT_EQ(chosen, 0);

    tool.Click(ClickAt(At(50, -20)));
    EXPECT_FALSE(tool.PointerMoved(ClickAt(At(55, -10))));
    EXPECT_EQ(drawn.size(), 1u);
}

}  // namespace
}  // namespace kestrova
