/*
 * Follows the alert list and derives two contact states from it, with countdowns that Tick runs
 * down. A change of the list may open a gap in the alarm output or pulse the relay; signals go out
 * only when a state really changes.
 */
#include "alerts/alarm_lines.h"

#include <algorithm>
#include <utility>

#include "alerts/alarm_manager.h"
#include "alerts/notice/alert_status.h"
#include "core/settings/settings.h"

namespace kestrova {
namespace {

constexpr int kHoldTicks = 25;

/// Silencing leaves an alarm waiting: only its acknowledgement, or its end, answers it.
bool AlarmWaits(const AlarmManager& alerts) {
    return std::ranges::any_of(alerts.Alerts(),
                               [](const TAlarm& alert) { return alert.IsAlarm() && !alert.acknowledged; });
}

}  // namespace

AlarmLines::AlarmLines(const AlarmManager& alerts, const Settings& settings) : alerts_(alerts), settings_(settings) {
    connect(&alerts, &AlarmManager::Changed, this, &AlarmLines::FollowAlerts);
    FollowAlerts();
}

void AlarmLines::Tick() {
    if (gap_ticks_ > 0 && --gap_ticks_ == 0) UpdateOutput();
    if (relay_ticks_ > 0 && --relay_ticks_ == 0) Q_EMIT AlarmRelayChanged(false);
}

void AlarmLines::PulseAlarmRelay() {
    // A pulse during a pulse restarts the countdown without a second signal.
    if (std::exchange(relay_ticks_, kHoldTicks) == 0) Q_EMIT AlarmRelayChanged(true);
}

void AlarmLines::FollowAlerts() {
    const int before = std::exchange(alarm_count_, CountAlerts(alerts_).alarms);
    // Going from one alarm to two opens a gap; from none to one needs none, since the output
    // itself switches on.
    if (before > 0 && alarm_count_ > before) gap_ticks_ = kHoldTicks;
    UpdateOutput();

    const bool was_waiting = std::exchange(alarm_waiting_, AlarmWaits(alerts_));
    if (was_waiting && !alarm_waiting_ && !settings_.remote_silence) PulseAlarmRelay();
}

void AlarmLines::UpdateOutput() {
    const bool on = alarm_count_ > 0 && gap_ticks_ == 0;
    if (std::exchange(output_, on) != on) Q_EMIT AlarmOutputChanged(on);
}

}  // namespace kestrova
