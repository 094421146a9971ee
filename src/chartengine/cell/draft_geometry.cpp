/*
 * Works out thinning weights, areas, containment and anchor points for drafts, all in the flat
 * coordinates of a CellPlane. Weights are found edge by edge, in a direction that does not depend
 * on which way the path runs. Anchors depend on the kind of feature: an area tries its centroid
 * first, then its widest span at that latitude, and last a point of its outline. Rings are
 * expected to be closed and edges to be filled in already.
 */
#include "chartengine/cell/draft_geometry.h"

#include <algorithm>
#include <cmath>

namespace kestrova {
namespace {

double Cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

double SquaredDistanceToSide(QPointF point, QPointF a, QPointF b) {
    const QPointF side = b - a;
    const double length = QPointF::dotProduct(side, side);
    // Clamping measures to the nearer end when the point lies beyond the side. A side of no
    // length, as between the ends of a closed ring, counts as the single point a.
    const double along = length > 0 ? std::clamp(QPointF::dotProduct(point - a, side) / length, 0.0, 1.0) : 0;
    const QPointF away = point - a - side * along;
    return QPointF::dotProduct(away, away);
}

/// Douglas and Peucker's splitting, run to the end: each point is weighed by how far off it lay when it was taken.
std::vector<std::uint8_t> WeighPoints(const std::vector<QPointF>& points) {
    // The limit is the weight of the point that split off this stretch.
    struct Stretch {
        std::size_t first, last;
        int limit;
    };
    // The first and last points are never chosen below, so they keep this weight and junctions
    // survive any thinning.
    std::vector<std::uint8_t> weights(points.size(), GeoPath::kAlwaysKept);
    std::vector<Stretch> open{{0, points.size() - 1, GeoPath::kAlwaysKept}};
    while (!open.empty()) {
        const Stretch stretch = open.back();
        open.pop_back();
        if (stretch.last - stretch.first < 2) continue;
        // When every point lies exactly on the side, none beats a distance of 0 and the middle one
        // is taken.
        std::size_t farthest = (stretch.first + stretch.last) / 2;
        double greatest = 0;
        for (std::size_t i = stretch.first + 1; i < stretch.last; ++i) {
            const double distance = SquaredDistanceToSide(points[i], points[stretch.first], points[stretch.last]);
            if (distance <= greatest) continue;
            greatest = distance;
            farthest = i;
        }
        // Half the binary exponent of the squared distance is the whole part of log2 of the
        // distance: 100 units give 10,000, exponent 13 and weight 6. Anything nearer than 2 units
        // weighs 0. The limit keeps a point from outweighing the one whose split exposed it, so
        // thinning by weight never keeps a point without those it was measured against.
        const int weight = std::min(stretch.limit, std::ilogb(std::max(1.0, greatest)) / 2);
        weights[farthest] = static_cast<std::uint8_t>(weight);
        open.push_back({stretch.first, farthest, weight});
        open.push_back({farthest, stretch.last, weight});
    }
    return weights;
}

/// Neighbours run along a shared edge in opposite directions, and must weigh it alike.
bool RunsBackwards(std::span<const GeoPoint> edge) {
    // An edge and its reverse have the same two readings, and the lesser one is picked from either
    // side. Direction matters because ties and the rounded middle depend on it: of points 0 to 3
    // the middle is 1, which is point 2 when counted from the other end.
    return std::lexicographical_compare(
        edge.rbegin(), edge.rend(), edge.begin(), edge.end(),
        [](GeoPoint a, GeoPoint b) { return std::pair(a.La, a.Fi) < std::pair(b.La, b.Fi); });
}

GeoPoint MiddleOfLine(std::span<const GeoPoint> line, const CellPlane& plane) {
    const auto side = [&](std::size_t i) { return plane(line[i]) - plane(line[i - 1]); };
    const auto length = [](QPointF vector) { return std::hypot(vector.x(), vector.y()); };
    // Half the length is walked off side by side. With sides of 6 and 10, 8 is to go; the first
    // side leaves 2, so the result lies 0.2 along the second.
    double to_go = 0;
    for (std::size_t i = 1; i < line.size(); ++i) to_go += length(side(i)) / 2;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // The strict comparison passes over sides of no length, which would otherwise divide by
        // zero.
        if (to_go < length(side(i))) return plane.ToGeo(plane(line[i - 1]) + side(i) * (to_go / length(side(i))));
        to_go -= length(side(i));
    }
    // Reached by a single point or a line of no length.
    return line.front();
}

std::optional<QPointF> Centroid(std::span<const GeoPoint> ring, const CellPlane& plane) {
    // Measuring from the first corner keeps the products small, so less precision is lost in the
    // sums.
    const QPointF origin = plane(ring.front());
    QPointF moment;
    double doubled_area = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const QPointF a = plane(ring[i - 1]) - origin;
        const QPointF b = plane(ring[i]) - origin;
        doubled_area += Cross(a, b);
        moment += (a + b) * Cross(a, b);
    }
    if (std::abs(doubled_area) < 1) return std::nullopt;
    // The moment and the area change sign together, so the ring may run either way round. A square
    // with corners at 0 and 2 has moment 24 and doubled area 8, hence its middle at 1.
    return origin + moment / (3 * doubled_area);
}

/// The middle of the area's widest span along one parallel.
std::optional<QPointF> WidestSpanAt(const FeatureDraft& area, double y, const CellPlane& plane) {
    std::vector<double> crossings;
    for (const PathDraft& ring : area.parts) {
        for (std::size_t i = 1; i < ring.points.size(); ++i) {
            const QPointF a = plane(ring.points[i - 1]);
            const QPointF b = plane(ring.points[i]);
            if ((a.y() > y) != (b.y() > y))
                crossings.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
    }
    std::ranges::sort(crossings);
    std::optional<QPointF> middle;
    double widest = 0;
    // Closed rings cross a parallel an even number of times, so the sorted crossings pair up as
    // entry and exit, holes included. Crossings at 0, 4, 10 and 12 give spans of 4 and 2, and the
    // middle returned is 2.
    for (std::size_t i = 1; i < crossings.size(); i += 2) {
        if (crossings[i] - crossings[i - 1] <= widest) continue;
        widest = crossings[i] - crossings[i - 1];
        middle = QPointF(crossings[i] - widest / 2, y);
    }
    return middle;
}

GeoPoint InsideOfArea(const FeatureDraft& area, const CellPlane& plane) {
    const std::vector<GeoPoint>& outer = area.parts.front().points;
    const auto centroid = Centroid(outer, plane);
    if (!centroid) return outer.front();
    // The centroid comes from the outer ring alone, so it may fall in a hole or in the bay of a
    // bent shape.
    if (AreaContains(area, plane.ToGeo(*centroid), plane)) return plane.ToGeo(*centroid);
    const auto middle = WidestSpanAt(area, centroid->y(), plane);
    return middle ? plane.ToGeo(*middle) : outer.front();
}

}  // namespace

std::span<const GeoPoint> PointsOfEdge(const PathDraft& path, std::size_t edge) {
    const std::size_t first = path.edges[edge].first_point;
    // The next edge's first point is also this one's last. With edges beginning at 0 and 4 in a
    // path of 10 points, the spans are 0 to 4 and 4 to 9.
    const std::size_t last = edge + 1 < path.edges.size() ? path.edges[edge + 1].first_point : path.points.size() - 1;
    return std::span(path.points).subspan(first, last - first + 1);
}

std::vector<std::uint8_t> ThinningWeights(const PathDraft& path, const CellPlane& plane) {
    std::vector<std::uint8_t> weights(path.points.size(), GeoPath::kAlwaysKept);
    std::vector<QPointF> points;
    for (std::size_t index = 0; index < path.edges.size(); ++index) {
        const auto edge = PointsOfEdge(path, index);
        const bool backwards = RunsBackwards(edge);
        points.resize(edge.size());
        std::ranges::transform(edge, points.begin(), plane);
        if (backwards) std::ranges::reverse(points);
        std::vector<std::uint8_t> of_edge = WeighPoints(points);
        // The weights are turned back into path order before they are copied.
        if (backwards) std::ranges::reverse(of_edge);
        std::ranges::copy(of_edge, weights.begin() + path.edges[index].first_point);
    }
    return weights;
}

double RingArea(std::span<const GeoPoint> ring, const CellPlane& plane) {
    double doubled = 0;
    for (std::size_t i = 2; i < ring.size(); ++i) {
        // Triangles fan out from the first point. The repeated closing point adds an empty one, so
        // open and closed rings give the same area.
        doubled += Cross(plane(ring[i - 1]) - plane(ring[0]), plane(ring[i]) - plane(ring[0]));
    }
    return std::abs(doubled) / 2;
}

bool AreaContains(const FeatureDraft& area, GeoPoint point, const CellPlane& plane) {
    bool inside = false;
    // Holes need no marking: a point in the outer ring and in a hole flips twice and ends up
    // outside.
    for (const PathDraft& ring : area.parts) inside ^= plane.RingContains(ring.points, plane(point));
    return inside;
}

GeoPoint AnchorOf(const FeatureDraft& feature, const CellPlane& plane) {
    switch (feature.kind) {
        case Primitive::kPoint: return feature.parts.front().points.front();
        case Primitive::kSoundings: return feature.soundings.front().position;
        case Primitive::kArea: return InsideOfArea(feature, plane);
        case Primitive::kLine: {
            const auto size = [](const PathDraft& part) { return part.points.size(); };
            // The part with the most points is taken, not the longest; the first one wins a tie.
            return MiddleOfLine(std::ranges::max_element(feature.parts, {}, size)->points, plane);
        }
        case Primitive::kNone: break;
    }
    return {};
}

}  // namespace kestrova
