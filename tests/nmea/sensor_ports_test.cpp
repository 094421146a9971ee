/*
 * Opens serial ports on three pseudo-terminals and checks what the reader and parser make of the
 * bytes sent down them. The fixture wires the lines into the machine and settings. A test that
 * uses them completes the settings first, because Open works from them, then sends bytes at the
 * far end. Nothing reads by itself: the tests call the reader, directly or through TickUntil, and
 * look for the outcome in the rig's ship, alerts, requests and news. Network input skips Open and
 * is put straight into the buffers.
 */
#include "nmea/ports/sensor_ports.h"

#include <thread>

#include <fcntl.h>
#include <termios.h>

#include "nmea/ports/network_buffers.h"
#include "nmea/ports/sensor_reader.h"
#include "sensor_rig.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// The latitude 5430.000 is 54 degrees 30 minutes, half a degree north of where the rig places the
// ship.
const QByteArray kGga = AppendNmeaChecksum("$GPGGA,101530,5430.000,N,01015.000,E,1,08,0.9,5.0,M,,M,,");

class SensorPortsTest : public testing::Test, public SensorRig {
protected:
    SensorPortsTest() {
        // Devices are numbered from 1 but port_active from 0, so lines[0] is device 1 and
        // port_active[0].
        for (int i = 0; i < std::ssize(lines); ++i) {
            machine.serial_devices[i + 1] = lines[i].Device();
            settings.port_active[i] = true;
        }
    }
    void Open() {
        ports.OpenSerialPorts(settings, machine, boxes, [this](const QString& step) { steps << step; });
    }
    bool TickUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            reader.ReadSensors();
            return condition();
        });
    }
    // The rate belongs to the terminal and not to one descriptor, so a second opening sees what
    // the port has set. O_NOCTTY keeps the line from becoming the test's controlling terminal.
    speed_t SpeedOf(int index) const {
        const FileDescriptor device(::open(qPrintable(lines[index].Device()), O_RDWR | O_NOCTTY));
        // Zeroed, so that a failed query gives B0, which matches neither expected rate.
        termios mode{};
        ::tcgetattr(device.Get(), &mode);
        return ::cfgetospeed(&mode);
    }

    QStringList steps;  ///< Of the splash window.
    // Declared before the ports, so the lines are destroyed after them.
    std::array<Pty, 3> lines;
    PlatformConfig machine;
    SensorPorts ports;
    NetworkBuffers network;
    SensorReader reader{ports, network, parser};
};

TEST_F(SensorPortsTest, OpensWhatIsInUseAndReportsWhatIsMissing) {
    // Choices 7 and 0 must both end as 1, which is 4800 baud. Choice 3 belongs to port 2, the
    // display's, and gives the 38400 expected on port 3.
    settings.port_baud = {7, 3, 0};
    Connect(SensorSlot::kMonitorControl, {}, 1);
    settings.monitor_forward_port = 3;
    settings.vdr_port = 4;
    settings.port_active[4] = true;
    Connect(SensorSlot::kControlUnit, {}, 4);
    settings.port_xmit[5] = kXmitRmc;  // switched off, yet an output line: an autopilot listens there
    machine.serial_devices[4] = machine.serial_devices[5] = "/nonexistent";
    // Port 7 is missing too, but nothing uses it, so no message may name it.
    machine.serial_devices[6] = machine.serial_devices[7] = "/nonexistent";
    Open();
    EXPECT_THAT(boxes.texts, testing::ElementsAre("Error open port: 4", "Error open port: 6"));
    EXPECT_THAT(steps, testing::ElementsAre("Open Comport 1", "Open Comport 2", "Open Comport 3", "Open Comport 4",
                                            "Open Comport 6"))
        << "the control unit's port is the keyboard library's";
    EXPECT_EQ(SpeedOf(0), speed_t{B4800});
    EXPECT_EQ(settings.port_baud[0], 1);
    // The forwarding port runs at the display's rate, and its own choice is mended all the same.
    EXPECT_EQ(SpeedOf(2), speed_t{B38400});
    EXPECT_EQ(settings.port_baud[2], 1);
    EXPECT_FALSE(ports.Numbered(13).Write("x"));
}

TEST_F(SensorPortsTest, AFixGetsThroughBesideABlockedAndAnUnpluggedPort) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionGga);
    Open();
    lines[1].HangUp();
    const std::jthread writer([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) ports.At(0).Write(AsView(kGga));
    });
    // Twenty bytes end inside the latitude, after "5430.0". The read in between must keep this
    // piece until the rest comes.
    lines[0].Send(kGga.left(20));
    reader.ReadSensors();
    lines[0].Send(kGga.mid(20));
    EXPECT_TRUE(TickUntil([this] { return requests.SensorChoiceRequest.IsSet(); }));
    EXPECT_TRUE(ship.PositionReceived);
}

TEST_F(SensorPortsTest, ContactsAndThePanelNeverReachTheParser) {
    // These two settings count lines from 0, whereas monitor_forward_port and vdr_port count from
    // 1.
    settings.port_alarm = 0;
    settings.remote_event_port = 1;
    Connect(SensorSlot::kMonitorControl, {}, 2);
    ship.Sog = 1;
    Open();
    int presses = 0;
    QByteArray panel;
    QObject::connect(&news, &SensorNews::AlertContactPressed, [&presses] { ++presses; });
    QObject::connect(&news, &SensorNews::PanelInputReceived,
                     [&panel](int, const QByteArray& bytes, bool) { panel += bytes; });
    // A valid sentence on purpose: had it reached the parser, the water temperature would be 17
    // and not 0.
    const QByteArray sentence = AppendNmeaChecksum("$YXMTW,17,C");
    for (Pty& line : lines) line.Send(sentence);
    EXPECT_TRUE(TickUntil([&] { return presses > 0 && devices.RemoteEventCountdown == 5 && panel == sentence; }));
    EXPECT_EQ(ship.WaterTemperature, 0);
    EXPECT_EQ(Age(SensorInput::kMonitorPanel), 30);
}

TEST_F(SensorPortsTest, WithRemoteSilenceTheAlertButtonOnlySilences) {
    settings.port_alarm = 0;
    settings.remote_silence = true;
    Open();
    // Raised before the byte is sent, since front() below needs an alert in the list.
    alerts.RaiseAlert(AlertCode::kOffTrack);
    int presses = 0;
    QObject::connect(&news, &SensorNews::AlertContactPressed, [&presses] { ++presses; });
    lines[0].Send("x");
    EXPECT_TRUE(TickUntil([this] { return alerts.Alerts().front().silenced; }));
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(alerts.Alerts().front().acknowledged);
}

TEST_F(SensorPortsTest, AFloodedLineLosesItsTailButStarvesNoOther) {
    // Input 13 is fed by TcpInputBuffers[1], the line beside the flooded one.
    Connect(SensorSlot::kPosition1, SentenceId::kPositionGga, 13);
    network.TcpInputBuffers[0] = QByteArray(qsizetype{128} * 1024, ' ') + AppendNmeaChecksum("$YXMTW,17,C") +
                                 QByteArray(1024, ' ') + AppendNmeaChecksum("$YXMTW,18,C");
    network.TcpInputBuffers[1] = kGga;
    reader.ReadSensors();
    reader.ReadSensors();
    // The sentence behind 128 KiB of blanks still counts, but the one another 1024 blanks later is
    // dropped; otherwise this would be 18.
    EXPECT_EQ(ship.WaterTemperature, 17);
    EXPECT_TRUE(ship.PositionReceived);
}

}  // namespace
}  // namespace kestrova
