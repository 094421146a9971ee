/// The scale bar along the chart's left edge, and the grid of latitude and longitude.
#pragma once

#include <QRect>
#include <QString>

#include "chartengine/view/viewport.h"

class QPainter;

namespace kestrova {

class ChartColours;

struct GraticuleOptions {
    QRect chart_area;    ///< The part of the view's pixels to draw in.
    int zoom_level = 0;  ///< 0 to 19: it decides the length and the colour of the bar's segments.
    bool grid = false;   ///< Only a north-up chart gets one.
};

/// The labels are in the painter's font.
void DrawGraticule(QPainter& painter, const Viewport& viewport, const GraticuleOptions& options,
                   const ChartColours& colours);

/// The grid is reckoned in fifths of a second of arc.
inline constexpr int kGridUnitsPerDegree = 18000;

/// The round spacing at which about `lines` lines cross `span`.
int GraticuleSpacing(double span, int lines);
/// Without sign or hemisphere, and as fine as the spacing asks: "59", "59 30'", "59 30.5'".
QString FormatGraticuleLabel(int value, int spacing);

}  // namespace kestrova
