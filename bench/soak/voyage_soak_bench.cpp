#include <QTemporaryDir>

#include "demochart/demo_chart.h"
#include "soak/voyage_soak.h"
#include "support/figure.h"

namespace kestrova {
namespace {

/// The day's soak of scripts/soak, cut to three hours: the first is the warm-up, and the third is held to the second.
void ThreeHoursOfVoyage(benchmark::State& state) {
    const QTemporaryDir chart;
    if (!WriteDemoChart(chart.path())) return state.SkipWithError("cannot write the demo chart");
    SoakFindings findings;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only counts the runs.
    for (auto _ : state) findings = SoakVoyage({.cells = chart.path(), .hours = 3, .quiet = true});
    if (!findings.sailed) return state.SkipWithError("the console could not sail");

    Report({"Three hours of voyage, simulated: the longest beat", findings.longest_beat_ms, "ms", 100});
    Report({"Three hours of voyage: heap growth in the third, beyond the track", findings.heap_growth_mb, "MB", 4});
    Report({"Three hours of voyage: files and sockets opened after the second", 1.0 * findings.files_growth, "", 0});
}
BENCHMARK(ThreeHoursOfVoyage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kestrova
