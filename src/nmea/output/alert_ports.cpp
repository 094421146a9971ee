#include "nmea/output/alert_ports.h"

#include "alerts/alarm_lines.h"
#include "alerts/alert_output.h"
#include "nmea/ports/sensor_ports.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kNoPort = -1;
constexpr std::size_t kOneFurtherPass = 1;  // It takes whatever has been queued by then.
constexpr qsizetype kBusyLineBytes = 1024;

/// While the line is behind, the sentences stay in their queue, where none is lost; the next wake tries again.
template <typename Take>
void Drain(SerialPort& port, Take take) {
    while (port.PendingOutput() < kBusyLineBytes) {
        const QByteArray sentences = take();
        if (sentences.isEmpty()) return;
        port.Write(AsView(sentences));
    }
}

}  // namespace

AlertPorts::AlertPorts(const Settings& settings, SensorPorts& ports, AlertOutput& queues, const AlarmLines& lines)
    : settings_(settings),
      ports_(ports),
      queues_(queues),
      contact_port_(ports.At(settings.alarm_com_type == AlarmComType::kContact ? settings.port_alarm : kNoPort)),
      alert_port_(ports.At(settings.alarm_com_type >= AlarmComType::kAlr ? settings.port_alarm : kNoPort)),
      recorder_port_(ports.Numbered(settings.alarm_com_type >= AlarmComType::kAlf ? settings.vdr_port : kNoPort)),
      autopilot_port_(ports.Numbered(settings.PortOf(SensorSlot::kTrackControl))),
      writes_np5000_(settings.tc_ap_type == AutopilotType::kNp5500) {
    connect(&queues, &AlertOutput::AlarmPortReady, this, &AlertPorts::WakeAlarmComOutThread, Qt::DirectConnection);
    connect(&queues, &AlertOutput::Np5000Ready, this, &AlertPorts::WakeNp5000ComOutThread, Qt::DirectConnection);
    connect(&lines, &AlarmLines::AlarmOutputChanged, this, [this](bool on) { SetPortBreak(settings_.port_alarm, on); });
    connect(&lines, &AlarmLines::AlarmRelayChanged, this, &AlertPorts::SetAlarmRelay);
    if (lines.AlarmOutput()) SetPortBreak(settings.port_alarm, true);
    WakeAlarmComOutThread();
}

void AlertPorts::WakeAlarmComOutThread() {
    AlarmComOutThread_.Post(
        [this] {
            // The recorder hears of the alerts even when the alert port's write fails.
            RunGuarded([this] { WriteAlertPortQueue(); });
            RunGuarded([this] { WriteRecorderQueue(); });
        },
        kOneFurtherPass);
}

void AlertPorts::WakeNp5000ComOutThread() {
    if (!writes_np5000_) {
        queues_.DiscardNp5000Messages();
        return;
    }
    NP5000ComOutThread_.Post([this] { WriteNp5000Queue(); }, kOneFurtherPass);
}

void AlertPorts::Stop() {
    // What was queued without a wake, as the cyclic list is, would otherwise wait for a pass that never comes.
    WakeAlarmComOutThread();
    WakeNp5000ComOutThread();
    AlarmComOutThread_.Stop();
    NP5000ComOutThread_.Stop();
    SetPortBreak(settings_.port_alarm, false);
    SetAlarmRelay(false);
}

void AlertPorts::WriteAlertPortQueue() {
    Drain(alert_port_, [this] { return queues_.TakeAlarmPortMessages(); });
}

void AlertPorts::WriteRecorderQueue() {
    Drain(recorder_port_, [this] { return queues_.TakeVdrMessages(); });
}

/// Steering data is worthless when late, so what a busy line refuses is not kept.
void AlertPorts::WriteNp5000Queue() {
    for (QByteArray sentences; !(sentences = queues_.TakeNp5000Messages()).isEmpty();) {
        autopilot_port_.Write(AsView(sentences));
    }
}

void AlertPorts::SetPortBreak(int port, bool on) {
    if (port == kNoPort || settings_.alarm_com_type != AlarmComType::kContact) return;
    ports_.At(port).SetBreak(on);
}

void AlertPorts::SetAlarmRelay(bool on) {
    contact_port_.SetDtr(on);
}

}  // namespace kestrova
