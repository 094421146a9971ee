#include "dialogs/weather/weather_graph.h"

#include <QImage>
#include <cmath>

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

}  // namespace
}  // namespace kestrova
