/*
 * Tests points, lines and features against a set of closed rings in the plane of one cell. Cheap
 * box tests come first, in geographic units for whole parts and in the plane for single sides, and
 * only what passes them is compared with the rings side by side. A feature meets the region if it
 * starts inside, touches the outline or, for an area, surrounds a ring. Points on the outline
 * count as inside throughout.
 */
#include "chartengine/query/search_region.h"

#include <algorithm>

namespace kestrova {
namespace {

/// Positive when `point` lies to the left of the way from `a` to `b`.
double Turn(QPointF a, QPointF b, QPointF point) {
    return (b.x() - a.x()) * (point.y() - a.y()) - (b.y() - a.y()) * (point.x() - a.x());
}

bool MissesBox(QPointF a, QPointF b, QPointF low, QPointF high) {
    return std::max(a.y(), b.y()) < low.y() || std::min(a.y(), b.y()) > high.y() || std::max(a.x(), b.x()) < low.x() ||
           std::min(a.x(), b.x()) > high.x();
}

QPointF Lowest(QPointF a, QPointF b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y())};
}

QPointF Highest(QPointF a, QPointF b) {
    return {std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

bool SidesTouch(QPointF a, QPointF b, QPointF c, QPointF d) {
    // A turn of zero counts as touching. For sides on one line all four turns are zero, and only
    // the box test tells them apart: (0,0)-(1,0) and (2,0)-(3,0) do not touch.
    return Turn(c, d, a) * Turn(c, d, b) <= 0 && Turn(a, b, c) * Turn(a, b, d) <= 0 &&
           !MissesBox(a, b, Lowest(c, d), Highest(c, d));
}

}  // namespace

// Members are initialised in the order of their declaration, so low_ reads rings_ after the move
// and high_ copies low_. The first ring must have a point.
SearchRegion::SearchRegion(const CellPlane& plane, std::vector<PlaneRing> rings)
    : plane_(plane), rings_(std::move(rings)), low_(rings_.front().front()), high_(low_) {
    for (const PlaneRing& ring : rings_) {
        for (const QPointF point : ring) {
            low_ = Lowest(low_, point);
            high_ = Highest(high_, point);
        }
    }
    const auto corner = [&](QPointF point) {
        return plane_.ToGeo({std::clamp<double>(point.x(), INT32_MIN, INT32_MAX), point.y()});
    };
    // The extra unit allows for rounding on the way back to whole units, since this box rejects
    // points before the exact test.
    box_ = GeoRect{corner(low_).La, corner(low_).Fi, corner(high_).La, corner(high_).Fi}.Widened(1, 1);
}

bool SearchRegion::Contains(GeoPoint point) const {
    if (!box_.Contains(point)) return false;
    const QPointF place = plane_(point);
    bool inside = false;
    for (const PlaneRing& ring : rings_) {
        // Each side passed flips the answer, so a point in a ring within a ring is outside again.
        for (std::size_t i = 1; i < ring.size(); ++i) inside ^= PassesEastOf(ring[i - 1], ring[i], place);
    }
    // With both ends equal, the test for two sides becomes one for a point on a side.
    return inside || TouchesOutline(place, place);
}

bool SearchRegion::TouchesOutline(QPointF a, QPointF b) const {
    for (const PlaneRing& ring : rings_) {
        for (std::size_t i = 1; i < ring.size(); ++i) {
            if (SidesTouch(a, b, ring[i - 1], ring[i])) return true;
        }
    }
    return false;
}

bool SearchRegion::Meets(std::span<const GeoPoint> line) const {
    // A line that starts outside can only get in by touching the outline, so its other points need
    // no test of their own. The line must have at least one point.
    if (Contains(line.front())) return true;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const QPointF a = plane_(line[i - 1]);
        const QPointF b = plane_(line[i]);
        if (!MissesBox(a, b, low_, high_) && TouchesOutline(a, b)) return true;
    }
    return false;
}

/// The outlines do not meet, so one point speaks for each ring.
bool SearchRegion::LiesPartlyInside(const Feature& area) const {
    return std::ranges::any_of(rings_, [&](const PlaneRing& ring) {
        bool inside = false;
        for (const GeoPath& part : area.Parts()) {
            // Each part around the point flips the answer: a ring that lies in a hole of the area
            // is within both the outer part and the hole, and so counts as outside.
            if (part.box.Intersects(box_)) inside ^= plane_.RingContains(part.points, ring.front());
        }
        return inside;
    });
}

bool SearchRegion::Meets(const Feature& feature) const {
    if (feature.Kind() == Primitive::kPoint) return Contains(feature.Position());
    for (const Sounding& sounding : feature.Soundings()) {
        if (Contains(sounding.position)) return true;
    }
    for (const GeoPath& part : feature.Parts()) {
        if (part.box.Intersects(box_) && Meets(part.points)) return true;
    }
    return feature.Kind() == Primitive::kArea && LiesPartlyInside(feature);
}

}  // namespace kestrova
