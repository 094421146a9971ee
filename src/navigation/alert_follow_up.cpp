/*
 * Carries an acknowledged alert over to its subject. The alert's code and id decide the path: a
 * lost AIS sensor touches all AIS targets, an id from kTargetAlertIdBase up names one target slot,
 * and a critical point alert settles a point of the primary route.
 */
#include "navigation/alert_follow_up.h"

#include <utility>

#include "alerts/alarm_manager.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "targets/target_slots.h"

namespace kestrova {

AlertFollowUp::AlertFollowUp(AlarmManager& alerts, const TargetTable& targets, TargetSlots& target_slots,
                             RouteBuffers& routes, Requests& requests)
    : alerts_(alerts), targets_(targets), target_slots_(target_slots), routes_(routes), requests_(requests) {
    connect(&alerts, &AlarmManager::Acknowledged, this, &AlertFollowUp::AfterAcknowledge);
}

void AlertFollowUp::ReleaseLostTargets() {
    const AlarmManager::Batch batch(alerts_);
    for (int slot = 0; slot < kTargetSlots; ++slot) target_slots_.ReleaseLostTarget(slot);
}

void AlertFollowUp::SettleCriticalPoint() {
    // Zero means that no point is announced. Clearing the number first makes a second call do
    // nothing.
    const int number = std::exchange(routes_.monitoring.CriticalPointIndex, 0);
    if (number == 0) return;
    R_typ& route = routes_.PrimaryRoute;
    // One number covers two lists: below kFirstCriticalPointNumber it is a waypoint's index, and
    // from there on it counts through critical_points, starting at 0. Both are checked against the
    // route, which may have changed since the announcement.
    const int point = number - kFirstCriticalPointNumber;
    if (point < 0 && route.Has(number)) route.waypoints[number].CriticalDone = true;
    if (point >= 0 && point < std::ssize(route.critical_points)) route.critical_points[point].CriticalDone = true;
    requests_.RedrawPending.Set();
}

void AlertFollowUp::AfterAcknowledge(int id, AlertCode code) {
    // The lost transponder's id lies among the targets' ids, but its alert is about all of them.
    if (code == AlertCode::kLostAisSensor) {
        for (int slot = 0; slot < kTargetSlots; ++slot) {
            if (targets_[slot].IsAis()) target_slots_.ReleaseLostTarget(slot);
        }
    } else if (id >= kTargetAlertIdBase) {
        SettleTarget(id - kTargetAlertIdBase, code);
    } else if (code == AlertCode::kCriticalPoint) {
        SettleCriticalPoint();
    }
}

void AlertFollowUp::SettleTarget(int slot, AlertCode code) {
    if (!targets_.HasTarget(slot)) return;
    if (code == AlertCode::kLostAisTarget || code == AlertCode::kLostCpa) {
        target_slots_.Free(slot);
    } else {
        target_slots_.ReleaseLostTarget(slot);
    }
    // Releasing may or may not have emptied the slot. If it is empty, its lost CPA alert has no
    // target left and goes too.
    if (!targets_.HasTarget(slot)) alerts_.ClearAlert(TargetAlertId(slot), AlertCode::kLostCpa);
}

}  // namespace kestrova
