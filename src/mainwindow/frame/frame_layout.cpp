/*
 * Computes the frame's rectangles from the screen size and the two edge parts alone, keeping no
 * state.
 */
#include "mainwindow/frame/frame_layout.h"

namespace kestrova {

FrameLayout LayOutFrame(QSize screen, bool VerticalToolBar, const EdgePart& tool_bar, const EdgePart& side_panel) {
    const QRect whole({0, 0}, screen);
    const auto without = [&](bool bar, bool side) {
        const int bar_room = bar ? tool_bar.thickness : 0;
        return whole.adjusted(VerticalToolBar ? bar_room : 0, VerticalToolBar ? 0 : bar_room,
                              side ? -side_panel.thickness : 0, 0);
    };
    FrameLayout frame;
    // A hiding bar 50 high that is out leaves the map's top at 0 but moves the chart area's to 50.
    frame.map = without(!tool_bar.hides, !side_panel.hides);
    frame.chart_area = without(!tool_bar.hides || tool_bar.shown, !side_panel.hides || side_panel.shown);
    frame.tool_bar = VerticalToolBar ? QRect(0, 0, tool_bar.thickness, screen.height())
                                     : QRect(0, 0, screen.width(), tool_bar.thickness);
    // Starts below a top bar that shows. The bottom right corner is inclusive.
    frame.side_panel =
        QRect(QPoint(screen.width() - side_panel.thickness, frame.chart_area.top()), whole.bottomRight());
    return frame;
}

}  // namespace kestrova
