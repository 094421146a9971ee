/// The chart tools in their order of precedence: the first that takes a click decides what it means.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

/// In the order in which a left or middle click is offered, and a drag. The right button, which mostly ends a mode, and
/// the pointer's shape each have their own order of these places: see the tables in the source file.
enum class ToolPlace {
    kAnchorMove,
    kAreaPick,
    /// Positions and restrictions for route generation, while its window shows.
    kRoutePlan,
    kEpPick,     ///< Before the query that it stands in for.
    kDepthEdit,  ///< A query click on a recorded depth, before the operator's objects are asked.
    kQuery,
    kTrackDelete,
    kLineDelete,
    kSymbolDelete,
    kTrackEdit,  ///< Cutting and colouring.
    kSymbolPlace,
    kSymbolMove,
    kObjectPick,
    kLopPick,
    kBearingReAnchor,
    kLopReAnchor,
    kBearing,
    kNameBase,
    kTwoClickShape,
    kDrawing,  ///< A route or a line.
    kEditing,  ///< Likewise.
    kIndexLine,
    kCameraAim,  ///< Before the targets: a click on a target may give the camera that target.
    kTargets,    ///< Own ship too.
    kNavtex,
    kActiveRoute,
    kTides,
    kPiracy,
    kManualUpdate,
    kLights,
    kZoom,  ///< What a click does when it means nothing else.
};

class ChartToolList {
public:
    /// Tools of one place are asked in the order in which they were added. The list does not own them.
    void Add(ToolPlace place, ChartTool& tool) { tools_.emplace(place, &tool); }

    ClickResult Click(const ChartClick& click) const;
    DragMode ChooseDragKind(const ChartPoint& press, bool touch_enabled) const;
    PointerShape Shape() const;
    bool PointerMoved(const ChartPoint& pointer) const;
    void Preview(const PaintContext& context) const;
    void Cancel() const;

private:
    /// The tools of these places, and then all the others.
    std::vector<ChartTool*> InOrder(std::span<const ToolPlace> first = {}) const;

    std::multimap<ToolPlace, ChartTool*> tools_;
};

}  // namespace kestrova
