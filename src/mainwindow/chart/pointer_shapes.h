/// The pointer's shapes over the chart: which one an edge of the window has, and what each looks like.
#pragma once

#include <QCursor>
#include <climits>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

/// What lies over the chart along its edges, and so moves the edge zones inward.
struct EdgeZones {
    int left_bar_bottom = 0;  ///< Of the editing bar at the top left; 0 for none.
    int left_bar_right = 0;
    int bottom_window_top = INT_MAX;
};

/// The direction in which a click there would move the view; nothing away from the edges.
std::optional<PointerShape> EdgeShape(QPoint point, QSize window, const EdgeZones& zones = {});

/// In the scheme's colours, so that it does not dazzle at night.
QCursor MakeCursor(PointerShape shape, const ChartColours& colours, double device_pixel_ratio);

}  // namespace kestrova
