/*
 * Reports the operator's activity and changes of the emergency call to the watch alarm's port. A
 * request only raises a flag in the shared DeviceState, and SendSignals takes it at the next pass,
 * so several requests in between give one report. TickSecond runs a separate counter there that
 * bounds each spell of activity.
 */
#include "nmea/output/watch_alarm_output.h"

#include "alerts/alarm_manager.h"
#include "core/state/device_state.h"
#include "nmea/output/output_fields.h"
#include "nmea/ports/sensor_ports.h"

namespace kestrova {
namespace {

constexpr int kRecentActivitySeconds = 10;
constexpr int kActivitySeconds = 30;
constexpr int kNoActivity = -1;

}  // namespace

WatchAlarmOutput::WatchAlarmOutput(const Settings& settings, DeviceState& devices, AlarmManager& alerts,
                                   SensorPorts& ports)
    : settings_(settings), devices_(devices), alerts_(alerts), ports_(ports) {
    connect(&alerts, &AlarmManager::BnwasOutputPending, this, &WatchAlarmOutput::RequestSignals);
}

void WatchAlarmOutput::SendSignals() {
    // The flag is cleared before the port is tested, so a request made while the port is closed is
    // not kept.
    if (!std::exchange(devices_.OperatorActivityEvent, false) || !Port().IsOpen()) return;
    // Must be read before TakeOutputState, as only a change is signalled.
    const bool was_calling = alerts_.GetOutputState();
    const bool calling = alerts_.TakeOutputState();
    if (UsesContacts()) {
        if (calling != was_calling) Port().SetDtr(calling);
        return;
    }
    QByteArray sentences;
    // Activity is reported for counts 0 to 9 only, though the spell lasts longer.
    if (devices_.OperatorActivityCounter >= 0 && devices_.OperatorActivityCounter < kRecentActivitySeconds) {
        sentences += FormatSentence(settings_.bnwas_tag_in_eve ? "$EIEVE,,BNWAS,Operator activity"
                                                               : "$EIEVE,,,Operator activity");
    }
    if (calling != was_calling)
        sentences += FormatSentence(calling ? "$TCALR,,260,A,V,Emergency Call" : "$TCALR,,260,A,A,Emergency Call");
    Port().Write(AsView(sentences));
}

void WatchAlarmOutput::TickSecond() {
    int& seconds = devices_.OperatorActivityCounter;
    if (seconds < 0) return;
    // Armed means that the spell is not yet announced, so this runs once a spell.
    if (ActivityPulseArmed_) SetActive(true);
    if (++seconds >= kActivitySeconds) {
        seconds = kNoActivity;
        SetActive(false);
    }
}

void WatchAlarmOutput::RequestSignals() {
    devices_.OperatorActivityEvent = true;
}

void WatchAlarmOutput::SetActive(bool active) {
    ActivityPulseArmed_ = !active;
    if (UsesContacts()) Port().SetBreak(active);
    Q_EMIT ActivityChanged(active);
}

SerialPort& WatchAlarmOutput::Port() const {
    return ports_.Numbered(settings_.fitness_alarm_port);
}

bool WatchAlarmOutput::UsesContacts() const {
    return settings_.fitness_alarm_mode == FitnessAlarmMode::kContact;
}

}  // namespace kestrova
