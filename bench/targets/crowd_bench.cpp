/*
 * Times the own-ship pass and the drawing of the targets on a scene filled with ships from a fixed
 * random seed. Building a Crowd reports the ships, names and activates them, ages the table and
 * runs one pass, and that order matters because the later steps read what the earlier ones stored.
 * The pass benchmark then repeats the pass on that scene, while the drawing benchmarks hold the
 * scene const and paint it into one image again and again. The figure reported is the median round
 * in milliseconds, beside its bound.
 */
#include <random>

#include "navigation/target_danger_evaluator.h"
#include "navigation/target_prediction.h"
#include "support/figure.h"
#include "targets/target_scene.h"

namespace kestrova {
namespace {

/// How the chart is shown.
struct CrowdView {
    double scale = 150'000;
    int vector_choice = 3;  ///< Four minutes.
};
/// As the console opens on the demo chart: 1:50,000 and six-minute vectors, so that the lines are longer.
constexpr CrowdView kConsoleView{.scale = 50'000, .vector_choice = 5};

/// A full table of named ships under way, all in view; those within `active_miles` are activated.
struct Crowd : TargetScene {
    explicit Crowd(double active_miles, CrowdView shown = {}) : TargetScene({1620, 1030}) {
        // Must be set before the ships are placed: ToGeo turns random pixels into positions by way
        // of the viewport, so a later change of scale would leave the crowd bunched up or mostly
        // out of view.
        viewport.scale = shown.scale;
        settings.ais_alarm_cpa = settings.shipoutline = true;
        settings.cpa_time = settings.cpa_dist = 6;
        settings.boat_vector = shown.vector_choice;
        ship.Sog = 12;
        ship.SensorDataAge[SensorInput::kPosition1] = 5;
        std::mt19937 random(1);
        // Gives 0 to limit - 1, and the cast holds nothing above 65535. For instance below(3600)
        // ends at 3599, the last tenth of a degree before north comes round again.
        const auto below = [&random](int limit) { return static_cast<std::uint16_t>(random() % limit); };
        // One more than there is room for.
        for (int i = 0; i <= kTargetSlots; ++i) {
            const GeoPoint position =
                viewport.ToGeo(QPointF(below(viewport.size.width()), below(viewport.size.height())));
            const std::uint16_t course = below(3600);
            Report({.mmsi = kShip + i,
                    .position = ToMinutePoint(position),
                    .cog10 = course,
                    .sog10 = below(200),
                    .heading10 = course});
        }
        for (Arpa_typ& target : table.targets) {
            target.name = "VESSEL " + QString::number(target.id - kShip);
            // The comparison is strict, so an `active_miles` of 0 activates nothing, not even a
            // ship at range 0.
            target.activated = target.range < active_miles;
        }
        ager.SamplePastTracks();
        Age(5);
        // The drawing benchmarks never call Pass, so what they paint rests on this one run.
        Pass();
    }
    void Pass() {
        PredictTargets(table, prediction_lines);
        evaluator.EvaluateTargetDangers();
    }

    // Handed to PredictTargets again in each pass, not made anew, so a timed pass meets it as the
    // one before left it.
    PredictionLines prediction_lines;
    TargetDangerEvaluator evaluator{table, ship, settings, alerts};
};

void OwnShipPassWith2000Targets(benchmark::State& state) {
    Crowd crowd(0);
    const std::vector<double> times = TimeRounds(state, [&] { crowd.Pass(); });
    Report({"own-ship pass, 2,000 targets", Percentile(times, 50), "ms", 10});
}
BENCHMARK(OwnShipPassWith2000Targets)->Iterations(50);

void Drawing2000Targets(benchmark::State& state, double active_miles, const char* what, CrowdView shown = {}) {
    const Crowd crowd(active_miles, shown);
    // Made outside the timed lambda, so that creating the image is not counted; the rounds paint
    // over one another.
    QImage picture = crowd.Picture();
    const std::vector<double> times = TimeRounds(state, [&] { crowd.Paint(picture); });
    Report({what, Percentile(times, 50), "ms", 25});
}
BENCHMARK_CAPTURE(Drawing2000Targets, near_active, 6, "drawing 2,000 targets, active within 6 NM")->Iterations(30);
BENCHMARK_CAPTURE(Drawing2000Targets, all_active, 99, "drawing 2,000 targets, all active")->Iterations(30);
BENCHMARK_CAPTURE(Drawing2000Targets, console_view, 99, "the same at 1:50,000 with 6-minute vectors", kConsoleView)
    ->Iterations(30);

// A panel over the chart, as the radar panel is: the window is repainted in the rectangles around it.
void DrawingAroundAPanel(benchmark::State& state) {
    const Crowd crowd(99, kConsoleView);
    QImage picture = crowd.Picture();
    // Taking the panel out of a 1620 by 1030 picture leaves four rectangles: 700 pixels above it,
    // 110 below, 1280 to its left and 40 to its right. The clip is therefore a real region and not
    // a single rectangle.
    const QRegion around = QRegion(picture.rect()) - QRect(1280, 700, 300, 220);
    const std::vector<double> times = TimeRounds(state, [&] {
        QPainter canvas(&picture);
        canvas.setClipRegion(around);
        PaintOverlay([&crowd](const PaintContext& context) { crowd.painter.DrawTargets(context); },
                     {canvas, crowd.viewport, crowd.colours, crowd.view, crowd.settings});
    });
    Report({"the same with a panel over the chart", Percentile(times, 50), "ms", 25});
}
BENCHMARK(DrawingAroundAPanel)->Iterations(30);

}  // namespace
}  // namespace kestrova
