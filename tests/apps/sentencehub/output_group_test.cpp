/*
 * Checks over real local sockets that a group passes each line to all its TCP clients and drops
 * one that stops reading. Connections are made and closed through the event loop, so the tests
 * wait for the client count before relying on it.
 */
#include "apps/sentencehub/output_group.h"

#include <QTcpSocket>

#include "support/test_support.h"

namespace kestrova {
namespace {

const QHostAddress kHere("127.0.0.1");

TEST(OutputGroup, EveryClientGetsEveryLine) {
    OutputGroup group(0, 0, kHere);
    group.StartTcp(kHere);
    ASSERT_TRUE(group.IsListening());
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(kHere, group.TcpPort());
    second.connectToHost(kHere, group.TcpPort());
    ASSERT_TRUE(WaitUntil([&] { return group.ClientCount() == 2; }));
    group.SendTcp("$GPGGA,1\r\n");
    // The line is exactly 10 bytes with its CR LF.
    ASSERT_TRUE(WaitUntil([&] { return first.bytesAvailable() == 10 && second.bytesAvailable() == 10; }));
    first.write("ignored\r\n");
    first.disconnectFromHost();
    EXPECT_TRUE(WaitUntil([&] { return group.ClientCount() == 1; }));
}

TEST(OutputGroup, AClientThatNeverReadsIsLetGoBeforeItsQueueGrowsPastTheLimit) {
    OutputGroup group(0, 0, kHere);
    group.StartTcp(kHere);
    QTcpSocket reader;
    QTcpSocket sleeper;
    // Once the system's own buffers are full, what is sent to this client piles up in the group's
    // queue.
    sleeper.setReadBufferSize(1);  // Takes a byte, and then nothing.
    for (QTcpSocket* client : {&reader, &sleeper}) client->connectToHost(kHere, group.TcpPort());
    ASSERT_TRUE(WaitUntil([&] { return group.ClientCount() == 2; }));

    const QByteArray line = "$GPGGA," + QByteArray(490, 'x') + "\r\n";
    qint64 received = 0;
    qint64 longest = 0;
    // A line has 499 bytes, so the loop gives up after about 20 MB if no client is dropped.
    for (int sent = 0; sent < 40000 && group.ClientCount() == 2; ++sent) {
        group.SendTcp(line);
        // Measured after each send, because a queue can shrink again or vanish with its client.
        longest = std::max(longest, group.LongestQueue());
        // Lets the sockets write and read; without it the reader's queue would grow as well.
        if (sent % 64 == 0) QCoreApplication::processEvents();
        received += reader.readAll().size();
    }
    EXPECT_EQ(group.ClientCount(), 1);
    EXPECT_LE(longest, OutputGroup::kClientQueueLimit);
    group.SendTcp(line);
    EXPECT_TRUE(WaitUntil([&] {
        received += reader.readAll().size();
        return received > 0;
    })) << "the client that reads is still served";
}

}  // namespace
}  // namespace kestrova
