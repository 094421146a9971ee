/*
 * Drives the whole hub from one timer tick. A tick reads what the open serial ports hold and gives
 * it to that port's assembler, which calls back through LineSink: SendToGroup for the network,
 * ShowLine and ShowError for the activity labels. Ports count from 0 and output groups from 1;
 * group 0 means that the port is not used. The first tick, not the constructor, opens the ports,
 * and RequestRestart makes the next tick such a first one again. The configuration is held by
 * reference, so changes to it are seen without handing it over again.
 */
#include "apps/sentencehub/nmea_hub.h"

#include "platform/host_address.h"

namespace kestrova {
namespace {

constexpr int kLongestRead = 500;
// HubConfig::Baud gives an index into this list, so the order counts: 0 is 4800, 2 is 38400, and
// OpenSerialPort refuses 3.
constexpr std::array kBauds{4800, 9600, 38400};
constexpr std::array<quint16, kOutputGroups> kTcpPorts{2001, 2002, 2003, 2004};
// The third group broadcasts to 3003: receivers have long been set up for it.
constexpr std::array<quint16, kOutputGroups> kUdpPorts{2001, 2002, 3003, 2004};
constexpr int kErrorLineKept = 7;

}  // namespace

NmeaHub::NmeaHub(HubConfig& config, const PlatformConfig& platform, const QHostAddress& own_address, QObject* parent)
    : QObject(parent), config_(config), platform_(platform), own_address_(own_address) {
    for (int port = 0; port < kHubPorts; ++port) assemblers_[port] = std::make_unique<PortAssembler>(port);
    const QHostAddress broadcast = ReadHostAddress(platform_.broadcast_address);
    for (int group = 0; group < kOutputGroups; ++group) {
        groups_[group] = std::make_unique<OutputGroup>(kTcpPorts[group], kUdpPorts[group], broadcast, this);
    }
}

NmeaHub::~NmeaHub() {
    CloseSerialPorts();
}

void NmeaHub::Timer1Timer() {
    if (!started_) {
        started_ = true;
        for (int port = 0; port < kHubPorts; ++port) {
            // A port in group 0 stays closed, and one that fails to open is not tried again until
            // RequestRestart.
            open_[port] = config_.OutputGroup(port) != 0 && OpenSerialPort(port);
            Q_EMIT LampChanged(port, open_[port] ? Lamp::kOpen : Lamp::kClosed);
        }
        StartOutputs();
        Q_EMIT Restarted();
    }
    // The lamps of the last tick go back before the new poll, so a line lights its lamp for one
    // tick unless another follows.
    for (int port = 0; port < kHubPorts; ++port) {
        if (!active_[port]) continue;
        active_[port] = false;
        Q_EMIT LampChanged(port, Lamp::kOpen);
    }
    for (int port = 0; port < kHubPorts; ++port) {
        if (!open_[port] || !PollSerialPort(port)) continue;
        active_[port] = true;
        Q_EMIT LampChanged(port, Lamp::kLine);
    }
    if (++restart_counter_ > kRestartTicks) StartOutputs();
}

void NmeaHub::RequestRestart() {
    CloseSerialPorts();
    started_ = false;
}

bool NmeaHub::OpenSerialPort(int port) {
    const int baud = config_.Baud(port);
    if (baud >= static_cast<int>(kBauds.size())) return false;
    return ports_[port].Open(platform_.SerialDevice(port + 1), kBauds[baud]);
}

void NmeaHub::CloseSerialPorts() {
    for (int port = 0; port < kHubPorts; ++port) {
        if (ports_[port].IsOpen()) {
            ports_[port].DiscardInput();
            ports_[port].Close();
        }
        open_[port] = false;
    }
}

bool NmeaHub::PollSerialPort(int port) {
    const SerialErrors errors = ports_[port].TakeErrors();
    const bool any_error =
        errors.line_break || errors.framing || errors.overrun || errors.buffer_overrun || errors.parity;
    const QByteArray read = ports_[port].Read(kLongestRead);
    // An error that comes without any bytes is not shown.
    if (read.isEmpty()) return false;
    return assemblers_[port]->AssembleLines(read, any_error ? ErrorText(errors) : QString(), config_, *this);
}

void NmeaHub::SendToGroup(const QByteArray& line, int port) {
    const int group = config_.OutputGroup(port);
    if (group < 1 || group > kOutputGroups) return;
    OutputGroup& output = *groups_[group - 1];
    if (config_.Udp(group)) {
        output.SendUdp(line);
        return;
    }
    output.SendTcp(line);
    // The count is compared only here, so a client that comes or goes shows up with the group's
    // next TCP line.
    if (output.ClientCount() != shown_counts_[group - 1]) {
        shown_counts_[group - 1] = output.ClientCount();
        Q_EMIT ClientCountChanged(group, output.ClientCount());
    }
}

void NmeaHub::ShowLine(int port, const QByteArray& line, bool passed) {
    if (port != selected_port_) return;
    display_line_ = line;
    Q_EMIT ActivityLine(display_line_, passed ? LineTone::kPassed : LineTone::kHeld);
}

void NmeaHub::ShowError(int port, const QString& error) {
    if (port != selected_port_) return;
    // Keeps the start of the line last shown: "$GPGGA,1230" becomes "$GPGGA," with the error text
    // behind it, and a second error replaces the first.
    display_line_ = display_line_.left(kErrorLineKept) + error.toLatin1();
    Q_EMIT ActivityLine(display_line_, LineTone::kError);
}

void NmeaHub::StartOutputs() {
    restart_counter_ = 0;
    for (int group = 1; group <= kOutputGroups; ++group) {
        bool in_use = false;
        for (int port = 0; port < kHubPorts; ++port) in_use = in_use || config_.OutputGroup(port) == group;
        if (!in_use) continue;
        if (config_.Udp(group)) {
            groups_[group - 1]->StartUdp(own_address_);
        } else {
            groups_[group - 1]->StartTcp(own_address_);
        }
    }
}

}  // namespace kestrova
