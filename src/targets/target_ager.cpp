/*
 * Runs the clocks of the target table: one pass a second counts each target's silence and one a
 * minute adds to its past track. A report elsewhere resets the age, so here the age only has to be
 * compared with limits that depend on the kind of target. Simulated targets skip the limits and
 * are moved along their course instead. Slots are given up through TargetSlots, which ends their
 * alerts too.
 */
#include "targets/target_ager.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "core/time/ship_time.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "targets/target_slots.h"

namespace kestrova {
namespace {

/// Seconds of silence beyond which a target is lost, and has expired.
struct AgeLimits {
    int lost;
    int expired;
};
constexpr AgeLimits kRadarLimits{60, 90};
constexpr AgeLimits kUnderWayLimits{120, 180};
// At one report every 180 seconds, 420 lets two go missing before the target is lost.
constexpr AgeLimits kAtRestLimits{420, 600};
constexpr AgeLimits kStationLimits{4500, 5400};
constexpr int kSimulatedLifeSeconds = 48 * 3600;
constexpr float kAtRestKnots = 3;

/// Such a vessel sends only every three minutes.
bool ReportsSeldom(const Arpa_typ& target) {
    using namespace ais_status;
    const std::uint8_t status = target.nav_status;
    const bool may_rest = status == kAtAnchor || status == kMoored || status == kAground || status == kClassB ||
                          target.static_block.epfd == AisStaticData::kEpfdNoStaticData;
    // An unknown speed is above the threshold, so such a target gets the shorter limits of a
    // vessel under way.
    return may_rest && target.speed <= kAtRestKnots;
}

AgeLimits LimitsOf(const Arpa_typ& target) {
    if (target.kind == TargetKind::kRadar) return kRadarLimits;
    if (target.kind == TargetKind::kAisStation) return kStationLimits;
    return ReportsSeldom(target) ? kAtRestLimits : kUnderWayLimits;
}

// Runs every second while a target is lost, so states that are already a lost variant must come
// back unchanged.
TargetAlertState LostVariant(TargetAlertState state) {
    using enum TargetAlertState;
    if (state == kNone || state == kHolding) return kLost;
    if (state == kDangerous || state == kAcknowledged) return kLostDangerous;
    return state;
}

// Cuts rather than rounds: 12.37 becomes 123. An unknown value is stored as 0.
std::int16_t TenthsOrZero(float value) {
    return value < kNotAvailable ? Truncate<std::int16_t>(value * 10) : std::int16_t{0};
}

}  // namespace

TargetAger::TargetAger(TargetTable& table, TargetSlots& slots, const Settings& settings, const ViewState& view,
                       const Clock& clock)
    : table_(table), slots_(slots), settings_(settings), view_(view), clock_(clock) {}

void TargetAger::AgeTargets(bool replay_paused) {
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Arpa_typ& target = table_[slot];
        if (target.IsFree()) continue;
        // A pause sets the age to 0, so the silence is counted afresh when the replay goes on. A
        // negative age counts as 0 and becomes 1.
        target.age = replay_paused ? 0 : std::max(target.age, 0) + 1;
        if (target.kind == TargetKind::kSimulated) {
            SailSimulated(slot);
        } else {
            Classify(slot);
        }
    }
}

void TargetAger::SailSimulated(int slot) {
    Arpa_typ& target = table_[slot];
    if (target.HasMotion()) {
        // Reckoned from the start each time, not from the last position, so that rounding errors
        // do not add up.
        const double hours = static_cast<double>(clock_.UtcSeconds() - target.sim_start_time) / kSecondsPerHour;
        target.last_pos = target.pos = DirPosComputation(target.sim_start_pos, hours * target.speed, target.course);
    }
    if (target.age > kSimulatedLifeSeconds) slots_.Free(slot);
}

void TargetAger::Classify(int slot) {
    Arpa_typ& target = table_[slot];
    const TargetStatus former_status = target.status;
    const AgeLimits limits = LimitsOf(target);
    // The longer limit is tested first; the other way round no target would expire here.
    if (target.age > limits.expired) {
        target.status = TargetStatus::kExpired;
    } else if (target.age > limits.lost) {
        target.status = TargetStatus::kLost;
    }

    // A loss is only shown for a target that matters: a near one that is activated, or has been dangerous.
    const bool is_near = target.range <= static_cast<float>(settings_.LostTargetRangeNm());
    // Relies on the order of the alert states: kHolding and those declared after it count.
    const bool is_watched = target.activated || target.alert_state >= TargetAlertState::kHolding;
    if (target.status == TargetStatus::kLost && !(is_near && is_watched)) target.status = TargetStatus::kExpired;

    // Compared only after the step from lost to expired, so a target that is far off is not
    // announced again every second.
    if (target.assoc_mark > 0 && target.status != former_status) Q_EMIT AssociationDue(slot);

    if (target.status == TargetStatus::kLost) {
        target.alert_state = LostVariant(target.alert_state);
    } else if (target.status == TargetStatus::kExpired) {
        // One that the operator can see stays until it has been noted.
        if (!target.activated || !is_near || !view_.ViewGeoRect.Contains(target.pos)) slots_.Free(slot);
    }
}

void TargetAger::SamplePastTracks() {
    const int minute = ZoneTimeNow(clock_, settings_.time_zone).time().minute();
    for (Arpa_typ& target : table_.targets) {
        if (target.IsFree()) continue;
        // Minutes start again at 0: after a sample at 58, minute 0 is lower and so samples at
        // once. Within the hour, a sample at 10 with a setting of 3 is followed by one at 14.
        const bool new_hour = minute < target.track_minute;
        if (!target.track.empty() && !new_hour && minute <= target.track_minute + settings_.ais_track_del) continue;
        // The oldest point goes before the new one is added, which keeps the track at
        // kMaxTrackPoints.
        if (target.track_count() >= kMaxTrackPoints) target.track.erase(target.track.begin());
        target.track.push_back(
            {target.pos, TenthsOrZero(target.course), TenthsOrZero(target.speed), clock_.UtcSeconds()});
        target.track_minute = minute;
    }
    Q_EMIT PastTracksSampled();
}

}  // namespace kestrova
