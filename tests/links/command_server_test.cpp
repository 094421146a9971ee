#include "links/command_server.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTest>

#include "core/startup/program_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

/// A server over a screen that the test paints, or leaves empty when it cannot be taken.
struct CommandServerTest : testing::Test {
    const TempFolder folder;
    ProgramState program;
    RecordedPrompts prompts;
    Requests requests;
    const OwnShipState ship;
    const MapView main_view{ViewId::kMain};
    QImage screen;
    CommandServer server{folder.Folder(), {ship, main_view, [this] { return screen; }}, requests, {program, prompts}};
};

TEST_F(CommandServerTest, AClientsSocketErrorIsShownInServiceModeOnly) {
    server.ServerSocket3ClientError(QAbstractSocket::NetworkError);
    EXPECT_TRUE(prompts.shown.empty()) << "outside service mode";
    program.ServiceMode = true;
    server.ServerSocket3ClientError(QAbstractSocket::RemoteHostClosedError);
    EXPECT_TRUE(prompts.shown.empty()) << "a viewer that hangs up is no fault";
    server.ServerSocket3ClientError(QAbstractSocket::NetworkError);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown.front().title, "TCP/IP error ServerSocket3!");
    EXPECT_FALSE(prompts.shown.front().text.isEmpty());
}

// The header of the screen dump is kept as the last reply; a screen that cannot be taken is answered with nothing.
TEST_F(CommandServerTest, TheScreenDumpsHeaderIsKeptAsTheLastReply) {
    // An address of this process's own, so that tests side by side do not meet on the port.
    const auto process = static_cast<quint32>(QCoreApplication::applicationPid());
    const QHostAddress own(0x7F000000 | (process % 0xFFFE + 1) << 8 | 99);
    ASSERT_TRUE(server.Listen(own));
    QTcpSocket viewer;
    viewer.connectToHost(own, CommandServer::kPort);
    ASSERT_TRUE(WaitUntil([&] { return viewer.state() == QAbstractSocket::ConnectedState; }));

    viewer.write("$PZWQQ,1\r\n");
    QTest::qWait(300);
    QByteArray reply = viewer.readAll();
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(server.LastCommandReply.isEmpty()) << "no screen, no reply";

    screen = QImage(64, 48, QImage::Format_RGB32);
    screen.fill(Qt::darkBlue);
    QTest::qWait(600);  // The last picture taken is served for half a second.
    viewer.write("$PZWQQ,1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return (reply += viewer.readAll()).endsWith("\xFF\xD9"); }));
    const QByteArray header = reply.left(reply.indexOf('\n') + 1);
    EXPECT_EQ(header, "$SCDMP," + QByteArray::number(reply.size() - header.size()) + "\r\n");
    EXPECT_EQ(server.LastCommandReply, header);
    server.Close();
}

}  // namespace
}  // namespace kestrova
