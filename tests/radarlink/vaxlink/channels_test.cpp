// This station as a server and as a sender of datagrams, with plain sockets at 127.0.0.3 as its peers.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "radarlink/loopback.h"
#include "radarlink/vaxlink/vaxlink.h"

namespace {

using radarlink_test::WaitFor;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

constexpr char kHandshake[] = "Kestrova radar link port query handshake 01";

sockaddr_in Loopback(uint8_t last_octet, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(0x7f000000u | last_octet);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

/// A plain socket of the test, closed with it.
class Socket {
public:
    Socket(int type, uint8_t own_octet, int own_port) : fd_(::socket(AF_INET, type, 0)) {
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in own = own_octet == 0 ? sockaddr_in{AF_INET, htons(static_cast<uint16_t>(own_port)), {0}, {}}
                                         : Loopback(own_octet, own_port);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Connect(uint8_t octet, int port) {
        sockaddr_in peer = Loopback(octet, port);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
    }
    void Send(const Bytes& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// What arrives within the patience (a datagram, or the stream's bytes so far); empty on a close.
    Bytes Receive(std::chrono::milliseconds patience = 2000ms) {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(patience.count())) <= 0) return {};
        Bytes bytes(70000);
        ssize_t got = ::recv(fd_, bytes.data(), bytes.size(), 0);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return bytes;
    }
    /// Reads the stream to its close and counts its bytes. The sender waits at most 100 ms for room, and room shows
    /// only once a third of its buffer has been read: the loop must keep up, even under a sanitizer.
    size_t CountToClose(std::chrono::milliseconds patience = 2000ms) {
        std::vector<uint8_t> buffer(1 << 16);
        size_t count = 0;
        for (;;) {
            pollfd watched{fd_, POLLIN, 0};
            if (::poll(&watched, 1, static_cast<int>(patience.count())) <= 0) return count;
            const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
            if (got <= 0) return count;
            count += static_cast<size_t>(got);
        }
    }
    bool ClosedByPeer() {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, 2000) <= 0) return false;
        char byte;
        return ::recv(fd_, &byte, 1, MSG_PEEK) == 0;
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

class ServerStation : public testing::Test {
protected:
    void SetUp() override {
        base_ = radarlink_test::RunBasePort(2);
        ASSERT_EQ(NcSetBasePortNo(base_), 0);
        NcSetNetworkIpAddress(127, 0, 0, 2);
        NcSetNetworkSubnetMask(255, 0, 0, 0);
        NcSetHandshakeText(kHandshake);
        const int32_t codes[] = {1, 18, 0};
        ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
    }
    void TearDown() override { NcEndQuorraCommon(); }

    /// A port query from 127.0.0.3, as a peer station asks before it connects: the offset, or -1 for no answer.
    int QueryPort(int code, const char* handshake = kHandshake, uint8_t from = 3) {
        Socket query(SOCK_STREAM, from, 0);
        // The common server listens once its task has started.
        if (!WaitFor([&] { return query.Connect(2, base_ + 10); }, 2s)) return -2;
        Bytes message = {8, 1, 0, 56, 1, 0, 0, 0, 0, static_cast<uint8_t>(code), 0, 0};
        message.resize(56, 0);
        std::memcpy(message.data() + 12, handshake, std::min<size_t>(std::strlen(handshake), 44));
        query.Send(message);
        Bytes reply = query.Receive(1000ms);
        if (reply.size() != 12 || reply[0] != 9 || reply[3] != 12) return -1;
        return reply[8] << 8 | reply[9];
    }

    int base_ = 0;
};

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ServerStation, ARadarServerServesOnlyVerifiedPeersAndSendsToEveryClient) {
    ASSERT_EQ(NcInitialRadarServer(), 0);
    EXPECT_EQ(NcInitialRadarClient(), -3);
    EXPECT_EQ(NcIsRadarServer(), 1);
    EXPECT_EQ(NcSendRadarCommandEx(0, "$N62,5,1,0\r\n"), 0);  // no client yet

    // Unverified: the server closes the connection.
    Socket stranger(SOCK_STREAM, 4, 0);
    EXPECT_EQ(QueryPort(1, "not the handshake of this network"), -1);
    int offset = QueryPort(1);
    ASSERT_GE(offset, 100);
    ASSERT_TRUE(stranger.Connect(2, base_ + offset));
    EXPECT_TRUE(stranger.ClosedByPeer());

    // A second connection from one host replaces the first, as a reconnect does.
    Socket first(SOCK_STREAM, 3, 0), second(SOCK_STREAM, 3, 0);
    ASSERT_TRUE(first.Connect(2, base_ + offset));
    ASSERT_TRUE(WaitFor([] { return NcWatchAlarmVaxlinkClientDown(0, 1) == 0; }, 3s));
    ASSERT_TRUE(second.Connect(2, base_ + offset));
    EXPECT_TRUE(first.ClosedByPeer());
    // Another verified host is a client beside it.
    ASSERT_EQ(QueryPort(1, kHandshake, 5), offset);
    Socket other(SOCK_STREAM, 5, 0);
    ASSERT_TRUE(other.Connect(2, base_ + offset));
    second.Send({'$', 'S', '6', '2', ',', '5', ',', '1', ',', '0', '\r', '\n'});
    std::string got;
    ASSERT_TRUE(WaitFor(
        [&] {
            uint8_t buffer[64];
            for (int slot = 0; slot < 10; ++slot) {
                int n = NcReadRadarData(0, slot, buffer, sizeof buffer);
                if (n > 0) got.append(buffer, buffer + n);
            }
            return got.find("$S62,5,1,0\r\n") != std::string::npos;
        },
        3s));
    ASSERT_TRUE(WaitFor(
        [] {
            for (int slot = 0; slot < 10; ++slot) {
                uint8_t peer[4];
                NcGetClientIP(1, slot, peer);
                if (peer[3] == 5) return true;
            }
            return false;
        },
        3s));
    EXPECT_EQ(NcSendRadarCommandEx(0, "$N62,5,1,0\r\n"), 12);
    EXPECT_EQ(Text(second.Receive()), "$N62,5,1,0\r\n");
    EXPECT_EQ(Text(other.Receive()), "$N62,5,1,0\r\n");
}

TEST_F(ServerStation, AClientSlotKeepsItsConnectionUntilTheSendsThroughItAreOver) {
    ASSERT_EQ(NcInitialRadarServer(), 0);
    int offset = QueryPort(1);
    ASSERT_GE(offset, 100);
    // A client with a small window, so that a long line is still on its way when the client stops sending.
    Socket client(SOCK_STREAM, 3, 0);
    int window = 4096;
    ::setsockopt(client.fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    ASSERT_TRUE(client.Connect(2, base_ + offset));
    ASSERT_TRUE(WaitFor([] { return NcWatchAlarmVaxlinkClientDown(0, 1) == 0; }, 3s));

    std::string line(8 << 20, 'A');
    line += "\r\n";
    std::atomic<int> result{1};
    std::jthread sender([&] { result = NcSendRadarCommandEx(0, line.c_str()); });
    size_t received = client.Receive().size();
    ASSERT_GT(received, 0u);
    // The client's end of sending ends the server's connection, while the line is still going out through its slot.
    ::shutdown(client.fd(), SHUT_WR);
    received += client.CountToClose();
    sender.join();
    EXPECT_EQ(result, static_cast<int>(line.size()));
    EXPECT_GE(received, line.size());
    EXPECT_TRUE(WaitFor([] { return NcWatchAlarmVaxlinkClientDown(0, 1) == -1; }, 3s));
}

TEST_F(ServerStation, CommandsSentWithoutAConnectionReturnZero) {
    ASSERT_EQ(NcInitialRadarClient(), 0);
    ASSERT_EQ(NcConnectRadarServerEx("NORADAR", 0), 0);  // no such host: the channel never connects
    EXPECT_EQ(NcSendRadarCommandEx(0, "$R62,0,0,0\r\n"), 0);
    EXPECT_EQ(NcSendRadarCommandEx(1, "$R62,0,0,0\r\n"), 0);
    ASSERT_EQ(NcConnectKeyServer("NOKEYS"), 0);
    EXPECT_EQ(NcGetKeyServer(), 0);
    EXPECT_EQ(NcSendKeyCommand(0, "K1"), 0);
}

std::mutex packets_mutex;
std::vector<Bytes> packets;

TEST_F(ServerStation, GmmFramesArePacketsAndShortOnesAreNoise) {
    packets.clear();
    NcGmmServerEntryFunctionReceivePacket([](int slot, const uint8_t* packet, int length) {
        std::lock_guard lock(packets_mutex);
        if (slot >= 0) packets.emplace_back(packet, packet + length);
    });
    ASSERT_EQ(NcGmmServerInitialize(), 0);
    EXPECT_EQ(NcGmmServerInitialize(), -3);
    int offset = QueryPort(18);
    ASSERT_GE(offset, 100);
    Socket peer(SOCK_STREAM, 3, 0);
    ASSERT_TRUE(peer.Connect(2, base_ + offset));
    // 7E 7D 81 7E carries one byte, 7E: noise. Then a packet of 13 bytes with an escaped 7D in it.
    Bytes stream = {0x7E, 0x7D, 0x81, 0x7E, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x7D, 0x82, 0x7E};
    peer.Send(stream);
    ASSERT_TRUE(WaitFor(
        [] {
            std::lock_guard lock(packets_mutex);
            return !packets.empty();
        },
        3s));
    {
        std::lock_guard lock(packets_mutex);
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0], (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x7D}));
    }
    ASSERT_TRUE(WaitFor([] { return NcGmmServerWrite(0, reinterpret_cast<const uint8_t*>("x"), 1, 3) == 1; }, 2s));
    EXPECT_EQ(peer.Receive(), Bytes{0x7E});
    EXPECT_EQ(NcGmmServerWrite(10, reinterpret_cast<const uint8_t*>("x"), 1, 0), -1);
    EXPECT_EQ(NcGmmServerWrite(0, reinterpret_cast<const uint8_t*>("x"), 1, 2), 0);
    // A client frame is built and held; a frame over 4096 bytes is refused.
    const uint8_t two[2] = {0x7E, 0x41};
    EXPECT_EQ(NcGmmClientWrite(0, two, 2, 1), 0);
    Bytes big(2100, 0x7E);
    EXPECT_EQ(NcGmmClientWrite(0, big.data(), static_cast<int>(big.size()), 1), -1);
    EXPECT_EQ(NcGmmClientConnectServer("LODEX002", 0), -1);  // not to itself
    EXPECT_EQ(NcGmmClientConnectServer("TENLETTERS", 0), -4);
}

TEST_F(ServerStation, PlainTcpLinksOpenConnectAndTimeOut) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in own = Loopback(3, base_ + 150);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    ::listen(listener, 2);
    std::string text = "#" + std::to_string(base_ + 150) + ":127.0.0.3";
    EXPECT_EQ(NcOpenTcpIp(text.c_str()), 1);
    EXPECT_EQ(NcOpenTcpIp(text.c_str()), 0);
    EXPECT_EQ(NcOpenTcpIp(text.c_str()), -1);
    static std::atomic<int> status{-1};
    NcSetTcpIpStatus(1, 5, [](int value) { status = value; });
    uint8_t buffer[4];
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(NcReadTcpIp(1, buffer, 4), 0);  // connected, but nothing comes
    EXPECT_GE(std::chrono::steady_clock::now() - before, 450ms);
    EXPECT_EQ(status, 1);
    int state = 0;
    NcGetTcpIpStatus(1, 5, &state);
    EXPECT_EQ(state, 1);
    int accepted = ::accept(listener, nullptr, nullptr);
    EXPECT_EQ(NcWriteTcpIp(1, reinterpret_cast<const uint8_t*>("ping"), 4), 4);
    char got[8] = {};
    EXPECT_EQ(::recv(accepted, got, sizeof got, 0), 4);
    EXPECT_STREQ(got, "ping");
    EXPECT_EQ(NcCloseTcpIp(1), 0);
    EXPECT_EQ(NcReadTcpIp(1, buffer, 4), -1);
    NcCloseTcpIp(0);
    ::close(accepted);
    ::close(listener);
}

TEST_F(ServerStation, DatagramWritersBufferUpTo1015BytesAndPassThroughRecordsAge) {
    ASSERT_EQ(NcInitialNmea183Server(), 0);
    EXPECT_EQ(NcInitialNmea183Server(), -3);
    Socket nmea(SOCK_DGRAM, 0, base_ + 21);
    Bytes line(1016, 'x');
    EXPECT_EQ(NcNetworkWriteNMEA0183(0, line.data(), 1016), 1016);
    EXPECT_TRUE(nmea.Receive(300ms).empty());  // the buffer was empty: nothing goes yet
    NcNetworkWriteNMEA0183(0, line.data(), 1);
    Bytes datagram = nmea.Receive();
    ASSERT_EQ(datagram.size(), 8u + 1016);
    EXPECT_EQ(datagram[0], 1);
    EXPECT_EQ(datagram[3], 1);

    ASSERT_EQ(NcInitialNmea183FHeadingServer(), 0);
    Socket heading(SOCK_DGRAM, 0, base_ + 36);
    Bytes data(83, 'h');
    EXPECT_EQ(NcFuncThroughNmea183FHeading(7, 0, data.data(), 83), 95);
    EXPECT_TRUE(heading.Receive(300ms).empty());
    uint32_t high = 0, now = 0;
    EmuGetSysTime(&high, &now);
    NcFuncThroughNmea183FHeading(7, now + 1000, data.data(), 82);  // stamped in the future: the age wraps
    Bytes record = heading.Receive();
    ASSERT_EQ(record.size(), 8u + 94);
    EXPECT_EQ(record[8] << 8 | record[9], 82);
    EXPECT_EQ(record[10] << 8 | record[11], 7);
    uint32_t age = static_cast<uint32_t>(record[16]) << 24 | record[17] << 16 | record[18] << 8 | record[19];
    EXPECT_GT(age, 0xffff0000u);

    NcSetNetworkIpAddressWiredClassC(127, 0, 0, 2);
    NcSetNetworkSubnetMaskWiredClassC(255, 0, 0, 0);
    ASSERT_EQ(NcInitialCommonSPServer(), 0);
    Socket depth(SOCK_DGRAM, 0, base_ + 44);
    ASSERT_EQ(NcCommonSPTryConnect(), 0);
    EXPECT_GT(NcCommonSpTxDepthRange(300), 0);
    Bytes depth_line = depth.Receive();
    ASSERT_GT(depth_line.size(), 8u);
    EXPECT_EQ(std::string(depth_line.begin() + 8, depth_line.end()), "$N12,44,1\r\n");
}

std::atomic<int> etr_echoes{0};

// An ETR echo from this machine (127.0.0.1), with the WiFi pass-on switched on and the WiFi network on loopback: the
// station passes it on once, from its own address, and what it passed on comes back from the broadcast without going
// round again. A station whose own address is 127.0.0.1 cannot tell another program's datagram from its own, and
// passes on neither.
TEST_F(ServerStation, AnEtrEchoIsPassedOnOnceFromTheStationsOwnAddress) {
    struct Case {
        uint8_t own;
        int passed_on;
    };
    for (const Case c : {Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.own);
        NcEndQuorraCommon();
        NcSetNetworkIpAddress(127, 0, 0, c.own);
        NcSetNetworkIpAddressWifi(127, 0, 0, 2);
        NcSetNetworkSubnetMaskWifi(255, 0, 0, 0);
        const int32_t codes[] = {1, 0};
        ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
        ASSERT_EQ(NcInitialEtrClient(), 0);
        etr_echoes = 0;
        NcSetEtrEchoCallbackFunc([](const uint8_t*, int, int) { ++etr_echoes; });
        NcSetThroughEtrEchoWifi(1);

        Socket listener(SOCK_DGRAM, 0, base_ + 26);
        Socket sender(SOCK_DGRAM, 1, 0);
        int on = 1;
        ::setsockopt(sender.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        const Bytes echo = {2, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 9, 0, 0, 0, 1, 2, 3, 4};
        sockaddr_in to = Loopback(0, base_ + 26);
        to.sin_addr.s_addr = htonl(0x7fffffffu);  // 127.255.255.255
        ASSERT_EQ(::sendto(sender.fd(), echo.data(), echo.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(echo.size()));

        int ours = 0, from_station = 0, others = 0;
        for (const auto until = std::chrono::steady_clock::now() + 1500ms;
             std::chrono::steady_clock::now() < until && ours + from_station + others < 1000;) {
            pollfd watched{listener.fd(), POLLIN, 0};
            if (::poll(&watched, 1, 100) <= 0) continue;
            sockaddr_in from{};
            socklen_t size = sizeof from;
            uint8_t bytes[64];
            if (::recvfrom(listener.fd(), bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &size) <= 0)
                continue;
            const uint32_t source = ntohl(from.sin_addr.s_addr);
            // The test's own datagram and the station's pass-on both come from 127.0.0.1 when the station is there.
            if (source == (0x7f000000u | c.own) && !(c.own == 1 && ours == 0)) {
                ++from_station;
            } else if (source == 0x7f000001u) {
                ++ours;
            } else {
                ++others;
            }
        }
        EXPECT_EQ(ours, 1);
        EXPECT_EQ(from_station, c.passed_on);
        EXPECT_EQ(others, 0);
        EXPECT_GE(etr_echoes, 1);
        EXPECT_LE(etr_echoes, 2);
        NcSetThroughEtrEchoWifi(0);
        NcSetEtrEchoCallbackFunc(nullptr);
    }
    NcEndQuorraCommon();
    NcSetNetworkIpAddress(127, 0, 0, 2);
    const int32_t codes[] = {1, 18, 0};
    ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
}

TEST_F(ServerStation, ShareGroupAndCommandChannelsWithoutPeers) {
    char master[9] = {};
    EXPECT_EQ(NcGetMaster(master), 0);
    EXPECT_STREQ(master, "LODEX002");  // no master heard: this station is its own
    EXPECT_EQ(NcGetDataBaseServer(), 1);
    EXPECT_EQ(NcConnectDataBaseServer("NOBODY"), 0);
    EXPECT_EQ(NcConnectDataBaseServer("NOBODY"), -3);
    EXPECT_EQ(NcConnectKeyServer("TENLETTERS"), -4);
    EXPECT_EQ(NcGetDataBaseConnectionStatus(), 0);
    int code = 0;
    NcGetSettingsFunctionCode(&code);
    EXPECT_EQ(code, 17);
    EXPECT_EQ(NcInitialEtrClient(), 0);
    // An ETR client answers port queries for code 2 with its own offset.
    EXPECT_GE(QueryPort(2), 100);
}

}  // namespace
