#include "dialogs/weather/weather_graph.h"

#include <QImage>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

/// Three days of wind every three hours: speed as a curve and direction as arrows, with the waves' direction too.
WeatherGraphData ThreeWindyDays() {
    WeatherGraphData data;
    std::vector<double> speed, direction;
    for (int step = 0; step <= 24; ++step) {
        data.times.push_back(20'000 + step / 8.0);
        speed.push_back(10 + 5 * std::sin(step / 4.0));
        direction.push_back(step * 15.0);
    }
    data.series.push_back({.parameter = 4, .quantity = 15, .unit = "m/s", .decimals = 1, .values = speed});
    data.series.push_back({.parameter = 4,
                           .quantity = 14,
                           .kind = WeatherGraphSeries::Kind::kDirection,
                           .unit = "\u00B0",
                           .values = direction});
    data.series.push_back({.parameter = 9,
                           .quantity = 24,
                           .kind = WeatherGraphSeries::Kind::kDirection,
                           .unit = "\u00B0",
                           .values = direction});
    return data;
}

// The times under the curves stay in sight however many strips of arrows lie between them and the curves.
TEST(WeatherGraph, LabelsTheTimeAxisUnderTheArrowStrips) {
    for (const int strips : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(strips) + " strips of arrows");
        WeatherGraph graph;
        graph.resize(600, 240);
        graph.SetData(ThreeWindyDays());
        graph.HideAllSeries();
        graph.SetSeriesShown(4, 15, true);
        if (strips >= 1) graph.SetSeriesShown(4, 14, true);
        if (strips >= 2) graph.SetSeriesShown(9, 24, true);
        graph.SetDays(3, 1);
        const QImage picture = graph.Picture();
        const QRgb ground = graph.palette().color(QPalette::Window).rgb();
        // The labels' band is the foot of the graph, below the plot's frame and the arrows: the time axis keeps
        // 34 pixels there, and its labels stand 4 below its top whatever the font.
        const auto inked = [&picture, ground](int from, int to) {
            int count = 0;
            for (int y = picture.height() - from; y < picture.height() - to; ++y) {
                for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != ground;
            }
            return count;
        };
        EXPECT_GT(inked(30, 0), 100) << "no time labels";
        EXPECT_EQ(inked(3, 0), 0) << "the labels are cut off at the foot";
    }
}

/// The columns of the picture where the wind curve's colour is, between the value axes (drawn in it too).
std::vector<int> InkedColumns(const QImage& picture) {
    constexpr int kPastTheAxes = 50;
    const QColor ink = WeatherGraph::SeriesColour(4, 15);
    std::vector<int> columns;
    for (int x = kPastTheAxes; x < picture.width() - kPastTheAxes; ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                    std::abs(pixel.blue() - ink.blue()) <
                12) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// A route of one leg gives each series a point or two; half an hour of route is no speck on a day's axis.
TEST(WeatherGraph, ShortRoutesFillTheAxisAndALonePointIsAMark) {
    struct Case {
        const char* what;
        std::vector<double> hours;
        std::vector<double> speeds;
        int narrowest;  ///< Of the inked columns' extent, in pixels.
    };
    const double kNan = std::nan("");
    for (const Case& c : {Case{"one time", {6}, {12}, 5}, Case{"half an hour", {6, 6.5}, {12, 14}, 400},
                          Case{"a point between gaps", {6, 7, 8}, {kNan, 12, kNan}, 5}}) {
        SCOPED_TRACE(c.what);
        WeatherGraphData data;
        for (const double hour : c.hours) data.times.push_back(20'000 + hour / 24);
        data.series.push_back({.parameter = 4, .quantity = 15, .unit = "kn", .decimals = 1, .values = c.speeds});
        WeatherGraph graph;
        graph.resize(600, 240);
        graph.SetData(std::move(data));
        graph.SetSeriesShown(4, 15, true);
        graph.SetDays(3, 2);
        const std::vector<int> columns = InkedColumns(graph.Picture());
        ASSERT_FALSE(columns.empty()) << "nothing drawn";
        EXPECT_GE(columns.back() - columns.front(), c.narrowest);
    }
    // The lone time answers the pointer anywhere on its axis.
    WeatherGraph graph;
    graph.SetData({.times = {20'000.25}, .series = {{.parameter = 4, .quantity = 15, .values = {12}}}});
    EXPECT_EQ(graph.ValueAt(4, 15, 20'000.26), 12);
}

TEST(GraphAxes, AreDrawnForFiguresTooLargeForTheirTickStep) {
    // At 1e17 a double moves in steps of 16, so a tick 5 further on is the same figure again.
    WeatherGraph graph;
    graph.resize(800, 400);
    WeatherGraphSeries huge{.parameter = 1, .quantity = 0, .unit = "hPa", .values = {1e17, 1e17 + 16}};
    graph.SetData({.times = {46000, 46001}, .series = {huge}});
    graph.SetSeriesShown(1, 0, true);
    const QImage picture = graph.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(800, 400));
}

}  // namespace
}  // namespace kestrova
