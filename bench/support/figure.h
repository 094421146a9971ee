/// A benchmark's result, printed beside its target.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace kestrova {

enum class Bound { AtMost, AtLeast };

struct Figure {
    std::string what;
    double value = 0;
    std::string unit;
    double target = 0;
    Bound bound = Bound::AtMost;
};

/// Call after the timing loop, once for each figure. Register the benchmark with a fixed number of iterations.
void Report(const Figure& figure);

/// Runs the state's timing loop over `work` and returns each round's time in milliseconds.
std::vector<double> TimeRounds(benchmark::State& state, const std::function<void()>& work);
/// 50 is the median.
double Percentile(std::vector<double> samples, double percent);

/// Of this process, now.
double ResidentMegabytes();

/// A path below KESTROVA_TEST_DATA; when that is not set, nothing, and the benchmark is reported as skipped.
std::optional<QString> BenchData(benchmark::State& state, const QString& relative);

}  // namespace kestrova
