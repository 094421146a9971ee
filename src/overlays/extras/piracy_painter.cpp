/*
 * Draws a crossed diamond for each piracy incident near the window, coloured by its type. The
 * shape is built in pixels around the projected position, so it keeps its size at any scale.
 */
#include "overlays/extras/piracy_painter.h"

#include <QPainterPath>

namespace kestrova {
namespace {

constexpr double kSize = 8;
// One comparison splits the types, so their order matters: 5 is drawn red and 6 yellow.
constexpr int kFirstAttempt = 6;  ///< Attempted attack, attempted boarding, suspicious approach.

}  // namespace

void DrawPiracyIncidents(const PaintContext& context, const std::vector<TMapPiracy>& incidents) {
    QPainter& painter = context.painter;
    for (const TMapPiracy& incident : incidents) {
        const QPointF at = context.ToPixel(incident.position);
        // The margin of 16 is twice the mark's reach, so a diamond centred just outside still
        // shows its inner part.
        if (!context.IsNearWindow(at, 2 * kSize)) continue;
        const bool attempt = incident.type >= kFirstAttempt;
        QPainterPath mark;
        mark.moveTo(at + QPointF(0, -kSize));
        mark.lineTo(at + QPointF(kSize, 0));
        mark.lineTo(at + QPointF(0, kSize));
        mark.lineTo(at + QPointF(-kSize, 0));
        mark.closeSubpath();
        painter.fillPath(mark, context.colours[attempt ? ColourRole::kYellow : ColourRole::kRed]);
        painter.setPen(QPen(context.colours[ColourRole::kBlack], 1.2));
        painter.drawPath(mark);
        painter.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
        painter.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3));
    }
}

}  // namespace kestrova
