#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <ctime>
#include <filesystem>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "chartengine/store/chart_library.h"
#include "support/figure.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

constexpr int kSettlingSeconds = 8;
constexpr int kMeasuredSeconds = 40;
constexpr int kUnusedUdpPort = 39110;

/// A console on real cells, started as the demo starts it. Its sentences are made beforehand, so that only the
/// console's own work is measured.
class ConsoleUnderWay {
public:
    explicit ConsoleUnderWay(const QString& cells) {
        std::filesystem::copy(SHIPPED_FILES, home_.path().toStdString(), std::filesystem::copy_options::recursive);
        QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/dimlink.so", folder_.Path("dimlink.so"));
        ChartLibrary library(folder_.Path("Charts"));
        library.Install("ENC", {cells});
        QFile settings(folder_.Path("Kestrova.ini"));
        if (settings.open(QIODevice::Append)) settings.write("\r\n[SelectedChartDBs]\r\nENC=1\r\n");
        settings.close();
        const ChartDatabasePtr charts = library.Open("ENC");
        const Voyage voyage = PlanVoyage(charts);
        if (!PrepareConsole(folder_, voyage, kUnusedUdpPort)) qFatal("cannot prepare the console");
        for (int second = 0; second < kSettlingSeconds + kMeasuredSeconds; ++second) {
            seconds_.push_back(BridgeSentences(voyage, charts, second, clock_.Utc().addSecs(second)));
        }

        program_ = std::make_unique<Helmdeck>(folder_, clock_, nullptr);
        QEventLoop starting;
        QObject::connect(&program_->Shared().startup, &StagedStartup::Finished, &starting, &QEventLoop::quit);
        starting.exec();
        TimeTicks();
    }

    /// In real time. Returns how long each tick took, in milliseconds.
    std::vector<double> Sail(int seconds) {
        tick_times_.clear();
        QEventLoop sailing;
        QTimer::singleShot(std::chrono::seconds(seconds), Qt::PreciseTimer, &sailing, &QEventLoop::quit);
        sailing.exec();
        return tick_times_;
    }

    bool IsUnderWayOnChart() const {
        const OwnShipState& ship = program_->Shared().ship;
        const MapView& view = program_->BuiltAreas()->chart.system.main_view;
        return ship.PositionReceived && ship.Sog > 0 && view.CheckChartAtPosition(ship.OwnShipGeo) &&
               view.ShownViewport().size.height() >= 1000;
    }

    ChartArea& Chart() { return program_->BuiltAreas()->chart; }

private:
    void TimeTicks() {
        MainLoop& loop = program_->Shared().loop;
        loop.Add(Tick::kPointer, [this] {
            SendWhatIsDue();
            timer_.start();
        });
        loop.Add(Tick::kLightFlashing,
                 [this] { tick_times_.push_back(static_cast<double>(timer_.nsecsElapsed()) / 1e6); });
    }

    void SendWhatIsDue() {
        const std::size_t second = ticks_ / 10;
        if (ticks_++ % 10 != 0 || second >= seconds_.size()) return;
        program_->BuiltAreas()->sensors.buffers.TcpInputBuffers[0] += seconds_[second].join();
    }

    QTemporaryDir home_;
    ProgramFolder folder_{home_.path()};
    SystemClock clock_;
    std::vector<QByteArrayList> seconds_;
    std::size_t ticks_ = 0;
    QElapsedTimer timer_;
    std::vector<double> tick_times_;
    std::unique_ptr<Helmdeck> program_;
};

void UnderWay(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    ConsoleUnderWay console(*cells);
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");

    std::vector<double> ticks;
    const std::clock_t start = std::clock();
    for (auto _ : state) ticks = console.Sail(kMeasuredSeconds);  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const double busy_seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

    Report({"Under way at 1920x1080: the tick's 99th percentile", Percentile(ticks, 99), "ms", 10});
    Report({"Under way at 1920x1080: share of one core", 100 * busy_seconds / kMeasuredSeconds, "%", 5});
    Report({"Under way at 1920x1080: resident memory", ResidentMegabytes(), "MB", 250});
}
BENCHMARK(UnderWay)->Iterations(1);

void DraggingTheChart(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    ConsoleUnderWay console(*cells);
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");

    ChartArea& chart = console.Chart();
    QPoint pointer(600, 400);
    chart.pointer.MapBoxMouseDown(Qt::LeftButton, pointer);
    pointer += QPoint(20, 0);
    const std::vector<double> frames = TimeRounds(state, [&] {
        chart.pointer.MapBoxMouseMove(pointer += QPoint(2, 1));
        chart.map_box.repaint();
        chart.mini_box.repaint();
    });
    Report({"A frame while dragging at 1920x1080: 99th percentile", Percentile(frames, 99), "ms", 16});
}
BENCHMARK(DraggingTheChart)->Iterations(300);

}  // namespace
}  // namespace kestrova
