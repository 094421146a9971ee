/// The search patterns of search and rescue, laid from a start along a course.
#pragma once

#include <vector>

#include "geo/position.h"

namespace kestrova {

enum class SarType { kSector, kExtendedSquare, kParallel, kQrs };

struct SarPattern {
    SarType type = SarType::kSector;
    GeoPoint start;
    double course = 0;    ///< Of the first leg, degrees.
    double distance = 0;  ///< Leg, NM.
    double width = 0;     ///< Of the field of a parallel search, NM.
    int iterations = 1;
};

/// The pattern's points, the start first. A sector search has 7 legs back to the start, or 14 with the second
/// turned 30 degrees; an expanding square 4 legs an iteration, turning right; a parallel search a half track to the
/// left, then tracks of the field's width spaced a leg apart. QRS places grids and lays no pattern.
std::vector<GeoPoint> LaySarPattern(const SarPattern& pattern);

}  // namespace kestrova
