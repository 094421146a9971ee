/// Decides when the alarm and the warning are to be heard. The loudspeaker and the buzzers follow its signal.
#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "alerts/alarm_manager.h"

namespace kestrova {

enum class AlertSound { kAlarm, kWarning };

class AlertAnnouncer : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kAlarmRepeat{8};
    static constexpr std::chrono::seconds kWarningRepeat{288};

    AlertAnnouncer(AlarmManager& alerts, const Clock& clock);

    /// At least once a second.
    void Tick();
    /// At switch-off: what plays stops, and nothing is announced any more.
    void FallSilent();
    /// A further warning has come: it is heard at the next tick, however recently the last one was.
    void ResetMonitorWarningRepeat() { LastWarningSoundTick_.reset(); }

Q_SIGNALS:
    void Announce(kestrova::AlertSound sound);
    /// Nothing is audible any more: a sound that is still playing may stop.
    void Quiet();

private:
    using LastSounded = std::optional<std::chrono::milliseconds>;

    void SetMonitorAlarmState(AlertSoundState state);
    bool TakeTurn(LastSounded& last, std::chrono::seconds repeat) const;

    AlarmManager& alerts_;
    const Clock& clock_;
    LastSounded LastAlarmSoundTick_;  ///< On the monotonic clock. None: due at once.
    LastSounded LastWarningSoundTick_;
    bool silent_ = false;
};

}  // namespace kestrova
