#include "routeservices/router/obstacle_map.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "chartengine/query/cell_order.h"
#include "chartengine/query/danger_rule.h"
#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

using enum ObjectClass;

/// Values of RESTRN that close an area to a route: entry prohibited, entry restricted, area to be avoided.
constexpr int kClosingRestrictions[] = {7, 8, 14};
constexpr double kMetresPerChartUnit = 1852.0 * 60 / kChartUnitsPerDegree;

/// The least point weight that thinning by `metres` keeps.
std::uint8_t KeptWeight(double metres) {
    const double units = metres / kMetresPerChartUnit;
    return units < 2 ? 0 : static_cast<std::uint8_t>(std::bit_width(static_cast<std::uint64_t>(units)) - 1);
}

class CellObstacles {
public:
    CellObstacles(const PlaneShapes& shapes, const MercatorPlane& plane, const PlaneBox& box,
                  const RouteOptions& options)
        : shapes_(shapes), plane_(plane), box_(box), options_(options), kept_weight_(KeptWeight(kThinningTolerance)) {}

    void Add(const Cell& cell, const GeoRect& geo_box) {
        const DangerRule rule(cell, {.safety_contour = options_.draught});
        for (const Feature& feature : cell.FeaturesIn(geo_box)) {
            for (const Sounding& sounding : feature.Soundings()) {
                if (rule.IsDanger(sounding)) points.push_back(plane_(sounding.position));
            }
            const ObjectClass kind = MaritimeClass(feature.Class());
            if (kind == LNDARE && feature.Kind() == Primitive::kArea) land.push_back(Geometry(feature));
            if (options_.deep_water_first && kind == DWRTPT) deep_water.push_back(Geometry(feature));
            if (!IsBlocking(rule, feature, kind)) continue;
            if (feature.Kind() == Primitive::kPoint) {
                points.push_back(plane_(feature.Position()));
            } else {
                blocked.push_back(Geometry(feature));
            }
        }
    }

    PlaneShapes::Shape Geometry(const Feature& feature) const {
        std::vector<PlanePath> paths;
        for (const GeoPath& path : feature.Parts()) paths.push_back(Thinned(path));
        if (feature.Kind() == Primitive::kArea) {
            return shapes_.ClippedTo(shapes_.Area(paths), box_.low, box_.high);
        }
        std::vector<PlaneShapes::Shape> lines;
        for (const PlanePath& path : paths) lines.push_back(shapes_.Line(path));
        return shapes_.ClippedTo(shapes_.Union(std::move(lines)), box_.low, box_.high);
    }

    std::vector<PlaneShapes::Shape> blocked;
    std::vector<PlaneShapes::Shape> land;
    std::vector<PlaneShapes::Shape> deep_water;
    std::vector<QPointF> points;

private:
    bool IsBlocking(const DangerRule& rule, const Feature& feature, ObjectClass kind) const {
        if (rule.DangerClassOf(feature)) return true;
        if (!options_.rivers && (kind == RIVERS || kind == CANALS)) return true;
        return kind == RESARE && std::ranges::any_of(kClosingRestrictions, [&](int value) {
                   return feature.ListContains(Attribute::RESTRN, value);
               });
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

}  // namespace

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

ObstacleMap BuildObstacleMap(const PlaneShapes& shapes, std::span<const ChartDatabasePtr> databases,
                             const MercatorPlane& plane, const PlaneBox& box, const RouteOptions& options,
                             const RouteBarriers& barriers, std::span<const QPointF> ends, std::stop_token stop) {
    ObstacleMap map{.blocked = shapes.Empty(), .deep_water = shapes.Empty()};
    const GeoRect geo_box = GeoBoxOf(plane, box);
    const PlaneShapes::Shape whole = shapes.Box(box.low, box.high);
    PlaneShapes::Shape taken = shapes.Empty();
    std::vector<PlaneShapes::Shape> blocked;
    std::vector<PlaneShapes::Shape> land;
    std::vector<PlaneShapes::Shape> deep_water;
    std::vector<QPointF> points;
    for (const CellCandidate& candidate : CellsBestFirst(databases, geo_box)) {
        if (stop.stop_requested())
            return {.blocked = shapes.Clone(whole), .deep_water = shapes.Empty(), .complete = false};
        PlaneShapes::Shape share = shapes.Difference(CoverageOf(shapes, plane, candidate.Info(), box), taken);
        if (shapes.IsEmpty(share)) continue;
        taken = shapes.Union(taken, share);
        const CellPtr cell = candidate.database->OpenCell(candidate.index);
        if (!cell) {
            map.complete = false;
            blocked.push_back(std::move(share));
            continue;
        }
        CellObstacles found(shapes, plane, box, options);
        found.Add(*cell, geo_box);
        // Each cell speaks only for its share, as the danger search reads it.
        blocked.push_back(shapes.Intersection(shapes.Union(std::move(found.blocked)), share));
        land.push_back(shapes.Intersection(shapes.Union(std::move(found.land)), share));
        deep_water.push_back(shapes.Intersection(shapes.Union(std::move(found.deep_water)), share));
        const PlaneShapes::Prepared in_share(shapes, share);
        std::ranges::copy_if(found.points, std::back_inserter(points), [&](QPointF p) { return in_share.Contains(p); });
    }
    // Water that no cell covers is unsurveyed.
    blocked.push_back(shapes.Difference(whole, taken));
    for (const GeoRing& ring : barriers.areas) {
        PlanePath path;
        for (const GeoPoint& point : ring) path.push_back(plane(point));
        blocked.push_back(shapes.ClippedTo(shapes.Area({path}), box.low, box.high));
    }

    const double growth = PlaneDistance(box, options.clearance + kThinningTolerance);
    std::vector<PlaneShapes::Shape> grown;
    grown.push_back(shapes.Grown(shapes.Union(std::move(blocked)), growth));
    for (const QPointF point : points) grown.push_back(shapes.Disc(point, growth));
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
