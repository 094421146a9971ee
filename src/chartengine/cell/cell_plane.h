/// Flat coordinates in which a cell does not wrap at 180 degrees.
#pragma once

#include <QPointF>
#include <span>

#include "geo/position.h"

namespace kestrova {

/// Whether the side from `a` to `b` passes due east of `point`: the step of the even-odd rule.
inline bool PassesEastOf(QPointF a, QPointF b, QPointF point) {
    return (a.y() > point.y()) != (b.y() > point.y()) &&
           point.x() < a.x() + (point.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
}

/// Chart units: x runs east from the middle of a box, y is the latitude.
class CellPlane {
public:
    explicit CellPlane(const GeoRect& box) : origin_(AddLongitude(box.west, box.Width() / 2)) {}

    std::int32_t Origin() const { return origin_; }
    QPointF operator()(GeoPoint point) const {
        return {static_cast<double>(LongitudeDifference(origin_, point.La)), static_cast<double>(point.Fi)};
    }
    GeoPoint ToGeo(QPointF point) const;

    /// Of at least one point.
    GeoRect BoxOf(std::span<const GeoPoint> points) const;
    bool RingContains(std::span<const GeoPoint> ring, QPointF point) const;

private:
    std::int32_t origin_;
};

}  // namespace kestrova
