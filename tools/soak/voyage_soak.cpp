#include "soak/voyage_soak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <span>

#include <fmt/printf.h>
#include <fmt/ranges.h>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "chartengine/store/chart_library.h"
#include "geo/geodesy.h"
#include "noticeset/notice_set.h"
#include "platform/child_process.h"
#include "platform/ini_file.h"
#include "platform/termination_signal.h"
#include "soak/beat_times.h"
#include "soak/growth.h"
#include "soak/process_gauge.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr int kUnusedUdpPort = 39111;
constexpr double kTickLimitMs = 100;
constexpr int kTicksPerSecond = 10;

// A new wave of traffic comes every 20 minutes and stays for 30, so that each leaves ten minutes before its places are
// taken again: its targets are lost and aged out, and the next wave's are new to the console.
constexpr int kWaveSeconds = 20 * 60;
constexpr int kWaveLifeSeconds = 30 * 60;
constexpr int kRadarTargetsPerWave = 4;
constexpr int kClosingShipsPerWave = 2;  ///< Steer for where own ship will be: each raises a CPA alarm, which ends.
constexpr int kClosingSeconds = 15 * 60;

// Every three hours the position sensor falls silent for a minute and a half.
constexpr int kOutageEverySeconds = 3 * 3600;
constexpr int kOutageFromSecond = 1800;
constexpr int kOutageSeconds = 90;

// Each hour the officer looks at the weather for ten minutes: the forecast at 1:500,000, where it is drawn, and the
// radar overlay off, as the two do not share the chart; then the radar again at the scale of before.
constexpr int kWeatherFromMinute = 40;
constexpr int kWeatherMinutes = 10;
constexpr int kWeatherZoomLevel = kFirstOverviewZoomLevel;
// The simulated radar and the console on loopback, the radar's echoes sent to the console's address.
constexpr char kConsoleAddress[] = "127.0.0.1";
constexpr char kRadarAddress[] = "127.0.0.200";
constexpr auto kForecastLoadPatience = 60s;

constexpr int kRouteRestartPauseSeconds = 600;
constexpr double kRouteRestartMiles = 0.3;

// Flat: what grows after the warm-up, beyond the track that is being recorded, stays below these.
constexpr std::int64_t kHeapSlackKb = std::int64_t{4} * 1024;
constexpr std::int64_t kResidentSlackKb = std::int64_t{8} * 1024;
/// The console's five record files may each keep 2 MB of pages in SQLite's cache, and its statements take a little
/// more.
constexpr std::int64_t kSqliteMostKb = std::int64_t{12} * 1024;
/// Each track point in memory: its position, weight and depth, and room for its vectors to double.
constexpr std::int64_t kBytesPerTrackPoint = std::int64_t{2} * (8 + 4 + 4);

enum class Beat { kTick, kBlink, kSecond, kFiveSeconds, kTenSeconds, kEvents, kCount };
constexpr std::array<const char*, static_cast<std::size_t>(Beat::kCount)> kBeatNames = {
    "100 ms tick (own-ship pass included)", "200 ms beat",
    "1 s beat (minute work included)",      "5 s beat",
    "10 s beat (hourly work included)",     "events between beats (painting, workers' results)"};

// For the breakdown of a slow tick, in the order of the enumerations.
constexpr std::array kTickSteps = {"pointer",
                                   "danger results",
                                   "zoom to radar",
                                   "colour scheme",
                                   "view change",
                                   "new pictures",
                                   "redraw",
                                   "auto centre",
                                   "route recalculation",
                                   "overlay redraw",
                                   "sensor input",
                                   "mariner dangers",
                                   "own-ship pass",
                                   "depth",
                                   "alerts",
                                   "ack key hold",
                                   "pointer shape",
                                   "name-base mark",
                                   "light flashing",
                                   "radar drawing time"};
constexpr std::array kPassSteps = {"source choice",   "replay motion",    "place own ship",    "anchor watch",
                                   "readouts",        "track recording",  "orientation",       "look ahead",
                                   "targets",         "dead reckoning",   "lines of position", "overview",
                                   "sentence output", "route monitoring", "3D cursor",         "set and drift"};
constexpr std::array kSecondSteps = {"maximize",         "clock",         "tool states",        "look-ahead view",
                                     "display settings", "settings save", "countdowns",         "conning",
                                     "route check",      "wind",          "target ageing",      "track control",
                                     "panel message",    "minute work",   "sensor supervision", "camera",
                                     "replay",           "windows",       "operator activity",  "weather graph"};
constexpr std::array kMinuteSteps = {"past tracks",   "route times", "display time",  "network lines",
                                     "target redraw", "ENC usage",   "chart presence"};
constexpr std::array kTenSecondSteps = {"periodic sentences", "scale bands",      "devices",        "lists",
                                        "route transfer",     "partner network",  "chart media",    "hourly work",
                                        "critical points",    "panel visibility", "weather routing"};
constexpr std::array kHourlySteps = {"chart display", "daily transfer", "settings save", "messages save",
                                     "chart media"};
// The layers that the redraw paints onto each new picture; the first is timed with the view change and the picture.
constexpr std::array kStaticLayers = {"lights",          "simulation mark",
                                      "user objects",    "primary route weather",
                                      "primary route",   "secondary route weather",
                                      "secondary route", "routes to pick",
                                      "tracks",          "selected object",
                                      "target tracks",   "route generation",
                                      "search grids",    "anchor watch",
                                      "bearings",        "lines of position",
                                      "symbols",         "extra data sets",
                                      "seabed depths",   "NAVTEX",
                                      "entry cross",     "north arrow",
                                      "weather areas",   "graticule",
                                      "status texts"};
static_assert(kTickSteps.size() == static_cast<std::size_t>(Tick::kRadarDrawingTime) + 1);
static_assert(kSecondSteps.size() == static_cast<std::size_t>(Second::kWeatherGraph) + 1);
static_assert(kMinuteSteps.size() == static_cast<std::size_t>(Minute::kChartPresence) + 1);
static_assert(kPassSteps.size() == static_cast<std::size_t>(OwnShipStep::kSetAndDrift) + 1);
static_assert(kTenSecondSteps.size() == static_cast<std::size_t>(TenSeconds::kWeatherRouting) + 1);
static_assert(kHourlySteps.size() == static_cast<std::size_t>(Hourly::kChartMedia) + 1);
static_assert(kStaticLayers.size() == static_cast<std::size_t>(StaticLayer::kStatusTexts) + 1);
constexpr double kStepWorthNamingMs = 5;

struct Sample {
    std::int64_t second = 0;
    ProcessGauge gauge;
    std::int64_t track_points = 0;
    std::int64_t data_bytes = 0;
    int targets = 0;
    int alerts = 0;
    int windows = 0;
};

std::int64_t FolderBytes(const QString& path) {
    std::int64_t bytes = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(path.toStdString(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error)) bytes += static_cast<std::int64_t>(entry->file_size(error));
    }
    return bytes;
}

/// Least squares, per hour.
template <typename Value>
double Slope(const std::vector<Sample>& samples, std::size_t from, Value value) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        const double x = static_cast<double>(samples[i].second) / 3600;
        const double y = static_cast<double>(value(samples[i]));
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0;
}

class VoyageSoak {
public:
    explicit VoyageSoak(const SoakOptions& options) : options_(options) {
        // Asked to end, it ends its voyage at the next second and its radar with it, which would run on for the hours
        // it was given.
        QObject::connect(&termination_, &TerminationSignal::Received, [this] { stopped_ = true; });
    }

    bool Prepare();
    void Sail();
    SoakFindings Report();

private:
    Console& Shared() { return program_->Shared(); }
    Areas& Built() { return *program_->BuiltAreas(); }

    void SailSecond(int second);
    template <typename Step>
    void RunBeat(Beat beat, int second);
    void Pump(int second);
    void Feed(int second);
    void PlanTraffic(int second);
    void Operate(int second);
    void RestartRoute(int second);
    bool PrepareOverlays();
    bool LoadForecast();
    bool StartRadar();
    void FollowShip();
    void SwitchOverlays(int second);
    void CloseBoxes();
    void TakeSample(int second);
    void MarkSteps();
    void ExplainSlowTick() const;
    void ExplainSlowSecond() const;
    void ExplainSlowTenSeconds() const;
    void NoteThreads(int second);
    std::int64_t TrackPointsInMemory();
    double WallSeconds() const { return static_cast<double>(wall_.elapsed()) / 1000.0; }

    const SoakOptions& options_;
    QTemporaryDir temporary_;
    QString home_ = options_.home.isEmpty() ? temporary_.path() : options_.home;
    ProgramFolder folder_{home_};
    ManualClock clock_;
    ChartDatabasePtr charts_;
    std::optional<Voyage> plan_;
    std::optional<Voyage> voyage_;
    int planned_waves_ = -1;
    std::unique_ptr<Helmdeck> program_;

    std::array<BeatTimes, static_cast<std::size_t>(Beat::kCount)> times_;
    QElapsedTimer beat_timer_;
    /// When each step of the tick, and of the own-ship pass within it, was done; -1 when it did not run.
    std::array<qint64, kTickSteps.size()> tick_marks_{};
    std::array<qint64, kPassSteps.size()> pass_marks_{};
    std::array<qint64, kSecondSteps.size()> second_marks_{};
    std::array<qint64, kMinuteSteps.size()> minute_marks_{};
    std::array<qint64, kTenSecondSteps.size()> ten_second_marks_{};
    std::array<qint64, kHourlySteps.size()> hourly_marks_{};
    /// When each layer of the last picture painted in the beat was done.
    std::array<qint64, kStaticLayers.size()> layer_marks_{};
    /// The most threads of each name seen so far, and the names that rose after the warm-up, with when.
    std::map<std::string, std::pair<int, int>> most_threads_;  ///< Name to the most, and the second it came.
    std::vector<std::string> late_threads_;
    QElapsedTimer wall_;
    std::vector<Sample> samples_;
    std::FILE* csv_ = nullptr;

    int route_starts_ = 0;
    int route_ends_ = 0;
    int last_route_restart_ = -kRouteRestartPauseSeconds;
    int acknowledged_ = 0;
    int boxes_closed_ = 0;
    int marks_ = 0;
    int most_alerts_ = 0;
    int most_targets_ = 0;
    std::set<QString> alert_titles_;
    std::set<QString> box_texts_;

    TerminationSignal termination_;
    bool stopped_ = false;
    QTemporaryDir radar_files_;
    ChildProcess radar_;
    int radar_pictures_ = 0;
    int radar_faults_ = 0;  ///< The link's reports of a failed start, a lost link or a missing radar.
    int weather_minutes_ = 0;
    int weather_looks_ = 0;
    int zoom_before_weather_ = -1;
    QString forecast_error_;
};

bool VoyageSoak::Prepare() {
    std::filesystem::remove_all(home_.toStdString());
    std::filesystem::create_directories(home_.toStdString());
    std::filesystem::copy(SHIPPED_FILES, home_.toStdString(), std::filesystem::copy_options::recursive);
    for (const char* place : {"/dimlink.so", "/../bin/dimlink.so"}) {
        if (QFile::copy(QCoreApplication::applicationDirPath() + place, folder_.Path("dimlink.so"))) break;
    }
    ChartLibrary library(folder_.Path("Charts"));
    library.Install("ENC", {options_.cells});
    QFile settings(folder_.Path("Kestrova.ini"));
    if (settings.open(QIODevice::Append)) settings.write("\r\n[SelectedChartDBs]\r\nENC=1\r\n");
    settings.close();
    charts_ = library.Open("ENC");
    if (!charts_ || charts_->Cells().empty()) {
        std::fprintf(stderr, "soak: no cells could be installed from %s\n", qPrintable(options_.cells));
        return false;
    }
    plan_ = PlanVoyage(charts_);
    if (!PrepareConsole(folder_, *plan_, kUnusedUdpPort) || !PrepareOverlays()) return false;
    voyage_ = plan_;

    program_ = std::make_unique<Helmdeck>(folder_, clock_, nullptr);
    // The beats are run here, by hand and on the simulated clock: the program's own timers are never started.
    QObject::disconnect(&Shared().startup, &StagedStartup::Finished, program_.get(), nullptr);
    QEventLoop starting;
    QObject::connect(&Shared().startup, &StagedStartup::Finished, &starting, &QEventLoop::quit);
    starting.exec();

    if (!LoadForecast() || !StartRadar()) return false;
    MarkSteps();
    RouteMonitor& monitor = Built().routes.monitor;
    QObject::connect(&monitor, &RouteMonitor::MonitoringSwitched,
                     [this](bool on) { ++(on ? route_starts_ : route_ends_); });
    if (!options_.samples.isEmpty()) csv_ = std::fopen(qPrintable(options_.samples), "w");
    if (csv_) {
        fmt::fprintf(csv_,
                     "second,wall_s,resident_kb,resident_own_kb,resident_file_kb,heap_kb,sqlite_kb,open_files,files,"
                     "sockets,wake_ups,threads,track_"
                     "points,data_bytes,"
                     "targets,alerts,windows\n");
    }
    return true;
}

/// The demo's notices to mariners installed as the overlay, a forecast of the voyage's days in the weather folder, and
/// the radar link pointed at the simulated radar with the Overlay button down.
bool VoyageSoak::PrepareOverlays() {
    const QTemporaryDir notices;
    const InstallReport installed = notices.isValid() && WriteNoticeSet(notices.path())
                                        ? ChartLibrary(folder_.Path("Charts")).Install("AIO", {notices.path()})
                                        : InstallReport{.error = "the notices could not be written"};
    if (!installed.Succeeded()) {
        std::fprintf(stderr, "soak: the notices to mariners could not be installed: %s\n", qPrintable(installed.error));
        return false;
    }
    std::filesystem::create_directories(folder_.Path("Weather").toStdString());
    ChildProcess maker;
    const QString day = clock_.Utc().date().toString(Qt::ISODate);
    if (!maker.Start({FORECAST_MAKER, {folder_.Path("Weather/Demo forecast.grb"), day}, {}, true}) ||
        !maker.WaitForEnd(kForecastLoadPatience)) {
        std::fprintf(stderr, "soak: the demo forecast could not be made\n");
        return false;
    }
    if (options_.radar_port == 0) return true;
    IniFile platform(folder_.Path("Platform.ini"));
    platform.WriteString("Radar", "Address", kConsoleAddress);
    platform.WriteString("Radar", "Mask", "255.0.0.0");
    platform.WriteString("Radar", "EchoGroup", kConsoleAddress);
    platform.WriteInteger("Radar", "BasePort", options_.radar_port);
    IniFile settings(folder_.Path("Kestrova.ini"));
    settings.WriteInteger("Setup", "radar_overlay", 1);
    settings.WriteInteger("Setup", "radar_hicol", 1);
    return platform.Save() && settings.Save();
}

/// As the officer would from the weather window: the forecast file through the decoder, on the load thread.
bool VoyageSoak::LoadForecast() {
    WeatherManager2& weather = Built().weather.manager;
    QEventLoop loading;
    QObject::connect(&weather, &WeatherManager2::ForecastLoadFinished, &loading, &QEventLoop::quit);
    QTimer::singleShot(kForecastLoadPatience, &loading, &QEventLoop::quit);
    weather.StartForecastLoad(folder_.Path("Weather/Demo forecast.grb"));
    loading.exec();
    if (weather.IsDataLoaded()) return true;
    std::fprintf(stderr, "soak: the forecast did not load: %s\n", qPrintable(weather.GetForecastError()));
    return false;
}

/// The simulated radar transmits from own ship's place and heading, which it reads from a file, with the land and coast
/// of the console's charts; it runs on the real clock, so a day's voyage sees some minutes of its turns.
bool VoyageSoak::StartRadar() {
    if (options_.radar_port == 0) return true;
    RadarManager3* manager = Built().radar.Manager();
    if (!manager) {
        std::fprintf(stderr, "soak: the console has no radar overlay\n");
        return false;
    }
    QObject::connect(manager, &RadarManager3::EchoesDrawn, [this] { ++radar_pictures_; });
    QObject::connect(manager, &RadarManager3::StatusReported, [this](const RadarStatus& status) {
        if (status.code == RadarStatusCode::kStageFailed || status.code == RadarStatusCode::kLinkLost ||
            status.code == RadarStatusCode::kNotFound)
            ++radar_faults_;
    });
    FollowShip();
    qputenv("KESTROVA_HOME", home_.toLocal8Bit());
    const QStringList arguments = {"--address",   kRadarAddress,
                                   "--mask",      "255.0.0.0",
                                   "--echo-to",   kConsoleAddress,
                                   "--base-port", QString::number(options_.radar_port),
                                   "--follow",    radar_files_.filePath("ship"),
                                   "--seconds",   QString::number(options_.hours * 3600),
                                   "--log",       "/dev/null"};
    if (radar_.Start({QCoreApplication::applicationDirPath() + "/radarsim", arguments, {}, true})) return true;
    std::fprintf(stderr, "soak: the simulated radar could not be started\n");
    return false;
}

void VoyageSoak::FollowShip() {
    const LatLon ship = ToLatLon(Shared().ship.OwnShipGeo);
    QFile file(radar_files_.filePath("ship.new"));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(
        QString("%1 %2 %3\n").arg(ship.lat, 0, 'f', 6).arg(ship.lon, 0, 'f', 6).arg(Shared().ship.Heading).toUtf8());
    file.close();
    std::rename(qPrintable(file.fileName()), qPrintable(radar_files_.filePath("ship")));
}

void VoyageSoak::SwitchOverlays(int second) {
    const int at = second % 3600;
    CommandTable& commands = Shared().commands;
    ViewState& view = Shared().view;
    if (at == kWeatherFromMinute * 60) {
        zoom_before_weather_ = view.ZoomLevel;
        view.ZoomLevel = std::max(view.ZoomLevel, kWeatherZoomLevel);
        Built().chart.zoom.ApplyZoomLevel();
        commands.Execute(Command::kWeather, true);
        ++weather_looks_;
    } else if (at == (kWeatherFromMinute + kWeatherMinutes) * 60 && zoom_before_weather_ >= 0) {
        commands.Execute(Command::kWeather, false);
        view.ZoomLevel = zoom_before_weather_;
        Built().chart.zoom.ApplyZoomLevel();
        if (Built().radar.Manager()) commands.Execute(Command::kRadar, true);
    }
    if (at % 60 == 59 && Built().weather.manager.IsOverlayVisible() && view.ZoomLevel >= kWeatherZoomLevel)
        ++weather_minutes_;
}

void VoyageSoak::Sail() {
    wall_.start();
    const int seconds = options_.hours * 3600;
    // Up front, so that the soak's own records do not grow the heap that it measures.
    samples_.reserve(static_cast<std::size_t>(options_.hours) * 60);
    for (int second = 0; second < seconds && !Shared().program.FatalErrorStop && !stopped_; ++second) {
        SailSecond(second);
        if (second % 60 == 59) TakeSample(second + 1);
        if (second % 3600 == 3599) {
            std::fprintf(stderr, "soak: %d h of voyage in %.0f s\n", (second + 1) / 3600, WallSeconds());
        }
    }
    if (stopped_) std::fprintf(stderr, "soak: asked to end after %.0f s\n", WallSeconds());
    if (csv_) std::fclose(csv_);
    radar_.Kill();
    radar_.WaitForEnd(10s);
}

void VoyageSoak::SailSecond(int second) {
    PlanTraffic(second);
    Feed(second);
    for (int tick = 0; tick < kTicksPerSecond; ++tick) {
        clock_.Advance(100ms);
        RunBeat<Tick>(Beat::kTick, second);
        if (tick % 2 == 1) RunBeat<Blink>(Beat::kBlink, second);
        Pump(second);
    }
    RunBeat<Second>(Beat::kSecond, second);
    if (options_.radar_port != 0) FollowShip();
    if (second % 5 == 4) RunBeat<FiveSeconds>(Beat::kFiveSeconds, second);
    if (second % 10 == 9) RunBeat<TenSeconds>(Beat::kTenSeconds, second);
    Operate(second);
}

template <typename Step>
void VoyageSoak::RunBeat(Beat beat, int second) {
    tick_marks_.fill(-1);
    pass_marks_.fill(-1);
    second_marks_.fill(-1);
    minute_marks_.fill(-1);
    ten_second_marks_.fill(-1);
    hourly_marks_.fill(-1);
    layer_marks_.fill(-1);
    beat_timer_.start();
    Shared().loop.Run<Step>();
    const double ms = static_cast<double>(beat_timer_.nsecsElapsed()) / 1e6;
    times_[static_cast<std::size_t>(beat)].Add(ms, second);
    if (ms <= kTickLimitMs) return;
    std::fprintf(stderr, "soak: warning: %s took %.1f ms at %02d:%02d:%02d\n",
                 kBeatNames[static_cast<std::size_t>(beat)], ms, second / 3600, second / 60 % 60, second % 60);
    if (beat == Beat::kTick) ExplainSlowTick();
    if (beat == Beat::kSecond) ExplainSlowSecond();
    if (beat == Beat::kTenSeconds) ExplainSlowTenSeconds();
}

/// Work added to a step runs after what the program put there, so a mark on each step times the one before it.
void VoyageSoak::MarkSteps() {
    MainLoop& loop = Shared().loop;
    for (std::size_t step = 0; step < kTickSteps.size(); ++step) {
        loop.Add(static_cast<Tick>(step), [this, step] { tick_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    for (std::size_t step = 0; step < kPassSteps.size(); ++step) {
        loop.Add(static_cast<OwnShipStep>(step), [this, step] { pass_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    for (std::size_t step = 0; step < kSecondSteps.size(); ++step) {
        loop.Add(static_cast<Second>(step), [this, step] { second_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    for (std::size_t step = 0; step < kMinuteSteps.size(); ++step) {
        loop.Add(static_cast<Minute>(step), [this, step] { minute_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    for (std::size_t step = 0; step < kTenSecondSteps.size(); ++step) {
        loop.Add(static_cast<TenSeconds>(step), [this, step] { ten_second_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    for (std::size_t step = 0; step < kHourlySteps.size(); ++step) {
        loop.Add(static_cast<Hourly>(step), [this, step] { hourly_marks_[step] = beat_timer_.nsecsElapsed(); });
    }
    // A layer added last paints after the program's own: it marks the end of the layer.
    OverlayList<StaticLayer>& layers = Built().chart.overlays.fixed;
    for (std::size_t layer = 0; layer < kStaticLayers.size(); ++layer) {
        layers.Add(static_cast<StaticLayer>(layer),
                   [this, layer](const PaintContext&) { layer_marks_[layer] = beat_timer_.nsecsElapsed(); });
    }
}

/// Names the steps, each timed from the mark before it, that took long enough to be worth naming.
template <typename Names, typename Marks>
void ExplainSteps(const Names& names, const Marks& marks, qint64 from, const char* within) {
    for (std::size_t step = 0; step < marks.size(); ++step) {
        if (marks[step] < 0) continue;
        const double ms = static_cast<double>(marks[step] - from) / 1e6;
        from = marks[step];
        if (ms >= kStepWorthNamingMs) std::fprintf(stderr, "soak:   %s%s: %.1f ms\n", within, names[step], ms);
    }
}

void VoyageSoak::ExplainSlowTick() const {
    ExplainSteps(kTickSteps, tick_marks_, 0, "");
    const auto pass = static_cast<std::size_t>(Tick::kOwnShipPass);
    if (pass_marks_.front() >= 0) ExplainSteps(kPassSteps, pass_marks_, tick_marks_[pass - 1], "own-ship pass, ");
    // The redraw's own pieces, when it painted a picture in this tick; what follows the last layer is the overview
    // and the frame.
    const auto redraw = static_cast<std::size_t>(Tick::kRedraw);
    if (layer_marks_.front() > tick_marks_[redraw - 1] && tick_marks_[redraw] >= layer_marks_.back()) {
        ExplainSteps(kStaticLayers, layer_marks_, tick_marks_[redraw - 1], "redraw, ");
        const double rest = static_cast<double>(tick_marks_[redraw] - layer_marks_.back()) / 1e6;
        if (rest >= kStepWorthNamingMs) std::fprintf(stderr, "soak:   redraw, overview and frame: %.1f ms\n", rest);
    }
}

void VoyageSoak::ExplainSlowTenSeconds() const {
    ExplainSteps(kTenSecondSteps, ten_second_marks_, 0, "");
    const auto hourly = static_cast<std::size_t>(TenSeconds::kHourlyWork);
    if (hourly_marks_.front() >= 0)
        ExplainSteps(kHourlySteps, hourly_marks_, ten_second_marks_[hourly - 1], "hourly work, ");
}

void VoyageSoak::ExplainSlowSecond() const {
    ExplainSteps(kSecondSteps, second_marks_, 0, "");
    const auto minute = static_cast<std::size_t>(Second::kMinuteWork);
    if (minute_marks_.front() >= 0)
        ExplainSteps(kMinuteSteps, minute_marks_, second_marks_[minute - 1], "minute work, ");
}

/// What the event loop would do between two beats: painting, and the results that the workers post.
void VoyageSoak::Pump(int second) {
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    times_[static_cast<std::size_t>(Beat::kEvents)].Add(static_cast<double>(timer.nsecsElapsed()) / 1e6, second);
}

void VoyageSoak::PlanTraffic(int second) {
    const int wave = second / kWaveSeconds;
    if (wave == planned_waves_) return;
    planned_waves_ = wave;
    voyage_->traffic = plan_->traffic;
    for (int w = std::max(0, wave - 1); w <= wave; ++w) {
        const int since = second - w * kWaveSeconds;
        if (since >= kWaveLifeSeconds) continue;
        std::mt19937 random(static_cast<std::uint32_t>(w + 1));
        std::uniform_real_distribution<double> share(0, 1);
        const double from = w * kWaveSeconds;
        const GeoPoint own = plan_->own_ship.After(from).position;
        const int ships = options_.crowd + kRadarTargetsPerWave + kClosingShipsPerWave;
        for (int i = 0; i < ships; ++i) {
            Vessel vessel{.name = QString("WAVE %1 SHIP %2").arg(w).arg(i),
                          .circuit = Circuit({own}, 0),
                          .speed = 4 + 12 * share(random),
                          .mmsi = 212'000'000 + w % 1000 * 1000 + i};
            const GeoPoint centre = RL_DirPosComputation(own, 0.5 + 5 * std::sqrt(share(random)), 360 * share(random));
            GeoPoint far = RL_DirPosComputation(centre, 6, 360 * share(random));
            if (i >= options_.crowd + kRadarTargetsPerWave) {
                // From four miles off, to where own ship will be in a quarter of an hour.
                far = plan_->own_ship.After(from + kClosingSeconds).position;
                vessel.circuit = Circuit({RL_DirPosComputation(far, 4, 360 * share(random)), far}, 0.1);
                vessel.speed = 16;
                vessel.mmsi = 214'000'000 + w % 1000 * 1000 + i;
            } else {
                vessel.circuit = Circuit({centre, far}, 0.2);
            }
            if (i >= options_.crowd && i < options_.crowd + kRadarTargetsPerWave) {
                vessel.seen = Vessel::Seen::kRadarOnly;
                // Its target number: the two waves that meet never share one.
                vessel.mmsi = 213'000'000 + w % 2 * 20 + 40 + (i - options_.crowd);
            }
            // Where it is when its wave arrives: the first corner.
            const double length = vessel.circuit.Length();
            vessel.start = length > 0 ? length - std::fmod(vessel.speed * from / 3600, length) : 0;
            voyage_->traffic.push_back(std::move(vessel));
        }
    }
}

void VoyageSoak::Feed(int second) {
    const bool outage = second % kOutageEverySeconds >= kOutageFromSecond &&
                        second % kOutageEverySeconds < kOutageFromSecond + kOutageSeconds;
    QByteArray bytes;
    for (const QByteArray& sentence : BridgeSentences(*voyage_, charts_, second, clock_.Utc())) {
        if (outage && (sentence.startsWith("$GPGGA") || sentence.startsWith("$GPVTG") || sentence.startsWith("$GPZDA")))
            continue;
        bytes += sentence;
    }
    Built().sensors.buffers.TcpInputBuffers[0] += bytes;
}

/// What an officer of the watch does: starts the track, closes the boxes, acknowledges the alerts, sets marks and
/// puts the route back into service when the ship comes round to its start again.
void VoyageSoak::Operate(int second) {
    Areas& areas = Built();
    if (second == 30 && !areas.routes.editing.data.own_track.IsRecording()) {
        areas.chart.keys.FormKeyDown(QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
    }
    if (second % 60 == 20) CloseBoxes();
    if (second % 120 == 90 && areas.alerts.alerts.GetTopAlert()) {
        acknowledged_ += areas.alerts.acknowledger.AcknowledgeAlerts(AcknowledgeBy::kKey) ? 1 : 0;
    }
    if (second % 3600 == 420 && areas.objects.marks.IsUnderWay()) {
        areas.objects.marks.HandleEventMarkKey(MarkKey::kEvent);
        ++marks_;
    }
    RestartRoute(second);
    SwitchOverlays(second);

    const std::vector<TAlarm>& alerts = areas.alerts.alerts.Alerts();
    most_alerts_ = std::max(most_alerts_, static_cast<int>(alerts.size()));
    for (const TAlarm& alert : alerts) alert_titles_.insert(alert.title.simplified());
}

void VoyageSoak::RestartRoute(int second) {
    if (Shared().routes.monitoring.RouteMonitoringOn || second - last_route_restart_ < kRouteRestartPauseSeconds)
        return;
    const GeoPoint ship = Shared().ship.OwnShipGeo;
    if (RL_InvPosComputation(ship, plan_->route.front()).distance > kRouteRestartMiles) return;
    Shared().routes.monitoring.MonitoringStartRequest = true;
    Shared().requests.RouteRecalcRequest.Set();
    last_route_restart_ = second;
}

void VoyageSoak::CloseBoxes() {
    for (QWidget* box : Shared().form.findChildren<QWidget*>("MessageBox")) {
        if (!box->isVisible()) continue;
        if (const auto* text = box->findChild<QLabel*>("txMessage")) box_texts_.insert(text->text().left(60));
        for (const char* name : {"btnOK", "btnCancel", "btnNo"}) {
            auto* button = box->findChild<QAbstractButton*>(name);
            if (!button || !button->isVisible()) continue;
            button->click();
            ++boxes_closed_;
            break;
        }
    }
}

std::int64_t VoyageSoak::TrackPointsInMemory() {
    std::int64_t points = 0;
    for (const auto& [id, track] : Built().routes.editing.data.picture.Objects(ObjectKind::kTrack)) {
        points += static_cast<std::int64_t>(track.line.Points().size());
    }
    return points;
}

void VoyageSoak::TakeSample(int second) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int targets = 0;
    for (int slot = 0; slot < kTargetSlots; ++slot) targets += Shared().targets.HasTarget(slot) ? 1 : 0;
    most_targets_ = std::max(most_targets_, targets);
    int windows = 0;
    for (const QWidget* widget : QApplication::allWidgets()) windows += widget->isWindow() ? 1 : 0;
    const Sample sample = {.second = second,
                           .gauge = ProcessGauge::Read(),
                           .track_points = TrackPointsInMemory(),
                           .data_bytes = FolderBytes(folder_.Root()) - FolderBytes(folder_.Path("Charts")),
                           .targets = targets,
                           .alerts = static_cast<int>(Built().alerts.alerts.Alerts().size()),
                           .windows = windows};
    samples_.push_back(sample);
    NoteThreads(second);
    if (!csv_) return;
    const ProcessGauge& gauge = sample.gauge;
    fmt::fprintf(csv_, "%d,%.1f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", second, WallSeconds(),
                 gauge.resident_kb, gauge.resident_own_kb, gauge.resident_file_kb, gauge.heap_kb, gauge.sqlite_kb,
                 gauge.open_files, gauge.files, gauge.sockets, gauge.wake_ups, gauge.threads, sample.track_points,
                 sample.data_bytes, sample.targets, sample.alerts, sample.windows);
    std::fflush(csv_);
}

/// Tells which threads came, by their names, when a name is counted more often than ever before after the warm-up.
void VoyageSoak::NoteThreads(int second) {
    const bool warm = second >= options_.warm_up_minutes * 60;
    for (const auto& [name, count] : ThreadNames()) {
        auto& [most, when] = most_threads_[name];
        if (count <= most) continue;
        if (warm) {
            const std::string note = fmt::sprintf("%d more \"%s\" (%d) at %02d:%02d", count - most, name, count,
                                                  second / 3600, second / 60 % 60);
            std::fprintf(stderr, "soak: threads: %s\n", note.c_str());
            late_threads_.push_back(note);
        }
        most = count;
        when = second;
    }
}

/// The least and the most of one figure over a stretch of samples.
struct Range {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    std::int64_t most = std::numeric_limits<std::int64_t>::min();
};

template <typename Value>
Range RangeOf(std::span<const Sample> samples, Value value) {
    Range range;
    for (const Sample& sample : samples) {
        range.least = std::min<std::int64_t>(range.least, value(sample));
        range.most = std::max<std::int64_t>(range.most, value(sample));
    }
    return range;
}

/// Flat means: the floor of the memory in the last hour lies less than the slack above its floor in the hour after the
/// warm-up, once the track points that came in between are allowed for; and from hour to hour after the warm-up the
/// most files and sockets open, the most event descriptors and the least threads do not keep rising.
SoakFindings VoyageSoak::Report() {
    const auto warm = static_cast<std::size_t>(options_.warm_up_minutes);
    constexpr std::size_t kHour = 60;
    if (samples_.size() < warm + 2 * kHour) {
        std::fprintf(stderr, "soak: the voyage must last two hours beyond the warm-up\n");
        return {};
    }
    const std::span<const Sample> all(samples_);
    const std::span<const Sample> first = all.subspan(warm, kHour);
    const std::span<const Sample> last = all.last(kHour);
    // SQLite's page caches fill as the files grow, up to their limit: that is judged apart.
    const auto heap = [](const Sample& s) { return s.gauge.heap_kb - s.gauge.sqlite_kb; };
    const auto sqlite = [](const Sample& s) { return s.gauge.sqlite_kb; };
    const auto resident = [](const Sample& s) { return s.gauge.resident_kb; };
    // The pages of mapped files come and go with the kernel's cache, up to the size of the files: the process's own
    // memory is what a leak grows.
    const auto resident_own = [](const Sample& s) { return s.gauge.resident_own_kb; };
    const auto resident_file = [](const Sample& s) { return s.gauge.resident_file_kb; };
    const auto files = [](const Sample& s) { return s.gauge.files + s.gauge.sockets; };
    // Qt's pool starts its workers as pictures are scaled in parallel, and ends them when they are idle: they are
    // judged against the pool's bound, and the threads and event descriptors without them.
    const auto pool = [](const Sample& s) { return s.gauge.pool_threads; };
    const auto wake_ups = [](const Sample& s) { return s.gauge.wake_ups - s.gauge.pool_threads; };
    const auto threads = [](const Sample& s) { return s.gauge.threads - s.gauge.pool_threads; };
    const int pool_bound = QThreadPool::globalInstance()->maxThreadCount();
    const bool pool_flat = RangeOf(all, pool).most <= pool_bound;
    const auto rises = [&](auto value, Judged judged) {
        std::vector<std::int64_t> series;
        for (const Sample& sample : all.subspan(warm)) series.push_back(value(sample));
        return RisesOverWindows(series, kHour, judged);
    };

    const std::int64_t track_kb = (last.back().track_points - first.front().track_points) * kBytesPerTrackPoint / 1024;
    const std::int64_t heap_growth = RangeOf(last, heap).least - RangeOf(first, heap).least;
    const std::int64_t resident_growth = RangeOf(last, resident_own).least - RangeOf(first, resident_own).least;
    const bool heap_flat = heap_growth - track_kb <= kHeapSlackKb && RangeOf(last, sqlite).least <= kSqliteMostKb;
    const bool resident_flat = resident_growth - track_kb <= kResidentSlackKb;
    // A file that a writer thread has open for a moment lifts a high now and then; one that is never closed lifts the
    // floor of every window after it.
    const bool files_flat = rises(files, Judged::kFloors) < kRisesForGrowth;
    const bool wake_ups_flat = rises(wake_ups, Judged::kHighs) < kRisesForGrowth;
    // Workers come and go with the thread pool; one that is never joined stays, and lifts the floor each time.
    const bool threads_flat = rises(threads, Judged::kFloors) < kRisesForGrowth && pool_flat;
    const auto mb = [](std::int64_t kb) { return static_cast<double>(kb) / 1024; };
    SoakFindings findings = {
        .sailed = true,
        .heap_growth_mb = mb(heap_growth - track_kb),
        .resident_growth_mb = mb(resident_growth - track_kb),
        .files_growth = static_cast<int>(RangeOf(last, files).most - RangeOf(first, files).most),
        .threads_growth = static_cast<int>(RangeOf(last, threads).least - RangeOf(first, threads).least),
        .radar_echo_pictures = radar_pictures_,
        .weather_minutes = weather_minutes_,
        .flat = heap_flat && resident_flat && files_flat && wake_ups_flat && threads_flat};
    for (const BeatTimes& times : times_) {
        findings.longest_beat_ms = std::max(findings.longest_beat_ms, times.Longest());
        findings.slow_beats += times.CountOver(kTickLimitMs);
    }
    if (options_.quiet) return findings;

    fmt::printf("## %d hours of voyage on the simulated clock, in %.0f s\n\n", options_.hours, WallSeconds());
    fmt::printf("| beat | runs | median ms | 99th ms | 99.9th ms | longest ms | at | over 100 ms |\n");
    fmt::printf("|---|---:|---:|---:|---:|---:|---|---:|\n");
    for (std::size_t beat = 0; beat < times_.size(); ++beat) {
        const BeatTimes& times = times_[beat];
        const std::int64_t at = times.LongestAt();
        const std::int64_t over = times.CountOver(kTickLimitMs);
        fmt::printf("| %s | %d | %.2f | %.2f | %.2f | %.1f | %02d:%02d:%02d | %d |\n", kBeatNames[beat], times.Count(),
                    times.Percentile(50), times.Percentile(99), times.Percentile(99.9), times.Longest(), at / 3600,
                    at / 60 % 60, at % 60, over);
    }
    const auto row = [&](const char* what, auto value, bool flat, double scale) {
        const Range a = RangeOf(first, value);
        const Range b = RangeOf(last, value);
        const auto scaled = [scale](std::int64_t figure) { return static_cast<double>(figure) * scale; };
        fmt::printf("| %s | %.1f to %.1f | %.1f to %.1f | %+.3f | %s |\n", what, scaled(a.least), scaled(a.most),
                    scaled(b.least), scaled(b.most), Slope(samples_, warm, value) * scale, flat ? "flat" : "GROWS");
    };
    fmt::printf("\n| figure | hour after the warm-up (%d min) | last hour | per hour (fit) | verdict |\n",
                options_.warm_up_minutes);
    fmt::printf("|---|---:|---:|---:|---|\n");
    row("heap in use beside SQLite's, MB", heap, heap_flat, 1.0 / 1024);
    row("SQLite, MB", sqlite, RangeOf(last, sqlite).least <= kSqliteMostKb, 1.0 / 1024);
    row("resident, MB", resident, true, 1.0 / 1024);
    row("of that its own memory (anonymous), MB", resident_own, resident_flat, 1.0 / 1024);
    row("of that mapped files (program, libraries, cells), MB", resident_file, true, 1.0 / 1024);
    row("files and sockets open", files, files_flat, 1);
    row("event descriptors beside the pool's (event loops, radar link sockets)", wake_ups, wake_ups_flat, 1);
    row("threads beside the pool's", threads, threads_flat, 1);
    row(fmt::sprintf("Qt's thread pool's workers (at most %d)", pool_bound).c_str(), pool, pool_flat, 1);
    row(
        "track points in memory", [](const Sample& s) { return s.track_points; }, true, 1);
    row(
        "user data on disk, MB", [](const Sample& s) { return s.data_bytes; }, true, 1.0 / 1048576);
    fmt::printf(
        "\nFloor to floor, the heap beside SQLite's %+.2f MB and the resident memory of its own %+.2f MB, against %.2f "
        "MB for the track "
        "points that came "
        "in between (%d bytes each) and a slack of %.0f MB and %.0f MB.\n",
        mb(heap_growth), mb(resident_growth), mb(track_kb), kBytesPerTrackPoint, mb(kHeapSlackKb),
        mb(kResidentSlackKb));
    fmt::printf(
        "New highs in the windows after the first one, of the least files and sockets %d, of the most event "
        "descriptors %d and of the least threads %d: growth at %d.\n",
        rises(files, Judged::kFloors), rises(wake_ups, Judged::kHighs), rises(threads, Judged::kFloors),
        kRisesForGrowth);
    fmt::printf(
        "Route monitoring started %d times and ended %d times; %d acknowledgements, %d boxes closed, %d event "
        "marks; at most %d targets and %d alerts at once; %d kinds of alert seen.\n",
        route_starts_, route_ends_, acknowledged_, boxes_closed_, marks_, most_targets_, most_alerts_,
        static_cast<int>(alert_titles_.size()));
    QStringList titles(alert_titles_.begin(), alert_titles_.end());
    fmt::printf("Alerts seen: %s.\n", titles.join(", ").toStdString());
    fmt::printf(
        "Radar overlay: its echoes drawn anew %d times%s, %d reports of a failed start, lost link or missing radar. "
        "Weather overlay: the forecast looked at %d times, shown %d minutes at "
        "1:500,000 or smaller. Notice overlay: the demo notices installed.\n",
        radar_pictures_, options_.radar_port == 0 ? " (no radar)" : "", radar_faults_, weather_looks_,
        weather_minutes_);
    std::vector<std::string> named;
    for (const auto& [name, most] : most_threads_) {
        named.push_back(
            fmt::sprintf("\"%s\" %d (%02d:%02d)", name, most.first, most.second / 3600, most.second / 60 % 60));
    }
    fmt::printf("Threads by name, the most at once and when that came: %s.\n",
                fmt::format("{}", fmt::join(named, ", ")));
    fmt::printf("Threads that came after the warm-up: %s.\n",
                late_threads_.empty() ? std::string("none") : fmt::format("{}", fmt::join(late_threads_, "; ")));
    for (const QString& text : box_texts_) fmt::printf("Box seen: \"%s\"\n", text.toStdString());
    std::fflush(stdout);
    return findings;
}

}  // namespace

SoakFindings SoakVoyage(const SoakOptions& options) {
    VoyageSoak soak(options);
    if (!soak.Prepare()) return {};
    soak.Sail();
    const SoakFindings findings = soak.Report();
    if (options.leave_at_once) std::_Exit(findings.Passed() ? 0 : 1);
    return findings;
}

}  // namespace kestrova
