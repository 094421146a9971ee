/*
 * Times the rounds of a benchmark, picks a percentile from them and prints one row for each figure
 * with its target and whether it was met.
 */
#include "support/figure.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fmt/printf.h>

namespace kestrova {

void Report(const Figure& figure) {
    const bool at_most = figure.bound == Bound::AtMost;
    const bool met = at_most ? figure.value <= figure.target : figure.value >= figure.target;
    fmt::printf("%-66s %11.2f %-6s %-8s %-8g %s\n", figure.what, figure.value, figure.unit,
                at_most ? "at most" : "at least", figure.target, met ? "ok" : "MISSED");
    // Shows the row at once, even when the output goes to a pipe.
    std::fflush(stdout);
}

std::vector<double> TimeRounds(benchmark::State& state, const std::function<void()>& work) {
    std::vector<double> samples;
    while (state.KeepRunning()) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return samples;
}

double Percentile(std::vector<double> samples, double percent) {
    // A skipped benchmark has no rounds.
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    // Rounded down: the median of 5 samples is the third, of 4 the upper of the middle two. 100
    // percent would land one past the end, hence the limit below.
    const auto rank = static_cast<std::size_t>(percent / 100 * static_cast<double>(samples.size()));
    return samples[std::min(rank, samples.size() - 1)];
}

double ResidentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The kernel gives the figure in kB: 204800 becomes 200.
    return QString(status.readAll()).section("VmRSS:", 1).section("kB", 0, 0).toDouble() / 1024;
}

std::optional<QString> BenchData(benchmark::State& state, const QString& relative) {
    const QString root = qEnvironmentVariable("KESTROVA_TEST_DATA");
    // Whether the path exists is not checked here.
    if (!root.isEmpty()) return QDir(root).absoluteFilePath(relative);
    state.SkipWithError("KESTROVA_TEST_DATA is not set");
    return std::nullopt;
}

}  // namespace kestrova
