/*
 * Compares each danger check's findings with the alerts that stand, raising what is new and
 * clearing what is gone. Findings ahead lead to at most one of two alerts, the danger alarm or the
 * possible danger, while each area with special conditions has an alert of its own, told apart by
 * its chart object. Two switches steer this: `enabled_` holds back raising but not clearing, and
 * `as_warnings_` picks the codes for areas and possible dangers.
 */
#include "alerts/antigrounding_alerts.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <vector>

#include "core/settings/settings.h"
#include "presentation/object_class_names.h"

namespace kestrova {
namespace {

// The failure class is listed too, so a finding of that class raises the alarm as a real danger
// does.
constexpr int kDangerClasses[] = {
    11,  // Bridge
    21,  // Cable, overhead
    41,  // Deep water route part
    42,  // Depth area
    43,  // Depth contour
    71,  // Land area
    kAntigroundingFailureClass,
    kSafetyContourClass,
};

/// Too coarse to navigate by: they would cry danger along every coast.
constexpr QStringView kBackgroundChartSets[] = {u"World", u"Professional+", u"OVERVIEW"};

bool IsDanger(const DangerFinding& finding) {
    return std::ranges::count(kDangerClasses, finding.object_class) > 0;
}

}  // namespace

AntigroundingAlerts::AntigroundingAlerts(AlarmManager& alerts, const Settings& settings)
    : alerts_(alerts), settings_(settings), as_warnings_(settings.warning_special) {}

// A failure ends this check's work only: the next check judges afresh, and the watch goes on.
void AntigroundingAlerts::RaiseDangerObjectAlert(std::span<const DangerFinding> ahead,
                                                 std::span<const DangerFinding> areas) try {
    // Rectify opens a batch of its own inside this one. If judging throws, this batch ends before
    // the handler below runs.
    const AlarmManager::Batch batch(alerts_);
    JudgeAhead(ahead);
    JudgeAreas(areas);
} catch (const std::exception& failure) {
    qWarning("The antigrounding alerts were not brought up to date: %s", failure.what());
}

void AntigroundingAlerts::JudgeAhead(std::span<const DangerFinding> ahead) {
    const bool anything = std::ranges::any_of(ahead, [this](const DangerFinding& found) { return Counts(found); });
    const bool danger =
        std::ranges::any_of(ahead, [this](const DangerFinding& found) { return Counts(found) && IsDanger(found); });

    if (!danger) {
        alerts_.ClearAlert(AlertCode::kDanger);
    } else if (enabled_) {
        alerts_.RaiseAlert(AlertCode::kDanger, QStringLiteral("Antigrounding Alarm"));
    }
    // A danger replaces the lesser alert: a bridge and a buoy ahead give the alarm alone, the buoy
    // by itself the possible danger.
    if (danger || !anything) {
        alerts_.ClearAlert(PossibleDangerCode());
    } else if (enabled_) {
        alerts_.RaiseAlert(PossibleDangerCode(), QStringLiteral("Possibly dangerous objects, see danger list"));
    }
}

void AntigroundingAlerts::JudgeAreas(std::span<const DangerFinding> areas) {
    const AlertCode code = AreaCode();
    const int id = SingleAlertId(code);
    // Alerts of vanished areas go first, matched by object id because they all share one alert id.
    Rectify([&](const TAlarm& alert) {
        return alert.code == code &&
               std::ranges::none_of(areas, [&](const DangerFinding& area) { return area.object.id == alert.objectId; });
    });
    // Switched off, an area that is still in sight must not bring back the alert that the switch rectified.
    if (!enabled_) return;
    for (const DangerFinding& area : areas) {
        if (Counts(area)) alerts_.RaiseAlert(id, code, ObjectClassLongName(area.object_class), &area.object);
    }
}

void AntigroundingAlerts::SetAntigroundingAlerts(bool enabled) {
    // Only the change from on to off rectifies; repeating the same setting does nothing.
    const bool switched_off = enabled_ && !enabled;
    enabled_ = enabled;
    if (switched_off)
        Rectify([](const TAlarm& alert) { return IsDangerAhead(alert.code) || IsSpecialArea(alert.code); });
}

void AntigroundingAlerts::SetAreaAlertsAsWarnings(bool as_warnings) {
    if (as_warnings == as_warnings_) return;
    // Both codes depend on `as_warnings_`, so they are read before it changes. Read afterwards,
    // they would name the new class and leave the old alerts standing.
    const AlertCode area = AreaCode();
    const AlertCode possible_danger = PossibleDangerCode();
    as_warnings_ = as_warnings;
    alerts_.Withdraw([=](const TAlarm& alert) { return alert.code == area || alert.code == possible_danger; });
}

void AntigroundingAlerts::Rectify(const std::function<bool(const TAlarm&)>& selected) {
    // Copies are collected first, so that nothing is cleared while the loop walks the manager's
    // list, and the object ids passed on below stay valid.
    std::vector<TAlarm> gone;
    for (const TAlarm& alert : alerts_.Alerts()) {
        if (alert.active && selected(alert)) gone.push_back(alert);
    }
    const AlarmManager::Batch batch(alerts_);
    for (const TAlarm& alert : gone) alerts_.ClearAlert(alert.id, alert.code, &alert.objectId);
}

bool AntigroundingAlerts::Counts(const DangerFinding& finding) const {
    // The set's name must match exactly, including case.
    return settings_.ag_world || std::ranges::count(kBackgroundChartSets, QStringView(finding.object.chart_set)) == 0;
}

AlertCode AntigroundingAlerts::AreaCode() const {
    return as_warnings_ ? AlertCode::kSpecialAreaWarning : AlertCode::kSpecialAreaCaution;
}

AlertCode AntigroundingAlerts::PossibleDangerCode() const {
    return as_warnings_ ? AlertCode::kPossibleDangerWarning : AlertCode::kPossibleDangerCaution;
}

}  // namespace kestrova
