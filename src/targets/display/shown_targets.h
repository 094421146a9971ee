/// Which targets are on the chart, by the buttons, the filters and the associations together.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>

#include "core/state/target_table.h"

namespace kestrova {

class target_connector;
struct Settings;

/// Painting, picking and the list all ask here, so that they agree.
class ShownTargets {
public:
    /// From a position to its point in the chart window.
    using Projector = std::function<QPoint(GeoPoint)>;

    /// A pointer nearer than this on both axes is on the symbol.
    static constexpr int kSymbolReach = 12;

    ShownTargets(const TargetTable& table, const target_connector& connector, const Settings& settings)
        : table_(table), connector_(connector), settings_(settings) {}

    const TargetTable& Table() const { return table_; }

    /// Its button is down, and neither a filter nor its association hides it.
    bool IsShown(int slot) const;
    /// Such a target is drawn even while it is not shown.
    bool LooksDangerous(int slot) const;
    bool HasPastTrackShown(int slot) const;

    /// Repeated clicks step through targets that overlap.
    std::optional<int> TargetAt(QPoint point, const Projector& project) const;
    /// The target that has a dot of its past track there.
    std::optional<int> PastTrackAt(QPoint point, const Projector& project) const;

private:
    const TargetTable& table_;
    const target_connector& connector_;
    const Settings& settings_;
};

}  // namespace kestrova
