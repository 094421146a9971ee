/// Tells the bridge watch alarm (BNWAS) that the officer is at work, and has it call the back-up navigator.
#pragma once

#include <QObject>

namespace kestrova {

class AlarmManager;
class SensorPorts;
class SerialPort;
struct DeviceState;
struct Settings;

/// Speaks in sentences, or with the port's break (activity) and DTR (emergency call), as `fitness_alarm_mode` says.
class WatchAlarmOutput : public QObject {
    Q_OBJECT

public:
    WatchAlarmOutput(const Settings& settings, DeviceState& devices, AlarmManager& alerts, SensorPorts& ports);

    /// With every pass of the sentence output, a replay's too.
    void SendSignals();
    /// Once a second: a spell of activity ends 30 s after the operator's last action.
    void TickSecond();
    /// Every ten seconds, so that steady work is reported too.
    void RequestSignals();

Q_SIGNALS:
    /// A spell of activity has begun or ended.
    void ActivityChanged(bool active);

private:
    SerialPort& Port() const;
    bool UsesContacts() const;
    void SetActive(bool active);

    const Settings& settings_;
    DeviceState& devices_;
    AlarmManager& alerts_;
    SensorPorts& ports_;
    bool ActivityPulseArmed_ = true;
};

}  // namespace kestrova
