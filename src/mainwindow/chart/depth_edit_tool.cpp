/*
 * Turns a left click in query mode, while the cells are marked, into a call of the edit callback
 * with a depth found near the pixel; any other click is passed.
 */
#include "mainwindow/chart/depth_edit_tool.h"

#include "core/state/interaction_state.h"

namespace kestrova {

ClickResult DepthEditTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton || !interaction_.query_mode || !marking_()) return ClickResult::kPassed;
    const std::optional<DepthPoint> depth = DepthAt(click);
    if (!depth) return ClickResult::kPassed;
    edit_(*depth, click.pixel);
    return ClickResult::kTaken;
}

std::optional<DepthPoint> DepthEditTool::DepthAt(const ChartPoint& point) const {
    // The box around the reach, whichever way the chart is turned.
    constexpr int kMargin = kReach + 1;
    GeoRect area = GeoRect::At(point.projection.ToGeo(point.pixel));
    for (const QPoint corner :
         {QPoint(-kMargin, -kMargin), QPoint(kMargin, -kMargin), QPoint(-kMargin, kMargin), QPoint(kMargin, kMargin)}) {
        area.Extend(point.projection.ToGeo(point.pixel + corner));
    }
    std::optional<DepthPoint> found;
    // The box only narrows the search, and IsWithin decides. The first cell visited within reach
    // wins, even if a later one lies closer.
    tiles_.VisitDepthCells(area, false, [&](const DepthPoint& depth) {
        if (!found && point.IsWithin(depth.centre, kReach)) found = depth;
    });
    return found;
}

}  // namespace kestrova
