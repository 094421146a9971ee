/*
 * Runs the network links over loopback sockets: SensorLine, which takes sentences in over TCP or
 * UDP, StationServer, which feeds clients, and RouteBroadcast, which sends the route out. A sensor
 * line opens, keeps alive and reopens its socket in Supervise(), so a test fills in the settings
 * first and then calls it, where the program would do so repeatedly. What passes the filter lands
 * in the shared NetworkBuffers, and faults are told through the recorded prompts. WaitUntil() runs
 * the event loop that all of this depends on.
 */
#include "links/network_lines.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTest>
#include <thread>

#include "core/settings/settings.h"
#include "core/text/error_texts.h"
#include "core/text/sentence.h"
#include "links/route_broadcast.h"
#include "links/sensor_line.h"
#include "links/station_server.h"
#include "nmea/ports/network_buffers.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// The checksum is the XOR of the characters between $ and *. Changing 10.0 to 12.0 turns 1E into
// 1C, and 11.0 would need 1F.
constexpr char kSentence[] = "$HEHDT,10.0,T*1E\r\n";

class NetworkLinesTest : public testing::Test {
protected:
    // Flag 14 switches on the line with index 2, the one that the tests of a single line use.
    NetworkLinesTest() { settings.port_active[14] = true; }

    std::unique_ptr<QTcpSocket> NextConnection(QTcpServer& server) {
        // The line is the client here and connects only when supervised, so the wait supervises it
        // again and again.
        EXPECT_TRUE(WaitUntil([&] {
            line.Supervise();
            return server.hasPendingConnections();
        }));
        // The socket is a child of the server in Qt's sense, so the returned pointer must be
        // destroyed before the server; the caller declares it after the server. It is null if
        // nobody connected.
        return std::unique_ptr<QTcpSocket>(server.nextPendingConnection());
    }

    Settings settings;
    ProgramState program;
    RecordedPrompts prompts;
    NetworkBuffers buffers;
    SensorLine line{2, settings, buffers, {program, prompts}};
    // A view of the line's own buffer, so a test sees new input without fetching it again.
    const QByteArray& received = buffers.TcpInputBuffers[2];
};

TEST_F(NetworkLinesTest, ATcpLineKeepsAliveAndComesBack) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    settings.tcp_adr[2] = "127.0.0.1";
    settings.tcp_port[2] = server.serverPort();
    settings.sorvik_net_own_ip = "127.0.0.2";

    std::unique_ptr<QTcpSocket> peer = NextConnection(server);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->peerAddress(), QHostAddress("127.0.0.2"));
    // The two lines that are no sentences are dropped, and the text before the $ is cut off.
    peer->write(QByteArray("$SHORT\r\nno sentence here\r\ntag ") + kSentence);
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, kSentence);
    // On an open connection supervision sends the keep-alive <<>> instead of connecting.
    line.Supervise();
    EXPECT_TRUE(WaitUntil([&] { return peer->peek(4) == "<<>>"; }));

    peer->readAll();
    peer->close();
    peer = NextConnection(server);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->peerAddress(), QHostAddress("127.0.0.2"));
    // A stream of this length without a line end makes the line drop the connection, and none of
    // it reaches the buffer.
    peer->write(QByteArray(70000, '$'));
    EXPECT_TRUE(WaitUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(received, kSentence);
    EXPECT_THAT(prompts.shown, testing::IsEmpty());
}

/// A UDP port that nobody holds.
quint16 FreeUdpPort() {
    // The probe lets go of the port on return, so that the line under test can bind it.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::LocalHost));
    return probe.localPort();
}

TEST_F(NetworkLinesTest, AUdpLineTakesWholeSentencesUpToItsLimit) {
    settings.tcp_adr[2] = "0.0.0.0";
    settings.tcp_port[2] = FreeUdpPort();
    line.Supervise();
    QUdpSocket sender;
    const auto send = [&](const QByteArray& datagram) {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, static_cast<quint16>(settings.tcp_port[2]));
    };
    // The length is given because of the zero byte in the header, where a plain literal would end.
    // Header and tag block are both removed before the $.
    send(QByteArray("UdPbC\0\\s:GP0001*5F\\", 19) + kSentence);
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, kSentence);

    // What is not a whole sentence with an address is dropped as it arrives: a checksum that fails, a sentence cut
    // off, a line of noise.
    buffers.TcpInputBuffers[2].clear();
    send("$HEHDT,10.0,T*1F\r\n$$$ $,\r\n$H$@%,1,2\r\n$HEHDT,11.0,T");
    send("$HEHDT,12.0,T*1C");
    ASSERT_TRUE(WaitUntil([&] { return received.contains("12.0"); }));
    // A sentence needs neither a checksum nor a line end: the end of the datagram closes it, and
    // the line end is added. A checksum that is present must be right.
    EXPECT_EQ(received, "$HEHDT,11.0,T\r\n$HEHDT,12.0,T*1C\r\n");

    // 112 sentences of 18 bytes make 2016 bytes, so the 100 datagrams carry 201,600.
    QByteArray sentences;
    while (sentences.size() < 2000) sentences += kSentence;
    for (int i = 0; i < 100; ++i) {
        send(sentences);
        QCoreApplication::processEvents();
    }
    // The limit is checked before a datagram is added, not after, so the buffer may exceed it by
    // at most one datagram. Nobody empties it during the test.
    EXPECT_LE(received.size(), NetworkBuffers::kLimit + sentences.size());
    EXPECT_GT(received.size(), NetworkBuffers::kLimit);
}

// 20,000 datagrams of garbage a second on the line that also carries the position once lost it for 52 s.
TEST_F(NetworkLinesTest, FixesGetThroughALineFloodedWithGarbage) {
    settings.tcp_adr[2] = "0.0.0.0";
    settings.tcp_port[2] = FreeUdpPort();
    line.Supervise();
    QUdpSocket sender;
    QByteArray garbage;
    // Each piece starts like a position but holds a control character and a checksum that is not
    // hex, and there is no line end anywhere.
    for (int i = 0; garbage.size() < 1400; ++i)
        garbage += "$GPGGA,\x01" + QByteArray::number(i * 7919 % 1000) + "*ZZ!@";
    const QByteArray fix = AppendNmeaChecksum("$GPGGA,101530.50,5430.000,N,01015.000,W,2,08,0.9,5.0,M,,M,,");
    constexpr int kFixes = 200;
    constexpr int kGarbagePerFix = 20;
    for (int i = 0; i < kFixes; ++i) {
        // The garbage is written first, so each fix has to get past twenty datagrams already
        // waiting.
        for (int j = 0; j < kGarbagePerFix; ++j) {
            sender.writeDatagram(garbage, QHostAddress::LocalHost, static_cast<quint16>(settings.tcp_port[2]));
        }
        sender.writeDatagram(fix, QHostAddress::LocalHost, static_cast<quint16>(settings.tcp_port[2]));
        // Waiting for every fix before the next one is sent pins a loss to its number.
        ASSERT_TRUE(WaitUntil([&] { return received.count(fix) == i + 1; })) << "fix " << i;
    }
    // The exact size shows that not a byte of the 4,000 garbage datagrams was kept.
    EXPECT_EQ(received.size(), kFixes * fix.size()) << "nothing but the fixes";
}

// Two consoles on one computer, both listening on one port: a broadcast feed reaches both; what is sent to this
// computer alone reaches only the console that bound the port last, so that one gives the port back and says so.
TEST_F(NetworkLinesTest, AUdpPortIsSharedOnlyForWhatIsSentToAll) {
    const quint16 port = FreeUdpPort();
    settings.tcp_adr[2] = "0.0.0.0";
    settings.tcp_port[2] = port;
    line.Supervise();
    NetworkBuffers second_buffers;
    RecordedPrompts second_prompts;
    SensorLine second{2, settings, second_buffers, {program, second_prompts}};
    // Supervised after the first line, so this console is the one that bound the port last.
    second.Supervise();
    const QByteArray& second_received = second_buffers.TcpInputBuffers[2];

    QUdpSocket sender;
    const QByteArray broadcast = AppendNmeaChecksum("$HEHDT,20.0,T");
    sender.writeDatagram(broadcast, QHostAddress("127.255.255.255"), port);
    ASSERT_TRUE(WaitUntil([&] { return received == broadcast && second_received == broadcast; }));
    EXPECT_THAT(second_prompts.shown, testing::IsEmpty());

    sender.writeDatagram(AppendNmeaChecksum("$HEHDT,21.0,T"), QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitUntil([&] { return !second_prompts.shown.empty(); }));
    EXPECT_EQ(second_prompts.shown[0].title, "Network line 3");
    EXPECT_TRUE(second_prompts.shown[0].text.contains("UDP port " + QString::number(port) + " is held by another"));
    const QByteArray unicast = AppendNmeaChecksum("$HEHDT,22.0,T");
    sender.writeDatagram(unicast, QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitUntil([&] { return received.endsWith(unicast); }));
    second.Supervise();
    // Heading 21.0 is not in its buffer either: the datagram that revealed the conflict was not
    // taken as input.
    EXPECT_EQ(second_received, broadcast) << "the second console keeps away while the port is held";
    EXPECT_THAT(prompts.shown, testing::IsEmpty());

    line.Close();
    second.Supervise();
    sender.writeDatagram(unicast, QHostAddress::LocalHost, port);
    EXPECT_TRUE(WaitUntil([&] { return second_received.endsWith(unicast); })) << "a free port is taken again";
    EXPECT_EQ(second_prompts.shown.size(), 1U);
}

TEST_F(NetworkLinesTest, TheStationServerGreetsAndFeedsTwoClients) {
    settings.conning_ip = true;
    StationServer server(settings, {program, prompts});
    server.Listen(QHostAddress::LocalHost, 0);
    std::array<QTcpSocket, 3> clients;
    for (QTcpSocket& client : clients) {
        client.connectToHost(QHostAddress::LocalHost, server.Port());
        ASSERT_TRUE(WaitUntil([&] { return client.canReadLine(); }));
        // There are two places, so the third client is told so instead of being greeted.
        EXPECT_EQ(client.readLine(), &client == &clients[2] ? "Sorry, too many clients\r\n" : "Welcome to TcpSrv\r\n");
    }
    // Sent from another thread, as SendToClients() must allow; the sentence reaches the clients
    // while the wait below runs the event loop.
    std::jthread([&server] { server.SendToClients(kSentence); }).join();
    // peek(99) returns everything waiting, so equality also shows that nothing else came.
    EXPECT_TRUE(WaitUntil([&] { return clients[0].peek(99) == kSentence && clients[1].peek(99) == kSentence; }));
    clients[0].close();
    clients[1].close();
    EXPECT_TRUE(WaitUntil([&] { return !server.HasClients(); }));
}

// Accept errors cannot be caused on the loopback: the server is told of one as its socket would tell it.
TEST_F(NetworkLinesTest, AServerErrorStopsTheFeedUntilAClientComes) {
    program.ServiceMode = true;
    settings.conning_ip = true;
    StationServer server(settings, {program, prompts});
    server.Listen(QHostAddress::LocalHost, 0);
    QTcpSocket fed;
    fed.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitUntil([&] { return fed.canReadLine(); }));
    fed.readAll();

    server.ServerFailed(QAbstractSocket::SocketResourceError);
    // The client is still connected, but the server no longer counts anyone as fed.
    EXPECT_FALSE(server.HasClients());
    ASSERT_EQ(prompts.shown.size(), 1U) << "in service mode";
    server.SendToClients(kSentence);
    QTest::qWait(100);
    EXPECT_EQ(fed.bytesAvailable(), 0) << "the client that stayed gets nothing";

    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitUntil([&] { return next.canReadLine(); }));
    // The new client starts the feed again, and the one that stayed is fed with it.
    EXPECT_TRUE(server.HasClients());
    server.SendToClients(kSentence);
    EXPECT_TRUE(WaitUntil([&] { return fed.peek(99) == kSentence; }));
}

// The conning displays are fed only while the setting is on; a client that comes meanwhile is greeted all the same.
TEST_F(NetworkLinesTest, TheStationServerFeedsNoOneWhoCameWhileTheSettingWasOff) {
    settings.conning_ip = true;
    StationServer server(settings, {program, prompts});
    server.Listen(QHostAddress::LocalHost, 0);
    settings.conning_ip = false;
    QTcpSocket early;
    early.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitUntil([&] { return early.canReadLine(); }));
    EXPECT_EQ(early.readLine(), "Welcome to TcpSrv\r\n");
    // Being greeted is not the same as being fed: HasClients() stays false for a client that came
    // while the setting was off.
    EXPECT_FALSE(server.HasClients());
    server.SendToClients(kSentence);
    QTest::qWait(100);
    EXPECT_EQ(early.bytesAvailable(), 0);

    settings.conning_ip = true;
    // It is this arrival, with the setting on, that starts the feed, and the early client then
    // gets the sentence too.
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(WaitUntil([&] { return next.canReadLine(); }));
    next.readLine();
    EXPECT_TRUE(server.HasClients());
    server.SendToClients(kSentence);
    EXPECT_TRUE(WaitUntil([&] { return early.peek(99) == kSentence && next.peek(99) == kSentence; }));
}

TEST_F(NetworkLinesTest, RouteSentencesGetAHeaderOnAnyButTheUsualPort) {
    QUdpSocket radar;
    ASSERT_TRUE(radar.bind(QHostAddress::LocalHost));
    RouteBroadcast broadcast;
    broadcast.Open(QHostAddress::LocalHost, radar.localPort(), QHostAddress::LocalHost);
    std::jthread([&broadcast] { broadcast.Send(kSentence); }).join();
    ASSERT_TRUE(WaitUntil([&] { return radar.hasPendingDatagrams(); }));
    // The header is eight zero bytes. The port is chosen by the system, so it is taken not to be
    // the usual one.
    EXPECT_EQ(radar.receiveDatagram().data(), QByteArray(8, '\0') + kSentence);
}

/// The route goes to the ship network's broadcast address of Platform.ini, and a line not in use stays shut.
TEST_F(NetworkLinesTest, SupervisionOpensWhatIsInUseAndSendsTheRouteToTheBroadcastAddress) {
    QUdpSocket radar;
    ASSERT_TRUE(radar.bind(QHostAddress::LocalHost));
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    settings.route_to_radar_local_ip = "127.0.0.1";
    settings.route_to_radar_port = radar.localPort();
    settings.tcp_adr[0] = "127.0.0.1";
    settings.tcp_port[0] = server.serverPort();
    // The last argument takes the place of the ship network's broadcast address, so the route
    // arrives on the loopback.
    NetworkLines lines(settings, buffers, {program, prompts}, QHostAddress::LocalHost);
    lines.SuperviseNetworkLines();

    std::jthread([&lines] { lines.RouteToRadar().Send(kSentence); }).join();
    ASSERT_TRUE(WaitUntil([&] { return radar.hasPendingDatagrams(); }));
    EXPECT_EQ(radar.receiveDatagram().data(), QByteArray(8, '\0') + kSentence);
    EXPECT_FALSE(server.hasPendingConnections());
}

// A route broadcast that fails is closed, told of in service mode, and opened again by the next supervision.
TEST_F(NetworkLinesTest, ARouteBroadcastThatFailsIsClosedToldOfAndOpenedAgain) {
    QUdpSocket radar;
    ASSERT_TRUE(radar.bind(QHostAddress::LocalHost));
    settings.route_to_radar_local_ip = "127.0.0.1";
    settings.route_to_radar_port = radar.localPort();
    program.ServiceMode = true;
    NetworkLines lines(settings, buffers, {program, prompts}, QHostAddress::LocalHost);
    lines.SuperviseNetworkLines();

    // Larger than any datagram can be.
    lines.RouteToRadar().Send(QByteArray(70'000, '$'));
    // An IPv4 datagram carries at most 65,507 bytes of data, so the 70,000 fail at the socket;
    // service mode is on because the fault is told of only then.
    ASSERT_TRUE(WaitUntil([&] { return !prompts.shown.empty(); }));
    EXPECT_EQ(prompts.shown[0].text, WinsockErrorText(SocketErrorNumber(QAbstractSocket::DatagramTooLargeError)));
    lines.RouteToRadar().Send(kSentence);
    // Time for the sentence to arrive, had the closed broadcast sent it after all.
    QTest::qWait(50);
    EXPECT_FALSE(radar.hasPendingDatagrams()) << "closed until the next supervision";

    lines.SuperviseNetworkLines();
    lines.RouteToRadar().Send(kSentence);
    ASSERT_TRUE(WaitUntil([&] { return radar.hasPendingDatagrams(); }));
    EXPECT_EQ(radar.receiveDatagram().data(), QByteArray(8, '\0') + kSentence);
}

}  // namespace
}  // namespace kestrova
