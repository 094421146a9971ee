#include "chartengine/query/search_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova {
namespace {

constexpr double kUnitsPerMetre = kChartUnitsPerDegree / (60 * 1852);
constexpr double kFullCircle = 360 * kChartUnitsPerDegree;
constexpr double kRadiansPerUnit = 2 * std::numbers::pi / kFullCircle;

/// Makes up for the rounding of positions to whole units, and gives a flat polygon an area.
constexpr double kMargin = 2;
/// Neighbouring cells do not always meet to the last digit. A slit up to twice this wide is not a gap in the charts.
constexpr double kHalfSlit = 0.5 * kUnitsPerMetre;
constexpr double kSurroundings = 10 * kHalfSlit;

/// A chart's lines are straight in latitude and longitude, and a rhumb line is not quite. Where the two ways to join
/// a pair of corners lie within the wider tolerance, the water between them is searched as well.
constexpr double kRhumbLineTolerance = 0.25 * kUnitsPerMetre;
constexpr double kStraightLineTolerance = 50 * kUnitsPerMetre;

constexpr double kNearEquator = 0.5 * kChartUnitsPerDegree;

double MercatorNorthing(double latitude_units) {
    constexpr double kNearPole = 89.999 * kChartUnitsPerDegree;
    return std::atanh(std::sin(std::clamp(latitude_units, -kNearPole, kNearPole) * kRadiansPerUnit));
}

/// Adds the points of the rhumb line after `from`, up to and including `to`.
void AddRhumbLine(QPointF from, QPointF to, double tolerance, PlaneRing& ring) {
    const QPointF side = to - from;
    const double northing = (MercatorNorthing(from.y()) + MercatorNorthing(to.y())) / 2;
    const QPointF middle(from.x() + side.x() / 2, std::asin(std::tanh(northing)) / kRadiansPerUnit);
    const double length = std::hypot(side.x(), side.y());
    const double bow = std::abs((middle.y() - from.y() - side.y() / 2) * side.x());
    // Across the equator the line bows both ways, and its middle alone does not show it.
    const bool may_bow_twice = from.y() * to.y() < 0 && side.x() != 0 && std::abs(side.y()) > kNearEquator;
    const bool can_be_halved = std::abs(side.y()) > tolerance && (middle.y() - from.y()) * (to.y() - middle.y()) > 0;
    if (can_be_halved && (may_bow_twice || bow > tolerance * length)) {
        AddRhumbLine(from, middle, tolerance, ring);
        AddRhumbLine(middle, to, tolerance, ring);
    } else {
        ring.push_back(to);
    }
}

PlaneRing AlongRhumbLines(const PlaneRing& corners, double tolerance) {
    PlaneRing ring{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) AddRhumbLine(corners[i - 1], corners[i], tolerance, ring);
    return ring;
}

/// From the first corner each side goes the shorter way round.
PlaneRing Unwrapped(std::span<const GeoPoint> polygon) {
    if (polygon.empty()) throw GeometryError();
    PlaneRing ring{QPointF(0, polygon.front().Fi)};
    for (std::size_t i = 1; i <= polygon.size(); ++i) {
        const GeoPoint corner = polygon[i % polygon.size()];
        ring.emplace_back(ring.back().x() + LongitudeDifference(polygon[i - 1].La, corner.La), corner.Fi);
    }
    if (ring.back().x() != 0) throw GeometryError();  // It goes round a pole.
    return ring;
}

}  // namespace

SearchArea::SearchArea(std::span<const GeoPoint> polygon) {
    const PlaneRing corners = Unwrapped(polygon);
    origin_ = polygon.front().La;
    // Unwrapped gives at least one corner.
    QPointF south_west = corners.front();
    QPointF north_east = south_west;
    for (const QPointF& corner : corners) {
        south_west = {std::min(south_west.x(), corner.x()), std::min(south_west.y(), corner.y())};
        north_east = {std::max(north_east.x(), corner.x()), std::max(north_east.y(), corner.y())};
    }
    low_ = south_west - QPointF(kSurroundings, kSurroundings);
    high_ = north_east + QPointF(kSurroundings, kSurroundings);
    if (high_.x() - low_.x() >= kFullCircle) throw GeometryError();
    box_ = GeoRect{AddLongitude(origin_, std::llround(south_west.x())), static_cast<std::int32_t>(south_west.y()),
                   AddLongitude(origin_, std::llround(north_east.x())), static_cast<std::int32_t>(north_east.y())}
               .Widened(std::llround(kSurroundings), std::llround(kSurroundings));

    const PlaneRing true_outline = AlongRhumbLines(corners, kRhumbLineTolerance);
    const PlaneRing straight_outline = AlongRhumbLines(corners, kStraightLineTolerance);
    whole_ = shapes_.Enclosed(true_outline, kMargin);
    if (straight_outline.size() != true_outline.size())
        whole_ = shapes_.Union(whole_, shapes_.Enclosed(straight_outline, kMargin));
    if (shapes_.IsEmpty(whole_)) throw GeometryError();
    covered_ = shapes_.Nothing();
    left_ = shapes_.Difference(whole_, covered_);
}

GeosShapes::Shape SearchArea::CoverageOf(const CellInfo& cell, double cell_x) const {
    const CellPlane plane(cell.box);
    std::vector<PlaneRing> rings;
    for (const GeoRing& ring : cell.coverage) {
        PlaneRing& moved = rings.emplace_back();
        for (const GeoPoint point : ring) moved.push_back(plane(point) + QPointF(cell_x, 0));
    }
    return shapes_.Clipped(rings, low_, high_);
}

std::optional<SearchRegion> SearchArea::TakeShare(const CellInfo& cell) {
    const CellPlane plane(cell.box);
    const double middle = (low_.x() + high_.x()) / 2;
    const double cell_x = middle + std::remainder(LongitudeDifference(origin_, plane.Origin()) - middle, kFullCircle);
    const GeosShapes::Shape coverage = CoverageOf(cell, std::round(cell_x));
    if (shapes_.IsEmpty(coverage)) return std::nullopt;
    std::vector<PlaneRing> share = shapes_.RingsOf(shapes_.Intersection(left_, coverage));

    // Grown and shrunk again, the covered part loses its slits. It keeps one unit of the growth, so that what a
    // coarser cell has right up to this cell's limit does not count as reaching across it.
    covered_ = shapes_.Union(covered_, coverage);
    left_ = shapes_.Difference(whole_, shapes_.Grown(shapes_.Grown(covered_, kHalfSlit + 1), -kHalfSlit));

    if (share.empty()) return std::nullopt;
    for (PlaneRing& ring : share) {
        for (QPointF& point : ring) point.rx() -= std::round(cell_x);
    }
    return SearchRegion(plane, std::move(share));
}

}  // namespace kestrova
