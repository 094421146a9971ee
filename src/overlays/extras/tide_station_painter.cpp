/*
 * Marks tide and stream stations near the window, all in magenta. A stream station with a flood
 * direction gets an arrow turned that way; the others get a circle with a "T" in it.
 */
#include "overlays/extras/tide_station_painter.h"

#include <QPainterPath>

namespace kestrova {
namespace {

constexpr double kRadius = 8;

void DrawTideStation(const PaintContext& context, QPointF at, const QColor& ink) {
    QPainter& painter = context.painter;
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, kRadius, kRadius);
    // The bar and the stem of the "T".
    painter.drawLine(at + QPointF(-4, -3.5), at + QPointF(4, -3.5));
    painter.drawLine(at + QPointF(0, -3.5), at + QPointF(0, 4.5));
}

void DrawStreamStation(const PaintContext& context, QPointF at, double flood, const QColor& ink) {
    QPainter& painter = context.painter;
    painter.save();
    painter.translate(at);
    // The arrow is drawn pointing up and turned clockwise, so a screen direction of 90 points it
    // right. The translation has to come first, for the turn to go about the station.
    painter.rotate(context.ScreenDirection(flood));
    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(QPointF(0, 9), QPointF(0, -9));
    QPainterPath head;
    head.moveTo(0, -11);
    head.lineTo(-4, -4);
    head.lineTo(4, -4);
    head.closeSubpath();
    painter.fillPath(head, ink);
    // Feathers on the tail, as on the chart's own flood arrows.
    painter.drawLine(QPointF(0, 9), QPointF(-3.5, 12));
    painter.drawLine(QPointF(0, 5), QPointF(-3.5, 8));
    painter.restore();
}

}  // namespace

void DrawTideStations(const PaintContext& context, const std::vector<TMapTidePort>& ports) {
    const QColor& ink = context.colours[ColourRole::kMagenta];
    for (const TMapTidePort& port : ports) {
        const QPointF at = context.ToPixel(port.position);
        if (!context.IsNearWindow(at, 2 * kRadius)) continue;
        const HarmonicStation& station = *port.station;
        // Without a flood direction there is nothing to turn an arrow to, so such a stream station
        // falls through to the circle.
        if (station.kind == StationKind::kStream && station.flood_direction) {
            DrawStreamStation(context, at, *station.flood_direction, ink);
        } else {
            DrawTideStation(context, at, ink);
        }
    }
}

}  // namespace kestrova
