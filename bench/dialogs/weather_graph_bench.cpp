/// The weather graph of a long route over the GFS forecast: working out its series, and drawing it.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "dialogs/weather/weather_graph.h"
#include "dialogs/weather/weather_graph_source.h"
#include "support/figure.h"
#include "weather/forecast_store.h"
#include "weather/weather_manager.h"

namespace kestrova {
namespace {

constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";
constexpr int kWaypoints = 500;
// At 900 seconds, 72 hours give 288 steps and so 289 points, both ends included.
constexpr int kStep = 900;  // Seconds between the timed points of a schedule.

struct LoadedManager {
    // Stands before the manager, whose settings file lies in it.
    QTemporaryDir folder;
    WeatherManager2 manager{folder.filePath("Weather.ini")};

    // Prepares the manager, loads the file and sets up one alarm, wind above Beaufort 5, so that
    // the route analysis has a condition to test. Whether the data loaded is told at the end.
    bool Load(const QString& path) {
        manager.InitWithoutView();
        manager.LoadForecastFile(path);
        TWAlarmCondition& model = manager.GetAlarmCondition();
        // The set and its term both point back to the model that owns them. The term is added to
        // the set just pushed, so the set must come first.
        model.sets.push_back({.condition = &model, .enabled = true});
        model.sets.back().terms.push_back({.condition = &model,
                                           .parameter = 4,
                                           .quantity = quantity::kSpeed,
                                           .relation = kAbove,
                                           .value = 5,
                                           .unit = kUnitBeaufort});
        model.ValidateSets();
        manager.UpdateAlarmText(false);
        return manager.IsDataLoaded();
    }
};

/// A zigzag of 500 waypoints across the forecast's area, sailed at an even pace over its 72 hours.
std::vector<WeatherSchedulePoint> Voyage(double start, double end) {
    std::vector<LatLon> waypoints;
    waypoints.reserve(kWaypoints);
    for (int i = 0; i < kWaypoints; ++i) {
        // Latitudes alternate between 34.5 and 37.5. Dividing by one less than the number of
        // waypoints puts the last at 11 degrees east exactly.
        waypoints.push_back({.lat = 36 + ((i % 2) ? 1.5 : -1.5), .lon = -29 + 40.0 * i / (kWaypoints - 1)});
    }
    std::vector<WeatherSchedulePoint> points;
    const int count = static_cast<int>((end - start) / kStep) + 1;
    for (int n = 0; n < count; ++n) {
        // The position as a fractional waypoint number, so each leg takes the same time. Halfway,
        // n = 144 of 288 gives 249.5: leg 249, share 0.5, which is 36 north, 9 west. The schedule
        // needs at least two points, or the division is by zero.
        const double along = static_cast<double>(n) / (count - 1) * (kWaypoints - 1);
        // The last point gives 499, a leg with no end. Held to 498, it has a share of 1 and lands
        // on the final waypoint.
        const auto leg = std::min(static_cast<std::size_t>(along), waypoints.size() - 2);
        const double share = along - static_cast<double>(leg);
        const LatLon& a = waypoints[leg];
        const LatLon& b = waypoints[leg + 1];
        // With the longitude difference first, the angle counts clockwise from north. Adding 360
        // before the remainder would bring a negative angle into range; here the legs run east, at
        // about 1.5 degrees going north and 178.5 going south.
        const double course = std::fmod(std::atan2(b.lon - a.lon, b.lat - a.lat) * 180 / M_PI + 360, 360);
        points.push_back(
            {.point = {.time = static_cast<std::int64_t>(start) + std::int64_t{n} * kStep,
                       .position = ToGeoPoint(LatLon{a.lat + (b.lat - a.lat) * share, a.lon + (b.lon - a.lon) * share}),
                       .speed = 12,
                       .course = course}});
    }
    return points;
}

void RouteGraph(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    LoadedManager loaded;
    if (!loaded.Load(*path)) return state.SkipWithError("the forecast did not load");
    const auto& grids = *loaded.manager.GetForecastDataObject().grids;
    const std::vector<WeatherSchedulePoint> voyage = Voyage(grids.StartTime(), grids.EndTime());
    std::optional<WeatherGraphData> data;
    const std::vector<double> computing = TimeRounds(state, [&] {
        // A fresh copy for each round, so that nothing the analysis leaves in the points reaches
        // the next one. The copying is timed with the rest. The analysis comes before the graph,
        // which is made from the same points.
        std::vector<WeatherSchedulePoint> points = voyage;
        loaded.manager.AnalyzeRouteAlarms(points);
        data = RouteGraphData(loaded.manager, points, true);
    });
    if (!data) return state.SkipWithError("no graph");
    Report(
        {"Working out the graph of a 500-waypoint route over 72 hours, median", Percentile(computing, 50), "ms", 100});

    WeatherGraph graph;
    graph.resize(1685, 308);
    graph.SetData(*data);
    // Turns on every series in the data, so the drawing is timed at its fullest.
    for (const WeatherGraphSeries& series : data->series) graph.SetSeriesShown(series.parameter, series.quantity, true);
    graph.SetCurrentTime(data->times[data->times.size() / 3]);
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> drawing;
    // A loop of its own, because the rounds of the benchmark state were used up by the computing.
    // Rendering into an image needs no window on the screen.
    for (int round = 0; round < 30; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        graph.render(&image);
        drawing.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    Report({"Drawing that graph at 1685x308, 95th percentile", Percentile(drawing, 95), "ms", 16});
}
BENCHMARK(RouteGraph)->Iterations(20);

}  // namespace
}  // namespace kestrova
