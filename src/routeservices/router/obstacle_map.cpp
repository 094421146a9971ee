#include "routeservices/router/obstacle_map.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <thread>

#include "chartengine/query/cell_order.h"
#include "chartengine/query/danger_rule.h"
#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

using enum ObjectClass;

/// Values of RESTRN that close an area to a route: entry prohibited, entry restricted, area to be avoided.
constexpr int kClosingRestrictions[] = {7, 8, 14};
/// Buoys mark the water that a route takes, as often as the dangers beside it: they do not close it. But the route
/// check reports one inside a leg's corridor, so a route keeps this far off them, enough for a narrowed lane of its
/// own, where that leaves a way between them.
constexpr ObjectClass kBuoys[] = {BOYCAR, BOYINB, BOYISD, BOYLAT, BOYSAW, BOYSPP, boywtw};
constexpr double kMarkClearance = 40;  ///< Metres.
/// Values of CATPYL of a bridge's pylons and piers.
constexpr int kBridgePylons[] = {4, 5};
constexpr double kMetresPerChartUnit = 1852.0 * 60 / kChartUnitsPerDegree;

bool IsBuoy(ObjectClass kind) {
    return std::ranges::find(kBuoys, kind) != std::end(kBuoys);
}

/// The least point weight that thinning by `metres` keeps.
std::uint8_t KeptWeight(double metres) {
    const double units = metres / kMetresPerChartUnit;
    return units < 2 ? 0 : static_cast<std::uint8_t>(std::bit_width(static_cast<std::uint64_t>(units)) - 1);
}

}  // namespace

std::optional<int> ClosingRestriction(const Feature& feature) {
    if (MaritimeClass(feature.Class()) != RESARE) return std::nullopt;
    for (const int value : kClosingRestrictions) {
        if (feature.ListContains(Attribute::RESTRN, value)) return value;
    }
    return std::nullopt;
}

bool IsOpenOverhead(const Feature& feature, const RouteOptions& options) {
    // Each span of a bridge is an object of its own: the one that is high enough is open, its piers and the lower
    // spans beside it are not.
    return options.diagnosing ? IsOverhead(feature) : PassesUnder(feature, options.ship_height);
}

bool IsPassedBeside(const Feature& feature, ObjectClass kind) {
    if (kind == PYLONS)
        return std::ranges::any_of(kBridgePylons,
                                   [&](int value) { return feature.ListContains(Attribute::CATPYL, value); });
    return IsOverhead(feature);
}

bool ClosesWater(const DangerRule& rule, const Feature& feature, ObjectClass kind, const RouteOptions& options) {
    if (IsBuoy(kind)) return false;
    if (IsOpenOverhead(feature, options)) return false;
    if (rule.DangerClassOf(feature)) return true;
    if (!options.rivers && (kind == RIVERS || kind == CANALS)) return true;
    return !options.diagnosing && ClosingRestriction(feature);
}

namespace {

class CellObstacles {
public:
    CellObstacles(const PlaneShapes& shapes, const MercatorPlane& plane, const PlaneBox& box,
                  const RouteOptions& options, const PlaneShapes::Shape* region = nullptr)
        : shapes_(shapes),
          plane_(plane),
          box_(box),
          options_(options),
          kept_weight_(KeptWeight(kThinningTolerance)),
          region_(region),
          region_test_(region ? std::make_unique<PlaneShapes::Prepared>(shapes, *region) : nullptr) {}

    void Add(const Cell& cell, const GeoRect& geo_box) {
        const DangerRule rule(cell, {.safety_contour = options_.draught});
        for (const Feature& feature : cell.FeaturesIn(geo_box)) {
            if (!InRegion(feature)) continue;
            for (const Sounding& sounding : feature.Soundings()) {
                if (rule.IsDanger(sounding)) points.push_back(plane_(sounding.position));
            }
            const ObjectClass kind = MaritimeClass(feature.Class());
            if (kind == LNDARE && feature.Kind() == Primitive::kArea) land.push_back(Geometry(feature));
            if (options_.deep_water_first && kind == DWRTPT) deep_water.push_back(Geometry(feature));
            if (IsBuoy(kind) && feature.Kind() == Primitive::kPoint) marks.push_back(plane_(feature.Position()));
            if (!IsBlocking(rule, feature, kind)) continue;
            const bool beside = IsPassedBeside(feature, kind);
            if (feature.Kind() == Primitive::kPoint) {
                (beside ? marks : points).push_back(plane_(feature.Position()));
            } else {
                (beside ? alongside : blocked).push_back(Geometry(feature));
            }
        }
    }

    PlaneShapes::Shape Geometry(const Feature& feature) const {
        std::vector<PlanePath> paths;
        for (const GeoPath& path : feature.Parts()) paths.push_back(Thinned(path));
        PlaneShapes::Shape shape = shapes_.Empty();
        if (feature.Kind() == Primitive::kArea) {
            shape = shapes_.ClippedTo(shapes_.Area(paths), box_.low, box_.high);
        } else {
            std::vector<PlaneShapes::Shape> lines;
            lines.reserve(paths.size());
            for (const PlanePath& path : paths) lines.push_back(shapes_.Line(path));
            shape = shapes_.ClippedTo(shapes_.Union(std::move(lines)), box_.low, box_.high);
        }
        // A long coast is cut down to the region, so that uniting the shapes stays cheap.
        if (!region_ || region_test_->HoldsBox(PlaneLow(feature), PlaneHigh(feature))) return shape;
        return shapes_.Intersection(shape, *region_);
    }

    std::vector<PlaneShapes::Shape> blocked;
    std::vector<PlaneShapes::Shape> alongside;  ///< Kept as far from as the marks.
    std::vector<PlaneShapes::Shape> land;
    std::vector<PlaneShapes::Shape> deep_water;
    std::vector<QPointF> points;
    std::vector<QPointF> marks;

private:
    static constexpr double kBoxSlack = 1;  ///< Metres of the plane round a feature's box, which may be a line.

    QPointF PlaneLow(const Feature& feature) const {
        return plane_(GeoPoint{feature.Box().west, feature.Box().south}) - QPointF(kBoxSlack, kBoxSlack);
    }
    QPointF PlaneHigh(const Feature& feature) const {
        return plane_(GeoPoint{feature.Box().east, feature.Box().north}) + QPointF(kBoxSlack, kBoxSlack);
    }
    bool InRegion(const Feature& feature) const {
        return !region_ || region_test_->MeetsBox(PlaneLow(feature), PlaneHigh(feature));
    }

    bool IsBlocking(const DangerRule& rule, const Feature& feature, ObjectClass kind) const {
        return ClosesWater(rule, feature, kind, options_);
    }

    PlanePath Thinned(const GeoPath& path) const {
        PlanePath points;
        points.reserve(path.points.size());
        const bool weighed = path.weights.size() == path.points.size();
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const bool is_end = i == 0 || i + 1 == path.points.size();
            if (is_end || !weighed || path.weights[i] >= kept_weight_) points.push_back(plane_(path.points[i]));
        }
        return points;
    }

    const PlaneShapes& shapes_;
    const MercatorPlane& plane_;
    const PlaneBox& box_;
    const RouteOptions& options_;
    std::uint8_t kept_weight_;
    const PlaneShapes::Shape* region_;
    std::unique_ptr<PlaneShapes::Prepared> region_test_;
};

PlaneShapes::Shape CoverageOf(const PlaneShapes& shapes, const MercatorPlane& plane, const CellInfo& cell,
                              const PlaneBox& box) {
    std::vector<PlanePath> rings;
    for (const GeoRing& ring : cell.coverage) {
        PlanePath points;
        for (const GeoPoint& point : ring) points.push_back(plane(point));
        rings.push_back(std::move(points));
    }
    return shapes.ClippedTo(shapes.Area(rings), box.low, box.high);
}

GeoRect GeoBoxOf(const MercatorPlane& plane, const PlaneBox& box) {
    const GeoPoint low = plane.ToGeo(box.low);
    const GeoPoint high = plane.ToGeo(box.high);
    return {low.La, low.Fi, high.La, high.Fi};
}

/// The shapes of a cell's features that meet the box and the region, cut to the box; none when it cannot be read.
std::optional<CellObstacleShapes> ReadCell(const PlaneShapes& shapes, const MercatorPlane& plane, const PlaneBox& box,
                                           const RouteOptions& options, const PlaneShapes::Shape* region,
                                           const CellCandidate& candidate, const GeoRect& geo_box) {
    const CellPtr cell = candidate.database->OpenCell(candidate.index);
    if (!cell) return std::nullopt;
    CellObstacles found(shapes, plane, box, options, region);
    found.Add(*cell, geo_box);
    return CellObstacleShapes{.blocked = shapes.Union(std::move(found.blocked)),
                              .alongside = shapes.Union(std::move(found.alongside)),
                              .land = shapes.Union(std::move(found.land)),
                              .deep_water = shapes.Union(std::move(found.deep_water)),
                              .points = std::move(found.points),
                              .marks = std::move(found.marks)};
}

/// The cell's shapes, made on another thread, handed to the shapes of the cache.
CellObstacleShapes AdoptedBy(const PlaneShapes& shapes, CellObstacleShapes cell) {
    for (PlaneShapes::Shape* shape : {&cell.blocked, &cell.alongside, &cell.land, &cell.deep_water})
        *shape = shapes.Adopt(std::move(*shape));
    return cell;
}

/// Threads that read cells side by side: enough for the few cells of a harbour, and few enough to leave the
/// console its other cores.
constexpr std::size_t kCellReaders = 4;

/// The box of the plane round a cell.
PlaneBox CellBox(const MercatorPlane& plane, const CellInfo& cell) {
    constexpr double kSlack = 10;  ///< Metres of the plane.
    const QPointF low = plane(GeoPoint{cell.box.west, cell.box.south});
    const QPointF high = plane(GeoPoint{cell.box.east, cell.box.north});
    return {low - QPointF(kSlack, kSlack), high + QPointF(kSlack, kSlack)};
}

}  // namespace

CellShapeCache::Key CellShapeCache::KeyOf(const CellCandidate& candidate, const MercatorPlane& plane,
                                          const RouteOptions& options) {
    // The options that decide which objects are obstacles, and with what shape; the clearance and the coastal band
    // are applied to the map. An option added to RouteOptions may belong here.
    static_assert(sizeof(RouteOptions) == 40, "does the new option change which objects are obstacles?");
    return {candidate.database,  candidate.index, plane.Origin(),           options.draught,
            options.ship_height, options.rivers,  options.deep_water_first, options.diagnosing};
}

const CellObstacleShapes* CellShapeCache::Find(const CellCandidate& candidate, const MercatorPlane& plane,
                                               const RouteOptions& options) {
    const Key key = KeyOf(candidate, plane, options);
    auto found = cells_.find(key);
    if (found == cells_.end()) {
        const PlaneBox box = CellBox(plane, candidate.Info());
        found =
            cells_.emplace(key, ReadCell(shapes_, plane, box, options, nullptr, candidate, candidate.Info().box)).first;
    }
    return found->second ? &*found->second : nullptr;
}

void CellShapeCache::Read(std::span<const CellCandidate> candidates, const MercatorPlane& plane,
                          const RouteOptions& options) {
    std::vector<const CellCandidate*> missing;
    for (const CellCandidate& candidate : candidates) {
        if (!cells_.contains(KeyOf(candidate, plane, options))) missing.push_back(&candidate);
    }
    if (missing.size() < 2) return;  // Find reads a single one itself
    // Each reader makes its shapes in a GEOS context of its own; the cache's context, which is not to be shared
    // between threads, takes them over here once all are read. The readers' contexts outlive what they made.
    const std::size_t count = std::min<std::size_t>(missing.size(), kCellReaders);
    std::vector<std::unique_ptr<PlaneShapes>> contexts;
    for (std::size_t i = 0; i < count; ++i) contexts.push_back(std::make_unique<PlaneShapes>());
    std::vector<std::optional<CellObstacleShapes>> read(missing.size());
    std::atomic<std::size_t> next = 0;
    const auto reader = [&](const PlaneShapes& own) {
        for (std::size_t i = next++; i < missing.size(); i = next++) {
            const CellCandidate& candidate = *missing[i];
            read[i] = ReadCell(own, plane, CellBox(plane, candidate.Info()), options, nullptr, candidate,
                               candidate.Info().box);
        }
    };
    {
        std::vector<std::jthread> readers;
        for (const std::unique_ptr<PlaneShapes>& own : contexts) readers.emplace_back(reader, std::cref(*own));
    }
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (read[i]) read[i] = AdoptedBy(shapes_, std::move(*read[i]));
        cells_.emplace(KeyOf(*missing[i], plane, options), std::move(read[i]));
    }
}

PlaneShapes::Shape ObjectShape(const PlaneShapes& shapes, const MercatorPlane& plane, const PlaneBox& box,
                               const ChartObject& object) {
    if (object.Kind() == Primitive::kPoint) return shapes.Point(plane(object.Position()));
    const CellObstacles reader(shapes, plane, box, {});
    return reader.Geometry(object.GetFeature());
}

double PlaneDistance(const PlaneBox& box, double metres) {
    // The plane is stretched most where the latitude is highest.
    const double y = std::max(std::abs(box.low.y()), std::abs(box.high.y()));
    return metres / MercatorPlane::Scale(y);
}

std::vector<CellCandidate> MapCells(std::span<const ChartDatabasePtr> databases, const MercatorPlane& plane,
                                    const PlaneBox& box, std::uint32_t coarse_from) {
    std::vector<CellCandidate> cells = CellsBestFirst(databases, GeoBoxOf(plane, box));
    if (coarse_from > 0) {
        std::stable_partition(cells.begin(), cells.end(),
                              [&](const CellCandidate& cell) { return cell.Info().scale >= coarse_from; });
    }
    return cells;
}

ObstacleMap BuildObstacleMap(const PlaneShapes& shapes, std::span<const ChartDatabasePtr> databases,
                             const MercatorPlane& plane, const PlaneBox& box, const RouteOptions& options,
                             const RouteBarriers& barriers, std::span<const QPointF> ends, std::stop_token stop,
                             MapScope scope, CellShapeCache* cache) {
    ObstacleMap map{.blocked = shapes.Empty(), .deep_water = shapes.Empty()};
    const GeoRect geo_box = GeoBoxOf(plane, box);
    const PlaneShapes::Shape whole = shapes.Box(box.low, box.high);
    const PlaneShapes::Shape region = scope.region ? shapes.Intersection(whole, *scope.region) : shapes.Clone(whole);
    // The coastal band inside the region reaches out from land beyond it.
    const PlaneShapes::Shape reach =
        scope.region && !options.inshore
            ? shapes.Intersection(whole, shapes.Grown(region, PlaneDistance(box, kInshoreBand)))
            : shapes.Clone(region);
    PlaneShapes::Shape taken = shapes.Empty();
    std::vector<PlaneShapes::Shape> blocked;
    std::vector<PlaneShapes::Shape> alongside;
    std::vector<PlaneShapes::Shape> land;
    std::vector<PlaneShapes::Shape> deep_water;
    std::vector<QPointF> points;
    std::vector<QPointF> marks;
    // The place that each cell takes first, then what the cells hold there: the cells that a map needs are known
    // before any is read.
    std::vector<CellCandidate> speaking;
    std::vector<PlaneShapes::Shape> shares;
    for (const CellCandidate& candidate : MapCells(databases, plane, box, scope.coarse_from)) {
        if (stop.stop_requested())
            return {.blocked = shapes.Clone(whole), .deep_water = shapes.Empty(), .complete = false};
        PlaneShapes::Shape share =
            shapes.Difference(shapes.Intersection(CoverageOf(shapes, plane, candidate.Info(), box), reach), taken);
        if (shapes.IsEmpty(share)) continue;
        taken = shapes.Union(taken, share);
        map.quilt.push_back({shapes.Clone(share), candidate.Info().scale});
        speaking.push_back(candidate);
        shares.push_back(std::move(share));
    }
    if (cache) cache->Read(speaking, plane, options);
    for (std::size_t i = 0; i < speaking.size(); ++i) {
        if (stop.stop_requested())
            return {.blocked = shapes.Clone(whole), .deep_water = shapes.Empty(), .complete = false};
        const CellCandidate& candidate = speaking[i];
        PlaneShapes::Shape& share = shares[i];
        // With a cache, each cell's shapes are made once, whole, for all the maps of its plans; without, a corridor
        // reads only the features in it.
        std::optional<CellObstacleShapes> read;
        const CellObstacleShapes* found = nullptr;
        if (cache) {
            found = cache->Find(candidate, plane, options);
        } else {
            read = ReadCell(shapes, plane, box, options, scope.region ? &reach : nullptr, candidate, geo_box);
            if (read) found = &*read;
        }
        if (!found) {
            map.complete = false;
            blocked.push_back(std::move(share));
            continue;
        }
        // Each cell speaks only for its share, as the danger search reads it; the share lies in the box.
        blocked.push_back(shapes.Intersection(found->blocked, share));
        alongside.push_back(shapes.Intersection(found->alongside, share));
        // Land matters only for the coastal band, the deep-water routes only where they are preferred.
        if (!options.inshore) land.push_back(shapes.Intersection(found->land, share));
        if (options.deep_water_first) deep_water.push_back(shapes.Intersection(found->deep_water, share));
        const PlaneShapes::Prepared in_share(shapes, share);
        std::ranges::copy_if(found->points, std::back_inserter(points),
                             [&](QPointF p) { return in_share.Contains(p); });
        std::ranges::copy_if(found->marks, std::back_inserter(marks), [&](QPointF p) { return in_share.Contains(p); });
    }
    // Water that no cell covers is unsurveyed, and what lies outside the region is not to be entered.
    blocked.push_back(shapes.Difference(whole, taken));
    if (scope.region) blocked.push_back(shapes.Difference(whole, region));
    for (const GeoRing& ring : barriers.areas) {
        PlanePath path;
        for (const GeoPoint& point : ring) path.push_back(plane(point));
        blocked.push_back(shapes.ClippedTo(shapes.Area({path}), box.low, box.high));
    }

    const double growth = PlaneDistance(box, options.clearance + kThinningTolerance);
    std::vector<PlaneShapes::Shape> grown;
    const PlaneShapes::Shape charted = shapes.Union(std::move(blocked));
    grown.push_back(shapes.Grown(charted, growth));
    // A danger within what is blocked already adds nothing: the grown area keeps as far from it. Most shoal
    // soundings lie in shoal water.
    const PlaneShapes::Shape charted_areas = shapes.AreasOf(charted);  // tested fast, unlike a collection
    const PlaneShapes::Prepared in_charted(shapes, charted_areas);
    for (const QPointF point : points) {
        if (!in_charted.Contains(point)) grown.push_back(shapes.Disc(point, growth));
    }
    const double mark_growth = PlaneDistance(box, std::min(options.clearance, kMarkClearance) + kThinningTolerance);
    for (const QPointF mark : marks) grown.push_back(shapes.Disc(mark, mark_growth));
    grown.push_back(shapes.Grown(shapes.Union(std::move(alongside)), mark_growth));
    if (!options.inshore) {
        PlaneShapes::Shape band = shapes.Grown(shapes.Union(std::move(land)), PlaneDistance(box, kInshoreBand));
        for (const QPointF end : ends)
            band = shapes.Difference(band, shapes.Disc(end, PlaneDistance(box, kInshoreExemption), 16));
        grown.push_back(std::move(band));
    }
    const PlaneShapes::Shape united = shapes.Union(std::move(grown));
    map.blocked = shapes.Simplified(united, PlaneDistance(box, kThinningTolerance) * 0.5);
    if (options.deep_water_first) map.deep_water = shapes.Union(std::move(deep_water));
    return map;
}

}  // namespace kestrova
