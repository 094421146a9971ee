/// Marks a chart object on top of the finished picture, so that marking another one needs no new picture.
#pragma once

#include <QColor>

#include "chartengine/query/chart_object.h"

class QPainter;

namespace kestrova {

struct Scene;

/// A ring around a point, a broad pen along a line, a hatch over an area. Lines and areas are marked only where their
/// own cell shows, if it shows at all. The painter takes the picture's pixels.
void DrawObjectHighlight(QPainter& painter, const Scene& scene, const ChartObject& object, const QColor& colour,
                         double pen_width);

}  // namespace kestrova
