/*
 * Gives a running console garbage, a viewer that does not read and a navigator that hangs up, and
 * checks that RMC sentences still reach the plotter. Each test first brings the console to a known
 * state, with one fix passed on to the plotter, then disturbs it and calls TickGoesOn. Extra
 * ports, settings and files must be in place before StartWithNavigatorOn, which starts the
 * console.
 */
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include "core/text/sentence.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

constexpr int kGga = 1;
constexpr int kVtg = 10;

QByteArray Fix(const char* latitude) {
    return QByteArray("$GPGGA,101500,") + latitude + ",N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,";
}
const QByteArray kCourse = "$GPVTG,47.0,T,,M,0.1,N,0.2,K,A";

/// Random bytes, a line that never ends, and sentences of the right shape with a true checksum and nonsense inside.
QByteArray Garbage() {
    QRandomGenerator& random = *QRandomGenerator::global();
    QByteArray bytes(1024, '\0');
    // The generator fills 32-bit words, so 1024 bytes are 256 of them; with a size that is no
    // multiple of 4 the last bytes would stay zero.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    bytes += QByteArray(512, '$') + QByteArray(2048, 'A');
    for (const char* word : {"GPGGA", "GPRMC", "GPVTG", "AIVDM", "RATTM", "GPWPL", "GPRTE", "BNACK", "PZWQZ"}) {
        QByteArray fields;
        for (int field = 0; field < 20; ++field) {
            fields += ',' + QByteArray::number(random.bounded(-99999, 99999)) + QByteArray(random.bounded(3), '.');
        }
        // With a true checksum the sentence cannot be turned away for its checksum alone, so the
        // nonsense in its fields is put to the test.
        bytes += AppendNmeaChecksum(QByteArray("$") + word + fields);
    }
    return bytes;
}

/// COM1 and UDP line 1 carry the navigator, COM2 the plotter that is given RMC each second.
struct Faults : testing::Test {
    void StartWithNavigatorOn(int port) {
        console.AddSensor(SensorSlot::kPosition1, port, kGga);
        console.AddSensor(SensorSlot::kCogSog1, port, kVtg);
        console.AddNetworkLine(1, "0.0.0.0", udp_port);
        console.Start();
        navigator.Say({Fix("5412.345"), kCourse});
        ASSERT_TRUE(plotter.WaitFor("$EIRMC,101500,A,5412.345,N,")) << plotter.Received().toStdString();
    }
    QTcpSocket& Viewer() {
        // A deque keeps references to its elements valid when more are added at the end, so a test
        // can hold two viewers at once.
        QTcpSocket& viewer = viewers.emplace_back();
        EXPECT_TRUE(WaitUntil([&] {
            if (viewer.state() == QAbstractSocket::UnconnectedState) viewer.connectToHost(console.Address(), 2006);
            return viewer.state() == QAbstractSocket::ConnectedState;
        }));
        return viewer;
    }
    bool TickGoesOn() {
        // Clearing first leaves out old sentences, and two new ones are asked for, since a single
        // one might already have been on its way.
        plotter.Clear();
        return WaitUntil([&] { return plotter.Received().count("$EIRMC,") >= 2; }, std::chrono::seconds(5));
    }

    RunningConsole console;
    Pty& navigator_line = console.AddSerialPort(1);
    Pty& plotter = console.AddSerialPort(2, kXmitRmc);
    Talker navigator{navigator_line};
    quint16 udp_port = FreeUdpPort();
    std::deque<QTcpSocket> viewers;
};

TEST_F(Faults, GarbageOnEveryInputNeitherStopsTheTickNorKeepsOutTheNextFix) {
    ASSERT_NO_FATAL_FAILURE(StartWithNavigatorOn(1));
    QUdpSocket udp;
    QTcpSocket& viewer = Viewer();
    for (int round = 0; round < 5; ++round) {
        const QByteArray garbage = Garbage();
        // As fast as a line of 38,400 baud carries it: the console reads a serial port only so fast.
        for (qsizetype at = 0; at < garbage.size(); at += 1024) {
            navigator_line.Send(garbage.mid(at, 1024));
            udp.writeDatagram(garbage.mid(at, 1024), console.Address(), udp_port);
            viewer.write(garbage.mid(at, 1024));
            // The test thread is busy in this loop, so the viewer's socket gets its chance to send
            // buffered bytes here.
            QCoreApplication::processEvents();
            // 1024 bytes in 300 ms is about 3,400 a second; 38,400 baud at ten bits a byte carries
            // 3,840.
            QThread::msleep(300);
        }
    }
    EXPECT_TRUE(TickGoesOn());
    // The latitude differs from the first fix, so an RMC still carrying 5412.345 cannot pass for
    // the new one.
    navigator.Say({Fix("5413.000"), kCourse});
    EXPECT_TRUE(plotter.WaitFor("$EIRMC,101500,A,5413.000,N,")) << plotter.Received().right(500).toStdString();
}

TEST_F(Faults, AViewerThatNeverReadsHoldsUpNeitherTheTickNorOtherViewers) {
    ASSERT_NO_FATAL_FAILURE(StartWithNavigatorOn(1));
    QTcpSocket& idle = Viewer();
    // With room for one byte, the socket stops taking data from the system, and the answers to the
    // hundred requests back up towards the console.
    idle.setReadBufferSize(1);
    for (int request = 0; request < 100; ++request) idle.write("$PZWQQ,1\r\n");
    ASSERT_TRUE(idle.waitForBytesWritten());

    QTcpSocket& other = Viewer();
    other.write("$PZWQZ,1,1,0,0,320,240,50000,0\r\n");
    QByteArray picture;
    EXPECT_TRUE(WaitUntil([&] { return (picture += other.readAll()).endsWith("\xFF\xD9"); }));
    EXPECT_TRUE(TickGoesOn());
}

TEST_F(Faults, AnUnpluggedNavigatorIsReportedLostWhileTheTickGoesOn) {
    Pty& alert_line = console.AddSerialPort(3);
    console.Set("NmeaPort", "port_alarm", 2);  // COM3, counted from 0
    console.Set("ShipData", "alarm_com_type", static_cast<int>(AlarmComType::kAlr));
    ASSERT_NO_FATAL_FAILURE(StartWithNavigatorOn(1));
    // The talker is given nothing more to say before its line hangs up.
    navigator.Say({});
    navigator_line.HangUp();
    EXPECT_TRUE(TickGoesOn());
    EXPECT_TRUE(WaitUntil([&] { return alert_line.Received().contains(",263,A,V,"); }, std::chrono::seconds(40)))
        << alert_line.Received().toStdString();
    EXPECT_TRUE(TickGoesOn());
}

TEST_F(Faults, ARoutingAnswerOfGarbageIsPutAsideAndNoLongerAwaitedWhileTheTickGoesOn) {
    const QString id = "4f0c1d2e-3b4a-4c5d-8e9f-a0b1c2d3e4f5";
    TempFolder exchange;
    console.Home().Write("SWRouting.ini",
                         ("[Settings]\r\nEnabled=1\r\nPellmastDir=" + exchange.Path() + "\r\n").toUtf8());
    console.Home().Write("Routing/requests.txt", (id + "\r\n").toUtf8());
    QByteArray garbage(3000, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    // FF FE is the UTF-16 little-endian byte order mark, so the file begins like text; the 3000
    // random bytes after it make 1500 whole units.
    exchange.Write(id + ".prc", "\xFF\xFE" + garbage);
    exchange.Write(id + ".rsp", "\xFF\xFE" + garbage);
    ASSERT_NO_FATAL_FAILURE(StartWithNavigatorOn(1));
    // Taken once it has not grown between two looks, ten seconds apart.
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(console.Home().Path("Routing/failed/" + id + ".rsp")); },
                          std::chrono::seconds(45)));
    // Both files must have left the exchange folder, the .prc too, though only the .rsp is looked
    // for among the failed.
    EXPECT_TRUE(QDir(exchange.Path()).isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return !console.Home().Read("Routing/requests.txt").contains(id.toLatin1()); }))
        << "still awaited";
    EXPECT_TRUE(TickGoesOn());
}

}  // namespace
}  // namespace kestrova
