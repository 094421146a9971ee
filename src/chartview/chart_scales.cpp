/*
 * Sorts cells into scale bands, finds the charts under a position and picks the area where a set
 * of charts lies. Both position queries walk the databases in the order given and keep the
 * smallest denominator, one for each band and the other over all bands. GetChartsArea merges cell
 * boxes into groups, then uses the second query to see whether a chart covers the middle of the
 * largest group's box. Nothing is kept between calls.
 */
#include "chartview/chart_scales.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "chartengine/cell/cell_plane.h"
#include "chartengine/query/object_query.h"

namespace kestrova {

bool IsOverviewDatabase(const QString& name) {
    return name == kWorldDatabase || name == kProfessionalDatabase;
}

ScaleBand BandOfScale(std::uint32_t scale) {
    // The largest denominator of each band after the first.
    constexpr std::uint32_t kLimits[kScaleBandCount - 1] = {5'000'000, 1'500'000, 500'000, 150'000,
                                                            50'000,    15'000,    5'000};
    // The limits fall, so the number of them that the scale does not exceed is the band's index.
    // 50'000 is within the first five, which gives 5, kApproach; 5'000'001 is within none and
    // gives kGlobal.
    return static_cast<ScaleBand>(
        std::ranges::count_if(kLimits, [scale](std::uint32_t limit) { return scale <= limit; }));
}

ScaleBand BandOfCell(const CellInfo& cell) {
    if (cell.usage == UsageBand::kUnknown) return BandOfScale(cell.scale);
    // From "Overview" to "Plan", as from overview to berthing.
    return static_cast<ScaleBand>(static_cast<int>(ScaleBand::kOverview) + static_cast<int>(cell.usage) -
                                  static_cast<int>(UsageBand::kOverview));
}

ScaleFit CompareScales(double display_scale, double chart_scale) {
    // Both are denominators, so the smaller number is the larger scale: a display at 25'000 over a
    // chart of 50'000 is overscale.
    if (display_scale == chart_scale) return ScaleFit::kTrueScale;
    return display_scale < chart_scale ? ScaleFit::kOverscale : ScaleFit::kUnderscale;
}

std::vector<TMapViewScaleLevel> GetScaleLevels(const ChartDatabases& databases, GeoPoint position, bool exclude_world) {
    // The map's order by band is the order of the result, from kGlobal towards kPlan.
    std::map<ScaleBand, TMapViewScaleLevel> best;
    for (const ChartDatabasePtr& database : databases) {
        const bool world = IsOverviewDatabase(database->Name());
        if (world && exclude_world) continue;
        for (const std::size_t index : CellsCovering(*database, position)) {
            const CellInfo& cell = database->Cells()[index];
            const std::uint32_t scale = cell.scale;
            const TMapViewScaleLevel level{BandOfCell(cell), scale, world, database->Name() == kPrimarDatabase};
            // An entry that the band already has is left as it is, so the next line compares the
            // new cell with the best so far. Of equal scales the one found first stays.
            TMapViewScaleLevel& held = best.try_emplace(level.level, level).first->second;
            if (scale < held.scale) held = level;
        }
    }
    std::vector<TMapViewScaleLevel> levels;
    levels.reserve(best.size());
    for (const auto& [band, level] : best) levels.push_back(level);
    return levels;
}

// By scale alone: a producer's band may be larger than the scale bears, and the band's best need not be the best.
std::optional<std::uint32_t> GetBestChartScaleAt(const ChartDatabases& databases, GeoPoint position,
                                                 bool exclude_world) {
    std::optional<std::uint32_t> best;
    for (const ChartDatabasePtr& database : databases) {
        if (exclude_world && IsOverviewDatabase(database->Name())) continue;
        for (const std::size_t index : CellsCovering(*database, position)) {
            const std::uint32_t scale = database->Cells()[index].scale;
            // A scale of 0 has to be passed over, or it would win as the smallest denominator.
            if (scale != 0 && (!best || scale < *best)) best = scale;
        }
    }
    return best;
}

GeoPoint MiddleOfCoverage(const CellInfo& cell) {
    std::vector<GeoPoint> limits;
    for (const GeoRing& ring : cell.coverage) limits.insert(limits.end(), ring.begin(), ring.end());
    // The rings' points are boxed together, whatever the number of rings; a cell without any has
    // only its own box to go by.
    return limits.empty() ? cell.box.Centre() : CellPlane(cell.box).BoxOf(limits).Centre();
}

std::optional<ChartsArea> GetChartsArea(const ChartDatabases& databases) {
    struct Group {
        GeoRect box;
        const CellInfo* first;  ///< The group's cell that came first.
        std::size_t order;      ///< Of that cell.
        std::size_t cells;
    };
    std::vector<Group> groups;
    std::size_t order = 0;
    for (const ChartDatabasePtr& database : databases) {
        if (IsOverviewDatabase(database->Name())) continue;
        for (const CellInfo& cell : database->Cells()) {
            Group joined{cell.box, &cell, order++, 1};
            // A cell may join groups that did not meet before it came.
            for (auto group = groups.begin(); group != groups.end();) {
                if (!group->box.Intersects(joined.box)) {
                    ++group;
                    continue;
                }
                joined.box.Extend({group->box.west, group->box.south});
                joined.box.Extend({group->box.east, group->box.north});
                // The merged group takes over the earliest cell: groups begun by cells 2 and 5,
                // joined by cell 9, end with order 2.
                if (group->order < joined.order) std::tie(joined.first, joined.order) = {group->first, group->order};
                joined.cells += group->cells;
                // The joined group is added only after the loop, so the loop never meets it.
                group = groups.erase(group);
            }
            groups.push_back(joined);
        }
    }
    // The most cells; of groups as large, the one whose first cell came first.
    const auto larger = [](const Group& a, const Group& b) {
        // A later first cell makes a group the lesser one, so max_element settles a tie for the
        // earlier.
        return a.cells != b.cells ? a.cells < b.cells : a.order > b.order;
    };
    const auto largest = std::ranges::max_element(groups, larger);
    if (largest == groups.end()) return std::nullopt;
    const GeoPoint middle = largest->box.Centre();
    // The overview databases are left out here as well, or their background would make open sea
    // between two cells count as covered.
    const bool covered = GetBestChartScaleAt(databases, middle, true).has_value();
    return ChartsArea{largest->box, covered ? middle : MiddleOfCoverage(*largest->first)};
}

}  // namespace kestrova
