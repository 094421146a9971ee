#include "radarlink/radar/radar_module.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "radarlink/itron/itron.h"
#include "radarlink/loopback.h"
#include "radarlink/radar/arpa_queries.h"

namespace kestrova::radar {
namespace {

using radarlink_test::WaitFor;

/// The link as the module sees it: answers the watch per host name, hands out queued reply bytes, and records
/// what goes out.
struct FakeNetwork : RadarNetwork {
    mutable std::mutex mutex;
    std::vector<std::pair<int, std::string>> sent;
    std::vector<std::pair<std::string, int>> connected;
    std::map<std::string, int> watch;  ///< host name: what the server watch answers (else 1, never connected)
    std::vector<std::string> hosts;
    std::array<std::deque<std::uint8_t>, 2> replies;
    std::array<std::deque<std::uint8_t>, 2> targets;
    LinkListener* listener = nullptr;

    int Send(int channel, const char* text) override {
        std::lock_guard lock(mutex);
        sent.emplace_back(channel, text);
        return 0;
    }
    bool IsServer() override { return false; }
    void Listen(LinkListener* l) override {
        std::lock_guard lock(mutex);
        listener = l;
    }
    int InitialClient() override { return 0; }
    int InitialServer() override { return 0; }
    int ConnectServer(const char* host) override { return ConnectServerEx(host, 0); }
    int ConnectServerEx(const char* host, int channel) override {
        std::lock_guard lock(mutex);
        connected.emplace_back(host, channel);
        return 0;
    }
    int FunctionCode() override { return 1; }
    int ConnectionHosts(char* names, int count, int) override {
        std::lock_guard lock(mutex);
        int n = 0;
        for (; n < count && n < static_cast<int>(hosts.size()); ++n)
            std::snprintf(names + std::ptrdiff_t{n} * 9, 9, "%s", hosts[static_cast<std::size_t>(n)].c_str());
        return n;
    }
    int WatchServer(const char* host, int) override {
        std::lock_guard lock(mutex);
        if (host[0] == 0) return 2;
        const auto found = watch.find(host);
        return found == watch.end() ? 1 : found->second;
    }
    int WatchClient(int, int) override { return -1; }
    int ReadReply(int channel, int slot, std::uint8_t* byte) override {
        return slot == 0 ? Pop(replies[static_cast<std::size_t>(channel)], byte) : 0;
    }
    int InitialTargets() override { return 0; }
    int ReadTarget(int kind, int queue, std::uint8_t* byte) override {
        return kind == 0 ? Pop(targets[static_cast<std::size_t>(queue)], byte) : 0;
    }

    int Pop(std::deque<std::uint8_t>& queue, std::uint8_t* byte) {
        std::lock_guard lock(mutex);
        if (queue.empty()) return 0;
        *byte = queue.front();
        queue.pop_front();
        return 1;
    }
    void Reply(int channel, const std::string& text) {
        std::lock_guard lock(mutex);
        replies[static_cast<std::size_t>(channel)].insert(replies[static_cast<std::size_t>(channel)].end(),
                                                          text.begin(), text.end());
    }
    void Target(int queue, const std::string& bytes) {
        std::lock_guard lock(mutex);
        targets[static_cast<std::size_t>(queue)].insert(targets[static_cast<std::size_t>(queue)].end(), bytes.begin(),
                                                        bytes.end());
    }
    bool TargetsRead() {
        std::lock_guard lock(mutex);
        return targets[0].empty() && targets[1].empty();
    }
    void SetWatch(const std::string& host, int result) {
        std::lock_guard lock(mutex);
        watch[host] = result;
    }
    std::vector<std::string> Sent() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> texts;
        for (const auto& [channel, text] : sent) texts.push_back(text);
        return texts;
    }
    std::size_t Count(const std::string& text) const {
        const auto texts = Sent();
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

std::mutex reports_mutex;
std::vector<std::pair<int, int>> reports;

void Report(std::int32_t index, std::int32_t source) {
    std::lock_guard lock(reports_mutex);
    reports.emplace_back(index, source);
}
bool Reported(int index, int source) {
    std::lock_guard lock(reports_mutex);
    return std::find(reports.begin(), reports.end(), std::pair{index, source}) != reports.end();
}

struct ModuleRig : ::testing::Test {
    ModuleRig() {
        InitialITRON();
        std::lock_guard lock(reports_mutex);
        reports.clear();
    }
    FakeNetwork network;
    RadarModule module{network};

    /// The main program's order: an empty name, then source 1 on an empty name, then source 0 on the radar.
    void StartAsConsole(const char* radar = "RADAR") {
        ASSERT_EQ(module.Initial("", nullptr), 0);
        ASSERT_EQ(module.SetSource(1, "", 0), 0);
        ASSERT_EQ(module.SetSource(0, radar, 0), 0);
    }
    std::int16_t TxStby(int* result) {
        std::int16_t v1 = -1, v2 = 0;
        std::int32_t v3 = 0, v4 = 0;
        const OutValue outs[] = {Out(&v1), Out(&v2), Out(&v3), Out(&v4)};
        *result = module.Parameters().Read(0x69, 0, nullptr, outs);
        return v1;
    }
};

TEST_F(ModuleRig, StartsOnceAndRefusesItsModeWhileRunning) {
    ASSERT_EQ(module.SetMode(0), 0);
    // A name too long is refused, but the callback given with it is already the command callback.
    EXPECT_EQ(module.Initial("NINECHARS", &Report), -4);
    EXPECT_FALSE(module.Initialised());
    ASSERT_EQ(module.Initial("", nullptr), 0);
    EXPECT_EQ(module.Initial("", nullptr), -3);
    EXPECT_EQ(module.SetMode(1), -3);
    EXPECT_EQ(module.Mode(), 0);

    network.Reply(0, "junk$N85,2\r\n");
    EXPECT_TRUE(WaitFor([] { return Reported(0x25, 0); }));

    std::int32_t count = 0;
    std::int32_t first[2] = {}, second[2] = {};
    ASSERT_EQ(module.AliveFlag(&count, first), 0);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(WaitFor([&] {
        module.AliveFlag(&count, second);
        return second[0] > first[0] + 2 && second[1] > first[1] + 2;
    }));

    EXPECT_EQ(module.End(), 0);
    EXPECT_FALSE(module.Initialised());
    EXPECT_EQ(module.SetMode(0), 0);
    EXPECT_EQ(module.Initial("", nullptr), 0);
}

TEST_F(ModuleRig, FailsAndStaysStoppedWhenItsTasksCannotBeMade) {
    // Leave room for two tasks only: the client start needs three.
    std::vector<int> filler;
    const TaskSpec idle{1, 0, [](intptr_t) {}, 5, 4096, "filler"};
    for (int id = acre_tsk(idle); id > 0; id = acre_tsk(idle)) filler.push_back(id);
    ASSERT_GT(filler.size(), 2u);
    ter_tsk(filler.back());
    filler.pop_back();
    ter_tsk(filler.back());
    filler.pop_back();

    EXPECT_EQ(module.Initial("", nullptr), -1);
    EXPECT_FALSE(module.Initialised());
    for (int id : filler) ter_tsk(id);
    // The two tasks it made were ended: with the room back it starts.
    EXPECT_EQ(module.Initial("", nullptr), 0);
}

TEST_F(ModuleRig, BindsSourcesToLinkChannels) {
    StartAsConsole();
    char host[9] = {};
    std::int32_t antenna = -1;
    ASSERT_EQ(module.GetSource(0, host, &antenna), 0);
    EXPECT_STREQ(host, "RADAR");
    // The empty name holds channel 0, so the radar goes to channel 1.
    {
        std::lock_guard lock(network.mutex);
        ASSERT_FALSE(network.connected.empty());
        EXPECT_EQ(network.connected.back(), (std::pair<std::string, int>{"RADAR", 1}));
    }
    // A second antenna of the same radar shares its channel; moving source 1 off channel 0 releases it.
    ASSERT_EQ(module.SetSource(1, "RADAR", 1), 0);
    {
        std::lock_guard lock(network.mutex);
        EXPECT_EQ(network.connected.back(), (std::pair<std::string, int>{"", 0}));
    }
    EXPECT_EQ(module.SetSource(2, "RADAR", 0), -4);
    EXPECT_EQ(module.SetSource(0, "NINECHARS", 0), -4);
    EXPECT_EQ(module.SetSource(0, nullptr, 0), -4);
    EXPECT_EQ(module.GetSource(0, nullptr, &antenna), -4);
}

TEST_F(ModuleRig, FindsTheRadarAmongManyConsoles) {
    std::int32_t count = 0;
    char name[9] = {};
    EXPECT_EQ(module.SensorHostCount(&count), -2);
    // Every console announces the radar function too; the radar is heard after six of them.
    network.hosts = {"LODEX001", "LODEX002", "LODEX003", "LODEX004", "LODEX005", "LODEX006", "RADAR"};
    ASSERT_EQ(module.SensorHostCount(&count), 0);
    ASSERT_EQ(count, 7);
    ASSERT_EQ(module.SensorHostName(6, name), 0);
    EXPECT_STREQ(name, "RADAR");
    EXPECT_EQ(module.SensorHostName(count, name), -4);
    EXPECT_EQ(module.SensorHostName(-1, name), -4);
    EXPECT_EQ(module.SensorHostCount(nullptr), -4);
}

TEST_F(ModuleRig, RequestsTheWholeStateWhenTheRadarConnects) {
    network.SetWatch("RADAR", 0);
    StartAsConsole();
    ASSERT_TRUE(WaitFor([&] { return network.Count("$R66\r\n") >= 2; }));
    const auto sent = network.Sent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], "$R8C,0\r\n");
    EXPECT_EQ(sent[1], "$R66\r\n");
    EXPECT_EQ(sent[2], "$R62,0,0,0\r\n");
    EXPECT_EQ(sent[3], "$R61,0,0,0\r\n");
    // Never answered, the pictures are asked for as picture -1; every pulse width of every picture is asked.
    EXPECT_GT(sent.size(), 1200u);
    EXPECT_EQ(network.Count("$R6F\r\n"), 0u);

    std::int32_t value = -1;
    ASSERT_EQ(module.Connection(&value, 0), 0);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(module.Connection(&value, 1), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(ModuleRig, LeavesOutWhatItsSettingsSayAndAsksAgainAfterAClose) {
    ASSERT_EQ(module.SetCommandSetting(2, 1), 0);
    ASSERT_EQ(module.SetCommandSetting(0x9A - 0x60, 1), 0);  // the guard fan of zone 1
    EXPECT_EQ(module.SetCommandSetting(256, 0), -4);
    EXPECT_EQ(module.SetCommandSetting(2, 3), -4);
    network.SetWatch("RADAR", 0);
    StartAsConsole();
    ASSERT_TRUE(WaitFor([&] { return network.Count("$R8C,0\r\n") == 1 && network.Count("$R66\r\n") >= 2; }));
    EXPECT_EQ(network.Count("$R62,0,0,0\r\n"), 0u);
    EXPECT_EQ(network.Count("$R99,0,0,0,0\r\n"), 1u);
    EXPECT_EQ(network.Count("$R9A,0,0,0,0\r\n"), 0u);

    // A closed radar connection makes the next watch pass ask for everything again.
    network.listener->OnConnection(0);
    EXPECT_TRUE(WaitFor([&] { return network.Count("$R8C,0\r\n") == 2; }));
}

TEST_F(ModuleRig, ForgetsTheTransmitStateWhenTheRadarIsLost) {
    network.SetWatch("RADAR", 0);
    StartAsConsole();
    network.Reply(1, "$N69,2,0,0,0,0,0\r\n");
    int result = 0;
    ASSERT_TRUE(WaitFor([&] { return TxStby(&result) == 2 && result == 0; }));
    ASSERT_TRUE(WaitFor([&] { return network.Count("$R66\r\n") >= 2; }));

    network.SetWatch("RADAR", -1);
    std::int32_t value = 0;
    ASSERT_TRUE(WaitFor([&] { return module.Connection(&value, 0) == 0 && value == 2; }));
    EXPECT_TRUE(WaitFor([&] {
        TxStby(&result);
        return result == -3;
    }));
}

TEST_F(ModuleRig, AConnectionThatClosedSinceTheLastLookIsNotConnected) {
    network.SetWatch("RADAR", 0);
    StartAsConsole();
    std::int32_t value = 0;
    ASSERT_EQ(module.Connection(&value, 0), 0);
    ASSERT_EQ(value, 1);
    // The radar closed the connection and the link has already opened another: it did not hold.
    network.listener->OnConnection(0);
    network.listener->OnConnection(1);
    ASSERT_EQ(module.Connection(&value, 0), 0);
    EXPECT_EQ(value, 2);
    ASSERT_EQ(module.Connection(&value, 0), 0);
    EXPECT_EQ(value, 1) << "held since the last look";
    ASSERT_EQ(module.Connection(&value, 1), 0);
    EXPECT_EQ(value, 0) << "a source with no host was never connected";
}

TEST_F(ModuleRig, DropsAReplyLineLongerThanItsBuffer) {
    ASSERT_EQ(module.Initial("", &Report), 0);
    network.Reply(0, "$N85," + std::string(300, '1') + "\r\n$N86,3\r\n");
    ASSERT_TRUE(WaitFor([] { return Reported(0x26, 0); }));
    EXPECT_FALSE(Reported(0x25, 0));
}

/// "$ARPA" with target `n` at one unit east, padded to 24 characters, and its 61-byte record.
std::string TargetMessage(int n) {
    std::string text = "$ARPA,1,0,0,0,60,";
    text.resize(25, ' ');
    std::string record(61, '\0');
    record[2] = 19;
    record[4] = static_cast<char>(n);
    record[16] = 1;
    record[30] = 1;  // x1 = 1.0
    return text + record;
}

TEST_F(ModuleRig, FillsTheTargetStoreFromBothQueues) {
    StartAsConsole();
    ASSERT_EQ(module.InitialArpa(), 0);
    EXPECT_EQ(module.InitialArpa(), -3);
    // Each queue's message arrives in two pieces, the other queue's piece between them.
    const std::string first = TargetMessage(4), second = TargetMessage(9);
    network.Target(0, first.substr(0, 30));
    network.Target(1, second.substr(0, 20));
    ASSERT_TRUE(WaitFor([&] { return network.TargetsRead(); }));
    network.Target(0, first.substr(30));
    network.Target(1, second.substr(20));
    ASSERT_TRUE(WaitFor([&] { return network.TargetsRead(); }));

    // The radar is on link channel 1 at antenna 0: source 0 reads host record 1.
    ArpaTrackInfo track;
    ASSERT_TRUE(WaitFor([&] { return GetArpaInfo(module, 0, 9, &track) == 0; }));
    EXPECT_EQ(track.range1, 10000);
    EXPECT_EQ(track.bearing1, 900);
    // Source 1 (an empty name on channel 0) reads host record 0.
    ArpaTargetInfo target;
    ASSERT_EQ(GetTargetInfo(module, 1, 4, &target), 0);
    EXPECT_EQ(target.x1, 65536);
    EXPECT_EQ(target.mark, 1);
    ASSERT_EQ(GetTargetInfo(module, 1, 4, &target), 0);
    EXPECT_EQ(target.mark, 0);  // cleared by the first read

    std::int32_t number = 0, time = 0;
    ASSERT_EQ(GetNextArpaInfo(module, 0, &number, &track, &time), 0);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(GetNextArpaInfo(module, 0, &number, &track, &time), -2);

    // A deleted target's next two reports are ignored, the third is taken.
    ASSERT_EQ(DeleteArpaInfo(module, 0, 9), 0);
    EXPECT_EQ(GetArpaInfo(module, 0, 9, &track), -2);
    for (int report = 1; report <= 3; ++report) {
        network.Target(1, TargetMessage(9));
        ASSERT_TRUE(WaitFor([&] { return network.TargetsRead(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(GetArpaInfo(module, 0, 9, &track), report < 3 ? -2 : 0) << report;
    }

    EXPECT_EQ(GetArpaInfo(module, 0, 256, &track), -4);
    EXPECT_EQ(GetArpaInfo(module, 0, 9, nullptr), -4);
    std::int16_t values[36];
    EXPECT_EQ(GetAnalyseInfo(module, 0, 0, values), -2);
    EXPECT_EQ(GetAnalyseInfo(module, 0, 1, values), -4);
    std::int16_t flag = -1;
    EXPECT_EQ(GetTargetCpaTcpaAll(module, 0, &flag), 0);
    EXPECT_EQ(flag, 0);  // no one has switched the CPA alarm on
    EXPECT_EQ(GetTargetProximity(module, 0, 255, &flag), -4);
}

TEST_F(ModuleRig, AnUnsetSourceHasNoTargets) {
    ArpaTrackInfo track;
    EXPECT_EQ(GetArpaInfo(module, 1, 1, &track), -1);
}

}  // namespace
}  // namespace kestrova::radar
