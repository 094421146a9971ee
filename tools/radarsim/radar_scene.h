/// What the simulated radar sees: the land and coastline of the installed charts around it, sampled once onto a
/// polar grid of bearings and range cells, the fixed targets, and sea clutter and noise.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "chartengine/store/chart_database.h"
#include "geo/position.h"
#include "radarsim/ships.h"

namespace radarsim {

/// Where the picture's range cells and bearings lie.
struct PolarGrid {
    int bearings = 2048;  ///< evenly from north, clockwise
    int cells = 496;      ///< range cells; cell j is centred at j x cell_nm
    double cell_nm = 6.0 / 496;

    double RangeNm() const { return cells * cell_nm; }
};

enum class Ground : std::uint8_t { kSea, kLand, kCoast };

/// The charts' land on a polar grid round one position. Each place is taken from the best cell that covers it.
class LandGrid {
public:
    LandGrid() = default;
    static LandGrid Sample(const kestrova::ChartDatabases& charts, kestrova::LatLon centre, const PolarGrid& grid);

    Ground At(int bearing, int cell) const;
    const PolarGrid& Grid() const { return grid_; }
    kestrova::LatLon Centre() const { return centre_; }
    /// Point objects that stand out on a radar (buoys, beacons, landmarks) within range: bearing (deg), range (NM).
    const std::vector<std::pair<double, double>>& Marks() const { return marks_; }

private:
    PolarGrid grid_;
    kestrova::LatLon centre_;
    std::vector<Ground> ground_;
    std::vector<std::pair<double, double>> marks_;
};

/// A target where it is now: true bearing in degrees and range in NM from the radar, and how it moves (a fixed
/// target has no speed).
struct FixedTarget {
    double bearing = 0;
    double range = 0;
    double course = 0;  ///< degrees true
    double knots = 0;
};

/// Echo levels, 0 to 255; the console shows levels above 134.
struct SceneLevels {
    std::uint8_t coast = 250;
    std::uint8_t land = 200;
    std::uint8_t target = 240;
};

/// The whole picture of one antenna position after another.
class RadarScene {
public:
    RadarScene(kestrova::ChartDatabases charts, std::vector<FixedTarget> targets, std::vector<Ship> ships = {});

    /// Samples the land for this position and grid, unless it is sampled already for the same grid within half a
    /// range cell of it, and puts the ships where they are `seconds` after the start.
    void Follow(kestrova::LatLon position, const PolarGrid& grid, double seconds = 0);
    /// The samples of one bearing of the grid.
    void Sweep(int bearing, std::span<std::uint8_t> samples);
    /// The given targets, the ships, then the chart's marks.
    std::vector<FixedTarget> Targets() const;
    const LandGrid& Land() const { return land_; }

private:
    kestrova::ChartDatabases charts_;
    void PlaceTargets(const PolarGrid& grid);

    std::vector<FixedTarget> targets_;
    std::vector<Ship> ships_;
    /// The ships as seen from the radar at the time of the last placing.
    std::vector<FixedTarget> ships_seen_;
    std::optional<double> placed_at_;
    std::optional<kestrova::LatLon> sampled_at_;
    LandGrid land_;
    /// For each bearing, the cells of the targets seen on it.
    std::vector<std::vector<std::pair<int, int>>> target_cells_;
    SceneLevels levels_;
    std::minstd_rand noise_{20261229};
};

}  // namespace radarsim
