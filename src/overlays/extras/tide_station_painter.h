/// The tide and tidal-stream stations on the chart: a ringed "T" for a tide station, an arrow on the flood for a
/// stream.
#pragma once

#include <vector>

#include "chartview/tide_stations.h"
#include "overlays/paint_context.h"

namespace kestrova {

/// How far from its point a click still hits a station.
inline constexpr int kStationReach = 10;

void DrawTideStations(const PaintContext& context, const std::vector<TMapTidePort>& ports);

}  // namespace kestrova
