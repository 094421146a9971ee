/// The calculator's lines of position on the chart: as they were taken, and as they have been carried along with own
/// ship since.
#pragma once

#include "navigation/tools/lines_of_position.h"
#include "overlays/paint_context.h"

namespace kestrova {

enum class LopSet { kTaken, kTransferred };

/// Every shown line: a bearing line with a circle at its start when anchored, else an arrowhead, its label and, as
/// taken, its time; a range as the circle round its start through its end.
void DrawCalculatorLops(const PaintContext& context, const LopState& state, LopSet set);
/// The line being re-anchored as it would lie with its start at the pointer, dotted.
void DrawLinesOfPosition(const PaintContext& context, const LopState& state, QPointF cursor);

}  // namespace kestrova
