/// The chart tools that place and move symbols, and the one that deletes symbols, lines and shapes.
#pragma once

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

class MarkPlacer;
class ObjectCommands;

/// A tool of the symbol bar or the line bar. The right button ends it.
class BarTool : public ObjectTool {
public:
    BarTool(const EditingContext& context, ObjectCommands& commands) : ObjectTool(context), commands_(commands) {}

    ClickResult Click(const ChartClick& click) final;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) final;
    std::optional<PointerShape> Shape() const final;

protected:
    virtual bool IsOn() const = 0;
    // These are asked only while it is on.
    virtual void LeftClick(const ChartClick& click) = 0;
    virtual ClickResult RightClick(const ChartClick& click);
    virtual DragMode DragAt(const ChartPoint& /*press*/) const { return DragMode::kPan; }
    virtual PointerShape ShapeWhileOn() const { return PointerShape::kArrow; }

    ObjectCommands& commands_;
};

class SymbolPlaceTool : public BarTool {
public:
    SymbolPlaceTool(const EditingContext& context, ObjectCommands& commands, MarkPlacer& marks)
        : BarTool(context, commands), marks_(marks) {}

    bool PointerMoved(const ChartPoint&) override { return IsOn(); }
    void Preview(const PaintContext& context) const override;

private:
    bool IsOn() const override { return interaction_.SymbolDrawNew; }
    void LeftClick(const ChartClick& click) override;

    MarkPlacer& marks_;
};

/// The symbol that is put down takes the picture and the colour that are chosen on the bar.
class SymbolMoveTool : public BarTool {
public:
    using BarTool::BarTool;

    bool PointerMoved(const ChartPoint&) override { return IsHolding(); }
    void Preview(const PaintContext& context) const override;

private:
    bool IsOn() const override { return interaction_.SymbolMove; }
    bool IsHolding() const { return IsOn() && interaction_.PickedSymbolId != 0; }
    void LeftClick(const ChartClick& click) override;
    DragMode DragAt(const ChartPoint& press) const override;
    PointerShape ShapeWhileOn() const override { return IsHolding() ? PointerShape::kDrag : PointerShape::kArrow; }
};

class ObjectDeleteTool : public BarTool {
public:
    using BarTool::BarTool;

private:
    bool IsOn() const override {
        return interaction_.ChartClickMode == ToolObject::kSymbol || interaction_.ChartClickMode == ToolObject::kLine;
    }
    void LeftClick(const ChartClick& click) override;
    PointerShape ShapeWhileOn() const override { return PointerShape::kDelete; }
};

}  // namespace kestrova
