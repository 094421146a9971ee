/*
 * Draws one mark for each depth cell that the tiles report for the visible part of the chart, and
 * lets the zoom level alone decide its form. Level 0 gives figures with a decimal, 1 whole
 * figures, 2 to 11 small squares, and higher levels single points.
 */
#include "overlays/depths/seabed_painter.h"

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "overlays/drawing/labels.h"
#include "platform/text.h"
#include "userdata/depths/seabed_tiles.h"

namespace kestrova {
namespace {

constexpr int kFiguresWithDecimal = 0;  // Zoom levels.
constexpr int kWholeFigures = 1;
constexpr int kLargeDots = 11;
constexpr double kLargeDot = 4;  // Pixels.

}  // namespace

void DrawSeabedDepths(const PaintContext& context, const SeabedTiles& tiles) {
    const QColor colour = context.colours[ColourRole::kMagenta];
    const int zoom = context.view.ZoomLevel;
    QPainter& painter = context.painter;
    // Set once for all cells: squares need pen and brush, points the pen. DrawChartText puts the
    // pen back, so it holds throughout the visit.
    painter.setPen(colour);
    painter.setBrush(colour);
    tiles.VisitDepthCells(context.viewport.VisibleBox(), false, [&](const DepthPoint& point) {
        const QPointF pixel = context.ToPixel(point.centre);
        // A stored 123 with a factor of 1 becomes 12.3, written as "12.3" at level 0 and "12" at
        // level 1.
        const double depth = point.depth * context.settings.DepthUnitFactor * 0.1;
        if (zoom <= kWholeFigures) {
            const QString text = Format(zoom == kFiguresWithDecimal ? "%.1f" : "%.0f", depth);
            DrawChartText(context, pixel - QPointF(0, 6), colour, text);
        } else if (zoom <= kLargeDots) {
            painter.drawRect(QRectF(pixel - QPointF(kLargeDot / 2, kLargeDot / 2), QSizeF(kLargeDot, kLargeDot)));
        } else {
            painter.drawPoint(pixel);
        }
    });
}

}  // namespace kestrova
