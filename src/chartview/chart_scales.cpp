#include "chartview/chart_scales.h"

#include <algorithm>
#include <map>

#include "chartengine/query/object_query.h"

namespace kestrova {

bool IsOverviewDatabase(const QString& name) {
    return name == kWorldDatabase || name == kProfessionalDatabase;
}

ScaleBand BandOfScale(std::uint32_t scale) {
    // The largest denominator of each band after the first.
    constexpr std::uint32_t kLimits[kScaleBandCount - 1] = {5'000'000, 1'500'000, 500'000, 150'000,
                                                            50'000,    15'000,    5'000};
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
    if (display_scale == chart_scale) return ScaleFit::kTrueScale;
    return display_scale < chart_scale ? ScaleFit::kOverscale : ScaleFit::kUnderscale;
}

std::vector<TMapViewScaleLevel> GetScaleLevels(const ChartDatabases& databases, GeoPoint position, bool exclude_world) {
    std::map<ScaleBand, TMapViewScaleLevel> best;
    for (const ChartDatabasePtr& database : databases) {
        const bool world = IsOverviewDatabase(database->Name());
        if (world && exclude_world) continue;
        for (const std::size_t index : CellsCovering(*database, position)) {
            const CellInfo& cell = database->Cells()[index];
            const std::uint32_t scale = cell.scale;
            const TMapViewScaleLevel level{BandOfCell(cell), scale, world, database->Name() == kPrimarDatabase};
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
            if (scale != 0 && (!best || scale < *best)) best = scale;
        }
    }
    return best;
}

std::optional<GeoRect> GetChartsArea(const ChartDatabases& databases) {
    std::optional<GeoRect> area;
    for (const ChartDatabasePtr& database : databases) {
        if (IsOverviewDatabase(database->Name())) continue;
        for (const CellInfo& cell : database->Cells()) {
            if (!area) {
                area = cell.box;
                continue;
            }
            area->Extend({cell.box.west, cell.box.south});
            area->Extend({cell.box.east, cell.box.north});
        }
    }
    return area;
}

}  // namespace kestrova
