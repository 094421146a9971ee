/*
 * Shows beside the pointer which object a click would pick. `WantedKind` works out from the
 * current modes what is being looked for, `PointerMoved` keeps the id of the nearest such object,
 * and `Preview` finds it again through `Hovered` each time it draws.
 */
#include "mainwindow/objects/pick_hint_tool.h"

#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/objects/object_painter.h"
#include "platform/text.h"

namespace kestrova {

bool PickHintTool::PointerMoved(const ChartPoint& pointer) {
    const std::optional<ObjectKind> kind = WantedKind();
    const std::optional<ObjectHit> hit = kind ? Pick(pointer, *kind) : std::nullopt;
    // The old id counts too: going from 5 to 0 still returns true, so that the label can be taken
    // away, while going from 0 to 0 returns false.
    const std::int32_t before = std::exchange(hovered_id_, hit ? hit->object.id : 0);
    // The label travels with the pointer.
    return before != 0 || hovered_id_ != 0;
}

void PickHintTool::Preview(const PaintContext& context) const {
    constexpr QPoint kBesidePointer(24, -10);
    const PictureObject* object = Hovered();
    if (!object || context.panning) return;
    // A route is also traced along its whole path, before the label so that the label lies on top.
    if (object->record.kind == ObjectKind::kRoute)
        DrawPath(context, StyledPen(context.colours[ColourRole::kMagenta], 4), *object);
    DrawLabelBox(context, interaction_.CursorPos + kBesidePointer, context.colours[ColourRole::kBlack],
                 context.colours.Windows().window.background, Label());
}

QString PickHintTool::Label() const {
    const PictureObject* object = Hovered();
    if (!object) return {};
    return object->record.name.isEmpty() ? Format("id.%d", object->record.id) : object->record.name;
}

std::optional<DragChoice> PickHintTool::ChooseDragKind(const ChartPoint&) {
    const InteractionState& state = interaction_;
    // With `show_all_routes_select` off, `WantedKind` offers no routes on the chart, so waiting
    // for a route does not by itself claim the drag.
    const bool route_from_list =
        state.RouteSelectionMode == ToolObject::kRoute && !context_.settings.show_all_routes_select;
    const bool picking = state.RouteSelectionMode != ToolObject::kNone && !route_from_list;
    if (picking || state.ChartClickMode != ToolObject::kNone || state.TrackCutMode || state.TrackColourMode)
        return DragChoice{DragMode::kPan};
    return std::nullopt;
}

std::optional<ObjectKind> PickHintTool::WantedKind() const {
    // The track modes are tested first and win over a line or route selection.
    if (interaction_.ChartClickMode == ToolObject::kTrack || interaction_.TrackCutMode || interaction_.TrackColourMode)
        return ObjectKind::kTrack;
    if (interaction_.RouteSelectionMode == ToolObject::kLine) return ObjectKind::kLine;
    if (interaction_.RouteSelectionMode == ToolObject::kRoute && context_.settings.show_all_routes_select)
        return ObjectKind::kRoute;
    return std::nullopt;
}

// The tool may have ended, or the object gone, since the pointer last moved.
const PictureObject* PickHintTool::Hovered() const {
    const PictureObject* object = hovered_id_ != 0 ? data_.picture.Find(hovered_id_) : nullptr;
    // When no kind is wanted the comparison is false, so an id left over from an ended mode shows
    // nothing.
    return object && object->record.kind == WantedKind() ? object : nullptr;
}

}  // namespace kestrova
