/*
 * Derives an alert's priority, number, standard name and right to escalate from its code, and
 * applies the changes that time brings to an unanswered alert. Nothing is stored here: the timed
 * functions compare instants kept in the TAlarm with the caller's `now` and write the outcome back
 * into it. `escalatedAt` links them, since escalating a warning sets it, and both the call to the
 * back-up navigator and the early repeat measure from it.
 */
#include "alerts/alert_rules.h"

#include <algorithm>
#include <initializer_list>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

using enum AlertCode;

constexpr int kAlarmBit = 0x100;
constexpr int kWarningBit = 0x200;
constexpr int kCautionBit = 0x400;
constexpr int kLastNumber = 999;
constexpr auto kEarlyRepeatPeriod = 4 * kAlertPeriod;

struct StandardName {
    AlertCode code;
    int identifier;
    std::optional<int> instance;
};

// An empty instance means that the alert keeps its own. Both chart-area codes share 173, so the
// identifier alone does not tell the warning from the caution.
constexpr StandardName kStandardNames[] = {
    {kLostPosition1Warning, 170, 1}, {kLostPosition2Warning, 170, 2}, {kDanger, 171, {}},        {kOffTrack, 172, {}},
    {kSpecialAreaWarning, 173, {}},  {kSpecialAreaCaution, 173, {}},  {kCriticalPoint, 174, {}}, {kWrongDatum1, 175, 1},
    {kWrongDatum2, 175, 2},          {kWatchdogOffline, 176, {}},
};

bool IsAmong(AlertCode code, std::initializer_list<AlertCode> codes) {
    return std::ranges::find(codes, code) != codes.end();
}

}  // namespace

AlertPriority PriorityOfCode(AlertCode code, bool legacy_mode) {
    if (!legacy_mode) {
        // These exceptions must come before the bit tests, which would otherwise settle the
        // priority first.
        if (IsAmong(code, {kCriticalPoint, kWrongDatum1, kWrongDatum2, kMonitor, kLostAisTarget})) {
            return AlertPriority::kWarning;
        }
        if (code == kLostWind) return AlertPriority::kCaution;
    }
    const int bits = static_cast<int>(code);
    // The order decides for a code with several class bits: 0x300 would rank as an alarm.
    if (bits & kAlarmBit) return AlertPriority::kAlarm;
    if (bits & kWarningBit) return AlertPriority::kWarning;
    return bits & kCautionBit ? AlertPriority::kCaution : AlertPriority::kNone;
}

int NumberOfCode(AlertCode code) {
    const int value = static_cast<int>(code);
    // A value above 0x400 loses that bit, so 0x405 (1029) becomes 5. Others are capped: 0x205
    // stays 517, while 0x400 itself becomes 999.
    return value > kCautionBit ? value - kCautionBit : std::min(value, kLastNumber);
}

std::optional<AlertIdentity> StandardIdentity(AlertCode code, const AlertIdentity& own) {
    const auto* name = std::ranges::find(kStandardNames, code, &StandardName::code);
    if (name == std::end(kStandardNames)) return std::nullopt;
    return AlertIdentity{{}, name->identifier, name->instance.value_or(own.instance)};
}

bool EscalatesWarning(AlertCode code, const Settings& settings) {
    return code == kTrackControlStopped ||
           (settings.tc_ap_type == AutopilotType::kAp80 &&
            IsAmong(code, {kCourseChangeEarly, kCourseChangeLast, kApproachingFinalWaypoint}));
}

bool EscalatesToBackup(AlertCode code, const Settings& settings) {
    // Whatever may turn from a warning into an alarm may also call the back-up.
    return EscalatesWarning(code, settings) ||
           IsAmong(code, {kLostWaterSpeed, kAllPositionSensorsLost, kAllHeadingSensorsLost});
}

bool CallsBackupNavigator(const TAlarm& alert, const AlertTime& now) {
    return alert.escalatesToBackup && alert.IsAlarm() && alert.active && !alert.acknowledged &&
           now.elapsed - std::max(alert.escalatedAt, alert.firstSilenceEndsAt) > kAlertPeriod;
}

void EscalateLocally(TAlarm& alert) {
    if (alert.code == kReceivedEscalating) {
        // The remembered steps wrap to zero on reaching kLastEscalation.
        alert.localEscalationSteps = (alert.localEscalationSteps + 1) % kLastEscalation;
    }
    alert.StepEscalation();
}

void ReviseLocally(TAlarm& alert, const AlertTime& now) {
    if (alert.code == kReceivedEscalating) alert.localRevisionSteps = (alert.localRevisionSteps + 1) % kLastRevision;
    alert.Revise(now);
}

bool EscalateUnansweredWarning(TAlarm& alert, const AlertTime& now, const Settings& settings) {
    if (!alert.escalatesWarning || !alert.IsWarning() || alert.acknowledged) return false;
    if (now.elapsed - alert.raisedAt.elapsed <= kAlertPeriod) return false;
    // An updated autopilot escalates its own warnings.
    if (alert.remote && settings.tc_np5000_update_state >= 1) return false;
    alert.priority = AlertPriority::kAlarm;
    alert.escalatedAt = now.elapsed;
    alert.locallyEscalated = alert.remote;
    EscalateLocally(alert);
    return true;
}

bool ExpireSilence(TAlarm& alert, const AlertTime& now) {
    if (alert.remote || !alert.silenced || alert.acknowledged) return false;
    if (now.elapsed - alert.silencedAt <= kAlertPeriod) return false;
    alert.silenced = false;
    return true;
}

bool CountAnnouncement(TAlarm& alert) {
    if (!alert.IsWarning() || !alert.IsAudible()) return false;
    // The flag is set in passing, so the first announcement returns here and the second escalates.
    // The audibility test comes first, or an inaudible warning would use up its free announcement.
    if (!std::exchange(alert.warningAnnounced, true)) return false;
    EscalateLocally(alert);
    return true;
}

bool TakeEarlyRepeat(TAlarm& alert, const AlertTime& now) {
    const bool repeats_early = alert.remote && (alert.identifier == 18063 || alert.identifier == 18078);
    if (!repeats_early || alert.acknowledged || now.elapsed - alert.escalatedAt <= kEarlyRepeatPeriod) return false;
    // The wait restarts even when the alert is no warning and the result is false.
    alert.escalatedAt = now.elapsed;
    return alert.IsWarning();
}

}  // namespace kestrova
