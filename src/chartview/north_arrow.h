/// The arrow in the chart's top left corner that points north.
#pragma once

#include <QColor>

class QPainter;

namespace kestrova {

/// `rotation` is the true bearing that points up.
void DrawNorthArrow(QPainter& painter, double rotation, const QColor& colour);

}  // namespace kestrova
