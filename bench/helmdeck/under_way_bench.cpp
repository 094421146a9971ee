/*
 * Runs the console program inside the benchmark, on real cells in a temporary home, and measures
 * what it costs under way. The constructors prepare the files, make the sentences for the whole
 * run in advance, start the program and hook two handlers into its main loop. One handler feeds in
 * a second's worth of sentences at every tenth tick and starts a timer, and the other records the
 * time since. Sail lets the event loop run in real time and returns those records. The benchmarks
 * first sail for a settling time and check that own ship moves on a chart, and only then measure.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "chartengine/store/chart_library.h"
#include "core/text/sentence.h"
#include "platform/ini_file.h"
#include "support/figure.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

// Sentences are made for the settling and measured seconds together, 48 in all. Once they are used
// up the console gets no more.
constexpr int kSettlingSeconds = 8;
constexpr int kMeasuredSeconds = 40;
constexpr int kUnusedUdpPort = 39110;
/// The radar on board, on loopback as in the demo: the console's link at .2, the radar at .3, on ports of this run's
/// own.
const QString kLinkAddress = "127.0.0.2";
const QString kRadarAddress = "127.0.0.3";
// The distance between the base ports of two runs, see StartRadar.
constexpr int kRadarPorts = 250;
// Longer than the settling, the wait for echoes and the dragging together are meant to take, since
// the simulator has to be running throughout.
constexpr int kRadarSeconds = 600;
constexpr int kFirstEchoesSeconds = 30;

enum class Radar { kNone, kOn };

/// Own ship alone in Boston harbour, on a straight course: a fix, her course and heading and the date each second.
QByteArrayList LoneFix(int second, const QDateTime& utc) {
    constexpr double kCourse = 95;
    constexpr double kKnots = 8;
    constexpr double kRadiansPerDegree = 3.14159265358979 / 180;
    // At 8 knots, second 45 is 0.1 mile along. One mile is a sixtieth of a degree of latitude; for
    // longitude the step is divided by the cosine of the latitude, as the meridians draw together.
    // That second gives about 42.34486 north, 70.98775 west.
    const double miles = kKnots * second / 3600.0;
    const double lat = 42.345 + miles / 60 * std::cos(kCourse * kRadiansPerDegree);
    const double lon = -70.99 + miles / 60 * std::sin(kCourse * kRadiansPerDegree) / std::cos(lat * kRadiansPerDegree);
    // Writes degrees and minutes without a separator, as NMEA has it: 42.345 at width 2 becomes
    // 4220.7000, and -70.99 at width 3 becomes 07059.4000. The sign is dropped, so the N and W in
    // the sentence must fit the track.
    const auto degrees_minutes = [](double value, int width) {
        const double whole = std::floor(std::abs(value));
        return QByteArray::number(whole, 'f', 0).rightJustified(width, '0') +
               QByteArray::number((std::abs(value) - whole) * 60, 'f', 4).rightJustified(7, '0');
    };
    const QByteArray time = utc.toString("hhmmss.00").toLatin1();
    // The course and speed in the sentences below are written out as text and have to agree with
    // kCourse and kKnots, which move the position.
    return {AppendNmeaChecksum("$GPGGA," + time + ',' + degrees_minutes(lat, 2) + ",N," + degrees_minutes(lon, 3) +
                               ",W,2,11,0.8,24.0,M,56.0,M,,"),
            AppendNmeaChecksum("$GPVTG,95.0,T,,M,8.0,N,,K,D"),
            AppendNmeaChecksum("$GPZDA," + utc.toString("hhmmss.00,dd,MM,yyyy").toLatin1() + ",00,00"),
            AppendNmeaChecksum("$HEHDT,95.0,T")};
}

/// A new console, as `scripts/new-console` makes it, with its position sensor on the first network line.
struct NewConsole {};

/// A console on real cells, started as the demo starts it. Its sentences are made beforehand, so that only the
/// console's own work is measured.
class ConsoleUnderWay {
public:
    explicit ConsoleUnderWay(const QString& cells, Radar radar = Radar::kNone) {
        // The shipped files come first, as the later steps add to them or change them.
        std::filesystem::copy(SHIPPED_FILES, home_.path().toStdString(), std::filesystem::copy_options::recursive);
        QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/dimlink.so", folder_.Path("dimlink.so"));
        ChartLibrary library(folder_.Path("Charts"));
        library.Install("ENC", {cells});
        // The section is appended as plain text, and the file is closed before the next steps so
        // that the text is on disk when the settings are read.
        QFile settings(folder_.Path("Kestrova.ini"));
        if (settings.open(QIODevice::Append)) settings.write("\r\n[SelectedChartDBs]\r\nENC=1\r\n");
        settings.close();
        const ChartDatabasePtr charts = library.Open("ENC");
        const Voyage voyage = PlanVoyage(charts);
        if (!PrepareConsole(folder_, voyage, kUnusedUdpPort)) qFatal("cannot prepare the console");
        // Has to happen before Begin, because it changes settings that the program is to start
        // with. The antenna stands at the start of the route and does not follow the ship.
        if (radar == Radar::kOn) StartRadar(ToLatLon(voyage.route.front()));
        for (int second = 0; second < kSettlingSeconds + kMeasuredSeconds; ++second) {
            // Each entry holds one second of the voyage, worked out now so that its cost stays out
            // of the measured ticks.
            seconds_.push_back(BridgeSentences(voyage, charts, second, clock_.Utc().addSecs(second)));
        }

        Begin();
    }

    /// Own ship alone, and nothing else moving.
    ConsoleUnderWay(const QString& cells, NewConsole) {
        std::filesystem::copy(SHIPPED_FILES, home_.path().toStdString(), std::filesystem::copy_options::recursive);
        QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/dimlink.so", folder_.Path("dimlink.so"));
        ChartLibrary(folder_.Path("Charts")).Install("ENC", {cells});
        QFile settings(folder_.Path("Kestrova.ini"));
        if (settings.open(QIODevice::Append)) settings.write("\r\n[SelectedChartDBs]\r\nENC=1\r\n");
        settings.close();
        // Opened after the append above is closed, so that it works on a file that already has the
        // chart section.
        IniFile ini(folder_.Path("Kestrova.ini"));
        constexpr int kFirstNetworkLine = 13;
        // The listed sensors share one line, since LoneFix puts their sentences into one stream.
        for (const int sensor : {1, 3, 5, 7, 8})  // position, course, heading, log and depth, time
            ini.WriteInteger("NmeaPort", QString("sensor_port_%1").arg(sensor), kFirstNetworkLine);
        ini.WriteBool("NmeaPort", QString("port_active_%1").arg(kFirstNetworkLine), true);
        ini.WriteString("NmeaPort", "tcp_adr_1", "0.0.0.0");
        ini.WriteInteger("NmeaPort", "tcp_port_1", kUnusedUdpPort);
        if (!ini.Save()) qFatal("cannot prepare the console");
        for (int second = 0; second < kSettlingSeconds + kMeasuredSeconds; ++second)
            seconds_.push_back(LoneFix(second, clock_.Utc().addSecs(second)));
        Begin();
    }

    ~ConsoleUnderWay() {
        // The program goes first, while the radar still runs. The radar process is then killed and
        // waited for, so that none is left behind holding the ports. Without a radar there is no
        // process to stop.
        program_.reset();
        radar_.kill();
        radar_.waitForFinished();
    }

    /// In real time. Returns how long each tick took, in milliseconds.
    std::vector<double> Sail(int seconds) {
        // Cleared at the start, so the result holds the ticks of this call alone. The handlers
        // from TimeTicks fill the list while the loop below runs.
        tick_times_.clear();
        QEventLoop sailing;
        QTimer::singleShot(std::chrono::seconds(seconds), Qt::PreciseTimer, &sailing, &QEventLoop::quit);
        sailing.exec();
        return tick_times_;
    }

    // Guards against measuring an idle console: there must be a position, a speed and a chart
    // under the ship. The height of 1000 pixels makes sure that the view is near full size for a
    // 1920x1080 screen.
    bool IsUnderWayOnChart() const {
        const OwnShipState& ship = program_->Shared().ship;
        const MapView& view = program_->BuiltAreas()->chart.system.main_view;
        return ship.PositionReceived && ship.Sog > 0 && view.CheckChartAtPosition(ship.OwnShipGeo) &&
               view.ShownViewport().size.height() >= 1000;
    }

    // The reference is into the running program and is valid as long as this object lives.
    ChartArea& Chart() { return program_->BuiltAreas()->chart; }

    /// Sails on until the radar's echoes lie on the chart.
    bool AwaitEchoes() {
        const RadarManager3* radar = program_->BuiltAreas()->radar.Manager();
        // With no radar manager there is nothing to wait for, so this fails at once and not after
        // 30 seconds.
        if (!radar) return false;
        // Waits by sailing a second at a time, since the echoes arrive through the event loop. The
        // sentences made beforehand are used up meanwhile.
        for (int second = 0; !radar->HasEchoes() && second < kFirstEchoesSeconds; ++second) Sail(1);
        return radar->HasEchoes();
    }

private:
    /// The radar link in Platform.ini, the Overlay button down from the start, and the simulated radar at the ship's
    /// first place.
    void StartRadar(LatLon antenna) {
        // Takes one of 79 blocks of 250 ports by process number, so that runs side by side seldom
        // meet. Process 1000 leaves 52 and gets 23000; the highest block starts at 29500.
        const int base_port = 10000 + static_cast<int>(QCoreApplication::applicationPid() % 79) * kRadarPorts;
        IniFile platform(folder_.Path("Platform.ini"));
        platform.WriteString("Radar", "Address", kLinkAddress);
        platform.WriteString("Radar", "Mask", "255.0.0.0");
        platform.WriteString("Radar", "EchoGroup", kLinkAddress);
        platform.WriteString("Radar", "BasePort", QString::number(base_port));
        IniFile settings(folder_.Path("Kestrova.ini"));
        settings.WriteString("Setup", "radar_overlay", "1");
        settings.WriteString("Setup", "radar_hicol", "1");
        // Both files are saved before the simulator and the console start, so that the two agree
        // on addresses and ports.
        if (!platform.Save() || !settings.Save()) qFatal("cannot give the console its radar");
        // Setting an environment replaces the inherited one, so it begins with the system's and
        // adds the home folder of this run.
        radar_.setProcessEnvironment([this] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KESTROVA_HOME", home_.path());
            return environment;
        }());
        // The mask, link address and base port are the same values as written to Platform.ini
        // above; the two ends find each other by them.
        radar_.start(
            QCoreApplication::applicationDirPath() + "/../bin/radarsim",
            {"--address", kRadarAddress, "--mask", "255.0.0.0", "--echo-to", kLinkAddress, "--base-port",
             QString::number(base_port), "--lat", QString::number(antenna.lat, 'f', 6), "--lon",
             QString::number(antenna.lon, 'f', 6), "--seconds", QString::number(kRadarSeconds), "--log", "/dev/null"});
        if (!radar_.waitForStarted()) qFatal("cannot start the simulated radar");
    }

    void Begin() {
        program_ = std::make_unique<Helmdeck>(folder_, clock_, nullptr);
        // The connection is made before the loop runs, as nothing else ends the loop. The handlers
        // are added after startup, so its ticks are not recorded and the areas that SendWhatIsDue
        // uses exist.
        QEventLoop starting;
        QObject::connect(&program_->Shared().startup, &StagedStartup::Finished, &starting, &QEventLoop::quit);
        starting.exec();
        TimeTicks();
    }

    void TimeTicks() {
        MainLoop& loop = program_->Shared().loop;
        // The timer starts after the sentences are handed over, so feeding them is not counted. A
        // record spans from here to the kLightFlashing handler, which relies on kPointer running
        // earlier in the same tick.
        loop.Add(Tick::kPointer, [this] {
            SendWhatIsDue();
            timer_.start();
        });
        loop.Add(Tick::kLightFlashing,
                 [this] { tick_times_.push_back(static_cast<double>(timer_.nsecsElapsed()) / 1e6); });
    }

    void SendWhatIsDue() {
        // Ten ticks make a second: ticks 0, 10 and 20 send seconds 0, 1 and 2, and tick 480 finds
        // the list of 48 used up. The count runs on from one Sail to the next, so measuring
        // carries on where settling stopped.
        const std::size_t second = ticks_ / 10;
        // The increment stands on the left of the "or", so it happens at every tick, sent or not.
        if (ticks_++ % 10 != 0 || second >= seconds_.size()) return;
        // Put straight into the first TCP input buffer, so no socket takes part in the
        // measurement.
        program_->BuiltAreas()->sensors.buffers.TcpInputBuffers[0] += seconds_[second].join();
    }

    // The order of these members matters: the folder is built from the home path, and the program,
    // which uses the folder and the clock, comes last and so is destroyed before them.
    QTemporaryDir home_;
    ProgramFolder folder_{home_.path()};
    SystemClock clock_;
    std::vector<QByteArrayList> seconds_;
    std::size_t ticks_ = 0;
    QElapsedTimer timer_;
    std::vector<double> tick_times_;
    QProcess radar_;
    std::unique_ptr<Helmdeck> program_;
};

/// Each round a step of the pointer with the chart in hand, and the chart and its overview painted.
std::vector<double> Drag(benchmark::State& state, ChartArea& chart) {
    // The button goes down here and is not released, so the chart stays in hand for all rounds.
    // The pointer is 20 pixels off before the first move, and after 300 rounds of 2 by 1 it is at
    // 1220, 700, still inside a 1920x1080 screen.
    QPoint pointer(600, 400);
    chart.pointer.MapBoxMouseDown(Qt::LeftButton, Qt::NoModifier, pointer);
    pointer += QPoint(20, 0);
    return TimeRounds(state, [&] {
        chart.pointer.MapBoxMouseMove(pointer += QPoint(2, 1));
        // A repaint paints at once, where an update would leave it to the event loop, outside the
        // timed round.
        chart.map_box.repaint();
        chart.mini_box.repaint();
    });
}

void UnderWay(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    ConsoleUnderWay console(*cells);
    // Lets the work after startup die down first; the ticks of this call are dropped.
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");

    std::vector<double> ticks;
    const std::clock_t start = std::clock();
    // Runs once, for 40 seconds of real time, so the list holds the ticks of the whole measured
    // stretch.
    for (auto _ : state) ticks = console.Sail(kMeasuredSeconds);  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // Processor time of the whole process, all threads together; waiting in the event loop adds
    // none. Two seconds of it over the 40 make 5 percent of one core.
    const double busy_seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

    Report({"Under way at 1920x1080: the tick's 99th percentile", Percentile(ticks, 99), "ms", 10});
    Report({"Under way at 1920x1080: share of one core", 100 * busy_seconds / kMeasuredSeconds, "%", 5});
    Report({"Under way at 1920x1080: resident memory", ResidentMegabytes(), "MB", 250});
}
BENCHMARK(UnderWay)->Iterations(1);

/// Nothing moves but own ship: what the console costs each second by itself.
void UnderWayAlone(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    // The tag picks the constructor with the lone ship, which has no planned voyage and no radar.
    ConsoleUnderWay console(*cells, NewConsole{});
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");

    const std::clock_t start = std::clock();
    for (auto _ : state) console.Sail(kMeasuredSeconds);
    const double busy_seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    Report({"A new console on Boston, one fix a second, nothing else moving: share of one core",
            100 * busy_seconds / kMeasuredSeconds, "%", 2});
}
BENCHMARK(UnderWayAlone)->Iterations(1);

void DraggingTheChart(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    ConsoleUnderWay console(*cells);
    // Settling also brings in the first fixes, without which the check below would fail.
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");

    Report({"A frame while dragging at 1920x1080: 99th percentile", Percentile(Drag(state, console.Chart()), 99), "ms",
            16});
}
BENCHMARK(DraggingTheChart)->Iterations(300);

void DraggingTheChartUnderRadar(benchmark::State& state) {
    const std::optional<QString> cells = BenchData(state, "enc/boston");
    if (!cells) return;
    ConsoleUnderWay console(*cells, Radar::kOn);
    console.Sail(kSettlingSeconds);
    if (!console.IsUnderWayOnChart()) return state.SkipWithError("own ship is not under way on a chart");
    // Comes after the check of the ship and before the timing, so that the frames are painted with
    // echoes on the chart. Otherwise the figure would be that of the plain drag.
    if (!console.AwaitEchoes()) return state.SkipWithError("no radar echoes on the chart");

    Report({"A frame while dragging at 1920x1080, radar on: 99th percentile",
            Percentile(Drag(state, console.Chart()), 99), "ms", 16});
}
BENCHMARK(DraggingTheChartUnderRadar)->Iterations(300);

}  // namespace
}  // namespace kestrova
