#include <QCoreApplication>
#include <QNetworkDatagram>
#include <thread>

#include "core/settings/settings.h"
#include "links/route_broadcast.h"
#include "links/sensor_line.h"
#include "links/station_server.h"
#include "nmea/ports/network_buffers.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr char kSentence[] = "$HEHDT,10.0,T*1E\r\n";

class NetworkLinesTest : public testing::Test {
protected:
    NetworkLinesTest() { settings.port_active[14] = true; }

    std::unique_ptr<QTcpSocket> NextConnection(QTcpServer& server) {
        EXPECT_TRUE(WaitUntil([&] {
            line.Supervise();
            return server.hasPendingConnections();
        }));
        return std::unique_ptr<QTcpSocket>(server.nextPendingConnection());
    }

    Settings settings;
    ProgramState program;
    RecordedPrompts prompts;
    NetworkBuffers buffers;
    SensorLine line{2, settings, buffers, {program, prompts}};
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
    peer->write(QByteArray("$SHORT\r\nno sentence here\r\ntag ") + kSentence);
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, kSentence);
    line.Supervise();
    EXPECT_TRUE(WaitUntil([&] { return peer->peek(4) == "<<>>"; }));

    peer->readAll();
    peer->close();
    peer = NextConnection(server);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->peerAddress(), QHostAddress("127.0.0.2"));
    peer->write(QByteArray(70000, '$'));
    EXPECT_TRUE(WaitUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(received, kSentence);
    EXPECT_THAT(prompts.shown, testing::IsEmpty());
}

TEST_F(NetworkLinesTest, AUdpLineCollectsDatagramsUpToItsLimit) {
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::LocalHost));
    settings.tcp_adr[2] = "0.0.0.0";
    settings.tcp_port[2] = sender.localPort();
    sender.close();
    line.Supervise();
    const auto send = [&](const QByteArray& datagram) {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, static_cast<quint16>(settings.tcp_port[2]));
    };
    send(QByteArray("UdPbC\0\\s:GP0001*5F\\", 19) + kSentence);
    ASSERT_TRUE(WaitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, kSentence);

    for (int i = 0; i < 100; ++i) {
        send(QByteArray(2000, '$'));
        QCoreApplication::processEvents();
    }
    EXPECT_LE(received.size(), NetworkBuffers::kLimit + 2000);
    EXPECT_GT(received.size(), NetworkBuffers::kLimit);
}

TEST_F(NetworkLinesTest, TheStationServerGreetsAndFeedsTwoClients) {
    StationServer server({program, prompts});
    server.Listen(QHostAddress::LocalHost, 0);
    std::array<QTcpSocket, 3> clients;
    for (QTcpSocket& client : clients) {
        client.connectToHost(QHostAddress::LocalHost, server.Port());
        ASSERT_TRUE(WaitUntil([&] { return client.canReadLine(); }));
        EXPECT_EQ(client.readLine(), &client == &clients[2] ? "Sorry, too many clients\r\n" : "Welcome to TcpSrv\r\n");
    }
    std::jthread([&server] { server.SendToClients(kSentence); }).join();
    EXPECT_TRUE(WaitUntil([&] { return clients[0].peek(99) == kSentence && clients[1].peek(99) == kSentence; }));
    clients[0].close();
    clients[1].close();
    EXPECT_TRUE(WaitUntil([&] { return !server.HasClients(); }));
}

TEST_F(NetworkLinesTest, RouteSentencesGetAHeaderOnAnyButTheUsualPort) {
    QUdpSocket radar;
    ASSERT_TRUE(radar.bind(QHostAddress::LocalHost));
    RouteBroadcast broadcast;
    broadcast.Open(QHostAddress::LocalHost, radar.localPort(), QHostAddress::LocalHost);
    std::jthread([&broadcast] { broadcast.Send(kSentence); }).join();
    ASSERT_TRUE(WaitUntil([&] { return radar.hasPendingDatagrams(); }));
    EXPECT_EQ(radar.receiveDatagram().data(), QByteArray(8, '\0') + kSentence);
}

}  // namespace
}  // namespace kestrova
