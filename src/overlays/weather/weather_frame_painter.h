/// The weather frames on the chart: where a forecast file reaches, and the chosen model's coverage.
#pragma once

#include "overlays/paint_context.h"
#include "weather/weather_frames.h"

namespace kestrova {

/// Each frame that is switched on, at 1:500,000 and smaller, as the weather overlay itself is drawn.
void DrawWeatherFrames(const PaintContext& context, const WeatherFrames& frames);

}  // namespace kestrova
