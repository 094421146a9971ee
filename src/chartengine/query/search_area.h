/// A search polygon, shared out among cells: each takes what it covers of what the better ones have left.
#pragma once

#include <optional>
#include <span>

#include "chartengine/cell/cell_info.h"
#include "chartengine/query/geos_shapes.h"

namespace kestrova {

/// Throws a GeometryError for a polygon that it cannot work with.
class SearchArea {
public:
    explicit SearchArea(std::span<const GeoPoint> polygon);

    const GeoRect& Box() const { return box_; }
    /// The cell's share, if any. Offer the cells best first.
    std::optional<SearchRegion> TakeShare(const CellInfo& cell);
    bool IsAllTaken() const { return shapes_.IsEmpty(left_); }

private:
    /// The part of the coverage near the polygon, with the middle of the cell put at `cell_x`.
    GeosShapes::Shape CoverageOf(const CellInfo& cell, double cell_x) const;

    GeosShapes shapes_;
    std::int32_t origin_ = 0;  ///< The longitude of x = 0.
    QPointF low_;
    QPointF high_;
    GeoRect box_;
    GeosShapes::Shape whole_;
    GeosShapes::Shape covered_;
    GeosShapes::Shape left_;
};

}  // namespace kestrova
