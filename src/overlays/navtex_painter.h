/// NAVTEX on the chart: the positions named in the messages or, on a wide view, the stations to choose from.
#pragma once

#include "overlays/paint_context.h"

namespace kestrova {

struct NavtexState;

enum class NavtexLayer { kNone, kStations, kMessages };

/// What the chart shows now, and so what a click can hit.
NavtexLayer ShownNavtexLayer(const NavtexState& navtex, const Settings& settings, const ViewState& view);

void DrawNavtex(const PaintContext& context, const NavtexState& navtex);

}  // namespace kestrova
