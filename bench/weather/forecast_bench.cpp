/// Loading the shared GFS forecast, drawing its overlay, and the values under the cursor.
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <random>

#include "chartengine/portrayal/palette.h"
#include "support/figure.h"
#include "weather/forecast_loader.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"

namespace kestrova {
namespace {

constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";

void LoadForecast(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    const QString decoder = FindWeatherDecoder();
    // Once a load fails, && skips the loading in the rounds that follow, and their times mean
    // nothing. That is why the flag is tested before anything is reported. A default
    // std::stop_token can never ask for a stop, so the loads run to their end.
    bool loaded = true;
    const std::vector<double> times = TimeRounds(
        state, [&] { loaded = loaded && LoadForecastFile(decoder, *path, std::stop_token()).store != nullptr; });
    if (!loaded) return state.SkipWithError("the forecast did not load");
    Report({"Loading the GFS forecast (13 times, 102 grids), median", Percentile(times, 50), "ms", 1000});
}
BENCHMARK(LoadForecast)->Iterations(10);

/// ecCodes' own tool reading every value of the file, in milliseconds; none where it is not installed.
std::optional<double> EcCodesReading(const QString& path) {
    std::vector<double> times;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        QProcess tool;
        // The tool prints every value it reads. Sent to the null device, that output neither
        // collects in QProcess nor adds the cost of a pipe to the time.
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        // Started before the process, so the launch of the tool counts as part of its time.
        timer.start();
        tool.start("grib_get_data", {path});
        // A tool that is not installed fails to start, and waitForFinished then gives false; -1
        // waits without a time limit. A crash or a non-zero exit code counts the same, and one bad
        // round discards them all.
        if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            return std::nullopt;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Percentile(times, 50);
}

void LoadFullForecast(benchmark::State& state) {
    const auto path = BenchData(state, "grib/world/gfs-full-levels.grb");
    if (!path) return;
    // Measured first, because the tool's median serves below as the bound for our own loading
    // time.
    const auto theirs = EcCodesReading(*path);
    if (!theirs) return state.SkipWithError("grib_get_data (libeccodes-tools) is not installed");
    const QString decoder = FindWeatherDecoder();
    bool loaded = true;
    const std::vector<double> times = TimeRounds(
        state, [&] { loaded = loaded && LoadForecastFile(decoder, *path, std::stop_token()).store != nullptr; });
    if (!loaded) return state.SkipWithError("the forecast did not load");
    const double ours = Percentile(times, 50);
    Report({"Loading the full GFS forecast (344 fields, isobaric levels first), median", ours, "ms", *theirs});
    // A bound of at least 0 is met by any time, so this line only shows the figure for comparison.
    Report({"The same file, grib_get_data, median", *theirs, "ms", 0, Bound::AtLeast});
    // The same comparison as a ratio: 800 ms against 1000 ms gives 0.8, and 1 means equally fast.
    Report({"Loading the full GFS forecast, as a share of grib_get_data's time", ours / *theirs, "", 1});
}
BENCHMARK(LoadFullForecast)->Iterations(5);

/// A manager with the GFS forecast loaded, in a settings folder of its own.
struct LoadedManager {
    // Stands before the manager, whose settings path is made from it.
    QTemporaryDir folder;
    WeatherManager2 manager{folder.filePath("Weather.ini")};

    bool Load(const QString& path) {
        // Initialising comes before loading, and success is read from IsDataLoaded afterwards.
        manager.InitWithoutView();
        manager.LoadForecastFile(path);
        return manager.IsDataLoaded();
    }
};

void ValuesUnderTheCursor(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    LoadedManager loaded;
    if (!loaded.Load(*path)) return state.SkipWithError("the forecast did not load");
    std::mt19937 random(3);
    // Each round draws a new time, up to three days after the forecast's start, and a new
    // position, so the rounds do not ask for the same values over and over.
    std::uniform_real_distribution<double> latitude(25, 48), longitude(-30, 12), days(0, 3);
    DayCount start = 0;
    loaded.manager.GetStartTime(start);
    std::size_t shown = 0;
    std::vector<TWValue> values;
    const std::vector<double> times = TimeRounds(state, [&] {
        loaded.manager.SetCurrentTime(start + days(random), false);
        loaded.manager.GetValuesAtPosition(ToGeoPoint(LatLon{latitude(random), longitude(random)}), values);
        // Summing the sizes and handing the sum to DoNotOptimize keeps the looked-up values in
        // use.
        shown += values.size();
    });
    benchmark::DoNotOptimize(shown);
    Report({"Values under the cursor, 99th percentile", Percentile(times, 99), "ms", 1});
}
BENCHMARK(ValuesUnderTheCursor)->Iterations(2000);

void DrawOverlay(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    LoadedManager loaded;
    if (!loaded.Load(*path)) return state.SkipWithError("the forecast did not load");
    WeatherManager2& manager = loaded.manager;
    // Isobars, highs and lows, and wind arrows.
    WeatherParameters& parameters = manager.Parameters();
    parameters.SetParamActive(1, 1);
    parameters.SetParamMetrics(1, kShowLines);
    parameters.SetParamActive(2, 1);
    parameters.SetParamMetrics(2, kShowValues);
    parameters.SetParamActive(4, 1);
    parameters.SetParamMetrics(4, kShowValues);
    parameters.SetParamPointSymbol(4, kOtherSymbols);
    // Called after the parameters are set and before GetItemList is read for the picture. The
    // picture is built once, outside the timing, so the rounds measure Paint alone.
    manager.BuildDrawingItems();
    const WeatherPicture picture(WeatherPictureInput{.grids = manager.GetForecastDataObject().grids,
                                                     .items = manager.GetItemList(),
                                                     .table = parameters.Table(),
                                                     .time = manager.GetCurrentVariantTime()});
    const Palette palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kDay);
    Viewport viewport{.centre = ToGeoPoint(LatLon{37, -10}), .scale = 5'000'000, .size = QSize(1920, 1080)};
    QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
    // Counts the rounds, but only its remainder by 20 moves the view: step 19 centres on 37.19,
    // -9.62 and step 20 is back at 37, -10. However many rounds run, the view stays over the same
    // waters.
    int step = 0;
    const std::vector<double> times = TimeRounds(state, [&] {
        // A little further each time, as the ship goes.
        viewport.centre = ToGeoPoint(LatLon{37 + 0.01 * (step % 20), -10 + 0.02 * (step % 20)});
        ++step;
        // Without this the overlays of earlier rounds would pile up in the image.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.Paint(painter, viewport, palette);
    });
    Report({"Drawing the overlay at 1920x1080 (isobars, highs and lows, wind), 95th percentile", Percentile(times, 95),
            "ms", 16});
}
BENCHMARK(DrawOverlay)->Iterations(100);

}  // namespace
}  // namespace kestrova
