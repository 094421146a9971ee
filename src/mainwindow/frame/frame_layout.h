/// How the screen is shared between the chart, the tool bar and the side panel.
#pragma once

#include <QRect>

namespace kestrova {

/// A bar or panel at the edge of the screen.
struct EdgePart {
    int thickness = 0;
    bool hides = false;  ///< Its "Hide" box is ticked: the chart runs on beneath it.
    bool shown = true;   ///< Matters only for one that hides.
};

struct FrameLayout {
    QRect map;
    QRect tool_bar;
    QRect side_panel;
    QRect chart_area;  ///< What is not covered of the map.
};

FrameLayout LayOutFrame(QSize screen, bool VerticalToolBar, const EdgePart& tool_bar, const EdgePart& side_panel);

}  // namespace kestrova
