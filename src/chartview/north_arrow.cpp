/*
 * Paints a shaft, a filled head and the letter N as fixed shapes around the origin, which the
 * painter's transform moves and turns together.
 */
#include "chartview/north_arrow.h"

#include <QPainter>

namespace kestrova {

void DrawNorthArrow(QPainter& painter, double rotation, const QColor& colour) {
    // Upright, around the point on which it turns.
    constexpr QPointF kPivot(50, 50);
    constexpr QPointF kShaft[] = {{0, 31}, {0, -11}};
    constexpr QPointF kHead[] = {{0, -31}, {-5.1, -11}, {5.1, -11}};
    constexpr QPointF kLetterN[] = {{-7, 10}, {-7, -4}, {7, 10}, {7, -4}};
    constexpr double kPenWidth = 3;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kPivot);
    // QPainter turns clockwise for positive angles, hence the minus: with bearing 90 up, the arrow
    // points left.
    painter.rotate(-rotation);
    painter.setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPolyline(kShaft, std::size(kShaft));
    painter.drawPolygon(kHead, std::size(kHead));
    painter.drawPolyline(kLetterN, std::size(kLetterN));
    painter.restore();
}

}  // namespace kestrova
