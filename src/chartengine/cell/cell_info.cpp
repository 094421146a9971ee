/*
 * Tells whether a cell covers a point, which usage band it falls in and which of two cells ranks
 * first.
 */
#include "chartengine/cell/cell_info.h"

#include <algorithm>
#include <tuple>

#include "chartengine/cell/cell_plane.h"

namespace kestrova {

bool CellInfo::Covers(GeoPoint point) const {
    if (!box.Contains(point)) return false;
    const CellPlane plane(box);
    bool inside = false;
    // Each ring that holds the point flips the answer, so a ring inside another cuts a hole.
    for (const GeoRing& ring : coverage) inside ^= plane.RingContains(ring, plane(point));
    return inside;
}

UsageBand UsageOfScale(std::uint32_t scale) {
    // The largest denominator of each band, from berthing to general.
    constexpr std::uint32_t kLimits[] = {5'000, 15'000, 50'000, 150'000, 500'000};
    // Every limit met moves one band up from kOverview: 20,000 meets three of them and gives
    // kApproach.
    const auto finer = std::ranges::count_if(kLimits, [scale](std::uint32_t limit) { return scale <= limit; });
    return static_cast<UsageBand>(static_cast<int>(UsageBand::kOverview) + finer);
}

UsageBand UsageOf(const CellInfo& cell) {
    return cell.usage != UsageBand::kUnknown ? cell.usage : UsageOfScale(cell.scale);
}

bool IsBetterCell(const CellInfo& a, const CellInfo& b) {
    // Usage and issue date are swapped between the sides so that the greater one comes first; the
    // name settles what is still equal.
    return std::tie(a.scale, b.usage, b.issue_date, a.name) < std::tie(b.scale, a.usage, a.issue_date, b.name);
}

}  // namespace kestrova
