/*
 * Runs the real console, feeds it NMEA sentences over UDP, TCP or serial lines, and checks what it
 * sends to a plotter, a station, a radar, an autopilot or a display. The fixture gives each test a
 * console of its own with the plotter already on COM2. A test adds its lines and sensors, and only
 * then calls Start(). Where a fix is involved, a Talker repeats it along with a course, and its
 * RMC form on the plotter's line shows that the console has taken it in.
 */
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include "core/text/sentence.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

// Sentence ids as AddSensor() takes them.
constexpr int kGga = 1;
constexpr int kVtg = 10;
constexpr int kHdt = 20;
constexpr int kFirstNetworkPort = 13;

const QByteArray kFix = "$GPGGA,101500,5412.345,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,";
// Hardly making way, for the position that goes out is carried forward from the last fix.
const QByteArray kCourse = "$GPVTG,47.0,T,,M,0.1,N,0.2,K,A";
// The position comes from kFix, the speed and course from kCourse. The text stops before the date,
// so it matches on any day. At 0.1 knots the latitude gains about 0.00002 minutes a second, too
// little to show in the third decimal soon after a fix.
const QByteArray kFixAsRmc = "$EIRMC,101500,A,5412.345,N,01023.456,E,0.1,47.0,";

/// From just south of own ship north for 8 miles, then east. The waypoints are not numbered in that order.
void SendRoute(Pty& line) {
    // The route sentence names the waypoints in the order 2, 3, 1, which is what makes the first
    // leg run north and the second east.
    for (const char* sentence : {"$GPWPL,5420.000,N,01040.000,E,1", "$GPWPL,5412.000,N,01023.456,E,2",
                                 "$GPWPL,5420.000,N,01023.456,E,3", "$GPRTE,1,1,c,Pilot,2,3,1"}) {
        line.Send(AppendNmeaChecksum(sentence));
    }
}

struct Sentences : testing::Test {
    void NavigatorOn(int port) {
        console.AddSensor(SensorSlot::kPosition1, port, kGga);
        console.AddSensor(SensorSlot::kCogSog1, port, kVtg);
    }

    RunningConsole console;
    // Members are initialised in the order of their declaration, so the console has to stand above
    // this line.
    Pty& plotter = console.AddSerialPort(2, kXmitRmc | kXmitRoute);
};

TEST_F(Sentences, AFixFromAUdpLineGoesOutAsRmcWhileAnErrorBoxIsOpen) {
    const quint16 port = FreeUdpPort();
    console.AddNetworkLine(1, "0.0.0.0", port);
    NavigatorOn(kFirstNetworkPort);
    // The port without a device is what brings up the error box.
    console.AddMissingSerialPort(1);
    console.Start();

    QUdpSocket socket;
    Talker navigator([&](const QByteArray& bytes) { socket.writeDatagram(bytes, console.Address(), port); });
    navigator.Say({kFix, kCourse});
    ASSERT_TRUE(plotter.WaitFor(kFixAsRmc)) << plotter.Received().toStdString();

    // A wrong checksum and a sentence that is not selected come before the new course, so they have been read too.
    navigator.Say({});
    socket.writeDatagram("$GPGGA,101501,5500.000,N,01100.000,E,1,08,0.9,5.0,M,40.0,M,,*00\r\n" +
                             AppendNmeaChecksum("$GPGLL,5600.000,N,01200.000,E,101502,A,A") +
                             AppendNmeaChecksum("$GPVTG,48.0,T,,M,0.1,N,0.2,K,A"),
                         console.Address(), port);
    // The old time and latitude beside the new course show that neither the GGA of 101501 nor the
    // GLL of 101502 was used.
    EXPECT_TRUE(plotter.WaitFor("$EIRMC,101500,A,5412.345,N,01023.456,E,0.1,48.0,"))
        << plotter.Received().toStdString();
}

TEST_F(Sentences, AFixFromATcpLineReachesThePlotterAndTheStationsGetTheStatus) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    console.AddNetworkLine(1, "127.0.0.1", server.serverPort());
    NavigatorOn(kFirstNetworkPort);
    console.AddSensor(SensorSlot::kHeading1, kFirstNetworkPort, kHdt);
    console.Set("NmeaPort", "conning_ip", 1);
    console.Start();

    ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
    QTcpSocket& line = *server.nextPendingConnection();
    // The console has to connect from its own address, not from the default 127.0.0.1.
    EXPECT_EQ(line.peerAddress(), console.Address());
    Talker navigator([&](const QByteArray& bytes) { line.write(bytes); });
    navigator.Say({kFix, kCourse, "$HEHDT,45.5,T"});
    ASSERT_TRUE(plotter.WaitFor(kFixAsRmc)) << plotter.Received().toStdString();

    QTcpSocket station;
    station.connectToHost(console.Address(), 2000);
    QByteArray heard;
    // The two sentences may come in different reads, so the text is gathered over all of them.
    EXPECT_TRUE(WaitUntil([&] {
        heard += station.readAll();
        return heard.contains("$PZWQC,") && heard.contains("$EIHDT,045.5,T*");
    })) << heard.toStdString();
    EXPECT_TRUE(heard.startsWith("Welcome to TcpSrv\r\n"));
}

TEST_F(Sentences, AFixSplitAcrossSerialReadsIsPutTogether) {
    Pty& line = console.AddSerialPort(1);
    NavigatorOn(1);
    console.Start();

    // Each piece ends in the middle of the GGA that the next one finishes.
    Talker navigator([&](const QByteArray& bytes) { line.Send(bytes.mid(30) + bytes.left(30)); });
    // The first 30 bytes end at "01023", so one piece stops inside the longitude and the next
    // begins with ".456,E".
    navigator.Say({kFix, kCourse});
    EXPECT_TRUE(plotter.WaitFor(kFixAsRmc)) << plotter.Received().toStdString();
}

TEST_F(Sentences, AReceivedRouteIsPassedOnToTheRadar) {
    Pty& line = console.AddSerialPort(1);
    NavigatorOn(1);
    console.AddSensor(SensorSlot::kRoute, 1, 0);
    QUdpSocket radar;
    ASSERT_TRUE(radar.bind(QHostAddress::AnyIPv4));
    console.Set("Setup", "route_to_radar_port", int{radar.localPort()});
    console.Start();

    Talker navigator(line);
    navigator.Say({kFix, kCourse});
    // SendRoute() sends its sentences once, while the navigator repeats, so the console must be
    // known to read this line first.
    ASSERT_TRUE(plotter.WaitFor(kFixAsRmc));
    // The route sentences go out after the ship's, on the same beat.
    EXPECT_TRUE(plotter.WaitFor("$EIRTE,1,1,w,,*")) << "there is no route yet";
    SendRoute(line);

    const QRegularExpression legs(R"(^\x00{8}\$PAESC,5412.345,N,01023.456,E,0\.0,[\d.]+,8\.01,90\.0,L\*)");
    // Each pass takes one datagram, so any that do not match are dropped until one describes the
    // route: 0.0 is the course of the leg north and 90.0 that of the leg east.
    EXPECT_TRUE(WaitUntil([&] {
        return radar.hasPendingDatagrams() && QString::fromLatin1(radar.receiveDatagram().data()).contains(legs);
    })) << plotter.Received().toStdString();
}

TEST_F(Sentences, AMonitoredRouteGoesOutToTheAutopilotAndIsClearedAtSwitchOff) {
    Pty& line = console.AddSerialPort(1);
    Pty& autopilot = console.AddSerialPort(3, kXmitApb | kXmitRmb | kXmitRoute);
    NavigatorOn(1);
    console.AddSensor(SensorSlot::kRoute, 1, 0);
    console.AddSensor(SensorSlot::kTrackControl, 3, 0);
    console.Set("Setup", "tc_ap_type", static_cast<int>(AutopilotType::kNp2025));
    console.Set("MenuSetup", "rt_activate", 1);
    console.Start();

    Talker navigator(line);
    navigator.Say({kFix, kCourse});
    ASSERT_TRUE(plotter.WaitFor(kFixAsRmc));
    SendRoute(line);
    // The console numbers the waypoints anew in sailing order: the one received as 1, at 01040.000
    // E, goes out as 3. Each text is looked for in all that has been received, so their order does
    // not matter.
    for (const char* sentence : {"$EIHTD,", ",1,2,5420.000,N,01023.456,E,", ",N,V,V,000.0,T,2,000.0,T,,*",
                                 "$PANZXTD,A,", "$EIWPL,5420.000,N,01040.000,E,3*", "$EIRTE,1,1,w,Rt,1,2,3,*"}) {
        ASSERT_TRUE(autopilot.WaitFor(sentence)) << sentence << " is not in\n" << autopilot.Received().toStdString();
    }
    // An empty route also goes out before any route is known, so what came earlier is dropped and
    // the one found below must belong to the switch-off.
    autopilot.Clear();
    ASSERT_TRUE(console.SwitchOff());
    EXPECT_TRUE(autopilot.Received().contains("$EIRTE,1,1,w,,*"));
}

TEST_F(Sentences, TheDisplayIsGivenItsBrightnessAtStartAndAtSwitchOff) {
    Pty& display = console.AddSerialPort(1);
    console.AddSensor(SensorSlot::kMonitorControl, 1, 0);
    console.Start();
    ASSERT_TRUE(display.WaitFor("\x07\xffTYP"));
    EXPECT_TRUE(display.Received().contains("BRT"));
    // The brightness from the start must not count for the check after the switch-off.
    display.Clear();
    ASSERT_TRUE(console.SwitchOff());
    EXPECT_TRUE(display.Received().contains("BRT"));
}

}  // namespace
}  // namespace kestrova
