#include "mainwindow/chart/chart_tool_list.h"

#include <algorithm>

#include "overlays/overlay_list.h"

namespace kestrova {
namespace {

using enum ToolPlace;

/// The right button ends the mode that was switched on last, which is seldom the one that a left click serves first.
/// The route generator's window comes before them all: it takes the position of every right click into its fields,
/// and a restriction being entered there is what the click breaks off.
constexpr ToolPlace kRightClickOrder[] = {kRoutePlan, kObjectPick,  kSymbolPlace,   kSymbolMove,      kSymbolDelete,
                                          kDrawing,   kLineDelete,  kTwoClickShape, kBearingReAnchor, kLopReAnchor,
                                          kQuery,     kTrackDelete, kTrackEdit,     kEditing,         kBearing,
                                          kAreaPick,  kIndexLine,   kActiveRoute,   kLights,          kManualUpdate};

/// A middle click that takes a bearing is not a position for the route generator.
constexpr ToolPlace kMiddleClickOrder[] = {kBearing};

std::span<const ToolPlace> FirstFor(Qt::MouseButton button) {
    if (button == Qt::RightButton) return kRightClickOrder;
    if (button == Qt::MiddleButton) return kMiddleClickOrder;
    return {};
}

constexpr ToolPlace kShapeOrder[] = {kAreaPick,   kQuery,           kIndexLine,   kTrackDelete,
                                     kLineDelete, kSymbolDelete,    kTrackEdit,   kSymbolPlace,
                                     kSymbolMove, kBearingReAnchor, kLopReAnchor, kObjectPick};

}  // namespace

ClickResult ChartToolList::Click(const ChartClick& click) const {
    for (ChartTool* tool : InOrder(FirstFor(click.button))) {
        if (const ClickResult result = tool->Click(click); result != ClickResult::kPassed) return result;
    }
    return ClickResult::kPassed;
}

DragMode ChartToolList::ChooseDragKind(const ChartPoint& press, bool touch_enabled) const {
    for (ChartTool* tool : InOrder()) {
        if (const auto choice = tool->ChooseDragKind(press)) {
            const bool allowed = touch_enabled || choice->also_without_touch || choice->kind == DragMode::kPickAndDrop;
            return allowed ? choice->kind : DragMode::kPan;
        }
    }
    return DragMode::kPan;
}

PointerShape ChartToolList::Shape() const {
    for (const ChartTool* tool : InOrder(kShapeOrder)) {
        if (const auto shape = tool->Shape()) return *shape;
    }
    return PointerShape::kChart;
}

bool ChartToolList::PointerMoved(const ChartPoint& pointer) const {
    bool changed = false;
    for (ChartTool* tool : InOrder()) changed |= tool->PointerMoved(pointer);
    return changed;
}

void ChartToolList::Preview(const PaintContext& context) const {
    for (const ChartTool* tool : InOrder()) {
        PaintOverlay([tool](const PaintContext& fresh) { tool->Preview(fresh); }, context);
    }
}

void ChartToolList::Cancel() const {
    for (ChartTool* tool : InOrder()) tool->Cancel();
}

std::vector<ChartTool*> ChartToolList::InOrder(std::span<const ToolPlace> first) const {
    std::vector<ChartTool*> ordered;
    const auto append = [&ordered](ChartTool* tool) {
        // A tool that holds several places is asked once.
        if (std::find(ordered.begin(), ordered.end(), tool) == ordered.end()) ordered.push_back(tool);
    };
    for (const ToolPlace place : first) {
        for (auto row = tools_.lower_bound(place); row != tools_.upper_bound(place); ++row) append(row->second);
    }
    for (const auto& row : tools_) append(row.second);
    return ordered;
}

}  // namespace kestrova
