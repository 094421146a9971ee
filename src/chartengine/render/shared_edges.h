/// Keeps the limit of an area off the shore, off the end of its cell, and off an equal limit that its neighbour has
/// drawn already.
#pragma once

#include <QPointF>
#include <cstdint>
#include <span>
#include <vector>

#include "chartengine/render/pixel_mask.h"

namespace kestrova {

/// Objects of a cell that share an edge have the very same points along it, so segments are compared exactly.
class SharedEdges {
public:
    void AddShore(std::span<const QPointF> line);
    /// The stretches of a limit that are not shore, do not follow the border of the cell's `patch`, and were not given
    /// out for the same `style` before.
    std::vector<std::span<const QPointF>> Claim(std::span<const QPointF> limit, std::uint64_t style,
                                                const PixelMask& patch);

private:
    std::uint64_t& SlotOf(std::uint64_t key);
    bool Insert(std::uint64_t key);

    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(1 << 14);  ///< An open hash table; 0 is free.
    std::size_t count_ = 0;
};

}  // namespace kestrova
