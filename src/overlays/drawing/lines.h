/// Lines, circles and chevrons for the overlays: smooth, sharp, and cheap however far they reach beyond the window.
#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <map>
#include <optional>
#include <tuple>

#include "overlays/paint_context.h"

namespace kestrova {

enum class LineStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot };

/// In pixels: stroke, gap, stroke, gap... Empty for a solid line.
QList<double> DashLengths(LineStyle style);
/// Dashes are as long in a wide line as in a thin one.
QPen StyledPen(const QColor& colour, double width = 1, LineStyle style = LineStyle::kSolid);

/// The nearest point at which a level or upright stroke of this width fills whole pixels of the device.
QPointF Crisp(const QPainter& painter, QPointF point, double width = 1);

/// The part of a line that lies in a rectangle.
std::optional<QLineF> ClipLine(const QLineF& line, const QRectF& rectangle);

// These leave the painter's pen as it was.
void DrawStyledLine(QPainter& painter, const QColor& colour, double width, QPointF start, QPointF end,
                    LineStyle style = LineStyle::kSolid);
void DrawPolyline(QPainter& painter, const QPen& pen, const QPolygonF& points);
/// Directions are degrees clockwise from up, seen from the centre; a negative `sweep` runs anticlockwise. Dashes are
/// counted from the start.
void RasteriseArc(QPainter& painter, const QPen& pen, QPointF centre, double radius, double start, double sweep);
inline void DrawCircle(QPainter& painter, const QPen& pen, QPointF centre, double radius) {
    RasteriseArc(painter, pen, centre, radius, 0, 360);
}
/// Draws many circles of one size as DrawCircle does. What a pen strokes around the circle is worked out once for
/// each width and filled wherever the circle stands: without smoothing that gives the same pixels, and it costs a
/// fraction of stroking the circle again. A smoothed or dashed circle is stroked as before.
class CircleOutlines {
public:
    explicit CircleOutlines(double radius) : radius_(radius) {}
    void Draw(QPainter& painter, const QPen& pen, QPointF centre);

private:
    using PenShape = std::tuple<double, Qt::PenCapStyle, Qt::PenJoinStyle>;  ///< Width, ends, joins.

    double radius_;
    std::map<PenShape, QPainterPath> outlines_;  ///< Round the centre (0, 0).
};

/// An upright cross whose arms are `arm` pixels long.
void DrawCross(QPainter& painter, const QPen& pen, QPointF centre, double arm);

/// The middle of what the window shows of a leg. Unless forced, a leg that is too short for labels has none.
std::optional<QPointF> VisibleLegMiddle(const PaintContext& context, QPointF start, QPointF end, bool force);

/// With the painter's pen. The first has its tip at `apex`, the others follow behind; `bearing` is true, in degrees.
void DrawDirectionChevrons(const PaintContext& context, int count, double bearing, QPointF apex);
/// At the VisibleLegMiddle; false when there is none.
bool DrawLegChevrons(const PaintContext& context, int count, bool force, double bearing, QPointF start, QPointF end);

}  // namespace kestrova
