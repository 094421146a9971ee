/// The depths that own ship has sounded, as figures on the chart when near and as dots further out.
#pragma once

#include "overlays/paint_context.h"

namespace kestrova {

class SeabedTiles;

void DrawSeabedDepths(const PaintContext& context, const SeabedTiles& tiles);

}  // namespace kestrova
