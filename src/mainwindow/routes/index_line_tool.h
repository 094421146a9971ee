/// The chart tool for a route's parallel index lines.
#pragma once

#include "mainwindow/routes/route_tools.h"

namespace kestrova {

/// A click on a leg takes a new line from it, one on the end of a line takes that line by the end, and the next click
/// puts it down. The right button deletes a line.
class IndexLineTool : public RouteChartTool {
public:
    using RouteChartTool::RouteChartTool;

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;
    void Preview(const PaintContext& context) const override;

private:
    bool IsHolding() const { return interaction_.IndexLineState != IndexLinePick::kNone && Route().Has(leg_); }
    std::optional<ObjectHit> LineAt(const ChartPoint& point) const;
    std::optional<int> FreeLegAt(const ChartPoint& point) const;
    void PickUp(const ChartPoint& point);
    void Follow(const ChartPoint& pointer);

    IndexLine line_;  ///< As it is held.
    int leg_ = 0;     ///< In the buffer.
    bool held_by_end_ = false;
};

}  // namespace kestrova
