/// The list in which the operator ticks the chart databases to be used.
#pragma once

#include <QString>
#include <span>
#include <vector>

namespace kestrova {

struct ChartsetEntry {
    QString name;  ///< Of the database.
    QString text;  ///< As listed: the name, perhaps with an edition.
    bool checked = false;
};

class ChartsetList {
public:
    /// Lists `databases` but for the system's own and `excluded`. Known ones keep their tick; new ones get `check_new`.
    void RefreshChartsetList(std::span<const ChartsetEntry> databases, bool check_new, const QString& excluded = {});
    void SetChecked(const QString& name, bool checked);

    /// The list is hidden while it is empty.
    const std::vector<ChartsetEntry>& Entries() const { return entries_; }
    /// Before it scrolls. The alarm volume slider takes the room of two rows.
    int VisibleRows(bool volume_slider_shown) const;

private:
    std::vector<ChartsetEntry> entries_;
};

}  // namespace kestrova
