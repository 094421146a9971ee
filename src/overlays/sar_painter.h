/// The search pattern being laid, grey while the search-and-rescue window is open, and the checked QRS grids.
#pragma once

#include "core/state/sar_state.h"
#include "overlays/paint_context.h"

namespace kestrova {

void DrawSarPreview(const PaintContext& context, const SarState& sar);
/// Grid `area`, 1 to 4, with its cells numbered 1 to 176, the first row next to the origin.
void DrawQrsGrid(const PaintContext& context, const SarState& sar, int area);

}  // namespace kestrova
