/*
 * Both a left click and a pointer move search for a station within kStationReach of the pixel.
 * PointerMoved keeps only whether one was found, and Shape answers from that without searching
 * again.
 */
#include "mainwindow/chart/tide_tool.h"

#include "overlays/extras/tide_station_painter.h"

namespace kestrova {

ClickResult TideTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton || !click.by_pointer) return ClickResult::kPassed;
    const auto station = manager_.GetStationObject(click.projection, click.pixel, kStationReach);
    // With no station in reach the click is passed on.
    if (!station) return ClickResult::kPassed;
    show_(*station);
    return ClickResult::kTaken;
}

std::optional<PointerShape> TideTool::Shape() const {
    return over_station_ ? std::optional(PointerShape::kHook) : std::nullopt;
}

bool TideTool::PointerMoved(const ChartPoint& pointer) {
    over_station_ = manager_.GetStationObject(pointer.projection, pointer.pixel, kStationReach).has_value();
    return false;
}

}  // namespace kestrova
