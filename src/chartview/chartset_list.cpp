/*
 * Keeps the operator's ticks, matched by database name, while the list is rebuilt from the
 * databases handed in.
 */
#include "chartview/chartset_list.h"

#include <algorithm>
#include <utility>

namespace kestrova {
namespace {

constexpr QStringView kUnlisted[] = {u"CHART SUPPLEMENTARY INFORMATION", u"ChartletsBase", u"TestBase", u""};
constexpr int kMostRows = 5;
constexpr int kMostRowsBesideSlider = 3;

}  // namespace

void ChartsetList::RefreshChartsetList(std::span<const ChartsetEntry> databases, bool check_new,
                                       const QString& excluded) {
    // The old entries are moved out so that the list can be refilled in the new order and their
    // ticks still looked up. A database absent from one refresh loses its tick and comes back as a
    // new one.
    const std::vector<ChartsetEntry> before = std::exchange(entries_, {});
    for (const ChartsetEntry& database : databases) {
        if (database.name == excluded || std::ranges::count(kUnlisted, QStringView(database.name)) > 0) continue;
        const auto known = std::ranges::find(before, database.name, &ChartsetEntry::name);
        entries_.push_back({database.name, database.text, known == before.end() ? check_new : known->checked});
    }
}

void ChartsetList::SetChecked(const QString& name, bool checked) {
    // A name that is not listed changes nothing.
    const auto entry = std::ranges::find(entries_, name, &ChartsetEntry::name);
    if (entry != entries_.end()) entry->checked = checked;
}

int ChartsetList::VisibleRows(bool volume_slider_shown) const {
    // Four entries show as four rows, or as three beside the slider.
    return std::min(static_cast<int>(entries_.size()), volume_slider_shown ? kMostRowsBesideSlider : kMostRows);
}

}  // namespace kestrova
