/// The legs of a route coloured by the weather that the ship meets on them.
#pragma once

#include <cstdint>
#include <span>

#include "geo/position.h"
#include "overlays/paint_context.h"

namespace kestrova {

/// A point of a route's weather list, in route order, and the weather found there: 0 none, 1 within the limits or no
/// alarm, 2 past a limit or an alarm, 3 a cyclone.
struct WeatherLegPoint {
    GeoPoint position;
    std::int32_t state = 0;
};

/// Each leg in the colour of its first point's state: green, red or magenta; a state of 0 leaves the leg out, and one
/// above 3 keeps the colour of the leg before. Fewer than two points draw nothing.
void DrawWeatherLegs(const PaintContext& context, std::span<const WeatherLegPoint> points);

}  // namespace kestrova
