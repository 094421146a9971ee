/*
 * Converts between flat and geographic coordinates, and takes boxes and containment in the flat
 * ones.
 */
#include "chartengine/cell/cell_plane.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

GeoPoint CellPlane::ToGeo(QPointF point) const {
    return {AddLongitude(origin_, std::llround(point.x())),
            static_cast<std::int32_t>(std::clamp<long long>(std::llround(point.y()), INT32_MIN, INT32_MAX))};
}

GeoRect CellPlane::BoxOf(std::span<const GeoPoint> points) const {
    // West and east are compared as offsets from the origin, not as longitudes, so points on both
    // sides of 180 degrees still give one narrow box.
    GeoRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const GeoPoint point : points) {
        const std::int32_t x = LongitudeDifference(origin_, point.La);
        box = {std::min(box.west, x), std::min(box.south, point.Fi), std::max(box.east, x),
               std::max(box.north, point.Fi)};
    }
    return {AddLongitude(origin_, box.west), box.south, AddLongitude(origin_, box.east), box.north};
}

bool CellPlane::RingContains(std::span<const GeoPoint> ring, QPointF point) const {
    bool inside = false;
    // Only sides between neighbouring points are tested, so the ring must repeat its first point
    // at the end.
    for (std::size_t i = 1; i < ring.size(); ++i) inside ^= PassesEastOf((*this)(ring[i - 1]), (*this)(ring[i]), point);
    return inside;
}

}  // namespace kestrova
