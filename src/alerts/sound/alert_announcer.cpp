/*
 * Each `Tick` asks the alarm manager what should sound and emits `Announce` when the repeat time
 * of that sound has passed. The manager's signals clear the remembered times, which makes a sound
 * due again at the next tick. An alarm takes precedence: while one sounds, no warning is
 * announced.
 */
#include "alerts/sound/alert_announcer.h"

#include "platform/clock.h"

namespace kestrova {

AlertAnnouncer::AlertAnnouncer(AlarmManager& alerts, const Clock& clock) : alerts_(alerts), clock_(clock) {
    connect(&alerts, &AlarmManager::SoundStateChanged, this, &AlertAnnouncer::SetMonitorAlarmState);
    connect(&alerts, &AlarmManager::WarningAnnouncementDue, this, &AlertAnnouncer::ResetMonitorWarningRepeat);
}

void AlertAnnouncer::Tick() {
    if (silent_) return;
    const AlertSoundState state = alerts_.SoundState();
    if (state.alarm) {
        if (TakeTurn(LastAlarmSoundTick_, kAlarmRepeat)) Q_EMIT Announce(AlertSound::kAlarm);
    } else if (state.warning && TakeTurn(LastWarningSoundTick_, kWarningRepeat)) {
        alerts_.SetMonitorUpdated();
        Q_EMIT Announce(AlertSound::kWarning);
    }
}

void AlertAnnouncer::FallSilent() {
    silent_ = true;
    Q_EMIT Quiet();
}

void AlertAnnouncer::SetMonitorAlarmState(AlertSoundState state) {
    if (!state.alarm) LastAlarmSoundTick_.reset();
    if (!state.warning) LastWarningSoundTick_.reset();
    if (!state.alarm && !state.warning) Q_EMIT Quiet();
}

bool AlertAnnouncer::TakeTurn(LastSounded& last, std::chrono::seconds repeat) const {
    // The limit itself still counts as too early: an alarm sounded at 10000 ms is refused at 18000
    // ms and passes at 18001 ms. The time is stored only when the turn is granted, so refused
    // ticks do not postpone the next sound.
    const auto now = clock_.Monotonic();
    if (last && now - *last <= repeat) return false;
    last = now;
    return true;
}

}  // namespace kestrova
