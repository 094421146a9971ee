/// While a track, route or line is to be picked, marks and names the one that a click would take.
#pragma once

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

class PickHintTool : public ObjectTool {
public:
    explicit PickHintTool(const EditingContext& context) : ObjectTool(context) {}

    ClickResult Click(const ChartClick&) override { return ClickResult::kPassed; }
    /// While a track, line or symbol is to be picked or deleted, a drag moves the chart. A route that is picked from
    /// the list alone leaves the drag to the tools after this one.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint& pointer) override;
    void Preview(const PaintContext& context) const override;

    /// The object's name, or its id if it has none. Empty while the pointer is on nothing that can be picked.
    QString Label() const;

private:
    std::optional<ObjectKind> WantedKind() const;
    const PictureObject* Hovered() const;

    std::int32_t hovered_id_ = 0;
};

}  // namespace kestrova
