/// The marks and texts that belong to the chart window itself.
#pragma once

#include "overlays/paint_context.h"

namespace kestrova {

class MessageTexts;
struct InteractionState;
struct OperatorChoices;

/// A large "S" at the top right, left of `right_edge`: own ship is not where a sensor says.
void DrawSimulationMark(const PaintContext& context, double right_edge);
/// At the position that is being typed into a window.
void DrawEntryCross(const PaintContext& context, GeoPoint position);
/// The north arrow of the paper-chart presentation; the other one draws its own.
void DrawCompassNeedle(const PaintContext& context);
void DrawScaleBarAndGrid(const PaintContext& context);

/// What the operator must know about the chart shown; empty when all is well.
QString ChartNotice(const ViewState& view, const OperatorChoices& choices, const MessageTexts& texts);
/// The notice at the top, and the depth unit at the bottom right.
void DrawStatusTexts(const PaintContext& context, const QString& notice);

void DrawHoveredLabel(const PaintContext& context, const InfoLabels& labels, int index);

}  // namespace kestrova
