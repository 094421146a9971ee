/*
 * Runs the registered benchmarks in a Qt application without a display, printing a row for each
 * one that was skipped.
 */
#include <QApplication>

#include <benchmark/benchmark.h>
#include <fmt/printf.h>

namespace {

/// The benchmarks print their own figures; this adds only what was skipped.
class SkipReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) fmt::printf("%-66s skipped: %s\n", run.benchmark_name(), run.error_message);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this when the application is made, so it must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN_FILE);
    // Takes out its own options before Qt sees the rest.
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    SkipReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
