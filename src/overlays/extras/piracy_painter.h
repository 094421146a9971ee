/// Piracy incidents on the chart: red for attacks, yellow for attempts and suspicious approaches.
#pragma once

#include <vector>

#include "chartview/map_manager.h"
#include "overlays/paint_context.h"

namespace kestrova {

void DrawPiracyIncidents(const PaintContext& context, const std::vector<TMapPiracy>& incidents);

}  // namespace kestrova
