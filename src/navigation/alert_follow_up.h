/// What acknowledging an alert does to the target, or the point of the route, that it was about.
#pragma once

#include <QObject>

#include "alerts/alert_codes.h"

namespace kestrova {

class AlarmManager;
class TargetSlots;
struct Requests;
struct RouteBuffers;
struct TargetTable;

class AlertFollowUp : public QObject {
    Q_OBJECT

public:
    /// Follows the manager's acknowledgements from now on.
    AlertFollowUp(AlarmManager& alerts, const TargetTable& targets, TargetSlots& target_slots, RouteBuffers& routes,
                  Requests& requests);

    /// Lost targets go, and dangerous ones stop blinking.
    void ReleaseLostTargets();
    /// The point whose approach was announced stops blinking.
    void SettleCriticalPoint();

private:
    void AfterAcknowledge(int id, AlertCode code);
    void SettleTarget(int slot, AlertCode code);

    AlarmManager& alerts_;
    const TargetTable& targets_;
    TargetSlots& target_slots_;
    RouteBuffers& routes_;
    Requests& requests_;
};

}  // namespace kestrova
