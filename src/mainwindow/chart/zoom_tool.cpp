/*
 * Maps each mouse button to a ZoomController call, and shows the zoom frame only if the level
 * really changed.
 */
#include "mainwindow/chart/zoom_tool.h"

#include "core/state/operator_choices.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"

namespace kestrova {

ClickResult ZoomTool::Click(const ChartClick& click) {
    bool zoomed = false;
    if (click.button == Qt::MiddleButton) {
        zoom_.CentreOn(click.position);
    } else if (click.button == Qt::LeftButton) {
        zoomed = click.by_pointer && zoom_.StepAt(ZoomController::kIn, click.position);
    } else if (click.button == Qt::RightButton) {
        // Own ship is to stay in the middle, so the clicked position must not be brought there:
        // only the scale changes.
        const bool stays = choices_.follow_own_ship && choices_.follow_through_clicks;
        zoomed = stays ? zoom_.Step(ZoomController::kOut) : zoom_.StepAt(ZoomController::kOut, click.position);
    }
    if (zoomed) window_.ShowZoomFrame();
    return ClickResult::kPlain;
}

}  // namespace kestrova
