/*
 * Hands out table slots and keeps two indexes from MMSI or target number to slot. Freeing a slot
 * only marks it free: an AIS station's record and index entry stay, so that Reclaim can revive
 * them until Take wipes the slot for another target. Callers therefore try Reclaim or a find
 * first, and Take only when that fails.
 */
#include "targets/target_slots.h"

#include <algorithm>

#include "alerts/alarm_manager.h"

namespace kestrova {
namespace {

constexpr int kNearlyFullSlot = 1900;

}  // namespace

TargetSlots::TargetSlots(TargetTable& table, AlarmManager& alerts) : table_(table), alerts_(alerts) {
    table_.DialogRecord.kind = TargetKind::kOwnShip;
}

std::optional<int> TargetSlots::Held(const std::unordered_map<std::int32_t, int>& index, std::int32_t key) const {
    const auto found = index.find(key);
    // The index may still name a freed slot, which does not count as found.
    return found != index.end() && table_.HasTarget(found->second) ? std::optional(found->second) : std::nullopt;
}

std::optional<int> TargetSlots::FindByMmsi(std::int32_t mmsi) const {
    return Held(by_mmsi_, mmsi);
}

std::optional<int> TargetSlots::FindByNumber(std::int32_t id) const {
    return Held(by_number_, id);
}

std::optional<int> TargetSlots::Reclaim(std::int32_t mmsi) {
    const auto found = by_mmsi_.find(mmsi);
    if (found == by_mmsi_.end()) {
        return std::nullopt;
    }
    // Writing the id back is all it takes to bring a freed slot to life; for one in use it changes
    // nothing.
    table_[found->second].id = mmsi;
    return found->second;
}

std::optional<int> TargetSlots::LowestFreeSlot() {
    // The loop has no bound of its own: it needs HasTarget to be false for kTargetSlots.
    while (table_.HasTarget(none_free_below_)) {
        ++none_free_below_;
    }
    return none_free_below_ < kTargetSlots ? std::optional(none_free_below_) : std::nullopt;
}

std::optional<int> TargetSlots::Take(TargetKind kind, std::int32_t id) {
    const std::optional<int> slot = LowestFreeSlot();
    // No slot at all counts as the highest, so a full table raises this warning as well as the
    // next.
    if (slot.value_or(kTargetSlots) >= kNearlyFullSlot) {
        alerts_.RaiseAlert(AlertCode::kTargetBufferNearlyFull);
    }
    if (!slot) {
        alerts_.RaiseAlert(AlertCode::kTargetBufferFull);
        return std::nullopt;
    }

    Arpa_typ& target = table_[*slot];
    // Forgets the station that had the slot, or a later Reclaim would hand it another target's
    // slot. Must precede the wipe, which loses the old MMSI.
    if (const auto former = by_mmsi_.find(target.mmsi); former != by_mmsi_.end() && former->second == *slot) {
        by_mmsi_.erase(former);
    }
    target = Arpa_typ();
    target.id = id;
    target.kind = kind;
    if (target.IsAis()) {
        target.mmsi = id;
        by_mmsi_[id] = *slot;
    } else {
        by_number_[id] = *slot;
    }
    return slot;
}

std::optional<int> TargetSlots::TakeSimulated() {
    std::int32_t number = 1;
    // Radar and streamer numbers are in the same index, so those in use are passed over too.
    while (FindByNumber(number)) {
        ++number;
    }
    return Take(TargetKind::kSimulated, number);
}

void TargetSlots::Free(int slot) {
    if (!table_.HasTarget(slot)) {
        return;
    }
    Arpa_typ& target = table_[slot];
    if (!target.IsAis()) {
        // Needs the id, so it comes before the id is overwritten.
        by_number_.erase(target.id);
    }
    target.id = kFreeSlotId;
    // Lets a returning station's next report pass the updater's test on repeats, however often it
    // was relayed.
    target.repeat = kMostRepeated;
    target.alert_state = TargetAlertState::kNone;
    target.dangerous = false;
    target.danger_hold = 0;
    // Freeing slot 7 while the mark is at 12 moves it back to 7.
    none_free_below_ = std::min(none_free_below_, slot);

    for (const AlertCode code : {AlertCode::kLostAisTarget, AlertCode::kShipCpa, AlertCode::kShipCpaWarning}) {
        alerts_.ClearAlert(TargetAlertId(slot), code);
    }
    for (const AlertCode code : {AlertCode::kAisWatch, AlertCode::kAisWatchWarning}) {
        alerts_.ClearAlert(AisWatchAlertId(slot), code);
    }
    // Emitted last, so that receivers find the slot already free.
    Q_EMIT SlotFreed(slot);
}

void TargetSlots::FreeAll() {
    const AlarmManager::Batch one_refresh(alerts_);
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Free(slot);
    }
}

void TargetSlots::ReleaseLostTarget(int slot) {
    if (!table_.HasTarget(slot)) {
        return;
    }
    using enum TargetAlertState;
    TargetAlertState& state = table_[slot].alert_state;
    if (state == kDangerous) {
        state = kAcknowledged;
    } else if (state == kLost || state == kLostDangerous || state == kRemoved) {
        Free(slot);
    }
}

}  // namespace kestrova
