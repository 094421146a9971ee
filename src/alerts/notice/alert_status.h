/// The alert list in a nutshell: how many there are, and the one line that tells the officer what matters most.
#pragma once

#include <QString>
#include <optional>

#include "alerts/alarm.h"

namespace kestrova {

class AlarmManager;

struct AlertCounts {
    int alarms = 0;
    int warnings = 0;
    int cautions = 0;
    int unacknowledged = 0;

    int Total() const { return alarms + warnings + cautions; }
    bool operator==(const AlertCounts&) const = default;
};

struct AlertStatus {
    QString text;  ///< Empty when there is nothing to show. May hold one line break.
    int fontSize = 0;
    bool isAlarm = false;
    bool isCaution = false;
    bool acknowledged = true;   ///< No alarm or warning waits for the operator.
    bool dangerActive = false;  ///< A danger, or a possible one, lies ahead.
    /// A copy of the alert whose title is shown; with "ALARMS", of the latest answered alarm. None otherwise.
    std::optional<TAlarm> alert;

    bool operator==(const AlertStatus&) const = default;
};

AlertCounts CountAlerts(const AlarmManager& manager);
AlertStatus BuildStatusText(const AlarmManager& manager);

}  // namespace kestrova
