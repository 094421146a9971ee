/*
 * Runs both ends of a program channel in one process, over local sockets in a temporary folder. A
 * ChannelPeer sends frames to the ChannelEndpoint listening under the same name, and what the
 * receiving handler returns travels back as the answer to that frame. Answers come through the
 * event loop, so the tests wait with WaitUntil before they look at them. One test puts a bare
 * QLocalServer in the endpoint's place and writes raw bytes, to control when and in what pieces an
 * answer arrives.
 */
#include "platform/program_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

class ProgramChannelTest : public testing::Test {
protected:
    // The variable moves the sockets into this test's own folder, so it has to be set before an
    // endpoint or peer is made. Being a member, folder_ already exists when this body runs.
    ProgramChannelTest() { qputenv("KESTROVA_CHANNELS", folder_.Path("channels").toLocal8Bit()); }
    ~ProgramChannelTest() override { qunsetenv("KESTROVA_CHANNELS"); }

    TempFolder folder_;
};

/// A frame as the wire carries it.
QByteArray Wire(std::uint8_t kind, std::uint32_t serial, std::uint32_t id, const QByteArray& bytes) {
    // One byte of kind, then serial, id and size as 32-bit words with the low byte first, then the
    // content. An answer of four bytes is thus 1 + 12 + 4 = 17 bytes long.
    QByteArray out(1, static_cast<char>(kind));
    for (const std::uint32_t word : {serial, id, static_cast<std::uint32_t>(bytes.size())}) {
        for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>(word >> shift & 0xFF));
    }
    return out + bytes;
}

TEST_F(ProgramChannelTest, CarriesFramesBothWaysWithTheirAnswers) {
    std::vector<ChannelFrame> at_endpoint;
    ChannelEndpoint endpoint("Lodex Synchronizer", [&](const ChannelFrame& frame) {
        at_endpoint.push_back(frame);
        // The returned size becomes the answer, so 15 and 51 below show that each answer found its
        // own callback.
        return static_cast<std::int32_t>(frame.bytes.size());
    });
    ASSERT_TRUE(endpoint.Listen());
    EXPECT_TRUE(ChannelPath("Lodex Synchronizer").endsWith("/lodex-synchronizer"));

    std::vector<ChannelFrame> at_peer;
    ChannelPeer peer(
        "Lodex Synchronizer",
        [&](const ChannelFrame& frame) {
            at_peer.push_back(frame);
            return 1;
        },
        2s);
    EXPECT_TRUE(peer.IsOffered());
    std::vector<std::optional<std::int32_t>> answers;
    const QByteArray record(15, '\x01');
    peer.Send({277, record}, [&](auto answer) { answers.push_back(answer); });
    peer.Send({377, QByteArray(51, 'x')}, [&](auto answer) { answers.push_back(answer); });
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::optional<std::int32_t>>{15, 51}));
    ASSERT_EQ(at_endpoint.size(), 2u);
    EXPECT_EQ(at_endpoint[0].id, 277u);
    EXPECT_EQ(at_endpoint[0].bytes, record);

    std::optional<std::int32_t> reply;
    endpoint.SendToAll({277, QByteArray(15, '\0')}, [&](auto answer) { reply = answer; });
    ASSERT_TRUE(WaitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(*reply, 1);
    ASSERT_EQ(at_peer.size(), 1u);
    EXPECT_EQ(at_peer[0].bytes.size(), 15);
}

TEST_F(ProgramChannelTest, WithoutAPeerTheAnswerIsNothingAndNothingWaits) {
    ChannelPeer peer("Lodex Screen Sender", {}, 2s);
    EXPECT_FALSE(peer.IsOffered());
    bool answered = false;
    // A value is preset so that an empty answer at the end can only have come from the callback.
    std::optional<std::int32_t> answer = 7;
    QElapsedTimer send;
    send.start();
    peer.Send({377, "report"}, [&](auto value) {
        answered = true;
        answer = value;
    });
    EXPECT_LT(send.elapsed(), 100);
    EXPECT_FALSE(answered) << "answered inside Send";
    ASSERT_TRUE(WaitUntil([&] { return answered; }, 1s));
    EXPECT_FALSE(answer.has_value());

    // Once the program is there, the same peer reaches it.
    ChannelEndpoint endpoint("Lodex Screen Sender", [](const ChannelFrame&) { return 1; });
    ASSERT_TRUE(endpoint.Listen());
    answer.reset();
    peer.Send({377, "report"}, [&](auto value) { answer = value; });
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, 1);
}

TEST_F(ProgramChannelTest, AHungPeerTimesOutAndItsLateAnswerIsDropped) {
    // A program that reads but answers only when told to, in two pieces.
    QDir().mkpath(ChannelFolder());
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(ChannelPath("hung")));
    QLocalSocket* far_end = nullptr;
    QObject::connect(&hung, &QLocalServer::newConnection, [&] { far_end = hung.nextPendingConnection(); });

    ChannelPeer peer("hung", {}, 300ms);
    std::vector<std::optional<std::int32_t>> answers;
    peer.Send({277, QByteArray(15, '\0')}, [&](auto answer) { answers.push_back(answer); });
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 1; }, 3s));
    EXPECT_FALSE(answers[0].has_value());
    // The clock starts after Send, so the measured wait may fall a little short of the 300 ms
    // limit.
    EXPECT_GE(waited.elapsed(), 250);
    ASSERT_NE(far_end, nullptr);

    // The late answer to frame 1 is nobody's; frame 2's answer comes split and still arrives whole.
    peer.Send({277, QByteArray(15, '\0')}, [&](auto answer) { answers.push_back(answer); });
    const QByteArray late = Wire(2, 1, 0, QByteArray("\x05\0\0\0", 4));
    const QByteArray second = Wire(2, 2, 0, QByteArray("\x01\0\0\0", 4));
    // The first write ends inside the second answer: its kind, its serial and one byte of its id.
    // Had the late answer been matched to the waiting frame, answers[1] would be 5 and not 1.
    far_end->write(late + second.left(6));
    far_end->flush();
    QCoreApplication::processEvents();
    far_end->write(second.mid(6));
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 2; }, 3s));
    EXPECT_EQ(answers[1], 1);

    // A size beyond any frame ends the connection, and what waits gets nothing.
    peer.Send({277, QByteArray(15, '\0')}, [&](auto answer) { answers.push_back(answer); });
    // Nine bytes are the kind, serial and id; the size that follows is replaced by 0x7FFFFFFF,
    // with no content after it.
    far_end->write(Wire(1, 9, 277, {}).left(9) + QByteArray("\xFF\xFF\xFF\x7F", 4));
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 3; }, 3s));
    EXPECT_FALSE(answers[2].has_value());
    EXPECT_FALSE(peer.IsConnected());
}

TEST_F(ProgramChannelTest, ANameHeldByARunningProgramIsNotTakenOver) {
    ChannelEndpoint first("Lodex Synchronizer", {});
    ASSERT_TRUE(first.Listen());
    ChannelEndpoint second("Lodex Synchronizer", {});
    // The first endpoint is still alive and listening here, which is what makes the second Listen
    // fail.
    EXPECT_FALSE(second.Listen());
}

}  // namespace
}  // namespace kestrova
