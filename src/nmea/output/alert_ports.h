/// Puts what the alerts have to say on the wire: their queued sentences, or the two lines of a contact port.
#pragma once

#include <QObject>

#include "nmea/output/output_thread.h"

namespace kestrova {

class AlarmLines;
class AlertOutput;
class SensorPorts;
class SerialPort;
struct Settings;

/// It follows the queues and the lines by itself. The ports, and the autopilot whose line it writes, are those that
/// the settings name at its construction.
class AlertPorts : public QObject {
    Q_OBJECT

public:
    AlertPorts(const Settings& settings, SensorPorts& ports, AlertOutput& queues, const AlarmLines& lines);

    /// Writes what is still queued, and releases the lines.
    void Stop();

private:
    /// Any thread. A wake during a pass gives one further pass, which takes whatever has been queued by then.
    void WakeAlarmComOutThread();
    void WakeNp5000ComOutThread();
    void WriteAlertPortQueue();
    void WriteRecorderQueue();
    void WriteNp5000Queue();
    /// On a port of contacts only (`alarm_com_type` 0); -1 is none.
    void SetPortBreak(int port, bool on);
    void SetAlarmRelay(bool on);

    const Settings& settings_;
    SensorPorts& ports_;
    AlertOutput& queues_;
    // A port that the alert dialect does not use is one that is never open.
    SerialPort& contact_port_;
    SerialPort& alert_port_;
    SerialPort& recorder_port_;
    SerialPort& autopilot_port_;
    // Only the NP5500 takes the alert commands on its track-control line; no other autopilot has the thread.
    const bool writes_np5000_;
    OutputThread AlarmComOutThread_;
    OutputThread NP5000ComOutThread_;
};

}  // namespace kestrova
