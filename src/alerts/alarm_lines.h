/// The two digital lines of an alert port that carries no sentences: the alarm output and the relay.
#pragma once

#include <QObject>

namespace kestrova {

class AlarmManager;
struct Settings;

/// Works out the lines' states; whoever holds the port sets them, when `alarm_com_type` asks for contacts.
class AlarmLines : public QObject {
    Q_OBJECT

public:
    AlarmLines(const AlarmManager& alerts, const Settings& settings);

    /// Every 100 ms.
    void Tick();
    /// Closes the relay for 2.5 s.
    void PulseAlarmRelay();

    bool AlarmOutput() const { return output_; }
    bool AlarmRelay() const { return relay_ticks_ > 0; }

Q_SIGNALS:
    /// The port's break state. On while any alarm is listed; a further alarm shows as a gap of 2.5 s.
    void AlarmOutputChanged(bool on);
    /// The port's DTR. Closed for 2.5 s once no alarm waits for acknowledgement any more, unless the relay answers
    /// each acknowledgement itself (`remote_silence`).
    void AlarmRelayChanged(bool on);

private:
    void FollowAlerts();
    void UpdateOutput();

    const AlarmManager& alerts_;
    const Settings& settings_;
    int alarm_count_ = 0;
    bool alarm_waiting_ = false;  ///< An alarm is not yet acknowledged.
    bool output_ = false;
    int gap_ticks_ = 0;
    int relay_ticks_ = 0;
};

}  // namespace kestrova
