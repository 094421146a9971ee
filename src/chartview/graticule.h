/// The scale bar along the chart's left edge, and the grid of latitude and longitude.
#pragma once

#include <QRect>
#include <QString>
#include <array>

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

/// The round spacings of the grid's lines, from 0.01' to 60 degrees, in grid units.
inline constexpr std::array<int, 26> GraticuleSpacingTable = {
    3,    6,    9,    15,    30,    60,    90,    150,    300,    600,    900,    1500,   3000,
    4500, 6000, 9000, 18000, 36000, 72000, 90000, 180000, 270000, 360000, 540000, 810000, 1080000};

/// The round spacing at which about `lines` lines cross `span`.
int GraticuleSpacing(double span, int lines);
/// The label format that goes with a spacing: 0 for tenths of a minute, 1 for whole minutes, 2 for degrees.
int GraticuleLabelFormat(int spacing);
/// Without sign or hemisphere: "59 30.5'", "59 30'" or "59" by the format; empty for a format that does not exist.
QString FormatGraticuleLabel(int value, int format);

}  // namespace kestrova
