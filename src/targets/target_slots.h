/// The one owner of the target table's slots: finds, takes and frees them.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/state/target_table.h"

namespace kestrova {

class AlarmManager;

/// AIS stations and numbered targets (radar, simulated, streamer) are looked up apart, so that an MMSI which
/// happens to equal a target number never takes over that target.
class TargetSlots : public QObject {
    Q_OBJECT

public:
    TargetSlots(TargetTable& table, AlarmManager& alerts);

    std::optional<int> FindByMmsi(std::int32_t mmsi) const;
    std::optional<int> FindByNumber(std::int32_t id) const;

    /// Gives a station back the slot that it had, with its track and static data, unless another target took it.
    std::optional<int> Reclaim(std::int32_t mmsi);
    /// The lowest free slot, emptied for a target that is not in the table. Warns when the table fills up.
    std::optional<int> Take(TargetKind kind, std::int32_t id);
    /// The same for a simulated target, which is given the lowest unused number from 1.
    std::optional<int> TakeSimulated();

    /// Ends the slot's alerts and frees it. Does nothing for a slot that holds no target.
    void Free(int slot);
    void FreeAll();
    /// The operator has acknowledged this target's alert: a dangerous target stops blinking, a lost one goes.
    void ReleaseLostTarget(int slot);

Q_SIGNALS:
    /// The chart wants redrawing, and a window that shows the slot must close.
    void SlotFreed(int slot);

private:
    std::optional<int> LowestFreeSlot();
    std::optional<int> Held(const std::unordered_map<std::int32_t, int>& index, std::int32_t key) const;

    TargetTable& table_;
    AlarmManager& alerts_;
    std::unordered_map<std::int32_t, int> by_mmsi_;  ///< Freed slots too, until they are taken again.
    std::unordered_map<std::int32_t, int> by_number_;
    int none_free_below_ = 0;
};

}  // namespace kestrova
