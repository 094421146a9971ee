/// Which charts lie under a position, and at which scales.
#pragma once

#include <optional>
#include <vector>

#include "chartengine/store/chart_database.h"

namespace kestrova {

/// Databases with a role of their own, known by their names.
inline constexpr QLatin1StringView kWorldDatabase("World");
inline constexpr QLatin1StringView kProfessionalDatabase("Professional+");
inline constexpr QLatin1StringView kPrimarDatabase("JeppesenPRIMAR");

/// The chart sets that carry professional data.
inline bool IsProfessionalSet(const QString& name) {
    return name == kProfessionalDatabase || name == kPrimarDatabase;
}

/// It covers the whole earth as a background, and is no official chart.
bool IsOverviewDatabase(const QString& name);

/// The band buttons of the main window, from "Global" to "Plan".
enum class ScaleBand { kGlobal, kWorld, kOverview, kCrossing, kCoastal, kApproach, kHarbour, kPlan };
inline constexpr int kScaleBandCount = 8;

ScaleBand BandOfScale(std::uint32_t scale);
/// By the usage that the producer gave the cell, and by its scale where it gives none.
ScaleBand BandOfCell(const CellInfo& cell);

/// How the display stands to the scale that a chart was compiled for. Overscale shows it larger than it bears.
enum class ScaleFit { kUnderscale = -1, kTrueScale = 0, kOverscale = 1 };

ScaleFit CompareScales(double display_scale, double chart_scale);

/// The best chart of one band. Every such chart is usable.
struct TMapViewScaleLevel {
    ScaleBand level = ScaleBand::kGlobal;
    std::uint32_t scale = 0;
    bool world = false;   ///< It is from an overview database.
    bool primar = false;  ///< It is from kPrimarDatabase.

    bool operator==(const TMapViewScaleLevel&) const = default;
};

/// One entry for each band that has a chart at the position, the smallest scale first.
std::vector<TMapViewScaleLevel> GetScaleLevels(const ChartDatabases& databases, GeoPoint position,
                                               bool exclude_world = false);

/// The denominator of the largest-scale chart at the position.
std::optional<std::uint32_t> GetBestChartScaleAt(const ChartDatabases& databases, GeoPoint position,
                                                 bool exclude_world = false);

/// The middle of where the cell has data: a producer may place objects beyond its limits.
GeoPoint MiddleOfCoverage(const CellInfo& cell);

/// Where a console with no position opens over its charts.
struct ChartsArea {
    /// Round the largest group of cells whose boxes meet, the overview databases left out: charts of two far-apart
    /// waters have only sea between them.
    GeoRect box;
    /// The box's middle when a cell covers it, else the middle of the group's first cell.
    GeoPoint covered;
};
/// None without a cell.
std::optional<ChartsArea> GetChartsArea(const ChartDatabases& databases);

}  // namespace kestrova
