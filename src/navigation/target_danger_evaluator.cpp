/*
 * Judges on each pass which targets come dangerously close to own ship. Each occupied slot is
 * first measured, then tested against the limits, and the result either raises its alert or lets
 * it run out. The target itself carries the alert state and the hold count from one pass to the
 * next, and the slot number identifies its alert.
 */
#include "navigation/target_danger_evaluator.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/target_table.h"
#include "geo/cpa.h"
#include "geo/leg.h"
#include "targets/display/target_texts.h"

namespace kestrova {
namespace {

constexpr float kFurthestDangerNm = 10;
constexpr float kLeastOwnSpeed = 1;  // Knots; a ship at rest is not warned of those that pass it.

bool IsOwnMotionKnown(const SensorDataAges& ages) {
    using enum SensorInput;
    // One live position or course input is enough for own course and speed to be used.
    return ages.IsAlive(kPosition1) || ages.IsAlive(kPosition2) || ages.IsAlive(kCourse1) || ages.IsAlive(kCourse2);
}

/// A radar works out the approach of its own echoes, and of whatever it sends a TTM for.
bool NeedsOwnCalculation(const Arpa_typ& target) {
    if (target.kind == TargetKind::kRadar) return target.IsAisByRadar() && target.acq_type == Acquisition::kNone;
    return target.kind != TargetKind::kAisStation;
}

}  // namespace

TargetDangerEvaluator::TargetDangerEvaluator(TargetTable& table, const OwnShipState& ship, const Settings& settings,
                                             AlarmManager& alerts)
    : table_(table), ship_(ship), settings_(settings), alerts_(alerts) {}

void TargetDangerEvaluator::EvaluateTargetDangers() {
    // Ranges and approaches are reckoned from own ship, so nothing can be judged before it has a
    // place.
    if (!ship_.OwnShipPlaced) return;
    const AlarmManager::Batch one_refresh(alerts_);
    const bool own_motion_known = IsOwnMotionKnown(ship_.SensorDataAge);
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Arpa_typ& target = table_[slot];
        if (target.IsFree()) continue;
        // Must come before the test, which reads the range and approach stored here.
        Measure(target, own_motion_known);
        target.dangerous = IsDangerous(target);
        if (target.dangerous) {
            RaiseDanger(slot);
        } else {
            LetDangerPass(slot);
        }
    }
}

void TargetDangerEvaluator::Measure(Arpa_typ& target, bool own_motion_known) const {
    // Own ship moves on between a target's reports, which may be minutes apart. A radar reports every few seconds.
    if (target.kind != TargetKind::kRadar) {
        const RangeBearing seen = RhumbLineInverse(ship_.OwnShipGeo, target.pos);
        target.range = static_cast<float>(seen.distance);
        target.bearing = static_cast<float>(seen.bearing);
    }
    if (!NeedsOwnCalculation(target) || !target.HasMotion()) return;
    if (!own_motion_known) {
        // Overwrites the earlier approach, which would otherwise still be judged although own
        // motion is no longer known.
        target.cpa = target.tcpa = kNotAvailable;
        return;
    }
    const ClosestApproach approach =
        ComputeCpaTcpa({ship_.OwnShipGeo, ship_.Cog, ship_.Sog}, {target.pos, target.course, target.speed});
    target.cpa = static_cast<float>(approach.cpa);
    target.tcpa = static_cast<float>(approach.tcpa);
}

bool TargetDangerEvaluator::IsDangerous(const Arpa_typ& target) const {
    constexpr int kRadarAlarm = tt_flag::kFedByTtd | tt_flag::kCpaAlarm;
    if (target.kind == TargetKind::kStreamer) return false;
    // Both flags must be set; the alarm flag alone is not enough. A radar's own alarm counts
    // whatever the limits, range or own speed below.
    if (target.kind == TargetKind::kRadar && (target.tt_flags & kRadarAlarm) == kRadarAlarm) return true;
    // With limits of 0.5 NM and 12 minutes, a target at exactly 0.5 and 12 is a danger if it is
    // nearer than 10 NM and own ship makes more than 1 knot. A time of 0 or less means that the
    // closest point is already past.
    return target.cpa <= static_cast<float>(settings_.CpaLimitNm()) && target.tcpa > 0 &&
           target.tcpa <= static_cast<float>(settings_.CpaLimitMinutes()) && target.range < kFurthestDangerNm &&
           ship_.Sog > kLeastOwnSpeed;
}

void TargetDangerEvaluator::RaiseDanger(int slot) {
    using enum TargetAlertState;
    Arpa_typ& target = table_[slot];
    // Relies on the states that come before kDangerous being those not yet alerted. With the CPA
    // alarm switched off, the target goes straight to acknowledged.
    if (target.alert_state < kDangerous) target.alert_state = settings_.ais_alarm_cpa ? kDangerous : kAcknowledged;
    // A danger that returns during the hold was already acknowledged, so it does not count as new.
    if (target.alert_state == kHolding) target.alert_state = kAcknowledged;
    target.danger_hold = kHoldPasses;
    if (settings_.ais_alarm_cpa) {
        alerts_.RaiseAlert(TargetAlertId(slot), AlertCode::kShipCpa, "Danger CPA: " + TargetLabel(target));
    }
}

void TargetDangerEvaluator::LetDangerPass(int slot) {
    using enum TargetAlertState;
    Arpa_typ& target = table_[slot];
    if (target.alert_state == kAcknowledged) target.alert_state = kHolding;
    // Each dangerous pass sets the hold back to 30, so the alerts are cleared on the thirtieth
    // pass in a row without danger, and only once.
    if (target.danger_hold > 0 && --target.danger_hold == 0) {
        for (const AlertCode code : {AlertCode::kShipCpa, AlertCode::kShipCpaWarning, AlertCode::kLostAisTarget}) {
            alerts_.ClearAlert(TargetAlertId(slot), code);
        }
    }
    // Also when the alert is acknowledged only after the hold: the next danger must blink again.
    if (target.danger_hold == 0 && target.alert_state == kHolding) target.alert_state = kNone;
}

}  // namespace kestrova
