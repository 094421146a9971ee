/*
 * Collects the two corners of a rectangle from left clicks and hands them to a callback. first_ is
 * the state between clicks: while it is empty a left click fills it, and the next one completes
 * the pair. Clicks, drags, shape and preview all depend on AreaPickOn, which a completed pick
 * leaves as it is, so another rectangle can follow.
 */
#include "mainwindow/chart/area_pick_tool.h"

#include "overlays/drawing/two_point_object.h"
#include "userdata/store/user_records.h"

namespace kestrova {

std::optional<DragChoice> AreaPickTool::ChooseDragKind(const ChartPoint&) {
    if (!interaction_.AreaPickOn) return std::nullopt;
    // With one corner already set, just the drag's end counts; kPickAndDrop has the press offered
    // as a click too.
    return DragChoice{first_ ? DragMode::kDrop : DragMode::kPickAndDrop};
}

ClickResult AreaPickTool::Click(const ChartClick& click) {
    if (!interaction_.AreaPickOn) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        Cancel();
        return ClickResult::kTaken;
    }
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    if (!first_) {
        first_ = click.position;
        return ClickResult::kTaken;
    }
    // Emptied before the callback runs, so the callback finds the tool ready for a new first
    // corner.
    const GeoPoint first = *std::exchange(first_, std::nullopt);
    if (picked_) picked_(first, click.position);
    return ClickResult::kTaken;
}

std::optional<PointerShape> AreaPickTool::Shape() const {
    if (!interaction_.AreaPickOn) return std::nullopt;
    return PointerShape::kDeleteArea;
}

bool AreaPickTool::PointerMoved(const ChartPoint& pointer) {
    pointer_ = pointer.position;
    return interaction_.AreaPickOn && first_.has_value();
}

void AreaPickTool::Preview(const PaintContext& context) const {
    if (!interaction_.AreaPickOn || !first_) return;
    // The rectangle that it will pick, hatched in black.
    DrawTwoPointObject(
        context,
        {.first = *first_, .second = pointer_, .shape = TwoPointShape::kRectangle, .colour_code = user_colour::kBlack});
}

void AreaPickTool::Cancel() {
    first_.reset();
    interaction_.AreaPickOn = interaction_.AreaPickHint = false;
}

}  // namespace kestrova
