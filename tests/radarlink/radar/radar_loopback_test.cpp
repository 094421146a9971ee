// The radar library against the simulated radar, on loopback: the console at 127.0.0.2, the radar at 127.0.0.3.
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "chartengine/store/chart_library.h"
#include "island_chart.h"
#include "radarlink/itron/itron.h"
#include "radarlink/loopback.h"
#include "radarlink/radar/radar.h"
#include "radarlink/vaxlink/vaxlink.h"
#include "s57writer/s57_writer.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace {

using namespace std::chrono_literals;
using radarlink_test::WaitFor;

constexpr char kHandshake[] = "radar loopback test handshake";

/// What the echo callback was given; it runs on the link's echo task.
struct EchoLog {
    struct Line {
        int source, kind, sample_count, range_value, range_index, sweep, second_angle, flag;
        std::vector<uint8_t> samples;
    };
    std::mutex mutex;
    std::vector<Line> lines;

    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return lines.size();
    }
    std::vector<Line> Copy() {
        std::lock_guard lock(mutex);
        return lines;
    }
};
EchoLog echoes;

void OnEcho(int16_t source, int32_t kind, const uint8_t* samples, uint16_t count, uint16_t range_value,
            uint16_t range_index, uint16_t sweep, uint16_t second_angle, int32_t flag) {
    std::lock_guard lock(echoes.mutex);
    if (echoes.lines.size() >= 20000) return;
    echoes.lines.push_back({source, kind, count, range_value, range_index, sweep, second_angle, flag,
                            std::vector<uint8_t>(samples, samples + count)});
}

class RadarLoopback : public testing::Test {
protected:
    void SetUp() override {
        base_ = radarlink_test::RunBasePort(3);
        InitialITRON();
        echoes.Clear();
        ASSERT_EQ(NcSetBasePortNo(base_), 0);
        NcSetNetworkIpAddress(127, 0, 0, 2);
        NcSetNetworkSubnetMask(255, 0, 0, 0);
        NcSetRadarEchoAddress(127, 0, 0, 2);
        NcSetHandshakeText(kHandshake);
        const int32_t codes[] = {1, 0};
        ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
    }

    void TearDown() override {
        RmEndModule(0);
        NcEndQuorraCommon();
        radar_.Terminate();
        radar_.WaitForEnd(5s);
    }

    void StartRadar(const QStringList& options) {
        ASSERT_TRUE(radar_.Start(
            kestrova::ProgramPath("radarsim"),
            QStringList{"--base-port", QString::number(base_), "--handshake", kHandshake, "--seconds", "120"} +
                options));
    }

    /// The main program's order of calls, up to a connected radar "RADAR" on source 0.
    void Connect() {
        ASSERT_EQ(RmSetEchoCallbackFunc(OnEcho), 0);
        ASSERT_EQ(RmSetServerClientMode(0), 0);
        const char empty[9] = {};
        ASSERT_EQ(RmInitialModule(empty, nullptr), 0);
        ASSERT_EQ(RmSetEchoSweepTotal(1), 0);
        ASSERT_EQ(RmSetEchoInterpolationFunc(1), 0);
        ASSERT_EQ(RmSetRadarSource(1, empty, 0), 0);
        ASSERT_TRUE(WaitFor([] {
            int32_t count = 0;
            char name[9] = {};
            if (RmGetSensorHostCount(&count) != 0) return false;
            for (int32_t i = 0; i < count; ++i)
                if (RmGetSensorHostName(i, name) == 0 && std::string(name) == "RADAR") return true;
            return false;
        }));
        ASSERT_EQ(RmSetRadarSource(0, "RADAR", 0), 0);
        ASSERT_TRUE(WaitFor([&] { return Connection() == 1; }, 15s));
    }

    static int Connection() {
        int32_t connection = 0;
        return RmGetConnectionEx(&connection, 0) == 0 ? connection : -1;
    }

    static constexpr kestrova::LatLon kIsland{50, -1};

    /// The radar 2 NM west of an island of its installed charts: due east, its echoes lie on the island's land.
    void StartOffTheIsland(const QStringList& options) {
        const QString medium = home_.Path("medium");
        ASSERT_TRUE(kestrova::WriteExchangeSet(
            medium,
            {{"ENC_ROOT/ZZ5ISLND/ZZ5ISLND.000", kestrova::WriteBaseCell(radarlink_test::IslandCell(kIsland))}}));
        ASSERT_TRUE(kestrova::ChartLibrary(home_.Path("Charts")).Install("ENC", {medium}).Succeeded());
        ASSERT_TRUE(radar_.Start(kestrova::ProgramPath("radarsim"),
                                 QStringList{"--base-port", QString::number(base_), "--handshake", kHandshake,
                                             "--seconds", "120", "--lat", "50", "--lon", "-1"} +
                                     options,
                                 {"KESTROVA_HOME=" + home_.Path()}));
    }

    /// The last sweep due east received, or none.
    static std::vector<uint8_t> EastSweep() {
        constexpr int kEast = 8192 / 4;
        std::lock_guard lock(echoes.mutex);
        for (auto line = echoes.lines.rbegin(); line != echoes.lines.rend(); ++line)
            if (line->sweep == kEast && line->kind == 1) return line->samples;
        return {};
    }

    /// How many samples of the island's land show.
    static int IslandSamples(const std::vector<uint8_t>& samples) {
        const double cell = 6.0 / 496;
        const auto west_coast = static_cast<size_t>(std::lround(radarlink_test::IslandCoast(kIsland, 2) / cell));
        const auto east_coast = static_cast<size_t>(std::lround(radarlink_test::IslandCoast(kIsland, 3) / cell));
        int land = 0;
        for (size_t j = west_coast + 1; j + 1 <= east_coast && j < samples.size(); ++j) land += samples[j] > 134;
        return land;
    }

    int base_ = 0;
    kestrova::TempFolder home_;
    kestrova::SpawnedProgram radar_;
};

TEST_F(RadarLoopback, AConsoleFindsTheRadarAndReadsItsTransmitState) {
    StartRadar({});
    ASSERT_NO_FATAL_FAILURE(Connect());
    int16_t state = 0, antenna = 0;
    int32_t x3 = 0, x4 = 0;
    EXPECT_TRUE(WaitFor([&] { return RmcGetTxStby(0, &state, &antenna, &x3, &x4) == 0 && state == 2; }, 15s));

    ASSERT_TRUE(WaitFor([&] { return radar_.Output().contains("$R61,0,0,0"); }, 15s));
    const std::string lines = radar_.Output().toStdString();
    const auto first = lines.find("$R8C,0");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, lines.find("$R66"));
    EXPECT_LT(lines.find("$R66"), lines.find("$R62,0,0,0"));
    EXPECT_LT(lines.find("$R62,0,0,0"), lines.find("$R61,0,0,0"));
}

// The radar stands 2 NM west of an island of the installed charts: due east, its echoes lie on the island's land.
TEST_F(RadarLoopback, TheEchoPictureLiesWhereTheChartHasLand) {
    ASSERT_NO_FATAL_FAILURE(StartOffTheIsland({}));
    ASSERT_NO_FATAL_FAILURE(Connect());
    std::vector<uint8_t> samples;
    ASSERT_TRUE(WaitFor([&] { return !(samples = EastSweep()).empty(); }, 10s));
    ASSERT_EQ(samples.size(), 496u);
    const double cell = 6.0 / 496;
    const auto west_coast = static_cast<size_t>(std::lround(radarlink_test::IslandCoast(kIsland, 2) / cell));
    const auto east_coast = static_cast<size_t>(std::lround(radarlink_test::IslandCoast(kIsland, 3) / cell));
    for (size_t j = 0; j < samples.size(); ++j) {
        SCOPED_TRACE(j);
        if (j >= west_coast + 1 && j + 1 <= east_coast) {
            EXPECT_GT(samples[j], 134) << "land";
        } else if (j >= 100 && (j + 1 < west_coast || j > east_coast + 1)) {
            EXPECT_LE(samples[j], 134) << "sea";
        }
    }
}

class CopiesOnEverySweep : public RadarLoopback, public testing::WithParamInterface<const char*> {};

// A radar that copies the sweep before on every sweep it can never sends a sweep without copies: after one datagram
// lost, or one of another radar's between, the island is on the chart again within a turn.
TEST_P(CopiesOnEverySweep, TheIslandComesBackWithinATurn) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(StartOffTheIsland(
        {"--encoding", "3", "--copies-always", "--fault", GetParam(), "--fault-at", "8", "--fault-for", "1"}));
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(WaitFor([&] { return !EastSweep().empty(); }, 10s));
    ASSERT_GT(IslandSamples(EastSweep()), 20) << "before the fault";
    // The turn of the fault, and the one after it.
    std::this_thread::sleep_until(started + 8s + 2400ms);
    echoes.Clear();
    std::vector<uint8_t> samples;
    ASSERT_TRUE(WaitFor([&] { return !(samples = EastSweep()).empty(); }, 5s));
    EXPECT_GT(IslandSamples(samples), 20);
}

INSTANTIATE_TEST_SUITE_P(Faults, CopiesOnEverySweep, testing::Values("lose-one", "foreign"), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

class RadarEchoes : public RadarLoopback, public testing::WithParamInterface<int> {};

// The radar sends every 4th sweep number; the console fills each gap with one line between.
TEST_P(RadarEchoes, TheRingArrivesInEveryEncoding) {
    const int encoding = GetParam();
    StartRadar({"--picture", "ring", "--encoding", QString::number(encoding)});
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A whole turn and its wrap.
    ASSERT_TRUE(WaitFor([] { return echoes.Count() >= 5000; }, 15s));
    const auto lines = echoes.Copy();

    const uint8_t ring = encoding == 3 ? 252 : 254;  // encoding 3 keeps six bits of a level
    std::vector<uint8_t> expected(496, 0);
    for (int j = 248; j < 256; ++j) expected[static_cast<size_t>(j)] = ring;
    int wraps = 0, steps_of_two = 0, interpolated = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        SCOPED_TRACE(testing::Message() << "line " << i << ", sweep " << line.sweep);
        ASSERT_EQ(line.source, 0);
        ASSERT_EQ(line.sample_count, 496);
        ASSERT_EQ(line.range_value, 496);
        ASSERT_EQ(line.range_index, 9);
        ASSERT_EQ(line.second_angle, 0);
        ASSERT_EQ(line.flag, 0);
        ASSERT_EQ(line.samples, expected);
        ASSERT_EQ(line.sweep % (line.kind == 1 ? 4 : 2), 0);
        ASSERT_TRUE(line.kind == 1 || line.kind == 4);
        interpolated += line.kind == 4;
        if (i == 0) continue;
        const int step = (line.sweep - lines[i - 1].sweep + 8192) % 8192;
        ASSERT_GT(step, 0);
        ASSERT_LT(step, 4096) << "a step back";
        steps_of_two += step == 2;
        wraps += line.sweep < lines[i - 1].sweep;
    }
    EXPECT_GE(wraps, 1);
    EXPECT_GT(steps_of_two, static_cast<int>(lines.size() * 95 / 100));  // loopback may lose a datagram or two
    EXPECT_GT(interpolated, static_cast<int>(lines.size() * 45 / 100));
}

INSTANTIATE_TEST_SUITE_P(Encodings, RadarEchoes, testing::Values(0, 1, 2, 3));

TEST_F(RadarLoopback, ArpaDatagramsFillTheTargetStore) {
    StartRadar({"--picture", "ring", "--target", "45,2", "--target", "200,4.5"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(RmaInitialArpaModule(), 0);
    kestrova::radar::ArpaTrackInfo first{}, second{};
    ASSERT_TRUE(WaitFor([&] { return RmaGetArpaInfo(0, 1, &first) == 0 && RmaGetArpaInfo(0, 2, &second) == 0; }));
    EXPECT_EQ(first.bearing1, 450);
    EXPECT_EQ(first.range1, 20000);
    EXPECT_EQ(first.range2, 20000);
    EXPECT_EQ(second.bearing1, 2000);
    EXPECT_EQ(second.range1, 45000);
    EXPECT_EQ(second.speedA, 0);
    kestrova::radar::ArpaTrackInfo none{};
    EXPECT_EQ(RmaGetArpaInfo(0, 3, &none), -2);

    // Each report is news once.
    std::vector<int32_t> numbers;
    int32_t number = 0, time = 0;
    kestrova::radar::ArpaTrackInfo next{};
    while (RmaGetNextArpaInfo(0, &number, &next, &time) == 0) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
}

/// A radar channel client of our own at 127.0.0.N: asks for the port as a station does, then connects.
class Client {
public:
    explicit Client(uint8_t last_octet) : fd_(::socket(AF_INET, SOCK_STREAM, 0)), octet_(last_octet) {
        sockaddr_in own = Address(last_octet, 0);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    }
    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// The radar channel's port offset at the station 127.0.0.`station`, or -1.
    static int QueryPort(uint8_t from, int base, uint8_t station = 2) {
        Client query(from);
        // The station's common server listens once its task has started, which may be a moment after the start call.
        if (!WaitFor([&] { return query.ConnectTo(base + 10, station); }, 2s)) return -1;
        std::vector<uint8_t> message = {8, 1, 0, 56, 1, 0, 0, 0, 0, 1, 0, 0};
        message.resize(56, 0);
        std::memcpy(message.data() + 12, kHandshake, sizeof kHandshake - 1);
        query.Send(std::string(message.begin(), message.end()));
        std::string reply;
        WaitFor([&] { return query.Read(reply), reply.size() >= 12; }, 2s);
        return reply.size() >= 12 && reply[0] == 9
                   ? static_cast<uint8_t>(reply[8]) << 8 | static_cast<uint8_t>(reply[9])
                   : -1;
    }

    bool ConnectTo(int port, uint8_t station_octet = 2) {
        sockaddr_in station = Address(station_octet, port);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&station), sizeof station) == 0;
    }
    void Send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Whatever has come, added to `into`.
    void Read(std::string& into) {
        pollfd watched{fd_, POLLIN, 0};
        while (::poll(&watched, 1, 0) > 0) {
            char buffer[512];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            into.append(buffer, static_cast<size_t>(got));
        }
    }
    /// Waits until `text` has come `times` times in all.
    bool Receives(const std::string& text, int times = 1) {
        return WaitFor(
            [&] {
                Read(received_);
                int found = 0;
                for (auto at = received_.find(text); at != std::string::npos; at = received_.find(text, at + 1))
                    ++found;
                return found >= times;
            },
            5s);
    }

private:
    static sockaddr_in Address(uint8_t last_octet, int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(0x7F000000u | last_octet);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    int fd_;
    uint8_t octet_;
    std::string received_;
};

TEST_F(RadarLoopback, AServerTellsEveryClientWhatOneOfThemSet) {
    ASSERT_EQ(RmSetServerClientMode(1), 0);
    const char empty[9] = {};
    ASSERT_EQ(RmInitialModule(empty, nullptr), 0);
    const int offset = Client::QueryPort(3, base_);
    ASSERT_GT(offset, 0);
    ASSERT_EQ(Client::QueryPort(4, base_), offset);
    Client first(3), second(4);
    ASSERT_TRUE(first.ConnectTo(base_ + offset));
    ASSERT_TRUE(second.ConnectTo(base_ + offset));

    // Until something has set the range, a request for it has no answer. A setting from any client goes to every
    // client, and so do the answers to requests.
    first.Send("$R62,0,0,0\r\n");
    second.Send("$S62,5,1\r\n");
    EXPECT_TRUE(first.Receives("$N62,5,1,0\r\n"));
    EXPECT_TRUE(second.Receives("$N62,5,1,0\r\n"));
    first.Send("$R62,0,0,0\r\n");
    EXPECT_TRUE(first.Receives("$N62,5,1,0\r\n", 2));
    EXPECT_TRUE(second.Receives("$N62,5,1,0\r\n", 2));
}

TEST_F(RadarLoopback, TheSimulatedRadarAnswersAsTheCommandTableSays) {
    StartRadar({"--picture", "ring"});
    int offset = -1;
    ASSERT_TRUE(WaitFor([&] { return (offset = Client::QueryPort(5, base_, 3)) > 0; }, 10s));
    Client console(5);
    ASSERT_TRUE(console.ConnectTo(base_ + offset, 3));
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    console.Send("$R62,0,0,1\r\n");
    EXPECT_TRUE(console.Receives(",0,1\r\n")) << "the range of antenna 1 carries its antenna last";
    console.Send("$R66,103\r\n");
    EXPECT_TRUE(console.Receives("$N66,103" + zeros + "\r\n")) << "the picture asked for";
    console.Send("$R66\r\n");
    EXPECT_TRUE(console.Receives("$N66,0" + zeros + "\r\n")) << "the current picture";
    console.Send("$S96,A,B,C,D,E,F,G\n");
    EXPECT_TRUE(console.Receives("$N96,A,B,C,D,E,F,G\n")) << "the version texts end with a line feed alone";
}

/// Where the lines of a ring picture stand: nothing but the ring, nothing at all, or something else.
struct RingLines {
    int empty = 0, ring_only = 0, other = 0;

    explicit RingLines(const std::vector<EchoLog::Line>& lines) {
        for (const auto& line : lines) {
            bool lit = false, outside = false;
            for (size_t j = 0; j < line.samples.size(); ++j) {
                lit = lit || line.samples[j] != 0;
                outside = outside || (line.samples[j] != 0 && (j < 248 || j >= 256));
            }
            (outside ? other : lit ? ring_only : empty) += 1;
        }
    }
};

class CopiesAcrossDatagrams : public RadarLoopback, public testing::WithParamInterface<const char*> {};

// The radar copies the sweep before across datagrams. At 8 s it loses one datagram, or sends one sweep of another
// radar's picture (out to 200 samples) between two of its own: the copies that follow would draw what is not there,
// so they are drawn empty until the next sweep that the radar codes whole, and the ring comes back.
TEST_P(CopiesAcrossDatagrams, AreDrawnEmptyUntilASweepWithoutCopies) {
    const std::string fault = GetParam();
    const auto started = std::chrono::steady_clock::now();
    StartRadar({"--picture", "ring", "--encoding", "3", "--copies-across", "--fault", fault.c_str(), "--fault-at", "8",
                "--fault-for", "1"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The turn of the start, which copied a sweep that the console never had, is over.
    std::this_thread::sleep_for(2500ms);
    echoes.Clear();
    ASSERT_LT(std::chrono::steady_clock::now() - started, 7500ms) << "too slow to see the fault begin";
    ASSERT_TRUE(WaitFor([] { return echoes.Count() > 500; }, 5s));
    // Before the fault the ring comes whole (loopback itself may lose a datagram now and then).
    const auto before = echoes.Copy();
    EXPECT_GT(RingLines(before).ring_only, static_cast<int>(before.size() * 3 / 4));
    EXPECT_EQ(RingLines(before).other, 0);

    std::this_thread::sleep_until(started + 8s + 2 * 2400ms);
    const auto lines = echoes.Copy();
    const RingLines seen(lines);
    EXPECT_GT(seen.empty, 0) << "the copies after the fault";
    EXPECT_LE(seen.other, fault == "foreign" ? 1 : 0) << "only the foreign sweep itself";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(RingLines({lines.back()}).ring_only, 1) << "the ring is back";
}

INSTANTIATE_TEST_SUITE_P(Faults, CopiesAcrossDatagrams, testing::Values("lose-one", "foreign"), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

// A second radar announcing the same name from 127.0.0.4 once the console is connected: the console keeps the radar
// it chose, its echoes stay, and the other is logged once.
TEST_F(RadarLoopback, ASecondRadarOfTheSameNameDoesNotTakeTheLink) {
    // The link's log goes to this machine's log port.
    const int log = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(0x7f000001u);
    at.sin_port = htons(static_cast<uint16_t>(base_ + 9));
    ASSERT_EQ(::bind(log, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(NcInitialLogOutput(0, "RADARTEST"), 0);
    int ignored = 0;
    const auto read_log = [&] {
        pollfd watched{log, POLLIN, 0};
        while (::poll(&watched, 1, 0) > 0) {
            char text[1100] = {};
            if (::recv(log, text, sizeof text - 1, 0) > 8 && std::strstr(text + 8, "127.0.0.4 is ignored")) ++ignored;
        }
    };

    const auto started = std::chrono::steady_clock::now();
    StartRadar({"--picture", "ring", "--fault", "twin", "--fault-at", "6", "--fault-for", "60"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_LT(std::chrono::steady_clock::now() - started, 6s) << "too slow to be connected before the twin";
    std::this_thread::sleep_until(started + 6s);

    const uint32_t radar = htonl(0x7f000003u);
    int losses = 0;
    for (const auto until = std::chrono::steady_clock::now() + 14s; std::chrono::steady_clock::now() < until;) {
        losses += Connection() != 1;
        EXPECT_EQ(NcHostNameToIpAddr("RADAR"), radar);
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_EQ(losses, 0);
    echoes.Clear();
    EXPECT_TRUE(WaitFor([] { return echoes.Count() > 100; }, 5s));
    read_log();
    EXPECT_EQ(ignored, 1);
    ::close(log);
}

class RadarFaults : public RadarLoopback, public testing::WithParamInterface<const char*> {};

// Each fault begins 3 s after the start and lasts 8 s: long enough for a silent radar to be dropped.
TEST_P(RadarFaults, TheModuleSurvivesAndTheLinkComesBack) {
    StartRadar({"--picture", "ring", "--fault", GetParam(), "--fault-at", "3", "--fault-for", "8"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(RmaInitialArpaModule(), 0);
    // Through the fault and a little beyond.
    bool lost = false;
    const auto over = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < over) {
        lost = lost || Connection() != 1;
        std::this_thread::sleep_for(50ms);
    }
    const std::string fault = GetParam();
    if (fault == "silent" || fault == "drop") {
        EXPECT_TRUE(lost);
    }
    ASSERT_TRUE(WaitFor([&] { return Connection() == 1; }, 20s));
    echoes.Clear();
    EXPECT_TRUE(WaitFor([] { return echoes.Count() > 100; }, 10s));
    int16_t state = 0, antenna = 0;
    int32_t x3 = 0, x4 = 0;
    EXPECT_TRUE(WaitFor([&] { return RmcGetTxStby(0, &state, &antenna, &x3, &x4) == 0 && state == 2; }, 15s));
}

INSTANTIATE_TEST_SUITE_P(Each, RadarFaults, testing::Values("silent", "drop", "bad-lengths", "wrong-handshake"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
