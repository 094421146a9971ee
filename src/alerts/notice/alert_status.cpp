/*
 * Reduces the manager's list to counts and one status line. A top alert of warning rank or higher
 * takes the line; after it come a single answered alert, the replay notice and the summary for
 * several alarms. The result holds copies, so it stays valid when the list changes.
 */
#include "alerts/notice/alert_status.h"

#include <algorithm>

#include "alerts/alarm_manager.h"

namespace kestrova {
namespace {

constexpr int kSummaryFontSize = 32;

/// Of the acknowledged alarms, and the acknowledged lesser alerts that are still young, the highest and newest.
const TAlarm* TopAcknowledged(const AlarmManager& manager) {
    const auto now = manager.Now().elapsed;
    const TAlarm* top = nullptr;
    for (const TAlarm& alert : manager.Alerts()) {
        const bool worth_showing = alert.IsAlarm() || now - alert.raisedAt.elapsed < kAlertPeriod;
        // On equal priority the later entry wins, so "newest" relies on the list running from old
        // to new. The pointer refers into that list and must be used before it changes.
        if (alert.acknowledged && worth_showing && (!top || alert.priority >= top->priority)) top = &alert;
    }
    return top;
}

AlertStatus StatusOf(const TAlarm& alert) {
    return {.text = alert.title,
            .fontSize = alert.titleFontSize,
            .isAlarm = alert.IsAlarm(),
            .isCaution = alert.priority == AlertPriority::kCaution,
            .acknowledged = alert.acknowledged,
            .alert = alert};
}

AlertStatus Summary(const QString& text, const TAlarm* alert = nullptr) {
    // `acknowledged` keeps its default of true, so a summary is shown as an answered alarm, the
    // replay notice included.
    AlertStatus status{.text = text, .fontSize = kSummaryFontSize, .isAlarm = true};
    if (alert) status.alert = *alert;
    return status;
}

AlertStatus ChooseStatus(const AlarmManager& manager) {
    const TAlarm* top = manager.GetTopAlert();
    if (top && top->priority >= AlertPriority::kWarning) return StatusOf(*top);

    const int alarms = CountAlerts(manager).alarms;
    const TAlarm* acknowledged = TopAcknowledged(manager);
    // One answered alarm shows its own title; with three, the line reads ALARMS, or the replay
    // notice during replay.
    if (acknowledged && alarms <= 1) return StatusOf(*acknowledged);
    if (manager.ReplayMode()) return Summary(QStringLiteral("  Replay !"));
    return alarms > 1 ? Summary(QStringLiteral("ALARMS"), acknowledged) : AlertStatus{};
}

}  // namespace

AlertCounts CountAlerts(const AlarmManager& manager) {
    AlertCounts counts;
    for (const TAlarm& alert : manager.Alerts()) {
        // Whatever is neither alarm nor warning counts as a caution, so Total() equals the length
        // of the list.
        ++(alert.IsAlarm() ? counts.alarms : alert.IsWarning() ? counts.warnings : counts.cautions);
        if (!alert.acknowledged) ++counts.unacknowledged;
    }
    return counts;
}

AlertStatus BuildStatusText(const AlarmManager& manager) {
    AlertStatus status = ChooseStatus(manager);
    // Judged over the whole list, so an answered danger still counts while another alert holds the
    // line.
    status.dangerActive =
        std::ranges::any_of(manager.Alerts(), [](const TAlarm& a) { return a.active && IsDangerAhead(a.code); });
    return status;
}

}  // namespace kestrova
