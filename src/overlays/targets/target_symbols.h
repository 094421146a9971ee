/// The shapes of the target symbols. Sizes are pixels; directions are degrees clockwise from up.
#pragma once

#include <cstdint>

#include "overlays/paint_context.h"

namespace kestrova {

struct AisStaticData;

/// Against the water.
inline constexpr double kLeastTargetContrast = 2.6;

// With the painter's pen.
/// `size` is from the centre to the bow.
void DrawVesselTriangle(QPainter& painter, QPointF centre, double size, double direction);
void DrawSarVesselSymbol(QPainter& painter, QPointF centre, double size, double direction);
void DrawSartSymbol(QPainter& painter, QPointF centre);
void DrawLostCross(QPainter& painter, QPointF centre);
void DrawSelectionBrackets(QPainter& painter, QPointF centre);

/// The hull to scale, around the antenna.
QPolygonF ShipOutline(const AisStaticData& ship, QPointF antenna, double direction, double pixels_per_metre);

/// `flags` are aton_flag bits. A real aid shows its topmark only when highlighted.
void DrawAtonSymbol(const PaintContext& context, QPointF centre, const QColor& colour, bool highlighted,
                    std::uint8_t flags, int type);

}  // namespace kestrova
