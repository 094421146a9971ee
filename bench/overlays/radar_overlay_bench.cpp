/// The radar overlay over the demo chart at 1920x1080: a turn of the simulated radar drawn on the drawing thread,
/// put into the chart between its layers on the main thread, and what a radar at 24 turns a minute costs.
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>

#include "chartengine/render/chart_renderer.h"
#include "chartengine/store/chart_library.h"
#include "chartview/view_settings.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "overlays/radar/echo_drawing.h"
#include "radarsim/radar_scene.h"
#include "support/figure.h"

namespace kestrova {
namespace {

constexpr int kRadarLayer = 5100;
constexpr int kSamples = 496;
constexpr int kSweepStep = 4;  // the radar sends every fourth sweep number
constexpr double kTurnsPerMinute = 24;
constexpr Spot kShip{0.3, -1.5};

/// The demo chart, one turn of the simulated radar over it, and the chart's picture kept apart at the radar's layer.
struct RadarOverDemo {
    RadarOverDemo() {
        if (!WriteDemoChart(folder.filePath("enc"))) qFatal("cannot write the demo chart");
        ChartLibrary library(folder.filePath("Charts"));
        if (!library.Install("ENC", {folder.filePath("enc")}).Succeeded()) qFatal("cannot install the demo chart");
        const ChartDatabases charts{library.Open("ENC")};

        radarsim::RadarScene scene(charts, {});
        const radarsim::PolarGrid grid{
            .bearings = kSweepsPerTurn / kSweepStep, .cells = kSamples, .cell_nm = 6.0 / kSamples};
        scene.Follow(ToLatLon(kShip), grid);
        std::vector<std::uint8_t> samples(kSamples);
        for (int bearing = 0; bearing < grid.bearings; ++bearing) {
            scene.Sweep(bearing, samples);
            sweeps.push_back(samples);
        }

        RenderJob job{charts, view,
                      DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kStandard)};
        job.kept_apart = {kRadarLayer};
        chart = ChartRenderer().Render(job);
        palette = job.settings.palette;
    }

    /// What the link's task does for a turn: each sweep into its slot; then the copy that the turn hands on.
    EchoSnapshot StoreTurn() {
        for (std::size_t bearing = 0; bearing < sweeps.size(); ++bearing) {
            for (std::size_t half = 0; half < kSweepStep / 2; ++half) {
                RadarSweep& slot = (*receive)[bearing * kSweepStep / 2 + half];
                slot.sweep_number = static_cast<std::uint16_t>(bearing * kSweepStep + 2 * half);
                slot.sample_count = kSamples;
                slot.range_value = kSamples;
                slot.range_index = 9;
                slot.kind = 1;
                std::memcpy(slot.samples.data(), sweeps[bearing].data(), kSamples);
            }
        }
        return std::make_shared<const EchoStore>(*receive);
    }

    QImage DrawTurn(EchoSnapshot store) const {
        return DrawEchoes({.store = std::move(store),
                           .viewport = view,
                           .antenna = ToGeoPoint(kShip),
                           .colours = EchoColours::Ramp(qRgb(0, 235, 0), 1.0)})
            .image;
    }

    QImage Recompose(const QImage& echoes) const {
        return chart.Composed(
            [&](QPainter& painter, int z, const LayerFrame&) -> LayerRecordPtr {
                if (z == kRadarLayer) painter.drawImage(0, 0, echoes);
                return nullptr;
            },
            palette);
    }

    QTemporaryDir folder;
    Viewport view{.centre = ToGeoPoint(Spot{0.3, 0.5}), .scale = 50000, .size = {1920, 1080}};
    std::vector<std::vector<std::uint8_t>> sweeps;
    std::unique_ptr<EchoStore> receive = std::make_unique<EchoStore>();
    ChartPicture chart;
    Palette palette;
};

RadarOverDemo& Demo() {
    static RadarOverDemo demo;
    return demo;
}

void RecomposingAfterATurn(benchmark::State& state) {
    RadarOverDemo& demo = Demo();
    const QImage echoes = demo.DrawTurn(demo.StoreTurn());
    const double ms = Percentile(TimeRounds(state, [&] { benchmark::DoNotOptimize(demo.Recompose(echoes)); }), 50);
    Report({"Radar overlay at 1920x1080: the chart put together anew after a turn, median", ms, "ms", 5});
}
BENCHMARK(RecomposingAfterATurn)->Iterations(50);

void DrawingATurn(benchmark::State& state) {
    RadarOverDemo& demo = Demo();
    const EchoSnapshot store = demo.StoreTurn();
    const double ms = Percentile(TimeRounds(state, [&] { benchmark::DoNotOptimize(demo.DrawTurn(store)); }), 50);
    // The overlay's own limit (map_first_drawtime_limit): slower, and a new chart comes before its echoes.
    Report({"Radar overlay at 1920x1080: the echoes of a turn drawn, median", ms, "ms", 1000});
}
BENCHMARK(DrawingATurn)->Iterations(20);

void RadarAtTwentyFourTurns(benchmark::State& state) {
    RadarOverDemo& demo = Demo();
    const double ms = Percentile(
        TimeRounds(state, [&] { benchmark::DoNotOptimize(demo.Recompose(demo.DrawTurn(demo.StoreTurn()))); }), 50);
    const double share = 100 * ms * kTurnsPerMinute / 60 / 1000;
    Report({"Radar overlay at 24 rpm, 1920x1080: share of one core (store, draw, put together)", share, "%", 5});
}
BENCHMARK(RadarAtTwentyFourTurns)->Iterations(20);

}  // namespace
}  // namespace kestrova
