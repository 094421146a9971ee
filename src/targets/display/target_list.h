/// The rows of the AIS target list: a sorted copy, which stands still while the operator reads it.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "core/state/target_table.h"

namespace kestrova {

class ShownTargets;
class TargetSlots;

enum class TargetListColumn { kName, kDistance, kCpa, kTcpa };

struct TargetListRow {
    // Its slot may go to another ship at any time, so the row remembers who it is.
    TargetKind kind = TargetKind::kAisVessel;
    std::int32_t id = 0;

    QString name;
    GeoPoint pos;     ///< As of the last rebuild or refresh.
    float range = 0;  ///< Negative once the target has gone.
    float cpa = kNotAvailable;
    float tcpa = kNotAvailable;
    bool in_alert = false;

    QStringList Cells() const;
};

bool CompareAisListTargets(const TargetListRow& a, const TargetListRow& b, TargetListColumn column);

class TargetList {
public:
    TargetList(const ShownTargets& shown, const TargetSlots& slots) : shown_(shown), slots_(slots) {}

    /// Lists the AIS targets that the chart shows, those that a radar passes on included.
    void RebuildList(TargetListColumn order);
    /// Renews the figures; no row comes, goes or moves.
    void RefreshInPlace();

    const std::vector<TargetListRow>& Rows() const { return rows_; }
    /// Where the row's target is now.
    std::optional<int> SlotOf(const TargetListRow& row) const;

private:
    const ShownTargets& shown_;
    const TargetSlots& slots_;
    std::vector<TargetListRow> rows_;
};

}  // namespace kestrova
