/*
 * Opens the serial ports for a connection test, polls them on a timer tick, and feeds what they
 * deliver to the test parser. OpenAll comes first and records which ports could be opened; that
 * record later decides which released ports are taken back. Tick then refreshes the data flags
 * behind the lamps and queries the monitor at intervals. Arrays are indexed by port number minus
 * one.
 */
#include "apps/setup/linktest/port_tester.h"

#include "apps/setup/linktest/test_parser.h"
#include "apps/setup/model/sensor_rows.h"

namespace kestrova {
namespace {

constexpr int kLongestRead = 1023;
// With a tick every 100 ms this makes one query a second.
constexpr int kTicksPerMonitorQuery = 10;
constexpr int kKeyboardConnected = 2;
/// The display's "MAN" command, which it answers with ACK or NAK.
constexpr std::string_view kMonitorQuery("\x07\xFFMAN\x00\x1D", 7);

// Names are joined without a separator, so framing and parity errors together give "FrameParity".
// An empty text means no error, and PollTestPort tests for that.
QString NamesOf(const SerialErrors& errors) {
    return QString(errors.line_break ? "Break" : "") + (errors.framing ? "Frame" : "") +
           (errors.overrun ? "Overrun" : "") + (errors.buffer_overrun ? "Rxoverrun" : "") +
           (errors.parity ? "Parity" : "");
}

}  // namespace

// Settings and parser are kept by reference and must outlive this object.
PortTester::PortTester(const ProgramFolder& folder, PlatformConfig platform, const Settings& settings,
                       TestParser& parser)
    : platform_(std::move(platform)), settings_(settings), parser_(parser), keyboard_(folder, "keypanel") {}

void PortTester::OpenAll() {
    for (int port = 1; port <= kSerialPortCount; ++port) available_[port - 1] = OpenTestPort(port);
}

void PortTester::TakeBackReleasedPort(int port) {
    // A port that failed in OpenAll is not tried here. A failed reopening clears the flag too, so
    // later calls leave that port alone.
    if (!IsSerialPort(port) || !available_[port - 1] || ports_[port - 1].IsOpen()) return;
    available_[port - 1] = OpenTestPort(port);
}

void PortTester::CloseAll() {
    for (SerialPort& port : ports_) port.Close();
}

// The port must be from 1 to kSerialPortCount, as it is not checked before indexing. It is closed
// first, so it also ends up closed when it is refused as the control unit's.
bool PortTester::OpenTestPort(int port) {
    CloseTestPort(port);
    if (port == settings_.PortOf(SensorSlot::kControlUnit)) return false;
    SerialPort& line = ports_[port - 1];
    // A speed choice below kBaud4800 is raised to it, so a port without a set speed can still be
    // listened to.
    const int baud = ChoiceAt(kBaudChoices, std::max<int>(settings_.port_baud[port - 1], kBaud4800));
    if (!line.Open(DeviceOf(port), baud)) return false;
    // DTR drives the alarm contact.
    if (port == settings_.PortOf(SensorSlot::kAlarmControl)) line.SetDtr(false);
    return true;
}

bool PortTester::IsOpen(int port) const {
    return IsSerialPort(port) && ports_[port - 1].IsOpen() && !ports_[port - 1].IsLost();
}

LinkLamp PortTester::LampOf(int port) const {
    if (!IsOpen(port)) return LinkLamp::kClosed;
    return had_data_[port - 1] ? LinkLamp::kData : LinkLamp::kOpen;
}

void PortTester::Tick() {
    // The flags are rewritten on every tick, so a lamp shows kData only if the latest poll brought
    // some.
    for (int port = 1; port <= kSerialPortCount; ++port) had_data_[port - 1] = IsOpen(port) && PollTestPort(port);
    if (++ticks_ < kTicksPerMonitorQuery) return;
    ticks_ = 0;
    SendMonitorQuery();
}

// True means a line ended in this read, or, on the alarm port, that anything at all came in. Alarm
// input never reaches ParseTestInput.
bool PortTester::PollTestPort(int port) {
    SerialPort& line = ports_[port - 1];
    const QString errors = NamesOf(line.TakeErrors());
    const QByteArray piece = line.Read(kLongestRead);
    if (port == settings_.PortOf(SensorSlot::kAlarmControl)) {
        // A push button on the line shows as noise, not as sentences.
        if (errors.isEmpty() && piece.isEmpty()) return false;
        parser_.Light(SensorSlot::kAlarmControl);
        line.DiscardInput();
        return true;
    }
    const bool line_ended = !piece.isEmpty() && parser_.ParseTestInput(port, piece);
    if (!errors.isEmpty() && port == parser_.Selected()) Q_EMIT LineErrors("Error: " + errors);
    return line_ended;
}

// The answer is recognised in TestParser::ParseTestInput, which lights the monitor's row on ACK or
// NAK. The query contains a zero byte, so its length is given explicitly.
void PortTester::SendMonitorQuery() {
    const int port = settings_.PortOf(SensorSlot::kMonitorControl);
    if (IsOpen(port)) ports_[port - 1].Write(kMonitorQuery);
}

bool PortTester::ControlUnitAnswers() const {
    return settings_.PortOf(SensorSlot::kControlUnit) != 0 && keyboard_status_() == kKeyboardConnected;
}

void PortTester::HandOverControlUnitPort() {
    const int port = settings_.PortOf(SensorSlot::kControlUnit);
    // Any status but 0 is enough here, while ControlUnitAnswers demands kKeyboardConnected.
    if (IsSerialPort(port) && keyboard_status_() != 0) put_keyboard_port_(port);
}

}  // namespace kestrova
