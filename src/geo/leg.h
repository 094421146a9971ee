/// Long rhumb lines, taken in pieces that are short enough to be treated as straight.
#pragma once

#include <optional>

#include "geo/geodesy.h"

namespace kestrova {

struct GeoSegment {
    GeoPoint start;
    GeoPoint end;

    bool operator==(const GeoSegment&) const = default;
};

/// Distance and course along the rhumb line; both 0 between equal positions.
inline RangeBearing RhumbLineInverse(GeoPoint from, GeoPoint to) {
    return RL_InvPosComputation(from, to);
}

/// Walks along a leg: `for (LegWalker walker(leg, 20); const auto piece = walker.AdvanceAlongLeg();)`.
class LegWalker {
public:
    /// `step` is in NM, and positive.
    LegWalker(GeoSegment leg, double step);

    /// The next piece; the last one is shorter and ends at the leg's end. After that, nothing.
    std::optional<GeoSegment> AdvanceAlongLeg();
    const RangeBearing& Leg() const { return way_; }

private:
    GeoSegment leg_;
    RangeBearing way_;
    double step_;
    GeoPoint current_;
    int steps_made_ = 0;
    bool arrived_ = false;
};

/// Lets ProjectOntoLeg follow a ship along a leg without walking it from the start each time.
struct LegPieceCache {
    GeoSegment leg;
    GeoSegment piece;
};

/// The 20 NM piece of the leg whose ends are nearest to the position; a shorter leg is its own piece.
GeoSegment ProjectOntoLeg(GeoSegment leg, GeoPoint position, LegPieceCache* cache = nullptr);

}  // namespace kestrova
