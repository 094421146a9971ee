/// The chart tools that draw, pick and reshape the operator's lines and areas.
#pragma once

#include "mainwindow/objects/symbol_tools.h"

namespace kestrova {

/// Each click adds a point to a line or a polygon.
class LineDrawTool : public BarTool {
public:
    using BarTool::BarTool;

    bool PointerMoved(const ChartPoint&) override { return IsOn() && interaction_.PointCount > 0; }
    void Preview(const PaintContext& context) const override;

private:
    bool IsOn() const override;
    void LeftClick(const ChartClick& click) override;
    /// A vertex where the drag ends; a drag from the last vertex moves the chart, as a click there adds nothing.
    DragMode DragAt(const ChartPoint& press) const override;
    PointerShape ShapeWhileOn() const override;
};

/// A circle, a rectangle, a line of position or a current.
class TwoClickShapeTool : public BarTool {
public:
    using BarTool::BarTool;

    bool PointerMoved(const ChartPoint&) override { return IsHolding(); }
    void Preview(const PaintContext& context) const override;

    /// The bearing, towards the first point, that has been typed for a line; nothing while none has.
    std::function<std::optional<double>()> typed_bearing;

private:
    bool IsOn() const override;
    bool IsHolding() const { return IsOn() && interaction_.PointCount > 0; }
    ObjectKind Kind() const;
    GeoPoint SecondPoint(GeoPoint pointer) const;
    void LeftClick(const ChartClick& click) override;
    DragMode DragAt(const ChartPoint&) const override { return IsHolding() ? DragMode::kDrop : DragMode::kPickAndDrop; }
    PointerShape ShapeWhileOn() const override { return IsHolding() ? PointerShape::kDrag : PointerShape::kArrow; }
};

/// Chooses the line to edit, or the important line.
class LinePickTool : public BarTool {
public:
    using BarTool::BarTool;

private:
    bool IsOn() const override { return interaction_.RouteSelectionMode == ToolObject::kLine; }
    void LeftClick(const ChartClick& click) override;
    ClickResult RightClick(const ChartClick& click) override;
    PointerShape ShapeWhileOn() const override { return PointerShape::kHook; }
};

/// A click picks a point up, or makes a new one between two, and the next puts it down. The right button deletes one.
class LineEditTool : public BarTool {
public:
    using BarTool::BarTool;

    bool PointerMoved(const ChartPoint&) override { return IsHolding(); }
    void Preview(const PaintContext& context) const override;

private:
    bool IsOn() const override {
        return interaction_.LineAction == LineEditMode::kEditing && interaction_.SelectedObjectId != 0;
    }
    bool IsHolding() const { return IsOn() && interaction_.MovedPointIndex > 0; }
    std::optional<ObjectHit> HitAt(const ChartPoint& point) const;
    /// `change` gets the points without the one that closes an area, and says whether to store them.
    bool Rewrite(const std::function<bool(std::vector<MinutePoint>&)>& change);
    void LeftClick(const ChartClick& click) override;
    ClickResult RightClick(const ChartClick& click) override;
    DragMode DragAt(const ChartPoint& press) const override;
    PointerShape ShapeWhileOn() const override { return IsHolding() ? PointerShape::kDrag : PointerShape::kArrow; }
};

}  // namespace kestrova
