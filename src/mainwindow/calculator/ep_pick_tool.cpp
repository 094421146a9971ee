/*
 * While armed, turns a left click on an estimated-position symbol into EpChosen and disarms itself
 * first; a click that hits no such symbol leaves it armed.
 */
#include "mainwindow/calculator/ep_pick_tool.h"

namespace kestrova {

ClickResult EpPickTool::Click(const ChartClick& click) {
    if (!armed_ || click.button != Qt::LeftButton) return ClickResult::kPassed;
    const auto is_ep = [](const UserObjectRecord& object) { return object.SymbolCode() == kEpSymbolCode; };
    const std::optional<ObjectHit> hit = Pick(click, ObjectKind::kSymbol, is_ep);
    if (!hit) return ClickResult::kPassed;
    armed_ = false;
    Q_EMIT EpChosen(ToGeoPoint(hit->object.start));
    return ClickResult::kTaken;
}

}  // namespace kestrova
