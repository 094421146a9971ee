/*
 * Feeds sensor lines to the link test and checks which rows light up and what is shown. TestParser
 * receives the bytes of a numbered port, joins them into lines and lights the rows assigned to
 * that port; PortTester and NetworkTester supply it from pseudo terminals and a local TCP server.
 * The settings are shared with the parser, so a speed set in the middle of a test still counts.
 * Incoming bytes are passed on by Tick and FeedNetworkInput, so a test that waits for a lamp keeps
 * calling them.
 */
#include <QTcpServer>

#include "apps/setup/linktest/network_tester.h"
#include "apps/setup/linktest/test_parser.h"
#include "apps/setup/model/sensor_rows.h"
#include "core/text/sentence.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using Slot = SensorSlot;
using enum SentenceId;

constexpr char kFix[] = "$GPGGA,120000,4220.000,N,07100.500,W,1,08";

class LinkTest : public testing::Test {
protected:
    LinkTest() {
        // A received line adds two entries to lines_, first the panel's text and then the log's.
        QObject::connect(&parser_, &TestParser::LineReceived,
                         [this](const QString& panel, const QString& log) { lines_ << panel << log; });
    }
    void Assign(Slot slot, int port, SentenceId id) {
        SetSlotPort(settings_, slot, port);
        SetSentenceId(settings_, slot, id);
    }
    /// Position 1 by GGA from network line 1, which is selected and goes to `server`.
    bool ServePositionOnFirstNetworkLine(QTcpServer& server) {
        if (!server.listen(QHostAddress::LocalHost)) return false;
        Assign(Slot::kPosition1, 13, kPositionGga);
        settings_.tcp_adr[0] = "127.0.0.1";
        settings_.tcp_port[0] = server.serverPort();
        parser_.Select(13);
        return true;
    }

    Settings settings_;
    TestParser parser_{settings_};
    QStringList lines_;
};

TEST_F(LinkTest, OnlyASensibleSentenceOfTheChosenKindLightsARow) {
    // Several cases differ in little: GLL with mode N is dark and with D lit, RMC with status V is
    // dark, a course of 361 is out of range, and HDT needs the T. AIS lights with kNone, so it
    // needs no chosen sentence.
    const std::tuple<Slot, SentenceId, const char*, bool> cases[] = {
        {Slot::kPosition1, kPositionGga, "$GPGGA,120000,4200.000,N,07131.000,W,1,08", true},
        {Slot::kPosition1, kPositionGga, "$GPGGA,120000,,,,,0,00", false},
        {Slot::kPosition1, kPositionGns, kFix, false},
        {Slot::kPosition1, kPositionGll, "$GPGLL,4200.000,N,07131.000,W,120000,A,A", true},
        {Slot::kPosition1, kPositionGll, "$GPGLL,4200.000,N,07131.000,W,120000,A,N", false},
        {Slot::kPosition1, kPositionGll, "$GPGLL,4201.000,N,07131.000,W,120000,A,D", true},
        {Slot::kPosition2, kPositionCombined, "$GPRMC,120000,A,4201.0,N,07131.0,W,5,90,010126", true},
        {Slot::kPosition2, kPositionRmc, "$GPRMC,120000,V,4201.0,N,07131.0,W,5,90,010126", false},
        {Slot::kCogSog1, kCourseRmc, "$GPRMC,120000,A,4201.0,N,07131.0,W,5,361,010126", false},
        {Slot::kHeading1, kHeadingHdt, "$HEHDT,12.5,T", true},
        {Slot::kHeading1, kHeadingHdt, "$HEHDT,12.5,M", false},
        {Slot::kRadarTargets1, kTargetsTtm, "$RATTM,07,1.2,45,T,9,180,T,0.5,3,N,,Q,", true},
        {Slot::kRadarTargets1, kTargetsTtm, "$RATTM,07,1.2,45,T,9,180,T,0.5,3,K,,T,", false},
        {Slot::kAis, kNone, "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", true},
        {Slot::kTrackControl, kEmri, "$PESSD,1", true},
    };
    for (const auto& [slot, id, text, lights] : cases) {
        Assign(slot, 2, id);
        // A new parser starts with dark rows, so a lamp cannot be left over from the case before.
        TestParser parser(settings_);
        parser.ParseTestInput(1, AppendNmeaChecksum(text));
        EXPECT_FALSE(parser.IsLit(slot)) << "on another port: " << text;
        parser.ParseTestInput(2, AppendNmeaChecksum(text));
        EXPECT_EQ(parser.IsLit(slot), lights) << text;
    }
}

TEST_F(LinkTest, ABadChecksumDarkensOnlyTheSelectedPortAndIsMarked) {
    Assign(Slot::kHeading1, 1, kHeadingHdt);
    settings_.port_baud[0] = kBaud4800;
    // With port 2 selected, the bad sentence on port 1 lights its row and adds nothing to lines_.
    // With port 1 selected the row stays dark, and the sum worked out from the text, 19, is put in
    // front on the panel and at the end in the log.
    for (const auto& [selected, lit] : {std::pair{2, true}, std::pair{1, false}}) {
        TestParser parser(settings_);
        QObject::connect(&parser, &TestParser::LineReceived,
                         [this](const QString& panel, const QString& log) { lines_ << panel << log; });
        parser.Select(selected);
        parser.ParseTestInput(1, "$HEHDT,12.5,T*00\r\n");
        EXPECT_EQ(parser.IsLit(Slot::kHeading1), lit) << "selected " << selected;
    }
    EXPECT_EQ(lines_, (QStringList{"(*19) $HEHDT,12.5,T*00", "$HEHDT,12.5,T*00 CRC error(*19)"}));
}

TEST_F(LinkTest, ASerialPortWithoutASpeedIsLoggedButNotShown) {
    Assign(Slot::kHeading1, 1, kHeadingHdt);
    parser_.Select(1);
    parser_.ParseTestInput(1, "$HEHDT,12.5,T\r\n");
    // Setting the speed after the first line shows that it is looked up as a line comes: 12.5
    // reached the log alone, 13.5 both.
    settings_.port_baud[0] = kBaud4800;
    parser_.ParseTestInput(1, "$HEHDT,13.5,T\r\n");
    EXPECT_TRUE(parser_.IsLit(Slot::kHeading1));
    EXPECT_EQ(lines_, (QStringList{"", "$HEHDT,12.5,T", "$HEHDT,13.5,T", "$HEHDT,13.5,T"}));
}

TEST_F(LinkTest, ALineMayComeInPiecesButNotBeEndlessAndItsLampGoesOut) {
    Assign(Slot::kHeading1, 1, kHeadingHdt);
    // The first line is 213 characters long and is dropped, although it begins like a good
    // heading. The start that follows its line end is kept and completed by the next call.
    parser_.ParseTestInput(1, "$HEHDT,12.5,T" + QByteArray(200, ',') + "\r\n$HEH");
    EXPECT_FALSE(parser_.IsLit(Slot::kHeading1));
    parser_.ParseTestInput(1, "DT,12.5,T\r\n");
    // A lamp lasts through 14 ticks and goes out at the 15th.
    for (int tick = 0; tick < 14; ++tick) parser_.AgeLamps();
    EXPECT_TRUE(parser_.IsLit(Slot::kHeading1));
    parser_.AgeLamps();
    EXPECT_FALSE(parser_.IsLit(Slot::kHeading1));
}

TEST_F(LinkTest, AfterAClearTheShownLinesStartAtTheNextSentence) {
    Assign(Slot::kHeading1, 1, kHeadingHdt);
    settings_.port_baud[0] = kBaud4800;
    parser_.Select(1);
    parser_.ParseTestInput(1, "$HEHDT,12.5,T\r\n$HEHDT,1");
    // The clear falls inside the heading 13.5. Its rest must not be shown as if it were a line, so
    // the display resumes with 14.5.
    parser_.StopDisplayLine();
    parser_.ParseTestInput(1, "3.5,T\r\n$HEHDT,14.5,T\r\n");
    EXPECT_EQ(lines_, (QStringList{"$HEHDT,12.5,T", "$HEHDT,12.5,T", "$HEHDT,14.5,T", "$HEHDT,14.5,T"}));
}

TEST_F(LinkTest, TheMonitorIsAskedAndAnyNoiseLightsTheAlarmPort) {
    TempFolder home;
    Pty monitor;
    Pty button;
    Assign(Slot::kMonitorControl, 1, kMonitor);
    Assign(Slot::kAlarmControl, 2, kContact);
    PortTester ports(home.Folder(), {.serial_devices = {{1, monitor.Device()}, {2, button.Device()}}}, settings_,
                     parser_);
    ASSERT_TRUE(ports.OpenTestPort(1) && ports.OpenTestPort(2));
    for (int tick = 0; tick < 10; ++tick) ports.Tick();
    EXPECT_TRUE(monitor.WaitFor(QByteArray::fromHex("07FF4D414E001D")));
    // One acknowledge byte lights the monitor row, and a single byte without a line end is enough
    // for the alarm port.
    monitor.Send("\x06");
    button.Send("x");
    EXPECT_TRUE(WaitUntil([&] {
        ports.Tick();
        return parser_.IsLit(Slot::kMonitorControl) && parser_.IsLit(Slot::kAlarmControl);
    }));
}

TEST_F(LinkTest, ATcpLineIsReadAndARefusalNamed) {
    QTcpServer server;
    ASSERT_TRUE(ServePositionOnFirstNetworkLine(server));
    NetworkTester network(settings_, parser_);
    QString failure;
    QObject::connect(&network, &NetworkTester::Failed, [&](const QString& text) { failure = text; });

    EXPECT_EQ(network.Toggle(), NetworkTester::Toggled::kStarted);
    ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
    // Bytes before the $, as when a stream is joined in mid-sentence, must not spoil the sentence
    // after them.
    server.nextPendingConnection()->write("xx" + AppendNmeaChecksum(kFix));
    EXPECT_TRUE(WaitUntil([&] {
        network.FeedNetworkInput();
        return parser_.IsLit(Slot::kPosition1);
    }));
    EXPECT_EQ(network.Toggle(), NetworkTester::Toggled::kStopped);
    EXPECT_EQ(network.Lamp(), LinkLamp::kClosed);

    server.close();
    EXPECT_EQ(network.Toggle(), NetworkTester::Toggled::kStarted);
    ASSERT_TRUE(WaitUntil([&] { return !failure.isEmpty(); }));
    // 10061 is the number that Windows sockets give a refused connection; the text carries it even
    // where the system's own number differs.
    EXPECT_EQ(failure, "Error 10061 - Connection refused");
    EXPECT_EQ(network.Lamp(), LinkLamp::kFault);

    network.Close();
    settings_.tcp_port[0] = 0;
    EXPECT_EQ(network.Toggle(), NetworkTester::Toggled::kNothing) << "port 0";
}

TEST_F(LinkTest, ANetworkLineIsParsedInPiecesAsASerialReadWouldBe) {
    QTcpServer server;
    ASSERT_TRUE(ServePositionOnFirstNetworkLine(server));
    QStringList pieces;
    QObject::connect(&parser_, &TestParser::RawRead, [&](const QString& text) { pieces << text; });
    NetworkTester network(settings_, parser_);
    network.Toggle();
    ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));

    QByteArray sent;
    // At 41 characters a sentence before the checksum this is more than 2460 bytes, so pieces of
    // at most 1023 must be three or more.
    for (int i = 0; i < 60; ++i) sent += AppendNmeaChecksum(kFix);
    server.nextPendingConnection()->write(sent);
    EXPECT_TRUE(WaitUntil([&] {
        network.FeedNetworkInput();
        return pieces.join("").size() >= sent.size();
    }));
    EXPECT_EQ(pieces.join("").toLatin1(), sent);
    EXPECT_GT(pieces.size(), 2);
    for (const QString& piece : pieces) EXPECT_LE(piece.size(), 1023);
    EXPECT_TRUE(parser_.IsLit(Slot::kPosition1));
    network.Close();
}

}  // namespace
}  // namespace kestrova
