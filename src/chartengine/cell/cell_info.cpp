#include "chartengine/cell/cell_info.h"

#include <tuple>

#include "chartengine/cell/cell_plane.h"

namespace kestrova {

bool CellInfo::Covers(GeoPoint point) const {
    if (!box.Contains(point)) return false;
    const CellPlane plane(box);
    bool inside = false;
    for (const GeoRing& ring : coverage) inside ^= plane.RingContains(ring, plane(point));
    return inside;
}

bool IsBetterCell(const CellInfo& a, const CellInfo& b) {
    return std::tie(a.scale, b.usage, b.issue_date, a.name) < std::tie(b.scale, a.usage, a.issue_date, b.name);
}

}  // namespace kestrova
