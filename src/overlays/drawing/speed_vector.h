/// The vector that shows where own ship or a target will be after the vector time.
#pragma once

#include <optional>

#include "overlays/paint_context.h"

namespace kestrova {

struct SpeedVector {
    GeoPoint start;
    double course = 0;  ///< Degrees true.
    double speed = 0;   ///< Knots.
    QColor colour;
    double width = 2;
    bool relative = false;        ///< Marked with an "R".
    std::optional<GeoPoint> end;  ///< Where it ends, when that is known already.
};

GeoPoint VectorEnd(GeoPoint start, double course, double speed, int minutes);

/// Straight and dashed.
void DrawSpeedVector(const PaintContext& context, const SpeedVector& vector);
/// Along the turn that begins on the vector's course. `rate_of_turn` is in degrees a minute, to starboard, and not 0.
void DrawCurvedVector(const PaintContext& context, const SpeedVector& vector, double rate_of_turn);

}  // namespace kestrova
