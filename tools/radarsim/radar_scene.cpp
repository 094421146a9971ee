/*
 * Builds the echoes around one antenna position from charts, fixed targets and moving ships.
 * Follow comes first: it samples the land onto the polar grid when the position or grid has
 * changed enough, places the ships, and then lists the target cells per bearing. Sweep then fills
 * one bearing from those stored results, adding random clutter and noise. The land is found by
 * casting a ray along each grid bearing and collecting where it crosses chart outlines; pairs of
 * crossings give filled stretches, and single crossings give coast cells.
 */
#include "radarsim/radar_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chartengine/cell/cell.h"
#include "geo/geodesy.h"

namespace radarsim {

using kestrova::CellPtr;
using kestrova::Feature;
using kestrova::GeoPoint;
using kestrova::GeoRect;
using kestrova::LatLon;
using kestrova::ObjectClass;
using kestrova::Primitive;

namespace {

constexpr double kDegree = std::numbers::pi / 180;
/// Half the width of the antenna's beam, in degrees: a point target shows this far to either side.
constexpr double kHalfBeam = 0.6;
/// Seconds between two placings of the ships.
constexpr double kShipPlacing = 0.5;

/// East and north of the radar in NM: the azimuthal equidistant plane, where bearings and ranges are the radar's.
struct Local {
    double x = 0;
    double y = 0;
};

// Keeps the true distance and bearing of the point but writes them as x and y: 2 NM at bearing 90
// becomes (2, 0). Straight segments between such points can then be cut by rays from the origin.
Local ToLocal(GeoPoint centre, GeoPoint point) {
    const kestrova::RangeBearing way = kestrova::InvPosComputation(centre, point);
    return {way.distance * std::sin(way.bearing * kDegree), way.distance * std::cos(way.bearing * kDegree)};
}

// The arguments of atan2 are swapped from the usual order because bearings run clockwise from
// north. A point due west, (-1, 0), gives -90 and so 270.
double BearingOf(Local p) {
    double degrees = std::atan2(p.x, p.y) / kDegree;
    return degrees < 0 ? degrees + 360 : degrees;
}

/// Where the rays of the grid's bearings meet the segments of some paths: per bearing, the ranges in NM.
class Crossings {
public:
    // Only a reference to the grid is kept, so the grid must outlive this object. There is one
    // list of ranges per bearing.
    explicit Crossings(const PolarGrid& grid) : grid_(grid), ranges_(static_cast<std::size_t>(grid.bearings)) {}

    void Clear() {
        for (auto& ranges : ranges_) ranges.clear();
    }

    void AddPath(GeoPoint centre, std::span<const GeoPoint> points, bool closed) {
        if (points.size() < 2) return;
        Local first = ToLocal(centre, points[0]);
        Local previous = first;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Local next = ToLocal(centre, points[i]);
            AddSegment(previous, next);
            previous = next;
        }
        // A ring may or may not repeat its first point at the end; the closing segment is added
        // only when it does not.
        if (closed && points.front() != points.back()) AddSegment(previous, first);
    }

    /// Each segment counts for the bearings in [start, end) of the angle it spans, so a ray through a vertex is
    /// met once where the path passes and zero or two times where it turns back.
    void AddSegment(Local p, Local q) {
        constexpr double kTiny = 1e-9;
        if (std::hypot(p.x, p.y) < kTiny || std::hypot(q.x, q.y) < kTiny) return;
        const double a = BearingOf(p);
        double turn = BearingOf(q) - a;
        // Brings the turn into (-180, 180], the short way round as seen from the radar. From 350
        // to 10 the raw difference is -340, which becomes 20.
        if (turn > 180) turn -= 360;
        if (turn <= -180) turn += 360;
        if (std::abs(turn) < kTiny) return;
        const double low = turn > 0 ? a : a + turn;
        const double step = 360.0 / grid_.bearings;
        // With 2048 bearings, a segment from 350 to 10 degrees covers k = 1992 to 2104. Taking
        // ceil at both ends and then one less leaves a bearing that falls exactly on the far end
        // to the next segment, so it is not counted twice.
        const auto first = static_cast<long>(std::ceil(low / step));
        const auto last = static_cast<long>(std::ceil((low + std::abs(turn)) / step)) - 1;
        const Local along{q.x - p.x, q.y - p.y};
        const double p_cross = p.x * along.y - p.y * along.x;
        for (long k = first; k <= last; ++k) {
            const double theta = static_cast<double>(k) * step * kDegree;
            const double denominator = std::sin(theta) * along.y - std::cos(theta) * along.x;
            if (std::abs(denominator) < kTiny) continue;
            // Solves p + t * along = range * (sin theta, cos theta) for the range; the cross
            // product with along removes t.
            const double range = p_cross / denominator;
            if (range < 0) continue;
            // k can pass the last bearing or be negative, as low may be below 0. Of 2048, 2104
            // wraps to 56 and -56 to 1992.
            const long index = ((k % grid_.bearings) + grid_.bearings) % grid_.bearings;
            ranges_[static_cast<std::size_t>(index)].push_back(range);
        }
    }

    /// Calls `mark(bearing, first cell, end cell)` for every stretch inside the paths by the even-odd rule.
    template <typename Mark>
    void Inside(Mark mark) {
        for (int bearing = 0; bearing < grid_.bearings; ++bearing) {
            auto& ranges = ranges_[static_cast<std::size_t>(bearing)];
            // The stretches lie between successive crossings, so the ranges must be in ascending
            // order first.
            std::ranges::sort(ranges);
            // A ray leaves every shape: an odd number of crossings means that the radar stands inside.
            bool inside = ranges.size() % 2 == 1;
            int from = 0;
            for (double range : ranges) {
                // The first cell whose centre is at or beyond the crossing. With cells of 6/496
                // NM, crossings at 0.5 and 1 NM give 42 and 83, so cells 42 to 82 are inside.
                const int to = std::min(grid_.cells, static_cast<int>(std::ceil(range / grid_.cell_nm)));
                if (inside && to > from) mark(bearing, from, to);
                inside = !inside;
                from = std::max(from, to);
                if (from >= grid_.cells) break;
            }
            if (inside && from < grid_.cells) mark(bearing, from, grid_.cells);
        }
    }

    /// Calls `mark(bearing, cell)` for the cell of every crossing within range.
    template <typename Mark>
    void Cells(Mark mark) const {
        for (int bearing = 0; bearing < grid_.bearings; ++bearing) {
            for (double range : ranges_[static_cast<std::size_t>(bearing)]) {
                // Rounds to the nearest cell centre, unlike the ceil in Inside, because a coast
                // lies on the crossing itself.
                const auto cell = std::lround(range / grid_.cell_nm);
                if (cell < grid_.cells) mark(bearing, static_cast<int>(cell));
            }
        }
    }

private:
    const PolarGrid& grid_;
    std::vector<std::vector<double>> ranges_;
};

bool IsRadarMark(ObjectClass object_class) {
    switch (object_class) {
        case ObjectClass::BCNCAR:
        case ObjectClass::BCNISD:
        case ObjectClass::BCNLAT:
        case ObjectClass::BCNSAW:
        case ObjectClass::BCNSPP:
        case ObjectClass::BOYCAR:
        case ObjectClass::BOYISD:
        case ObjectClass::BOYLAT:
        case ObjectClass::BOYSAW:
        case ObjectClass::BOYSPP:
        case ObjectClass::LNDMRK: return true;
        default: return false;
    }
}

// The classes whose edges are drawn as coast. Of these, only LNDARE areas are also filled as land.
bool IsShoreLine(ObjectClass object_class) {
    return object_class == ObjectClass::COALNE || object_class == ObjectClass::SLCONS ||
           object_class == ObjectClass::LNDARE;
}

/// The box that holds the circle of `range` NM round `centre`.
GeoRect BoxAround(LatLon centre, double range) {
    GeoRect box = GeoRect::At(kestrova::ToGeoPoint(centre));
    // The points lie 5% beyond the range, 6.3 NM for a 6 NM grid, which leaves a margin at the
    // rim.
    for (double bearing : {0.0, 90.0, 180.0, 270.0})
        box.Extend(kestrova::ToGeoPoint(kestrova::DirPosComputation(centre, range * 1.05, bearing)));
    return box;
}

}  // namespace

// Goes through the cells from best to worst. Each one claims the bins that no better cell covers,
// and may then draw only in the bins it owns.
LandGrid LandGrid::Sample(const kestrova::ChartDatabases& charts, LatLon centre, const PolarGrid& grid) {
    LandGrid land;
    land.grid_ = grid;
    land.centre_ = centre;
    const auto bins = static_cast<std::size_t>(grid.bearings) * static_cast<std::size_t>(grid.cells);
    land.ground_.assign(bins, Ground::kSea);
    // One row of cells per bearing: with 496 cells, bearing 2 and cell 10 is bin 1002.
    // LandGrid::At relies on the same layout.
    auto bin = [&](int bearing, int cell) {
        return static_cast<std::size_t>(bearing) * static_cast<std::size_t>(grid.cells) +
               static_cast<std::size_t>(cell);
    };

    const GeoPoint here = kestrova::ToGeoPoint(centre);
    const GeoRect box = BoxAround(centre, grid.RangeNm());
    std::vector<CellPtr> cells;
    for (const auto& database : charts) {
        for (std::size_t index : database->CellsIn(box))
            if (CellPtr cell = database->OpenCell(index)) cells.push_back(std::move(cell));
    }
    // The order decides who owns a bin, so this must come before the claiming below. Cells that
    // rank equal keep the order in which they were found.
    std::ranges::stable_sort(
        cells, [](const CellPtr& a, const CellPtr& b) { return kestrova::IsBetterCell(a->Info(), b->Info()); });

    std::vector<bool> covered(bins, false);
    std::vector<bool> owned(bins, false);
    Crossings crossings(grid);
    for (const CellPtr& cell : cells) {
        // The places that this cell is the best for.
        crossings.Clear();
        // All rings go into one set of crossings, so by the even-odd rule a ring within another
        // cuts a hole in the coverage.
        for (const auto& ring : cell->Info().coverage) crossings.AddPath(here, ring, true);
        owned.assign(bins, false);
        bool owns_any = false;
        crossings.Inside([&](int bearing, int from, int to) {
            for (int c = from; c < to; ++c) {
                if (covered[bin(bearing, c)]) continue;
                covered[bin(bearing, c)] = owned[bin(bearing, c)] = true;
                owns_any = true;
            }
        });
        // A cell wholly hidden by better ones has nothing to draw, so its features are not read.
        if (!owns_any) continue;

        for (const Feature& feature : cell->FeaturesIn(box)) {
            const ObjectClass object_class = feature.Class();
            if (feature.Kind() == Primitive::kPoint &&
                (IsRadarMark(object_class) || object_class == ObjectClass::LNDARE)) {
                const Local at = ToLocal(here, feature.Position());
                const double range = std::hypot(at.x, at.y);
                const auto cell_index = std::lround(range / grid.cell_nm);
                // The remainder takes a bearing rounded up to a full turn back to north: 359.95
                // degrees rounds to 2048 of 2048, which becomes 0.
                const auto bearing_index = std::lround(BearingOf(at) / 360 * grid.bearings) % grid.bearings;
                // The range must be tested before the bin is looked up, as a cell index past the
                // row would land in the next bearing or beyond the end.
                if (cell_index >= grid.cells ||
                    !owned[bin(static_cast<int>(bearing_index), static_cast<int>(cell_index))])
                    continue;
                if (object_class == ObjectClass::LNDARE) {
                    land.ground_[bin(static_cast<int>(bearing_index), static_cast<int>(cell_index))] = Ground::kCoast;
                } else {
                    // Marks keep their exact bearing and range and leave the ground alone;
                    // RadarScene later shows them as targets.
                    land.marks_.emplace_back(BearingOf(at), range);
                }
                continue;
            }
            if (!IsShoreLine(object_class) || feature.Kind() == Primitive::kPoint) continue;
            if (object_class == ObjectClass::LNDARE && feature.Kind() == Primitive::kArea) {
                crossings.Clear();
                for (const auto& ring : feature.Parts()) crossings.AddPath(here, ring.points, true);
                crossings.Inside([&](int bearing, int from, int to) {
                    for (int c = from; c < to; ++c) {
                        // Land fills sea only, so it does not wipe out coast that an earlier
                        // feature drew. Coast below overwrites either, and the result does not
                        // depend on the order of the features.
                        if (owned[bin(bearing, c)] && land.ground_[bin(bearing, c)] == Ground::kSea)
                            land.ground_[bin(bearing, c)] = Ground::kLand;
                    }
                });
            }
            // The shore is where an edge is, except where the data merely ends.
            crossings.Clear();
            for (const auto& edge : feature.Edges()) {
                // Edges are left open: joining the two ends of one would draw a shore that the
                // chart does not have.
                if (!edge.flags.cell_limit) crossings.AddPath(here, edge.points, false);
            }
            crossings.Cells([&](int bearing, int c) {
                if (owned[bin(bearing, c)]) land.ground_[bin(bearing, c)] = Ground::kCoast;
            });
        }
    }
    return land;
}

// Anything outside the grid, and everything before the first sampling, counts as sea.
Ground LandGrid::At(int bearing, int cell) const {
    if (ground_.empty() || bearing < 0 || bearing >= grid_.bearings || cell < 0 || cell >= grid_.cells)
        return Ground::kSea;
    return ground_[static_cast<std::size_t>(bearing) * static_cast<std::size_t>(grid_.cells) +
                   static_cast<std::size_t>(cell)];
}

RadarScene::RadarScene(kestrova::ChartDatabases charts, std::vector<FixedTarget> targets, std::vector<Ship> ships)
    : charts_(std::move(charts)), targets_(std::move(targets)), ships_(std::move(ships)) {}

// To be called before Sweep; until then there is no land and no target cell, and a sweep shows
// only clutter and noise.
void RadarScene::Follow(LatLon position, const PolarGrid& grid, double seconds) {
    const PolarGrid& now = land_.Grid();
    // The test of sampled_at_ matters: an unsampled land_ already holds the default grid and would
    // pass for a match. It also guards the dereference below.
    const bool same_grid =
        sampled_at_ && now.bearings == grid.bearings && now.cells == grid.cells && now.cell_nm == grid.cell_nm;
    // Half a cell is about 11 m on the 6 NM grid of 496 cells, so smaller moves keep the old land.
    const bool resample =
        !same_grid || kestrova::InvPosComputation(*sampled_at_, position).distance >= grid.cell_nm / 2;
    // Ships are put anew twice a second: they move a few metres in that time, well within a range cell.
    const bool ships_moved = !ships_.empty() && (!placed_at_ || std::abs(seconds - *placed_at_) >= kShipPlacing);
    if (!resample && !ships_moved) return;
    if (resample) {
        land_ = LandGrid::Sample(charts_, position, grid);
        sampled_at_ = position;
    }
    placed_at_ = seconds;
    ships_seen_.clear();
    for (const Ship& ship : ships_) {
        // Seen from where the land was sampled, not from the present position, so that ships and
        // coast share one centre.
        const kestrova::RangeBearing seen = kestrova::InvPosComputation(*sampled_at_, ship.After(seconds));
        ships_seen_.push_back({seen.bearing, seen.distance, ship.course, ship.knots});
    }
    // Comes last, since it reads the new marks of the land and the new places of the ships through
    // Targets.
    PlaceTargets(grid);
}

void RadarScene::PlaceTargets(const PolarGrid& grid) {
    target_cells_.assign(static_cast<std::size_t>(grid.bearings), {});
    const double step = 360.0 / grid.bearings;
    for (const FixedTarget& target : Targets()) {
        const auto cell = std::lround(target.range / grid.cell_nm);
        if (cell < 0 || cell >= grid.cells) continue;
        // Rounding inwards keeps to the bearings within the beam. At bearing 0 with 2048 bearings,
        // 0.6 degrees is 3.4 steps, so k runs from -3 to 3, and -3 wraps to 2045.
        const auto first = static_cast<long>(std::ceil((target.bearing - kHalfBeam) / step));
        const auto last = static_cast<long>(std::floor((target.bearing + kHalfBeam) / step));
        for (long k = first; k <= last; ++k) {
            const long bearing = ((k % grid.bearings) + grid.bearings) % grid.bearings;
            // A target is two cells deep, or one at the rim: 3 NM on the 6 NM grid gives cells 248
            // and 249, while cell 495 stands alone.
            target_cells_[static_cast<std::size_t>(bearing)].emplace_back(
                static_cast<int>(cell), static_cast<int>(std::min<long>(cell + 2, grid.cells)));
        }
    }
}

std::vector<FixedTarget> RadarScene::Targets() const {
    std::vector<FixedTarget> all = targets_;
    all.insert(all.end(), ships_seen_.begin(), ships_seen_.end());
    for (const auto& [bearing, range] : land_.Marks()) all.push_back({bearing, range});
    return all;
}

// Each call draws new random numbers, so the same bearing differs from turn to turn. The generator
// has a fixed seed, so the same series of calls gives the same picture.
void RadarScene::Sweep(int bearing, std::span<std::uint8_t> samples) {
    const PolarGrid& grid = land_.Grid();
    std::uniform_int_distribution<int> speckle(0, 60);
    std::uniform_real_distribution<double> swell(0.3, 1.0);
    for (std::size_t j = 0; j < samples.size(); ++j) {
        const int cell = static_cast<int>(j);
        const double range = cell * grid.cell_nm;
        // Sea clutter near the ship, fading within the first mile, under a floor of receiver noise.
        const double clutter = 170 * std::exp(-range / 0.35) * swell(noise_);
        int level = std::max(speckle(noise_), static_cast<int>(clutter));
        switch (land_.At(bearing, cell)) {
            case Ground::kCoast: level = levels_.coast; break;
            // Land varies from 170 to 200, and stronger clutter may show over it; coast is a
            // steady level.
            case Ground::kLand: level = std::max(level, levels_.land - speckle(noise_) / 2); break;
            case Ground::kSea: break;
        }
        samples[j] = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    }
    if (bearing < 0 || static_cast<std::size_t>(bearing) >= target_cells_.size()) return;
    for (const auto& [from, to] : target_cells_[static_cast<std::size_t>(bearing)]) {
        // Taking the larger level lets a target at 240 stand out from land, but leaves coast at
        // 250 as it is.
        for (int c = from; c < to && static_cast<std::size_t>(c) < samples.size(); ++c)
            samples[static_cast<std::size_t>(c)] = std::max(samples[static_cast<std::size_t>(c)], levels_.target);
    }
}

}  // namespace radarsim
