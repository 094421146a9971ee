// The link against the simulated radar, on loopback: the console side at 127.0.0.2, the radar at 127.0.0.3.
#include "radarlink/vaxlink/link.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "radarlink/loopback.h"
#include "radarlink/vaxlink/vaxlink.h"
#include "radarlink/vaxlink/wire.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace {

using radarlink_test::WaitFor;
using namespace std::chrono_literals;

// The last value that OnConnection got, 1 for up and 0 for down. The -1 stands for no call yet, so
// a link that never came up cannot be mistaken for one that went down.
std::atomic<int> connection_state{-1};
// Counts the links that came up, so a test can tell a link that stayed from one that fell and was
// made again: both end with the state at 1.
std::atomic<int> connections_made{0};

struct Echo {
    std::vector<uint8_t> bytes;
    int channel;
};
// Guards echoes, which OnEcho fills while the test body looks at it.
std::mutex echoes_mutex;
std::vector<Echo> echoes;

void OnConnection(int connected) {
    // The state is stored before the count, so a test that has just seen 1 may still read the old
    // count. The tests therefore wait for both together or pause before they check the count.
    connection_state = connected;
    // A drop adds 0, so only links that came up are counted. This holds as long as the argument is
    // 0 or 1.
    connections_made += connected;
}

void OnEcho(const uint8_t* datagram, int length, int channel) {
    std::lock_guard lock(echoes_mutex);
    // The bytes are copied, so the test can compare them after the callback has returned.
    echoes.push_back({std::vector<uint8_t>(datagram, datagram + length), channel});
}

/// A console's link at 127.0.0.2 and, when asked for, a simulated radar at 127.0.0.3 on the run's own base port.
class RadarLink : public testing::Test {
protected:
    void SetUp() override {
        base_ = radarlink_test::RunBasePort(1);
        // These globals outlive the fixture object, so what the test before left in them has to go
        // before any callback is set.
        connection_state = -1;
        connections_made = 0;
        std::lock_guard lock(echoes_mutex);
        echoes.clear();
    }

    void TearDown() override {
        // One test only installs this hook. It is removed here and not in that test, because a
        // failed ASSERT there would skip the removal and leave the hook to later tests.
        NcEntryCallbackRxFuncCode(nullptr);
        NcEndQuorraCommon();
        // Also reached by the tests that start no radar.
        radar_.Terminate();
        radar_.WaitForEnd(5s);
    }

    void StartRadar(const QStringList& more = {}) {
        QStringList arguments = {"--base-port", QString::number(base_), "--seconds", "120"};
        // A failed ASSERT leaves only this helper, not the test that called it: the test goes on
        // and fails at its next wait for the radar.
        ASSERT_TRUE(radar_.Start(kestrova::ProgramPath("radarsim"), arguments + more));
    }

    void StartConsole(const char* handshake = nullptr) {
        // The port, the addresses and the handshake text are all set before the common set-up, and
        // the two callbacks before the client is started, so that they are in place when it can
        // first report a link or an echo.
        ASSERT_EQ(NcSetBasePortNo(base_), 0);
        NcSetNetworkIpAddress(127, 0, 0, 2);
        NcSetNetworkSubnetMask(255, 0, 0, 0);
        NcSetRadarEchoAddress(127, 0, 0, 2);
        // The default text is the one the simulated radar answers. With another text it gives no
        // port, and no link comes up.
        NcSetHandshakeText(handshake ? handshake : "Kestrova radar link port query handshake 01");
        const int32_t codes[] = {1, 0};
        ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
        NcSetRadarConnectionFunc(OnConnection);
        NcSetRadarEchoCallbackFunc(OnEcho);
        ASSERT_EQ(NcInitialRadarClient(), 0);
    }

    // The radar writes each command line it gets to its output, ended by \n alone where the line
    // came with \r\n.
    std::string RadarLines() { return radar_.Output().toStdString(); }

    /// What the radar has sent on channel 1 so far.
    std::string Received() {
        // Drains the ring in pieces and adds them to received_, so a line split between two reads
        // is still found. Nothing is ever taken out of received_: a search also finds what came
        // earlier, so a test that waits for an answer must look for text that differs from what
        // the radar sent before.
        uint8_t buffer[4096];
        int n;
        while ((n = NcReadRadarData(1, 0, buffer, sizeof buffer)) > 0) received_.append(buffer, buffer + n);
        return received_;
    }

    static bool RadarListed() {
        // Room for 8 names of 9 bytes each, up to 8 characters and the closing zero. The third
        // name, for example, starts at byte 18.
        char names[9 * 8] = {};
        int count = NcGetConnectionHost(names, 8, 1, 0);
        for (int i = 0; i < count; ++i) {
            if (std::string(names + std::ptrdiff_t{9} * i) == "RADAR") return true;
        }
        return false;
    }

    int base_ = 0;
    kestrova::SpawnedProgram radar_;
    std::string received_;
};

/// Sends one datagram from an address of loopback.
void SendFrom(uint8_t last_octet, const std::string& to, int port, const std::vector<uint8_t>& bytes) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(0x7f000000u | last_octet);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, to.c_str(), &peer.sin_addr);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    ::close(fd);
}

TEST_F(RadarLink, FindsTheRadarByNameConnectsAndCarriesItsLines) {
    StartRadar();
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    EXPECT_EQ(NcHostNameToIpAddr("RADAR"), 0x0300007fu);
    // The station hears its own announcements and does not list itself.
    char names[9 * 8] = {};
    int count = NcGetConnectionHost(names, 8, -1, 0);
    for (int i = 0; i < count; ++i) EXPECT_STRNE(names + std::ptrdiff_t{9} * i, "LODEX002");

    EXPECT_EQ(NcWatchAlarmVaxlinkServerDown("RADAR", 1), 1);  // never connected yet
    ASSERT_EQ(NcConnectRadarServerEx("RADAR", 1), 0);
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    EXPECT_EQ(NcGetRadarIpAddressEx(1), 0x0300007fu);
    EXPECT_EQ(NcWatchAlarmVaxlinkServerDown("RADAR", 1), 0);
    // No command has gone out yet, so the radar sends this line of its own accord. Its 2 sets it
    // apart from the line with 1 that is awaited further down.
    ASSERT_TRUE(WaitFor([&] { return Received().find("$N69,2,0,0,0,0,0\r\n") != std::string::npos; }, 5s));

    const char* request[] = {"$R8C,0\r\n", "$R66\r\n", "$R62,0,0,0\r\n", "$R61,0,0,0\r\n", "$R69,0,0,0,0,0,0\r\n"};
    // The result is the number of bytes taken, 6 for "$R66\r\n".
    for (const char* line : request) EXPECT_EQ(NcSendRadarCommandEx(1, line), static_cast<int>(std::strlen(line)));
    // The last of the five requests is awaited. The link keeps their order, so the other four are
    // in the output by then.
    ASSERT_TRUE(WaitFor([&] { return RadarLines().find("$R69") != std::string::npos; }, 5s));
    // The four lines have 7, 5, 11 and 11 characters, 34 together. Comparing from position 0 also
    // shows that nothing was written before them.
    EXPECT_EQ(RadarLines().substr(0, 34), "$R8C,0\n$R66\n$R62,0,0,0\n$R61,0,0,0\n");
    EXPECT_TRUE(WaitFor([&] { return Received().find("$N66,0,") != std::string::npos; }, 5s));
    EXPECT_TRUE(WaitFor([&] { return Received().find("$N62,9,0,0\r\n") != std::string::npos; }, 5s));

    NcSendRadarCommandEx(1, "$S69,1,0,0,0,0,0\r\n");
    ASSERT_TRUE(WaitFor([&] { return Received().find("$N69,1,0,0,0,0,0\r\n") != std::string::npos; }, 5s));
    // Channel 0 is not connected: its commands go nowhere.
    EXPECT_EQ(NcSendRadarCommandEx(0, "$R66\r\n"), 0);
}

/// Holds the handling of the radar's announcements until the link to it is up.
void HoldUntilConnected(uint32_t, const char* name, int code) {
    // The wait is bounded and its result unused: if no link comes within 3 s, the announcement is
    // handled all the same and the test body reports the failure.
    if (code == 1 && std::string(name) == "RADAR") WaitFor([] { return connection_state == 1; }, 3s);
}

TEST_F(RadarLink, TheConnectionMadeFromARadarsFirstAnnouncementStays) {
    // The radar's first announcement says it has just started, which drops what was connected to it before. The
    // connection made from the entry that this announcement makes is not one of those, however late it is handled.
    StartConsole();
    // The hook and the request to connect both come before the radar starts. The link can then be
    // made as soon as the first announcement has entered the name, while the rest of its handling
    // is still held.
    NcEntryCallbackRxFuncCode(HoldUntilConnected);
    ASSERT_EQ(NcConnectRadarServerEx("RADAR", 1), 0);
    StartRadar();
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    // Time for the held handling to finish, so that a wrong drop would show.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(connection_state, 1);
    // A drop followed by a quick reconnection would leave the state at 1; only the count gives it
    // away.
    EXPECT_EQ(connections_made, 1);
}

TEST_F(RadarLink, AKeepAliveKeepsAnIdleLinkAndReachesTheReaderAsBytes) {
    StartRadar();
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    // The length has to be given, as the text starts with a zero byte and would otherwise be taken
    // for an empty string.
    const std::string keep_alive("\0\0\0\x08\0\0\0\0", 8);
    ASSERT_TRUE(WaitFor([&] { return Received().find(keep_alive) != std::string::npos; }, 5s));
    std::this_thread::sleep_for(7s);  // beyond the 6 s a silent link would live
    EXPECT_EQ(connection_state, 1);
    EXPECT_EQ(connections_made, 1);
}

TEST_F(RadarLink, EchoesComeFromTheResolvedRadarOnly) {
    StartRadar({"--standby"});  // it sends no picture of its own then
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    // The resolved address is enough here, since echoes are matched by their sender's address; the
    // test does not wait for the link itself.
    ASSERT_TRUE(WaitFor([] { return NcGetRadarIpAddressEx(1) != 0; }, 8s));
    std::vector<uint8_t> sweep = {2, 0, 0, 1, 0, 0, 0, 0, 6, 2, 0xF0, 9, 9, 0, 0xF0, 1, 0, 0, 0, 0};
    SendFrom(3, "127.0.0.2", base_ + 24, sweep);
    SendFrom(3, "127.0.0.2", base_ + 24, std::vector<uint8_t>(8, 2));  // header only: never delivered
    SendFrom(9, "127.0.0.2", base_ + 24, sweep);                       // an unknown sender
    SendFrom(1, "127.0.0.2", base_ + 24, sweep);                       // this machine itself
    ASSERT_TRUE(WaitFor(
        [] {
            // The lock is held for one look at a time, so OnEcho can add echoes between the looks.
            std::lock_guard lock(echoes_mutex);
            return echoes.size() >= 2;
        },
        3s));
    // Of the four datagrams exactly two may arrive. The pause gives a third the time to show up
    // before they are counted.
    std::this_thread::sleep_for(200ms);
    std::lock_guard lock(echoes_mutex);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(echoes[0].bytes, sweep);
    EXPECT_EQ(echoes[0].channel, 1);
    // The channel of -1 marks an echo that did not come from the radar of a channel.
    EXPECT_EQ(echoes[1].channel, -1);
}

TEST_F(RadarLink, TargetDatagramsOfTheRadarFillItsRing) {
    StartRadar({"--standby"});
    StartConsole();
    ASSERT_EQ(NcInitialTargetInfo(), 0);
    // A second set-up is refused with -3 while the first one stands.
    EXPECT_EQ(NcInitialTargetInfo(), -3);
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    ASSERT_TRUE(WaitFor([] { return NcGetRadarIpAddressEx(1) != 0; }, 8s));
    // Eight bytes of header and five of text. Only the text reaches the ring, as the comparison
    // with "$ARPA" at the end shows.
    std::vector<uint8_t> datagram = {1, 0, 0, 1, 0, 0, 0, 0, '$', 'A', 'R', 'P', 'A'};
    // What a station passes on comes with kind 2, and is not taken for the radar's own.
    SendFrom(3, "127.255.255.255", base_ + 34, {2, 0, 0, 1, 0, 0, 0, 0, '$', 'S', 'T', 'N'});
    SendFrom(3, "127.255.255.255", base_ + 34, datagram);
    SendFrom(9, "127.255.255.255", base_ + 34, datagram);  // not a radar of ours
    std::string got;
    ASSERT_TRUE(WaitFor(
        [&] {
            uint8_t buffer[64];
            int n = NcReadTargetData(1, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, buffer + n);
            return !got.empty();
        },
        3s));
    // The first read stops at the first bytes that come. The pause and a second read catch
    // whatever one of the other two datagrams might have added.
    std::this_thread::sleep_for(200ms);
    uint8_t buffer[64];
    int n = NcReadTargetData(1, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, buffer + n);
    EXPECT_EQ(got, "$ARPA");
}

TEST_F(RadarLink, ReconnectingToAnotherNameDropsTheOldLink) {
    StartRadar();
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    // Eleven characters, where a name has room for eight. A refused name must leave the channel as
    // it was.
    EXPECT_EQ(NcConnectRadarServerEx("TOOLONGNAME", 1), -4);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(connection_state, 1);  // the old connection stays
    EXPECT_EQ(NcConnectRadarServerEx("", 1), 0);
    ASSERT_TRUE(WaitFor([] { return connection_state == 0; }, 3s));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(connection_state, 0);  // an empty name resolves to nothing: the task waits
    // Here -1 means that channel 1 is no longer set to the name asked about, unlike 1 for a link
    // that is down and 0 for one that is up.
    EXPECT_EQ(NcWatchAlarmVaxlinkServerDown("RADAR", 1), -1);
    NcConnectRadarServerEx("RADAR", 1);
    EXPECT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
}

TEST_F(RadarLink, AWrongHandshakeGetsNoPort) {
    StartRadar();
    StartConsole("some other station's handshake");
    // Announcements need no handshake, so the radar is listed all the same; only the query for its
    // port fails.
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(connections_made, 0);
    // Asking directly shows that the missing port is the cause, and not a link that is merely slow
    // to come up.
    EXPECT_EQ(vaxlink::PortQuery("RADAR", 1), 0);
}

TEST_F(RadarLink, ARestartedRadarIsConnectedAgain) {
    StartRadar();
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    NcConnectRadarServerEx("RADAR", 1);
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    radar_.Terminate();
    // The second radar uses the same base port, so the first must have ended before it starts.
    ASSERT_TRUE(radar_.WaitForEnd(5s));
    ASSERT_TRUE(WaitFor([] { return connection_state == 0; }, 8s));
    kestrova::SpawnedProgram again;
    ASSERT_TRUE(
        again.Start(kestrova::ProgramPath("radarsim"), {"--base-port", QString::number(base_), "--seconds", "60"}));
    // NcConnectRadarServerEx is not called again: the request made for the channel still stands,
    // and the count of 2 proves a new link.
    EXPECT_TRUE(WaitFor([] { return connection_state == 1 && connections_made == 2; }, 15s));
    // TearDown ends radar_ only, so this one is stopped here.
    again.Terminate();
    again.WaitForEnd(5s);
}

/// Receives the console's broadcasts on the common port, as every station does.
int BroadcastListener(int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Several sockets can share a UDP port only if the option is set before the bind; the console
    // uses this port too.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    // After 3 s without a datagram recvfrom fails, so a silent console fails the comparison
    // instead of hanging the test. The caller closes the socket.
    timeval patience{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    return fd;
}

/// The next announcement from 127.0.0.2 (start requests and others' datagrams are passed over).
std::vector<uint8_t> NextAnnouncement(int fd) {
    for (int tries = 0; tries < 20; ++tries) {
        uint8_t buffer[256];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n <= 0) return {};
        // The length is tested before buffer[8] is read, so the byte was really received.
        // Passed-over datagrams use up tries too, 20 at most.
        if (from.sin_addr.s_addr == htonl(0x7f000002) && n > 16 && buffer[8] == 0) return {buffer, buffer + n};
    }
    return {};
}

TEST_F(RadarLink, TheStationAnnouncesItselfByteForByte) {
    // The listener opens before the console starts, or the first announcement, which differs from
    // the later ones, could be missed.
    int fd = BroadcastListener(base_ + 10);
    StartConsole();
    const std::vector<uint8_t> first = {1, 0,   0,   1,   0,   0,   0,   0,   0,   1, 0, 22, 1, 0, 0,
                                        0, 'L', 'O', 'D', 'E', 'X', '0', '0', '2', 0, 1, 0,  1, 0, 1};
    EXPECT_EQ(NextAnnouncement(fd), first);
    auto later = first;
    // Byte 24, the one after the eight characters of the name, is all that changes: 0 in the first
    // announcement, 1 in the next, 2 in sleep mode.
    later[24] = 1;
    EXPECT_EQ(NextAnnouncement(fd), later);
    // Set right after an announcement was received, so the very next one must already carry the
    // change.
    NcSetSleepMode(1);
    later[24] = 2;
    EXPECT_EQ(NextAnnouncement(fd), later);
    ::close(fd);
}

TEST_F(RadarLink, SetUpsAndSettingsRefuseWhatTheyMust) {
    EXPECT_EQ(NcSetBasePortNo(9999), -4);
    EXPECT_EQ(NcSetBasePortNo(30001), -4);
    StartConsole();
    EXPECT_EQ(NcGetBasePortNo(), base_);
    const int32_t codes[] = {1, 0};
    EXPECT_EQ(NcInitialQuorraCommon("LODEX002", codes), -3);
    EXPECT_EQ(NcInitialRadarClient(), -3);
    // The server side is refused as well, although no server was set up: the running client is
    // enough.
    EXPECT_EQ(NcInitialRadarServer(), -3);
    EXPECT_EQ(NcMakeBroadcastAddress(), 0xffffff7fu);  // 127.255.255.255
    char version[8];
    NcGetModuleVersionNo(version);
    EXPECT_STREQ(version, "00.05");
    EXPECT_EQ(NcConnectRadarServerEx("RADAR", 2), -4);
}

/// Each fault of the radar for a while: the console's link lives through it and comes back afterwards.
struct FaultCase {
    const char* fault;
    // When true, the test insists on seeing the link go down. When false, it does not check
    // whether it did.
    bool drops_link;
};

class RadarFaults : public RadarLink, public testing::WithParamInterface<FaultCase> {};

TEST_P(RadarFaults, TheLinkSurvivesAndComesBack) {
    // The fault runs from second 2 to second 10 of the radar's time.
    StartRadar({"--fault", GetParam().fault, "--fault-at", "2", "--fault-for", "8"});
    StartConsole();
    ASSERT_TRUE(WaitFor(RadarListed, 8s));
    ASSERT_EQ(NcConnectRadarServerEx("RADAR", 1), 0);
    ASSERT_TRUE(WaitFor([] { return connection_state == 1; }, 8s));
    if (GetParam().drops_link) {
        // Received() is called at each look, so the ring goes on being emptied during the wait.
        EXPECT_TRUE(WaitFor([&] { return !Received().empty() && connection_state == 0; }, 12s));
    }
    // The radar module reads its ring all the time; so does the test, while the fault lasts (it is over at 10 s).
    WaitFor([&] { return Received().empty() && false; }, 9s);
    // After the fault the link is there again, and carries lines both ways.
    ASSERT_TRUE(WaitFor([&] { return !Received().empty() && connection_state == 1; }, 15s));
    // The command is sent again at each look, since one sent just as the link changes may be lost.
    // One arrival is enough.
    ASSERT_TRUE(WaitFor(
        [&] {
            Received();
            NcSendRadarCommandEx(1, "$R77,0\r\n");
            return RadarLines().find("$R77,0") != std::string::npos;
        },
        10s))
        << radar_.Errors().toStdString();
    EXPECT_TRUE(radar_.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Each, RadarFaults,
                         testing::Values(FaultCase{"silent", true}, FaultCase{"drop", true},
                                         FaultCase{"bad-lengths", false}, FaultCase{"wrong-handshake", false}),
                         [](const auto& info) {
                             // Test names may not hold a hyphen, so "bad-lengths" becomes
                             // "badlengths".
                             std::string name = info.param.fault;
                             std::erase(name, '-');
                             return name;
                         });

TEST(LinkRings, ARingOf4096Holds4095AndMarksAnOverflow) {
    int ring = vaxlink::RingCreate(4096);
    ASSERT_GE(ring, 0);
    std::vector<uint8_t> bytes(4096, 7);
    // A ring holds one byte less than its size. The write that fills it is taken whole, and the
    // next gets 0.
    EXPECT_EQ(vaxlink::RingWrite(ring, bytes.data(), 4095), 4095);
    EXPECT_EQ(vaxlink::RingWrite(ring, bytes.data(), 1), 0);
    std::vector<uint8_t> out(5000);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 5000), 4095);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 5000), 0);

    // A datagram that does not fit is cut, and a separator precedes the next one.
    std::atomic<bool> set_up{true};
    vaxlink::RingFeedDatagram(ring, bytes.data(), 4000, set_up);
    // Only 95 of the 200 bytes fit after the first 4000, which makes the 4095 read below.
    vaxlink::RingFeedDatagram(ring, bytes.data(), 200, set_up);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 5000), 4095);
    uint8_t next[3] = {1, 2, 3};
    vaxlink::RingFeedDatagram(ring, next, 3, set_up);
    // The three bytes come as four, led by the separator 0xFF that the cut datagram left owing.
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 5000), 4);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 1);
    vaxlink::RingDelete(ring);
    // RingDelete also resets the caller's handle, so it cannot be used again by mistake.
    EXPECT_EQ(ring, vaxlink::kNoRing);
    EXPECT_EQ(vaxlink::RingRead(3 + 120, out.data(), 1), vaxlink::kFreeRing);
}

TEST(LinkRings, AResetEmptiesTheRingAtItsNewSizeAndADiscardedWriteStoresNothing) {
    int ring = vaxlink::RingCreate(256);
    ASSERT_GE(ring, 0);
    std::vector<uint8_t> bytes(300, 7);
    std::vector<uint8_t> out(300);
    std::atomic<bool> set_up{true};
    ASSERT_EQ(vaxlink::RingWrite(ring, bytes.data(), 300), 255);
    vaxlink::RingFeedDatagram(ring, bytes.data(), 10, set_up);  // owes a separator now

    EXPECT_EQ(vaxlink::RingReset(ring, 1024), 0);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 300), 0) << "emptied";
    // The old size would have taken 255 bytes only.
    EXPECT_EQ(vaxlink::RingWrite(ring, bytes.data(), 300), 300) << "at its new size";
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 300), 300);
    EXPECT_NE(out[0], 0xFF) << "the overflow went with the old bytes";

    // Discarding: every write is a success, nothing comes out, and a stream feed does not wait for a reader.
    EXPECT_EQ(vaxlink::RingSetDiscard(ring, true), 0);
    // 1500 bytes in all, more than the 1023 the ring can hold, so the full results show that
    // nothing is stored.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(vaxlink::RingWrite(ring, bytes.data(), 300), 300);
    std::vector<uint8_t> stream(5000, 9);
    // No one reads the ring meanwhile, so a feed that waited for room would never return.
    vaxlink::RingFeedStream(ring, stream.data(), 5000, set_up);
    vaxlink::RingFeedDatagram(ring, stream.data(), 5000, set_up);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 300), 0);
    // The flag outlives a reset, and clearing it stores again, with no separator owed for what was thrown away.
    EXPECT_EQ(vaxlink::RingReset(ring, 4096), 0);
    EXPECT_EQ(vaxlink::RingWrite(ring, bytes.data(), 3), 3);
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 300), 0);
    EXPECT_EQ(vaxlink::RingSetDiscard(ring, false), 0);
    vaxlink::RingFeedDatagram(ring, bytes.data(), 3, set_up);
    // Three bytes and not four: no separator came first.
    EXPECT_EQ(vaxlink::RingRead(ring, out.data(), 300), 3);
    EXPECT_EQ(out[0], 7);

    // A ring of size 1 could hold nothing, and is refused.
    EXPECT_EQ(vaxlink::RingReset(ring, 1), vaxlink::kNoRing);
    vaxlink::RingDelete(ring);
    EXPECT_EQ(vaxlink::RingReset(3 + 120, 256), vaxlink::kFreeRing);
    EXPECT_EQ(vaxlink::RingSetDiscard(3 + 120, true), vaxlink::kFreeRing);
}

TEST(LinkWire, GmmFramesEscapeTheirFlagAndEscapeBytes) {
    const uint8_t packet[2] = {0x7E, 0x41};
    // A flag of 0x7E opens and closes the frame. Inside it 0x7E becomes the pair 0x7D 0x81, while
    // 0x41 passes unchanged, so two bytes make five.
    EXPECT_EQ(vaxlink::Frame(packet, 2), (std::vector<uint8_t>{0x7E, 0x7D, 0x81, 0x41, 0x7E}));
    // 2048 bytes double to 4096, and the two flags bring 4098. A frame too long comes back empty,
    // not cut.
    std::vector<uint8_t> many(2048, 0x7D);  // every byte doubles: over 4096
    EXPECT_TRUE(vaxlink::Frame(many.data(), static_cast<int>(many.size())).empty());
    vaxlink::Unframer frames;
    for (uint8_t byte : {0x7E, 0x7D, 0x81, 0x7E}) EXPECT_FALSE(frames.Take(byte));  // one byte: noise
}

}  // namespace
