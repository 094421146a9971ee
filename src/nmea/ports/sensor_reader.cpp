#include "nmea/ports/sensor_reader.h"

#include "alerts/alarm_manager.h"
#include "core/state/device_state.h"
#include "core/state/requests.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence_parser.h"
#include "nmea/ports/network_buffers.h"
#include "nmea/ports/sensor_ports.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr std::size_t kReadSize = 1024;
constexpr int kExtraNetworkReads = 128;  // For all the lines together, in one tick.
constexpr int kRemoteEventSeconds = 5;
constexpr float kLeastEventKnots = 1;

}  // namespace

SensorReader::SensorReader(SensorPorts& ports, NetworkBuffers& network, SentenceParser& parser)
    : ports_(ports), network_(network), parser_(parser), context_(parser.Context()) {}

void SensorReader::ResetDataAges() {
    context_.ship.SensorDataAge = {};
    context_.SensorDataReceived(SensorInput::kStreamerContours, 1);
    context_.SensorDataReceived(SensorInput::kStreamerPositions, 1);
}

void SensorReader::ReadSensors() {
    for (int index = 0; index < kSerialPortCount; ++index) ReadSerialSensorPort(index);
    ReadTcpSensorBuffers();
}

void SensorReader::ReadSerialSensorPort(int index) {
    const Settings& settings = context_.settings;
    SerialPort& port = ports_.At(index);
    if (!port.IsOpen() || IsWatchAlarmContact(settings, index)) return;
    // Line errors are cleared at every read. On a sensor port the bytes still count; on a contact they are how a
    // push button shows, since a closed contact makes a break or a framing error that a driver may not pass on as
    // a byte.
    const SerialErrors errors = port.TakeErrors();
    const bool line_error =
        errors.line_break || errors.framing || errors.overrun || errors.buffer_overrun || errors.parity;
    const QByteArray bytes = port.Read(kReadSize);
    const bool contact = IsAlertContact(settings, index) || index == settings.remote_event_port;
    if (bytes.isEmpty() && !(contact && line_error)) return;

    const bool forwarded = index + 1 == settings.monitor_forward_port;
    if (IsAlertContact(settings, index)) {
        port.DiscardInput();
        PressAlertContact();
    } else if (index == settings.remote_event_port) {
        port.DiscardInput();
        PressEventContact();
    } else if (forwarded || context_.IsPortOf(SensorSlot::kMonitorControl, index)) {
        if (!forwarded) context_.SensorDataReceived(SensorInput::kMonitorPanel);
        Q_EMIT context_.news.PanelInputReceived(index, bytes, forwarded);
    } else {
        Parse(index, AsView(bytes));
    }
}

void SensorReader::PressAlertContact() {
    if (context_.settings.remote_silence) {
        context_.alerts.SilenceAlerts();
    } else {
        Q_EMIT context_.news.AlertContactPressed();
    }
}

void SensorReader::PressEventContact() {
    int& countdown = context_.devices.RemoteEventCountdown;
    if (countdown <= 0 && context_.ship.Sog >= kLeastEventKnots) countdown = kRemoteEventSeconds;
}

/// What does not fit into the tick is dropped, so that a flooding line cannot stall the watch.
void SensorReader::ReadTcpSensorBuffers() {
    int extra_reads = kExtraNetworkReads;
    for (int line = 0; line < NetworkBuffers::kCount; ++line) {
        const QByteArray text = std::exchange(network_.TcpInputBuffers[line], {});
        for (std::string_view rest = AsView(text); !rest.empty();) {
            const std::string_view chunk = rest.substr(0, kReadSize);
            Parse(kFirstNetworkInput + line, chunk);
            rest.remove_prefix(chunk.size());
            if (!rest.empty() && extra_reads-- <= 0) break;
        }
    }
}

void SensorReader::Parse(int input, std::string_view bytes) {
    const ParseFlags flags = parser_.ParseSensorBuffer(input, bytes);
    if (flags.PositionAccepted) {
        if (context_.ship.PositionSourceMode != PositionSource::kDeadReckoning) {
            context_.ship.PositionReceived = true;
            context_.requests.SensorChoiceRequest.Set();
        }
        Q_EMIT context_.news.PositionAccepted();
    }
    if (flags.TargetsChanged) context_.requests.PastTrackSampleDue.Set();
    if (flags.HeadingReceived) Q_EMIT context_.news.HeadingReceived();
}

}  // namespace kestrova
