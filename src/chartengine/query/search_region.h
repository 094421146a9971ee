/// A part of one cell, and the test whether a feature truly meets it.
#pragma once

#include <vector>

#include "chartengine/cell/cell_plane.h"
#include "chartengine/cell/feature.h"

namespace kestrova {

/// Closed: the last point repeats the first.
using PlaneRing = std::vector<QPointF>;

/// Reads the cell's points where they lie, so that a coast of thousands of points costs microseconds, and does not
/// care whether an area is a valid polygon.
class SearchRegion {
public:
    /// The rings are in the cell's plane, by the even-odd rule. There is at least one.
    SearchRegion(const CellPlane& plane, std::vector<PlaneRing> rings);

    const GeoRect& Box() const { return box_; }
    bool Contains(GeoPoint point) const;
    /// For a cluster: whether any of its soundings does.
    bool Meets(const Feature& feature) const;
    bool Meets(std::span<const GeoPoint> line) const;

private:
    bool TouchesOutline(QPointF a, QPointF b) const;
    bool LiesPartlyInside(const Feature& area) const;

    CellPlane plane_;
    std::vector<PlaneRing> rings_;
    QPointF low_;
    QPointF high_;
    GeoRect box_;
};

}  // namespace kestrova
