#include "mainwindow/targets/target_tools.h"

#include "core/settings/settings.h"
#include "targets/display/shown_targets.h"

namespace kestrova {
namespace {

ShownTargets::Projector ProjectorOf(const ChartPoint& point) {
    return [&point](GeoPoint position) { return point.projection.ToWholePixel(position); };
}

ClickResult OpenIfAny(const OpenTarget& open, std::optional<int> slot) {
    if (!slot) return ClickResult::kPassed;
    open(*slot);
    return ClickResult::kTaken;
}

}  // namespace

ClickResult TargetTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    const bool own_ship = click.near_own_ship && settings_.ais_btn_down;
    return OpenIfAny(open_, own_ship ? kDialogRecordSlot : shown_.TargetAt(click.pixel, ProjectorOf(click)));
}

bool TargetTool::PointerMoved(const ChartPoint& pointer) {
    const std::optional<int> slot = shown_.TargetAt(pointer.pixel, ProjectorOf(pointer));
    return std::exchange(hovered_, slot) != slot;
}

ClickResult TargetTrackQueryTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton || !interaction_.query_mode) return ClickResult::kPassed;
    return OpenIfAny(open_, shown_.PastTrackAt(click.pixel, ProjectorOf(click)));
}

}  // namespace kestrova
