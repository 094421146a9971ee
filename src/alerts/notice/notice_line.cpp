/*
 * Keeps the notice line in step with the alert list and makes it blink while something is
 * unanswered. Each change in the manager rebuilds the status, each blink moves a tick, and both
 * end in Compose, which announces the content only when it differs.
 */
#include "alerts/notice/notice_line.h"

#include <utility>

#include "alerts/alarm_manager.h"

namespace kestrova {
namespace {

constexpr int kTitleFontSize = 28;
constexpr int kBlinkCycleTicks = 12;
// Ticks 0 to 4 show the plain colour and 5 to 11 the flash.
constexpr int kFlashFromTick = 5;

NoticeState StateOf(const AlertStatus& status) {
    if (status.isAlarm)
        return status.acknowledged ? NoticeState::kAcknowledgedAlarm : NoticeState::kUnacknowledgedAlarm;
    return status.acknowledged && status.text.isEmpty() ? NoticeState::kTitle : NoticeState::kNotice;
}

NoticeColour ColoursOf(const AlertStatus& status, bool flash) {
    if (status.acknowledged) {
        if (status.isAlarm) return NoticeColour::kAlarmCounter;
        return status.isCaution ? NoticeColour::kMessageCounter : NoticeColour::kCautionCounter;
    }
    if (status.isAlarm) return flash ? NoticeColour::kAlarmFlash : NoticeColour::kAlarm;
    return flash ? NoticeColour::kWarningFlash : NoticeColour::kWarning;
}

}  // namespace

NoticeLine::NoticeLine(AlarmManager& alerts) : alerts_(alerts) {
    connect(&alerts, &AlarmManager::Changed, this, &NoticeLine::UpdateStatusBar);
    // Fills the line at once instead of waiting for the first change; no listener can be connected
    // yet to hear these signals.
    UpdateStatusBar();
}

void NoticeLine::Blink() {
    if (status_.acknowledged) return;
    blink_tick_ = (blink_tick_ + 1) % kBlinkCycleTicks;
    Compose();
}

void NoticeLine::UpdateStatusBar() {
    // The line and its counters show that they exist, so "acknowledge all" may take them.
    alerts_.MarkListShown();
    const AlertStatus before = std::exchange(status_, BuildStatusText(alerts_));
    // The next unanswered alert thus starts in its plain colour.
    if (status_.acknowledged) blink_tick_ = 0;
    Compose();
    // Comes after Compose, so listeners hear of the new content first.
    if (status_.dangerActive != before.dangerActive) Q_EMIT DangerAheadChanged(status_.dangerActive);
}

void NoticeLine::Compose() {
    NoticeContent content{StateOf(status_), QStringLiteral(" Kestrova ECS"), kTitleFontSize, {}, CountAlerts(alerts_)};
    if (content.state != NoticeState::kTitle) {
        content.text = status_.text;
        content.font_size = status_.fontSize;
        content.colours = ColoursOf(status_, blink_tick_ >= kFlashFromTick);
    }
    // Of the twelve ticks in a cycle, only those reaching 5 and 0 change the colour and are
    // announced.
    if (std::exchange(content_, content) != content) Q_EMIT Changed(content_);
}

}  // namespace kestrova
