#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include "system/running_console.h"

namespace kestrova {
namespace {

/// The server of a loopback address of its own, so that its fixed ports meet no other test.
QHostAddress HubAddress(quint32 last_part = 0xFF) {
    const auto process = static_cast<quint32>(QCoreApplication::applicationPid());
    return QHostAddress(0x7F000000 | (process % 0xFFFE + 1) << 8 | last_part);
}

constexpr int kGga = 4;
/// nmea24.res is this long.
constexpr int kConfigSize = 1166;

/// sentencehub in a program folder of its own, with COM1 and COM2 on ptys.
class RunningHub {
public:
    /// `written` is the own address as the settings give it, by default in its plain form.
    explicit RunningHub(const QHostAddress& own = HubAddress(), const QString& written = {})
        : address(own), config_(kConfigSize, '\0') {
        home_.Write("Platform.ini",
                    QString("[Serial]\r\nCOM1=%1\r\nCOM2=%2\r\n[Network]\r\nBroadcast=127.255.255.255\r\n")
                        .arg(first.Device(), second.Device())
                        .toLatin1());
        const QString own_text = written.isEmpty() ? address.toString() : written;
        home_.Write("Kestrova.ini", "[Setup]\r\nsorvik_net_own_ip=" + own_text.toLatin1() + "\r\n");
    }
    ~RunningHub() {
        if (!program_.IsStarted()) return;
        program_.Terminate();
        EXPECT_TRUE(program_.WaitForEnd());
    }
    /// nmea24.res, byte by byte.
    void Set(int offset, char value) { config_[offset] = value; }
    void Start() {
        home_.Write("nmea24.res", config_);
        ASSERT_TRUE(program_.Start(ProgramPath("sentencehub"), {}, Environment()));
    }
    QStringList Environment() const { return {"KESTROVA_HOME=" + home_.Path(), "QT_QPA_PLATFORM=offscreen"}; }

    const QHostAddress address;
    Pty first;
    Pty second;

private:
    TempFolder home_;
    QByteArray config_;
    SpawnedProgram program_;
};

/// Connects again and again until the server listens.
bool Connect(QTcpSocket& client, const QHostAddress& address, quint16 port) {
    return WaitUntil([&] {
        if (client.state() == QAbstractSocket::ConnectedState) return true;
        client.abort();
        client.connectToHost(address, port);
        return client.waitForConnected(200);
    });
}

TEST(Sentencehub, SharesTheChosenSentencesOfASerialPortWithItsTcpClients) {
    RunningHub hub;
    hub.Set(48, 1);         // COM1 feeds 2001
    hub.Set(72 + kGga, 1);  // with GGA alone
    hub.Start();
    QTcpSocket client;
    ASSERT_TRUE(Connect(client, hub.address, 2001));

    Talker talker(hub.first);
    talker.Say({"$GPGGA,101500,5412.345,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,", "$HEHDT,123.4,T",
                "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0"});
    QByteArray received;
    ASSERT_TRUE(WaitUntil([&] {
        received += client.readAll();
        return received.count("\r\n") >= 3;
    }));
    EXPECT_TRUE(received.startsWith("$GPGGA,101500,5412.345,N,"));
    EXPECT_FALSE(received.contains("HDT"));
    EXPECT_FALSE(received.contains("VDM"));

    EXPECT_EQ(RunProgram(ProgramPath("sentencehub"), {}, hub.Environment()), 0) << "a second start ends at once";
}

// "010" is ten, not the octal eight that Qt and the C library would make of it.
TEST(Sentencehub, APaddedOwnAddressIsDecimal) {
    const QHostAddress own = HubAddress(10);
    const QString padded = own.toString().section('.', 0, 2) + ".010";
    RunningHub hub(own, padded);
    hub.Set(48, 1);
    hub.Start();
    QTcpSocket client;
    EXPECT_TRUE(Connect(client, own, 2001)) << qPrintable(padded);
}

TEST(Sentencehub, AUdpGroupBroadcastsEachLine) {
    RunningHub hub;
    hub.Set(49, 3);    // COM2 feeds group 3
    hub.Set(96, 1);    // with every sentence
    hub.Set(1154, 1);  // by UDP, which for group 3 goes to 3003
    hub.Start();
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress("127.255.255.255"), 3003, QUdpSocket::ShareAddress));

    Talker talker(hub.second);
    talker.Say({"$HEHDT,123.4,T"});
    ASSERT_TRUE(WaitUntil([&] { return receiver.hasPendingDatagrams(); }));
    EXPECT_TRUE(receiver.receiveDatagram().data().startsWith("$HEHDT,123.4,T*"));
}

TEST(Sentencehub, TheConsoleTakesItsPositionFromTheServer) {
    RunningHub hub;
    hub.Set(48, 1);
    hub.Set(72, 1);
    hub.Start();

    RunningConsole console;
    Pty& plotter = console.AddSerialPort(3, kXmitRmc);
    console.AddNetworkLine(1, hub.address.toString(), 2001);
    console.AddSensor(SensorSlot::kPosition1, 13, 1);
    console.Start();
    Talker talker(hub.first);
    talker.Say({"$GPGGA,101500,5412.345,N,01023.456,E,1,08,0.9,5.0,M,40.0,M,,"});
    EXPECT_TRUE(WaitUntil([&] { return plotter.Received().contains(",A,5412.345,N,"); }, std::chrono::seconds(40)));
}

}  // namespace
}  // namespace kestrova
