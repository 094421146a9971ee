/*
 * Offers clicks to the light list, asking for a redraw when one is taken, and reports pointer
 * moves that change the hovered light.
 */
#include "mainwindow/lights/light_tool.h"

#include "core/state/requests.h"

namespace kestrova {

ClickResult LightTool::Click(const ChartClick& click) {
    if (click.button == Qt::MiddleButton || !lights_.ClickLight(click.pixel, click.button == Qt::RightButton)) {
        return ClickResult::kPassed;
    }
    requests_.RedrawPending.Set();
    return ClickResult::kTaken;
}

bool LightTool::PointerMoved(const ChartPoint& pointer) {
    // Must be read before pointer_ changes, since Hovered() looks it up afresh.
    const ShownLight* before = Hovered();
    pointer_ = pointer.pixel;
    return Hovered() != before;
}

}  // namespace kestrova
