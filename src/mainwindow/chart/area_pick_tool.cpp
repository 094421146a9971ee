#include "mainwindow/chart/area_pick_tool.h"

#include "overlays/objects/object_painter.h"
#include "userdata/store/user_records.h"

namespace kestrova {

std::optional<DragChoice> AreaPickTool::ChooseDragKind(const ChartPoint&) {
    if (!interaction_.AreaPickOn) return std::nullopt;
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
    QPainter& painter = context.painter;
    painter.setPen(QPen(LineColourOf(context, user_colour::kBlack), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(context.ToPixel(*first_), context.ToPixel(pointer_)).normalized());
}

void AreaPickTool::Cancel() {
    first_.reset();
    interaction_.AreaPickOn = interaction_.AreaPickHint = false;
}

}  // namespace kestrova
