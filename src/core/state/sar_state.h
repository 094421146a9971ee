/// The search-and-rescue window's settings and its four numbered QRS grids, which stay while the program runs.
#pragma once

#include <array>

#include "geo/search_patterns.h"

namespace kestrova {

/// One QRS grid: 11 columns by 16 rows of square cells from its origin along its course.
struct QrsQuadrant {
    GeoPoint origin;
    int distance = 10;  ///< The cell's side, 0.1 NM.
    double course = 180;
    bool checked = false;
};

struct SarState {
    SarType type = SarType::kSector;
    bool from_chart_centre = false;
    int course = 0;    ///< Degrees.
    int distance = 5;  ///< 0.1 NM.
    int iterations = 2;
    int width = 10;  ///< 0.1 NM.
    bool preview_shown = false;
    GeoPoint StartPosition;

    int QrsSelected = 0;  ///< 1 to 4; 0 none.
    std::array<QrsQuadrant, 4> Quadrants;
};

}  // namespace kestrova
