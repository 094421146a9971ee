// The radar overlay: its colours, corrections, echo store, drawing and link thread, with the libraries stood in for.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "chartview/map_manager.h"
#include "geo/geodesy.h"
#include "overlays/radar/radar_manager.h"
#include "overlays/radar/radar_message.h"
#include "platform/files.h"
#include "radarlink/loopback.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

const GeoPoint kAntenna{deg2nrm(-1.0), deg2nrm(50.0)};

/// What a chart pixel of value v becomes under a premultiplied echo colour.
int Blended(int v, int premultiplied, int alpha) {
    return premultiplied + v * (255 - alpha) / 255;
}

TEST(EchoColoursTest, TheRampRisesFromTheLowToTheHighThreshold) {
    const EchoColours colours = EchoColours::Ramp(qRgb(0, 235, 0), 1.0);
    EXPECT_EQ(qAlpha(colours.levels[134]), 0);
    const QRgb middle = colours.levels[190];  // half way: alpha 0.5
    EXPECT_NEAR(Blended(100, qGreen(middle), qAlpha(middle)), 167, 1);
    EXPECT_NEAR(Blended(100, qRed(middle), qAlpha(middle)), 50, 1);
    EXPECT_EQ(colours.levels[246], qRgb(0, 235, 0));
    EXPECT_EQ(colours.levels[255], qRgb(0, 235, 0));
    for (const QRgb level : EchoColours::Ramp(qRgb(0, 235, 0), 0.0).levels) EXPECT_EQ(qAlpha(level), 0);
}

TEST(EchoColoursTest, AColourFileNeedsAllThreeSections) {
    const LevelColour red = ParseLevelColour("xx255,000,000,128");
    EXPECT_EQ(red, (LevelColour{255, 0, 0, 128}));
    EXPECT_EQ(ParseLevelColour("xx2a5,000,000,12"), (LevelColour{0, 0, 0, 12}));

    const QTemporaryDir folder;
    const QString path = folder.filePath("default.rcl");
    QByteArray text = "[DAY Radar Colors]\r\n200=xx255,000,000,255\r\n255=xx255,000,000,255\r\n[DUSK Radar Colors]\r\n";
    ASSERT_TRUE(SaveFile(path, text));
    const EchoColours in_force = EchoColours::Ramp(qRgb(0, 235, 0), 1.0);
    EXPECT_FALSE(LoadColourFile(path, 0, 1.0, in_force));

    ASSERT_TRUE(SaveFile(path, text + "[NIGHT Radar Colors]\r\n"));
    const auto day = LoadColourFile(path, 0, 1.0, in_force);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->echo_colour, qRgb(255, 0, 0));
    EXPECT_EQ(day->low_threshold, 199);  // levels 0 to 199 take the default, which has no alpha
    EXPECT_EQ(day->high_threshold, 255);
    EXPECT_EQ(day->levels[200], qRgb(255, 0, 0));
}

TEST(RadarCorrectionTest, MetresAtSixteenFiftyTwoAndDegreesInSweeps) {
    EXPECT_EQ(RadarCorrection::Of(100, 2.5).heading_sweeps, 56);
    EXPECT_DOUBLE_EQ(RadarCorrection::Of(100, 2.5).range_nm, 100 / 1852.0);
    EXPECT_EQ(RadarCorrection::Of(0, -2.5).heading_sweeps, -57);
}

/// A store in which every sweep of a turn has the same samples.
EchoSnapshot StoreOf(const std::function<std::uint8_t(int sweep, int sample)>& level, int second_angle = 0) {
    auto store = std::make_shared<EchoStore>();
    for (int slot = 0; slot < kStoreSlots; ++slot) {
        RadarSweep& sweep = (*store)[slot];
        sweep.sweep_number = static_cast<std::uint16_t>(2 * slot);
        sweep.second_angle = static_cast<std::uint16_t>(second_angle);
        sweep.sample_count = 496;
        sweep.range_value = 496;
        sweep.range_index = 9;  // 6 NM
        sweep.kind = 1;
        for (int j = 0; j < 496; ++j) sweep.samples[j] = level(2 * slot, j);
    }
    return store;
}

EchoDrawingJob JobOf(EchoSnapshot store) {
    EchoDrawingJob job;
    job.store = std::move(store);
    job.viewport = Viewport{.centre = kAntenna, .scale = 50000, .size = QSize(1000, 1000)};
    job.antenna = kAntenna;
    job.colours = EchoColours::Ramp(qRgb(0, 235, 0), 1.0);
    return job;
}

bool IsLit(const EchoPicture& picture, const Viewport& viewport, double bearing, double miles) {
    const QPoint at = Projection(viewport).ToWholePixel(DirPosComputation(kAntenna, miles, bearing));
    return qAlpha(picture.image.pixel(at)) > 0;
}

TEST(EchoDrawingTest, ARingLiesAtItsRange) {
    const EchoDrawingJob job = JobOf(StoreOf([](int, int j) { return j >= 248 && j < 256 ? 254 : 1; }));
    const EchoPicture picture = DrawEchoes(job);
    ASSERT_FALSE(picture.image.isNull());
    for (const double bearing : {0.0, 45.0, 90.0, 200.0, 300.0}) {
        EXPECT_TRUE(IsLit(picture, job.viewport, bearing, 3.04)) << bearing;
        EXPECT_FALSE(IsLit(picture, job.viewport, bearing, 2.85)) << bearing;
        EXPECT_FALSE(IsLit(picture, job.viewport, bearing, 3.25)) << bearing;
    }
}

TEST(EchoDrawingTest, TheHeadingTrimTurnsThePictureClockwise) {
    const auto east = [](int sweep, int j) { return sweep >= 2016 && sweep <= 2080 && j > 100 && j < 300 ? 250 : 0; };
    EchoDrawingJob job = JobOf(StoreOf(east));
    EXPECT_TRUE(IsLit(DrawEchoes(job), job.viewport, 90, 2));
    job.correction = RadarCorrection::Of(0, 10);
    const EchoPicture turned = DrawEchoes(job);
    EXPECT_FALSE(IsLit(turned, job.viewport, 90, 2));
    EXPECT_TRUE(IsLit(turned, job.viewport, 100, 2));

    // A second angle of almost a turn, with the trim, lies two turns off: it still finds its place.
    EchoDrawingJob far = JobOf(StoreOf(east, 8192 - 1));
    far.correction = RadarCorrection::Of(0, 359);
    far.viewport.rotation = -359;
    EXPECT_FALSE(DrawEchoes(far).image.isNull());
}

TEST(EchoDrawingTest, ARangeValueBeyondTheSweepIsHeldToItsLastSample) {
    auto store = std::const_pointer_cast<EchoStore>(StoreOf([](int, int j) { return j == 400 ? 250 : 0; }));
    for (RadarSweep& sweep : *store) sweep.range_value = 2047;
    EXPECT_FALSE(DrawEchoes(JobOf(store)).image.isNull());
}

TEST(EchoDrawingTest, LinesTakeTheHigherLevelAndFillCloses) {
    EchoRaster raster(20, 20);
    DrawThickLine(raster, {2, 10}, {17, 10}, 200, 3);
    EXPECT_EQ(raster.At(10, 9), 200);
    EXPECT_EQ(raster.At(10, 11), 200);
    EXPECT_EQ(raster.At(10, 13), 0);
    DrawThinLine(raster, {2, 10}, {17, 10}, 100);
    EXPECT_EQ(raster.At(10, 10), 200);
    DrawThinLine(raster, {-50, 5}, {50, 5}, 255);  // clipped, not written outside
    EXPECT_EQ(raster.At(0, 5), 255);

    EchoRaster gaps(5, 5);
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(1, 2), QPoint(3, 2)}) gaps.Raise(p, 255);
    gaps.FillGaps();
    EXPECT_EQ(gaps.At(2, 2), 255);
}

TEST(EchoDrawingTest, SegmentsAreClassifiedAgainstTheWindow) {
    const QPoint min(0, 0), max(100, 100);
    EXPECT_EQ(ClassifySegmentInRect({-10, -10}, {-5, -5}, min, max), SegmentInRect::kOutside);
    EXPECT_EQ(ClassifySegmentInRect({50, 50}, {50, 50}, min, max), SegmentInRect::kPointInside);
    EXPECT_EQ(ClassifySegmentInRect({-10, 50}, {110, 50}, min, max), SegmentInRect::kMeets);
    EXPECT_EQ(ClassifySegmentInRect({-10, 90}, {10, 120}, min, max), SegmentInRect::kOutside);
}

/// The libraries as the radar thread sees them: every call succeeds unless told otherwise.
class FakeLink : public RadarLinkCalls {
public:
    int InitialITRON() override { return Called("InitialITRON"); }
    int NcSetNetworkIpAddress(Octets) override { return Called("NcSetNetworkIpAddress"); }
    int NcSetNetworkSubnetMask(Octets) override { return Called("NcSetNetworkSubnetMask"); }
    int NcInitialQuorraCommon(const char* name, const std::int32_t*) override {
        station = name;
        return Called("NcInitialQuorraCommon");
    }
    int RmSetCommandCallbackFunc(RmCommandFunc) override { return Called("RmSetCommandCallbackFunc"); }
    int RmSetCycleCallbackFunc(RmCycleFunc) override { return Called("RmSetCycleCallbackFunc"); }
    int RmSetEchoCallbackFunc(RmEchoFunc) override { return Called("RmSetEchoCallbackFunc"); }
    int RmSetServerClientMode(std::int32_t) override { return Called("RmSetServerClientMode"); }
    int RmInitialModule(const char*, RmCommandFunc) override { return Called("RmInitialModule", initial_module); }
    int RmSetEchoSweepTotal(std::int32_t) override { return Called("RmSetEchoSweepTotal"); }
    int RmSetEchoInterpolationFunc(std::int32_t) override { return Called("RmSetEchoInterpolationFunc"); }
    int RmSetRadarSource(std::int32_t, const char*, std::int32_t) override { return Called("RmSetRadarSource"); }
    int RmGetSensorHostCount(std::int32_t* count) override {
        *count = 1;
        return 0;
    }
    int RmGetSensorHostName(std::int32_t, char* name) override {
        std::memcpy(name, "RADAR", sizeof "RADAR");
        return 0;
    }
    int RmGetConnectionEx(std::int32_t* value, std::int32_t) override {
        *value = connection;
        return 0;
    }
    int RmcGetTxStby(std::int32_t, std::int16_t* state, std::int16_t*, std::int32_t*, std::int32_t*) override {
        *state = static_cast<std::int16_t>(transmit_state.load());
        return 0;
    }
    int RmEndModule(std::int32_t) override { return Called("RmEndModule"); }
    int NcEndQuorraCommon(std::int32_t) override { return Called("NcEndQuorraCommon"); }
    std::vector<IPAddressAndSubnet> LocalAddresses() override { return addresses; }

    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::atomic<int> connection = 1;
    std::atomic<int> transmit_state = 2;  ///< 2 transmits, 1 stand-by
    int initial_module = 0;
    std::vector<IPAddressAndSubnet> addresses;
    std::string station;

private:
    int Called(const char* name, int result = 0) {
        std::lock_guard lock(mutex);
        calls.emplace_back(name);
        return result;
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

/// The statuses, as the main window would see them.
struct StatusLog {
    std::mutex mutex;
    std::vector<RadarStatus> seen;
    std::atomic<int> shown = 0, hidden = 0;

    RadarThreadEvents Events() {
        return {.status =
                    [this](const RadarStatus& status) {
                        std::lock_guard lock(mutex);
                        seen.push_back(status);
                    },
                .show_overlay = [this] { ++shown; },
                .hide_overlay = [this] { ++hidden; }};
    }
    bool Has(RadarStatusCode code) {
        std::lock_guard lock(mutex);
        return std::ranges::any_of(seen, [code](const RadarStatus& s) { return s.code == code; });
    }
};

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience = 15s) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(RadarThreadTest, TheAddressOfTheRadarNetworkIsPreferred) {
    const IPAddressAndSubnet office{{10, 0, 0, 5}, {255, 0, 0, 0}}, radar{{172, 31, 3, 17}, {255, 255, 255, 0}};
    const IPAddressAndSubnet chosen = ChooseLocalAddress({office, radar}, {});
    EXPECT_EQ(chosen, radar);
    EXPECT_EQ(StationName(chosen), "LODEX017");
    EXPECT_EQ(ChooseLocalAddress({office, {{10, 1, 2, 3}, {255, 0, 0, 0}}}, {10, 1, 9, 9}).address,
              (Octets{10, 1, 2, 3}));
    const IPAddressAndSubnet none = ChooseLocalAddress({}, {});
    EXPECT_EQ(none.address, (Octets{0, 0, 0, 0}));
    EXPECT_EQ(none.mask, (Octets{255, 255, 255, 0}));
    EXPECT_EQ(StationName(none), "LODEX000");
}

TEST(RadarThreadTest, AFailedStageIsReportedAndOnlyWhatStartedIsEnded) {
    FakeLink link;
    link.initial_module = -1;
    StatusLog log;
    {
        RadarThread thread(link, log.Events(), {}, nullptr);
        thread.RequestStart("RADAR");
        ASSERT_TRUE(WaitFor([&] { return log.Has(RadarStatusCode::kStageFailed); }));
        std::lock_guard lock(log.mutex);
        EXPECT_EQ(log.seen.front().code, RadarStatusCode::kStarting);
        EXPECT_EQ(log.seen.back().value1, 8);
        EXPECT_EQ(log.seen.back().value2, -1);
    }
    const auto calls = link.Calls();
    EXPECT_EQ(std::ranges::count(calls, "RmEndModule"), 0);
    EXPECT_EQ(calls.back(), "NcEndQuorraCommon");
}

// A dropped link reads 2, not 0: the overlay goes all the same.
TEST(RadarThreadTest, ALinkThatReadsAnythingButOneIsLost) {
    FakeLink link;
    StatusLog log;
    RadarThread thread(link, log.Events(), {}, nullptr);
    thread.RequestStart("RADAR");
    ASSERT_TRUE(WaitFor([&] { return log.Has(RadarStatusCode::kTransmitting); }));
    EXPECT_EQ(log.shown, 1);
    link.connection = 2;
    ASSERT_TRUE(WaitFor([&] { return log.Has(RadarStatusCode::kLinkLost); }, 10s));
    EXPECT_EQ(log.hidden, 1);
    link.connection = 1;
    EXPECT_TRUE(WaitFor([&] { return log.shown == 2; }, 10s));
}

// A radar in stand-by that is lost is reported lost, and in stand-by again once it is back: the chart names each.
TEST(RadarThreadTest, ARadarInStandbyThatIsLostIsReportedAndAgainWhenBack) {
    FakeLink link;
    link.transmit_state = 1;
    StatusLog log;
    RadarThread thread(link, log.Events(), {}, nullptr);
    thread.RequestStart("RADAR");
    const auto count = [&](RadarStatusCode code) {
        std::lock_guard lock(log.mutex);
        return std::ranges::count_if(log.seen, [code](const RadarStatus& s) { return s.code == code; });
    };
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kStandby) == 1; }));
    link.connection = 2;
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kLinkLost) == 1; }, 10s));
    link.connection = 1;
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kStandby) == 2; }, 10s));
    link.transmit_state = 2;
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kTransmitting) == 1; }, 10s));
    EXPECT_EQ(count(RadarStatusCode::kLinkLost), 1);
}

// The radar link itself against the simulated radar in stand-by: it is switched off and on again. The chart says
// "Radar is in Stand-by", then that the radar is lost, then "Radar is in Stand-by" again, each for as long as it holds.
TEST(RadarThreadTest, TheSimulatedRadarInStandbyLostAndBackIsNamedThroughout) {
    const std::uint16_t base = radarlink_test::RunBasePort(5);
    constexpr char kHandshake[] = "radar overlay message test";
    RadarNetworkConfig config{.address = Octets{127, 0, 0, 2},
                              .mask = Octets{255, 0, 0, 0},
                              .base_port = base,
                              .echo_group = Octets{127, 0, 0, 2},
                              .handshake = kHandshake};
    LibraryLinkCalls calls(config);
    StatusLog log;
    RadarMessage message;
    std::mutex texts_mutex;
    std::vector<QString> texts;
    RadarThreadEvents events = log.Events();
    events.status = [&, logged = events.status](const RadarStatus& status) {
        logged(status);
        std::lock_guard lock(texts_mutex);
        message.Take(status);
        if (texts.empty() || texts.back() != message.Text()) texts.push_back(message.Text());
    };
    const QStringList radar_options{"--base-port", QString::number(base), "--handshake", kHandshake, "--seconds",
                                    "60",          "--picture",           "ring",        "--standby"};
    SpawnedProgram radar;
    ASSERT_TRUE(radar.Start(ProgramPath("radarsim"), radar_options));
    RadarThread thread(calls, events, {}, nullptr);
    thread.RequestStart("RADAR");
    const auto count = [&](RadarStatusCode code) {
        std::lock_guard lock(log.mutex);
        return std::ranges::count_if(log.seen, [code](const RadarStatus& s) { return s.code == code; });
    };
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kStandby) == 1; }, 20s));
    radar.Terminate();
    radar.WaitForEnd(5s);
    ASSERT_TRUE(WaitFor([&] { return count(RadarStatusCode::kLinkLost) == 1; }, 15s));
    SpawnedProgram again;
    ASSERT_TRUE(again.Start(ProgramPath("radarsim"), radar_options));
    EXPECT_TRUE(WaitFor([&] { return count(RadarStatusCode::kStandby) == 2; }, 20s));
    thread.RequestStop();
    again.Terminate();
    again.WaitForEnd(5s);
    std::lock_guard lock(texts_mutex);
    EXPECT_EQ(texts, (std::vector<QString>{"Radar overlay connecting", "Radar is in Stand-by",
                                           "Radar overlay lost connection to radar", "Radar is in Stand-by"}));
}

// The radar falls mute for 30 s: it announces itself and takes connections, says on each that it transmits, and then
// sends nothing on it. Once the chart says the radar is lost, it says so for as long as the radar is mute, and the
// echoes of before never come back; once the radar speaks again, its new echoes are drawn and the message goes.
TEST(RadarOverlayTest, AMuteRadarIsLostForAsLongAsItIsMute) {
    const std::uint16_t base = radarlink_test::RunBasePort(6);
    constexpr char kHandshake[] = "radar overlay mute test";
    LibraryLinkCalls calls({.address = Octets{127, 0, 0, 2},
                            .mask = Octets{255, 0, 0, 0},
                            .base_port = base,
                            .echo_group = Octets{127, 0, 0, 2},
                            .handshake = kHandshake});
    SystemClock clock;
    RadarManager3 manager(calls, clock, {}, [] { return ColourScheme::kDay; });
    TempFolder folder;
    MapManager charts(folder.Folder());
    MapView view(ViewId::kMain);
    view.SetSize({400, 400});
    charts.AddView(view, {.position = {.scale = 50'000, .centre = kAntenna}});

    const auto started = std::chrono::steady_clock::now();
    const auto at = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    RadarMessage message;
    std::vector<std::pair<double, QString>> said;
    std::vector<double> drawn;  ///< when echoes were drawn
    QObject::connect(&manager, &RadarManager3::StatusReported, [&](const RadarStatus& status) {
        message.Take(status);
        if (said.empty() || said.back().second != message.Text()) said.emplace_back(at(), message.Text());
    });
    QObject::connect(&manager, &RadarManager3::EchoesDrawn, [&] {
        if (manager.HasEchoes()) drawn.push_back(at());
    });
    // The link comes up in stages, slower on a busy machine: the radar falls mute well after its first echoes.
    constexpr double kMuteFrom = 24, kMuteFor = 30, kMuteEnd = kMuteFrom + kMuteFor;
    SpawnedProgram radar;
    ASSERT_TRUE(radar.Start(
        ProgramPath("radarsim"),
        {"--base-port", QString::number(base), "--handshake", kHandshake, "--seconds", "80", "--picture", "ring",
         "--fault", "mute", "--fault-at", QString::number(kMuteFrom), "--fault-for", QString::number(kMuteFor)}));
    manager.Start(view);
    ASSERT_TRUE(WaitUntil([&] { return !drawn.empty(); }, 30s));
    ASSERT_LT(drawn.front(), kMuteFrom) << "too slow to see echoes before the radar falls mute";
    WaitUntil([&] { return at() > kMuteEnd + 12; }, 80s);
    manager.Stop();
    radar.Terminate();
    radar.WaitForEnd(5s);

    const QString lost = "Radar overlay lost connection to radar";
    const auto loss = std::ranges::find_if(said, [&](const auto& s) { return s.second == lost; });
    ASSERT_NE(loss, said.end()) << "the loss is told";
    EXPECT_GT(loss->first, kMuteFrom);
    for (auto later = loss + 1; later != said.end() && later->first < kMuteEnd; ++later)
        ADD_FAILURE() << "at " << later->first << " s, while mute, the chart says \"" << qPrintable(later->second)
                      << '"';
    // A turn may close as it falls mute; none may be drawn after that until it speaks again.
    for (double t : drawn) EXPECT_FALSE(t > kMuteFrom + 3 && t < kMuteEnd) << "echoes drawn at " << t << " s";
    EXPECT_TRUE(said.back().second.isEmpty()) << "once it speaks again";
    EXPECT_TRUE(std::ranges::any_of(drawn, [](double t) { return t > kMuteEnd; })) << "its new echoes";
}

// Each fault stays on the chart until other news replaces it; only a radar that transmits again clears it.
TEST(RadarMessageTest, WhatTheOverlayLastSaidStaysUntilItTransmits) {
    struct Step {
        RadarStatus status;
        const char* text;
    };
    const Step steps[] = {
        {{RadarStatusCode::kStarting}, "Radar overlay connecting"},
        {{RadarStatusCode::kTransmitting}, ""},
        {{RadarStatusCode::kLinkLost}, "Radar overlay lost connection to radar"},
        {{RadarStatusCode::kStandby}, "Radar is in Stand-by"},
        {{RadarStatusCode::kTransmitting}, ""},
        {{RadarStatusCode::kEchoesStopped}, "Radar overlay lost connection to radar"},
        {{RadarStatusCode::kNotFound}, "Radar overlay could not connect"},
        {{RadarStatusCode::kStageFailed, 8, -1}, "Radar overlay error: stage 8 error -1"},
    };
    RadarMessage message;
    for (const Step& step : steps) {
        message.Take(step.status);
        EXPECT_EQ(message.Text(), step.text);
    }
    message.Clear();
    EXPECT_TRUE(message.Text().isEmpty());
}

// Another radar chosen while the echoes are shown starts the link anew: its "connecting" must give way once the
// radar answers, though the overlay never went.
TEST(RadarThreadTest, ANewStartWhileShownEndsInTransmitting) {
    FakeLink link;
    StatusLog log;
    RadarThread thread(link, log.Events(), {}, nullptr);
    thread.RequestStart("RADAR");
    ASSERT_TRUE(WaitFor([&] { return log.Has(RadarStatusCode::kTransmitting); }));
    thread.RequestStart("RADAR");
    const auto restarted_and_answered = [&] {
        std::lock_guard lock(log.mutex);
        const auto again = std::find_if(log.seen.begin() + 1, log.seen.end(),
                                        [](const RadarStatus& s) { return s.code == RadarStatusCode::kStarting; });
        return again != log.seen.end() && log.seen.back().code == RadarStatusCode::kTransmitting;
    };
    EXPECT_TRUE(WaitFor(restarted_and_answered, 10s));
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.hidden, 0);
}

class RadarManagerTest : public testing::Test {
protected:
    void Store(std::uint16_t sweep, std::uint16_t count = 16) {
        const std::vector<std::uint8_t> samples(count, 250);
        manager_.StoreSweep(1, samples.data(), count, 496, 9, sweep, 0, 0);
        QCoreApplication::processEvents();
    }

    FakeLink link_;
    ManualClock clock_;
    RadarManager3 manager_{link_, clock_, {}, [] { return ColourScheme::kDay; }};
};

TEST_F(RadarManagerTest, TheFirstWrapOnlyArmsTheTurn) {
    Store(8188);
    Store(4);
    EXPECT_EQ(manager_.Rotations(), 0);
    Store(8);
    EXPECT_EQ(manager_.Rotations(), 1);
    Store(8190);
    Store(2);
    EXPECT_EQ(manager_.Rotations(), 2);
}

// A sweep longer than a slot, or numbered beyond a turn, is dropped: it closes no turn either.
TEST_F(RadarManagerTest, SweepsThatDoNotFitAreDropped) {
    Store(8188);
    Store(4);
    Store(8);
    Store(100, 2000);
    Store(9000);
    EXPECT_EQ(manager_.Rotations(), 1);
    Store(6);
    EXPECT_EQ(manager_.Rotations(), 2);
}

// Each radar keeps its own trims and host name; the overlay uses those of the radar it shows, radar 1 until the
// chart follows radar 2.
TEST_F(RadarManagerTest, EachRadarIsCorrectedAndNamedApart) {
    manager_.SetCorrection(0, 100, 2.5);
    manager_.SetCorrection(1, 50, -2.5);
    manager_.SelectRadar(0, 3);
    manager_.SelectRadar(1, 2);
    manager_.SelectRadar(0, 9);
    EXPECT_EQ(manager_.CurrentRadar(), 0);
    EXPECT_EQ(manager_.Correction().heading_sweeps, 56);
    EXPECT_DOUBLE_EQ(manager_.Correction().range_nm, 100 / 1852.0);
    EXPECT_EQ(manager_.RadarName(), "RADAR2");

    manager_.FollowRadar(1);
    EXPECT_EQ(manager_.Correction().heading_sweeps, -57);
    EXPECT_DOUBLE_EQ(manager_.Correction().range_nm, 50 / 1852.0);
    EXPECT_EQ(manager_.RadarName(), "RADAR1");
    manager_.FollowRadar(2);
    EXPECT_EQ(manager_.CurrentRadar(), 1) << "there is no third";
    manager_.FollowRadar(0);
    EXPECT_EQ(manager_.RadarName(), "RADAR2");
    manager_.SetTransparency(0.5);  // without a view: nothing
    EXPECT_EQ(manager_.Transparency(), 1.0);
}

/// The overlay on a main view of no chart, its link a radar that transmits.
class RadarOnChartTest : public RadarManagerTest {
protected:
    RadarOnChartTest() {
        view_.SetSize({400, 400});
        charts_.AddView(view_, {.position = {.scale = 50'000, .centre = kAntenna}});
        QObject::connect(&manager_, &RadarManager3::EchoesDrawn, [this] { ++drawings_; });
        QObject::connect(&manager_, &RadarManager3::StatusReported, [this](const RadarStatus& status) {
            transmitting_ = status.code == RadarStatusCode::kTransmitting;
            last_status_ = status.code;
        });
        manager_.Start(view_);
    }
    ~RadarOnChartTest() override { manager_.Stop(); }

    /// The sweep numbers go round to the start.
    void CloseTurn() {
        Store(8190);
        Store(2);
    }

    TempFolder folder_;
    MapManager charts_{folder_.Folder()};
    MapView view_{ViewId::kMain};
    int drawings_ = 0;
    bool transmitting_ = false;
    RadarStatusCode last_status_ = RadarStatusCode::kStarting;
};

// The radar transmits, but no turn comes: once a turn is stale the chart says the overlay lost it, and the next
// turn takes that back.
TEST_F(RadarOnChartTest, ARadarThatSendsNoEchoesIsNamedUntilATurnComes) {
    ASSERT_TRUE(WaitUntil([this] { return transmitting_; }));
    clock_.Advance(RadarManager3::kStaleTurn + std::chrono::seconds(1));
    ASSERT_TRUE(WaitUntil([this] { return last_status_ == RadarStatusCode::kEchoesStopped; }));
    Store(8188);
    Store(4);
    CloseTurn();
    EXPECT_TRUE(WaitUntil([this] { return last_status_ == RadarStatusCode::kTransmitting; }));
}

// Echoes of before a pause are of another place and time: once the radar has been quiet for a stale turn's time, or
// the overlay was switched off, the first turn after it holds none of them, even where no new sweep has come yet.
TEST_F(RadarOnChartTest, EchoesOfBeforeAPauseDoNotComeBack) {
    const std::function<void()> pauses[] = {
        [this] {
            clock_.Advance(RadarManager3::kStaleTurn + std::chrono::seconds(1));
            ASSERT_TRUE(WaitUntil([this] { return !manager_.LatestTurn(); }));
        },
        [this] {
            manager_.Stop();
            transmitting_ = false;
            manager_.Start(view_);
            ASSERT_TRUE(WaitUntil([this] { return transmitting_; }));
        },
    };
    ASSERT_TRUE(WaitUntil([this] { return transmitting_; }));
    constexpr std::uint16_t kSouth = 4000;
    for (const auto& pause : pauses) {
        Store(8188);
        Store(4);
        Store(kSouth);
        CloseTurn();
        ASSERT_TRUE(manager_.LatestTurn());
        ASSERT_EQ((*manager_.LatestTurn())[kSouth / 2].sweep_number, kSouth);
        pause();
        Store(8188);
        Store(4);
        CloseTurn();
        ASSERT_TRUE(WaitUntil([this] { return manager_.LatestTurn() != nullptr; }));
        EXPECT_EQ((*manager_.LatestTurn())[kSouth / 2].sample_count, 0) << "an echo of before the pause";
    }
}

// The new chart picture draws the echoes of the last turn itself: the turn that closes next is not drawn as well.
TEST_F(RadarOnChartTest, TheTurnAfterAChartRedrawIsNotDrawnAgain) {
    ASSERT_TRUE(WaitUntil([this] { return transmitting_; }));
    Store(8188);
    Store(4);
    CloseTurn();
    ASSERT_TRUE(WaitUntil([this] { return drawings_ == 1; }));

    // In a batch, and outside any: a change outside is a batch of its own.
    const std::function<void()> changes[] = {
        [this] {
            const MapView::Batch batch(view_);
            view_.SetScale(40'000);
        },
        [this] { view_.SetScale(30'000); },
    };
    int drawn = 1;
    for (const auto& change : changes) {
        change();
        CloseTurn();
        EXPECT_FALSE(WaitUntil([&] { return drawings_ > drawn; }, std::chrono::seconds(1)));
        CloseTurn();
        EXPECT_TRUE(WaitUntil([&] { return drawings_ == drawn + 1; })) << "only the one turn is skipped";
        ++drawn;
    }
    EXPECT_EQ(manager_.Rotations(), 5);
}

// The echoes are centred on the mast of the radar shown, which the own-ship pass hands over, and not on the ship's
// reference point; before the first pass, and after a stop, the view's own ship serves.
TEST_F(RadarOnChartTest, TheEchoesAreCentredOnTheAntennaHandedOver) {
    const GeoPoint conning = kAntenna;
    const GeoPoint mast1 = DirPosComputation(conning, 0.05, 90);
    const GeoPoint mast2 = DirPosComputation(conning, 0.16, 90);
    view_.SetReferencePosition({.position = conning});
    EXPECT_EQ(manager_.AntennaPosition(), conning);
    manager_.SetAntennaPositions({mast1, mast2});
    EXPECT_EQ(manager_.AntennaPosition(), mast1);
    manager_.FollowRadar(1);
    EXPECT_EQ(manager_.AntennaPosition(), mast2);
    manager_.FollowRadar(0);
    EXPECT_EQ(manager_.AntennaPosition(), mast1);
    manager_.Stop();
    EXPECT_EQ(manager_.AntennaPosition(), conning);
}

}  // namespace
}  // namespace kestrova
