/// Marks the dangers that the look-ahead check has found, as far as they lie in its sector.
#pragma once

#include "chartview/dangers/danger_jobs.h"

namespace kestrova {

struct PaintContext;

void DrawDangerHighlights(const PaintContext& context, const DangerSector& sector,
                          std::span<const TDangerObject> dangers);

}  // namespace kestrova
