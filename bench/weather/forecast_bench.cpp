/// Loading the shared GFS forecast, and the values under the cursor.
#include <random>

#include "support/figure.h"
#include "weather/forecast_loader.h"
#include "weather/forecast_values.h"

namespace kestrova {
namespace {

constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";

void LoadForecast(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    const QString decoder = FindWeatherDecoder();
    bool loaded = true;
    const std::vector<double> times = TimeRounds(
        state, [&] { loaded = loaded && LoadForecastFile(decoder, *path, std::stop_token()).store != nullptr; });
    if (!loaded) return state.SkipWithError("the forecast did not load");
    Report({"Loading the GFS forecast (13 times, 102 grids), median", Percentile(times, 50), "ms", 1000});
}
BENCHMARK(LoadForecast)->Iterations(10);

void ValuesUnderTheCursor(benchmark::State& state) {
    const auto path = BenchData(state, kGfs);
    if (!path) return;
    const ForecastLoad load = LoadForecastFile(FindWeatherDecoder(), *path, std::stop_token());
    if (!load.store) return state.SkipWithError("the forecast did not load");
    const WeatherParameters parameters{QString()};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> latitude(25, 48), longitude(-30, 12), hours(0, 72);
    std::size_t shown = 0;
    const std::vector<double> times = TimeRounds(state, [&] {
        const double time = load.store->StartTime() + hours(random) * 3600;
        shown += ForecastValuesAt(*load.store, parameters, time, latitude(random), longitude(random)).size();
    });
    benchmark::DoNotOptimize(shown);
    Report({"Values under the cursor, 99th percentile", Percentile(times, 99), "ms", 1});
}
BENCHMARK(ValuesUnderTheCursor)->Iterations(2000);

}  // namespace
}  // namespace kestrova
