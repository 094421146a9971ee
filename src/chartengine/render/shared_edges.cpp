/*
 * Remembers line segments in a hash set, to decide which stretches of an area's limit may still be
 * drawn. A segment is known by a 64-bit key made from its end points and a style, with style 0 for
 * the shore. Shores have to be added before the limits that run along them are claimed, and each
 * claim enters what it gives out.
 */
#include "chartengine/render/shared_edges.h"

#include <bit>
#include <utility>

#include "chartengine/render/anchors.h"
#include "chartengine/render/line_painter.h"

namespace kestrova {
namespace {

std::uint64_t Scrambled(std::uint64_t value) {
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    value = (value ^ (value >> 32)) * kGoldenRatio;
    return value ^ (value >> 29);
}

/// The same in both directions, and never 0.
std::uint64_t KeyOf(QPointF from, QPointF to, std::uint64_t style) {
    // The bits of the coordinates are hashed, so only identical points match. Adding the two
    // hashes makes direction irrelevant.
    const auto hash = [](QPointF point) {
        return Scrambled(Scrambled(std::bit_cast<std::uint64_t>(point.x())) + std::bit_cast<std::uint64_t>(point.y()));
    };
    return Scrambled(hash(from) + hash(to) + style) | 1;
}

constexpr std::uint64_t kShore = 0;

/// Not every producer marks the edges along which an area is merely cut off by the end of the cell.
bool FollowsBorder(QPointF from, QPointF to, const PixelMask& patch) {
    constexpr double kShortest = 6;
    constexpr double kProbeDistance = 1;
    const QPointF step = to - from;
    if (step.manhattanLength() < kShortest) return false;
    const auto visible = VisibleFractions(from, to, QRectF(patch.Bounds()) + (QMarginsF() + kProbeDistance));
    if (!visible) return false;
    const QPointF across = QPointF(step.y(), -step.x()) * (kProbeDistance / QLineF(from, to).length());
    // Both probes must have the patch on exactly one side, so a line that merely crosses the
    // border does not count.
    return std::ranges::all_of(std::array{0.25, 0.75}, [&](double share) {
        const QPointF place = from + step * std::lerp(visible->first, visible->second, share);
        return patch.Contains(PixelOf(place + across)) != patch.Contains(PixelOf(place - across));
    });
}

}  // namespace

void SharedEdges::AddShore(std::span<const QPointF> line) {
    for (std::size_t i = 1; i < line.size(); ++i) Insert(KeyOf(line[i - 1], line[i], kShore));
}

std::vector<std::span<const QPointF>> SharedEdges::Claim(std::span<const QPointF> limit, std::uint64_t style,
                                                         const PixelMask& patch) {
    std::vector<std::span<const QPointF>> stretches;
    std::size_t first = 0;
    // The extra round at the end closes the last stretch. With 5 points and shore between the
    // third and fourth, points 0 to 2 and 3 to 4 are given out. Insert comes last in the test, so
    // that only segments given out are recorded.
    for (std::size_t i = 1; i <= limit.size(); ++i) {
        const bool free = i < limit.size() && SlotOf(KeyOf(limit[i - 1], limit[i], kShore)) == 0 &&
                          !FollowsBorder(limit[i - 1], limit[i], patch) && Insert(KeyOf(limit[i - 1], limit[i], style));
        if (free) continue;
        if (i - first > 1) stretches.push_back(limit.subspan(first, i - first));
        first = i;
    }
    return stretches;
}

std::uint64_t& SharedEdges::SlotOf(std::uint64_t key) {
    // Masking needs a power of two as size, and the search ends only because Insert keeps half the
    // slots free. The lowest bit is always 1 in a key, so it is shifted out.
    for (std::size_t at = key >> 1;; ++at) {
        std::uint64_t& slot = slots_[at & (slots_.size() - 1)];
        if (slot == 0 || slot == key) return slot;
    }
}

bool SharedEdges::Insert(std::uint64_t key) {
    if (std::exchange(SlotOf(key), key) == key) return false;
    // The 8193rd key grows 16384 slots to 65536. Positions depend on the size, so every key is
    // placed anew, and references from SlotOf become invalid.
    if (++count_ > slots_.size() / 2) {
        const auto old_slots = std::exchange(slots_, std::vector<std::uint64_t>(slots_.size() * 4));
        for (const std::uint64_t old_key : old_slots) {
            if (old_key != 0) SlotOf(old_key) = old_key;
        }
    }
    return true;
}

}  // namespace kestrova
