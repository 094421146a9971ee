/*
 * Decides which table slots are drawn and which of them a point in the window hits. IsShown joins
 * layer button, filter and association; LooksDangerous is a separate reason to draw, and
 * HasPastTrackShown builds on IsShown. TargetAt and PastTrackAt apply these answers to positions
 * that the caller's projection turns into pixels. Nothing is cached, so a change of table or
 * settings counts from the next call.
 */
#include "targets/display/shown_targets.h"

#include "core/settings/settings.h"
#include "targets/association/target_connector.h"
#include "targets/target_filter.h"

namespace kestrova {
namespace {

constexpr int kTrackDotReach = 10;

// The area is a square whose edge counts as inside. Differences are taken in 64 bits, so points
// projected far outside the window cannot overflow.
bool IsWithin(QPoint a, QPoint b, qint64 pixels) {
    return std::abs(qint64{a.x()} - b.x()) <= pixels && std::abs(qint64{a.y()} - b.y()) <= pixels;
}

bool IsInAlert(const Arpa_typ& target) {
    using enum TargetAlertState;
    return target.alert_state == kDangerous || target.alert_state == kLostDangerous ||
           target.alert_state == kAcknowledged;
}

}  // namespace

bool ShownTargets::IsShown(int slot) const {
    const Arpa_typ& target = table_[slot];
    const bool standard_display = settings_.user_chart & kUserChartStandard;
    // An alert overrides only the association: with its layer off or rejected by the filter, a
    // target in alert still counts as not shown.
    return !target.IsFree() && IsTargetLayerOn(target, settings_) &&
           IsTargetShown(target, settings_, standard_display) && (IsInAlert(target) || connector_.IsTargetShown(slot));
}

bool ShownTargets::LooksDangerous(int slot) const {
    const Arpa_typ& target = table_[slot];
    // An AIS target keeps the look until its alert has been acknowledged.
    const bool unacknowledged =
        target.IsAis() && settings_.ais_btn_down && target.alert_state == TargetAlertState::kDangerous;
    return !target.IsFree() && (target.dangerous || unacknowledged);
}

bool ShownTargets::HasPastTrackShown(int slot) const {
    const Arpa_typ& target = table_[slot];
    const bool leaves_track = target.kind == TargetKind::kRadar || target.kind == TargetKind::kAisVessel;
    return leaves_track && target.track_on && !target.track.empty() && IsShown(slot);
}

std::optional<int> ShownTargets::TargetAt(QPoint point, const Projector& project) const {
    // The search starts behind the selected slot and wraps, so that slot is tested last. With slot
    // 5 selected it runs 6, 7 and so on to 5; with none selected, the modulo turns kTargetSlots
    // into 0.
    const int first = table_.SelectedTargetSlot.value_or(kTargetSlots - 1) + 1;
    for (int step = 0; step < kTargetSlots; ++step) {
        const int slot = (first + step) % kTargetSlots;
        const bool is_drawn = IsShown(slot) || LooksDangerous(slot);
        if (is_drawn && IsWithin(project(table_[slot].pos), point, kSymbolReach - 1)) return slot;
    }
    return std::nullopt;
}

std::optional<int> ShownTargets::PastTrackAt(QPoint point, const Projector& project) const {
    if (!settings_.ais_btn_down) return std::nullopt;
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        if (!HasPastTrackShown(slot)) continue;
        const std::vector<TargetTrackPoint>& track = table_[slot].track;
        // Point 0 is passed over, so a track of one point is never hit.
        for (std::size_t i = 1; i < track.size(); ++i) {
            if (IsWithin(project(track[i].track_pos), point, kTrackDotReach)) return slot;
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
