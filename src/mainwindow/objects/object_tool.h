/// What the chart tools for routes, symbols and lines have in common.
#pragma once

#include "mainwindow/chart/chart_tool.h"
#include "mainwindow/objects/editing_context.h"
#include "userdata/picture/object_picker.h"

namespace kestrova {

class ObjectTool : public ChartTool {
protected:
    /// A second point that lies this near the first, in pixels, was meant to be the same.
    static constexpr int kSamePointReach = 4;
    static constexpr int kHitReach = 10;

    explicit ObjectTool(const EditingContext& context)
        : context_(context), data_(context.data), interaction_(context.interaction) {}

    static ObjectPicker PickerAt(const ChartPoint& point) { return {point.projection, point.pixel}; }
    /// The nearest object of the kind that is shown, and that `accept` lets through.
    std::optional<ObjectHit> Pick(const ChartPoint& point, ObjectKind kind,
                                  const ObjectPicker::Accept& accept = {}) const {
        const ShownObjects shown(context_.Scene());
        return PickerAt(point).Pick(data_.picture, kind, [&](const UserObjectRecord& object) {
            return shown(object) && (!accept || accept(object));
        });
    }
    void Redraw() const { context_.requests.RedrawPending.Set(); }

    EditingContext context_;
    UserData& data_;
    InteractionState& interaction_;
};

}  // namespace kestrova
