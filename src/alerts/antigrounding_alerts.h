/// Turns what the danger check finds ahead of the ship into the antigrounding and chart-area alerts.
#pragma once

#include <functional>
#include <span>

#include "alerts/alarm_manager.h"

namespace kestrova {

/// One chart object that the danger check has found.
struct DangerFinding {
    AlertObject object;
    int object_class = 0;  ///< The S-57 number.
};

class AntigroundingAlerts {
public:
    AntigroundingAlerts(AlarmManager& alerts, const Settings& settings);

    /// After each check, with all that it found: dangers, and areas with special conditions.
    void RaiseDangerObjectAlert(std::span<const DangerFinding> ahead, std::span<const DangerFinding> areas);
    /// Switching off rectifies the alerts that stand; switching on waits for the next check.
    void SetAntigroundingAlerts(bool enabled);
    /// Warnings or cautions. Those of the other class go; the next check raises them anew.
    void SetAreaAlertsAsWarnings(bool as_warnings);

private:
    void JudgeAhead(std::span<const DangerFinding> ahead);
    void JudgeAreas(std::span<const DangerFinding> areas);
    void Rectify(const std::function<bool(const TAlarm&)>& selected);
    bool Counts(const DangerFinding& finding) const;
    AlertCode AreaCode() const;
    AlertCode PossibleDangerCode() const;

    AlarmManager& alerts_;
    const Settings& settings_;
    bool enabled_ = true;
    bool as_warnings_;
};

}  // namespace kestrova
