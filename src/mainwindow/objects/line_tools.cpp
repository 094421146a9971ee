/*
 * Turns chart clicks into stored lines, areas and two-point shapes, and lets the operator pick and
 * reshape them. The tools keep their progress in the shared interaction state: the selected
 * object, the number of points placed, the anchor of an earlier click and the point being moved.
 * Lines and areas are read, changed and written back click by click, while a two-point shape is
 * stored only on its second click. The previews draw from that state and store nothing.
 */
#include "mainwindow/objects/line_tools.h"

#include "geo/leg.h"
#include "mainwindow/objects/object_commands.h"
#include "navigation/bearings/bearing_line.h"
#include "overlays/drawing/lines.h"
#include "overlays/objects/object_painter.h"
#include "userdata/objects/line_store.h"

namespace kestrova {
namespace {

constexpr int kMaxLinePoints = kMaxDrawnWaypoints;

// A template because stored lines hold MinutePoint and the picture holds GeoPoint. An area may or
// may not repeat its first point at the end: A B C A does, A B C does not, and a single point does
// not count as a repeat.
template <typename Point>
bool RepeatsItsStart(bool closed, const std::vector<Point>& points) {
    return closed && points.size() > 1 && points.front() == points.back();
}

}  // namespace

// Types below kCircle grow point by point; those from kCircle on belong to TwoClickShapeTool, so
// the two tools are not on together.
bool LineDrawTool::IsOn() const {
    return interaction_.LineAction == LineEditMode::kDrawing && interaction_.LineType < line_shape::kCircle;
}

DragMode LineDrawTool::DragAt(const ChartPoint& press) const {
    const bool first = interaction_.SelectedObjectId == 0;
    return !first && press.IsWithin(interaction_.AnchorGeo, kSamePointReach) ? DragMode::kPan : DragMode::kDrop;
}

void LineDrawTool::LeftClick(const ChartClick& click) {
    const bool first = interaction_.SelectedObjectId == 0;
    if (!first && click.IsWithin(interaction_.AnchorGeo, kSamePointReach)) return;
    // At the limit a further click ends the drawing instead, and its position is not stored.
    if (interaction_.PointCount >= kMaxLinePoints) return commands_.OkExecute();

    // A line already begun is read afresh at each click, so a change made to it since the last
    // click is kept.
    std::optional<StoredLine> line = first ? StoredLine{} : ReadLine(data_.database, interaction_.SelectedObjectId);
    if (!line) return;
    if (first) {
        line->header = UserObjectRecord::Path(ObjectKind::kLine, click.position, interaction_.LineColour,
                                              context_.clock.UtcSeconds());
        line->closed = interaction_.LineType == line_shape::kPolygon;
        if (line->closed) line->header.SetFilled(true);
    }
    line->header.SetColour(interaction_.LineColour);
    line->points.push_back(ToMinutePoint(click.position));
    if (WriteLine(data_.database, *line) != RecordResult::kOk) return;

    RevealNewObject(context_.settings, line->header);
    // A nonzero id makes the next click extend this line rather than begin another. The state
    // changes only after the write, so a failed write leaves the count and the anchor at the last
    // stored point.
    interaction_.SelectedObjectId = line->header.id;
    interaction_.PointCount = static_cast<int>(line->points.size());
    interaction_.AnchorGeo = click.position;
    Q_EMIT commands_.LineChanged(line->header.id);
    first ? Q_EMIT commands_.ObjectInfoWanted(line->header.id, 0) : Q_EMIT commands_.ObjectInfoDismissed();
}

PointerShape LineDrawTool::ShapeWhileOn() const {
    return interaction_.PointCount > 0 ? PointerShape::kDrag : PointerShape::kArrow;
}

void LineDrawTool::Preview(const PaintContext& context) const {
    if (!IsOn() || interaction_.PointCount == 0) return;
    DrawStyledLine(context.painter, LineColourOf(context, interaction_.LineColour), 2,
                   context.ToPixel(interaction_.AnchorGeo), interaction_.CursorPos, LineStyle::kDash);
}

bool TwoClickShapeTool::IsOn() const {
    return interaction_.LineAction == LineEditMode::kDrawing && interaction_.LineType >= line_shape::kCircle;
}

// The object kinds from kZone on must follow the line types from kCircle on in the same order:
// kCircle gives kZone, and the type two above kCircle gives the kind two above kZone.
ObjectKind TwoClickShapeTool::Kind() const {
    return static_cast<ObjectKind>(static_cast<int>(ObjectKind::kZone) + interaction_.LineType - line_shape::kCircle);
}

// Both the preview and the second click come through here, so a typed bearing shapes the stored
// object just as it shaped the one shown.
GeoPoint TwoClickShapeTool::SecondPoint(GeoPoint pointer) const {
    const std::optional<double> bearing = typed_bearing ? typed_bearing() : std::nullopt;
    return bearing ? PointOnCrossBearing(interaction_.AnchorGeo, pointer, *bearing) : pointer;
}

void TwoClickShapeTool::LeftClick(const ChartClick& click) {
    if (!IsHolding()) {
        interaction_.PointCount = 1;
        interaction_.AnchorGeo = click.position;
        Q_EMIT commands_.StateChanged();
        return;
    }
    if (click.IsWithin(interaction_.AnchorGeo, kSamePointReach)) return;

    UserObjectRecord shape = UserObjectRecord::Shape(Kind(), interaction_.AnchorGeo, SecondPoint(click.position),
                                                     interaction_.LineColour, context_.clock.UtcSeconds());
    // Cleared before the database is asked, so the next click begins a new shape even if this one
    // is refused.
    interaction_.PointCount = 0;
    Q_EMIT commands_.StateChanged();
    if (data_.database.AddObject(shape, IdRange::kShape) != RecordResult::kOk) return;
    RevealNewObject(context_.settings, shape);
    Q_EMIT commands_.ObjectInfoWanted(shape.id, 0);
}

void TwoClickShapeTool::Preview(const PaintContext& context) const {
    if (!IsHolding()) return;
    DrawTwoPointObject(context, {interaction_.AnchorGeo, SecondPoint(interaction_.CursorGeo), ShapeOfKind(Kind()),
                                 interaction_.LineColour, false});
}

void LinePickTool::LeftClick(const ChartClick& click) {
    if (const std::optional<ObjectHit> line = Pick(click, ObjectKind::kLine))
        return commands_.TakeLine(line->object.id);
    // Only while editing does a click that misses every line look for a track, which then takes
    // the chosen line colour.
    if (interaction_.LineAction != LineEditMode::kEditing) return;
    if (const std::optional<ObjectHit> track = Pick(click, ObjectKind::kTrack))
        data_.tracks.RecolourTrack(track->object.id, interaction_.LineColour);
}

ClickResult LinePickTool::RightClick(const ChartClick& click) {
    if (interaction_.LineAction == LineEditMode::kEditing) return BarTool::RightClick(click);
    interaction_.RouteSelectionMode = ToolObject::kNone;
    Redraw();
    Q_EMIT commands_.LinePickEnded();
    return ClickResult::kTaken;
}

std::optional<ObjectHit> LineEditTool::HitAt(const ChartPoint& point) const {
    return Pick(point, ObjectKind::kLine,
                [this](const UserObjectRecord& line) { return line.id == interaction_.SelectedObjectId; });
}

// The closing point of an area is taken off before the change and rebuilt from the new front, so
// the area stays closed when its first corner moves: A B C A is handed over as A B C, and with A
// moved to D it is stored as D B C D. False means that the line could not be read, the change was
// declined or the write failed.
bool LineEditTool::Rewrite(const std::function<bool(std::vector<MinutePoint>&)>& change) {
    std::optional<StoredLine> line = ReadLine(data_.database, interaction_.SelectedObjectId);
    if (!line) return false;
    std::vector<MinutePoint>& points = line->points;
    const bool repeats = RepeatsItsStart(line->closed, points);
    if (repeats) points.pop_back();
    if (points.empty() || !change(points)) return false;
    if (repeats) points.push_back(points.front());
    if (WriteLine(data_.database, *line) != RecordResult::kOk) return false;
    Q_EMIT commands_.LineChanged(line->header.id);
    return true;
}

void LineEditTool::LeftClick(const ChartClick& click) {
    Redraw();
    const MinutePoint position = ToMinutePoint(click.position);
    if (IsHolding()) {
        // MovedPointIndex counts from 1, and a value below 1 means that no point is held. It is
        // reset before the write, so the point is let go even if the line cannot be stored.
        const std::size_t index = std::exchange(interaction_.MovedPointIndex, -1) - 1;
        Rewrite([&](std::vector<MinutePoint>& points) {
            // The point picked up may have been the repeated closing point, which is gone here: in
            // A B C A that is index 3, and 3 % 3 gives 0, the first corner.
            points[index % points.size()] = position;
            return true;
        });
        return;
    }
    const std::optional<ObjectHit> hit = HitAt(click);
    if (!hit) return;
    const auto insert = [&](std::vector<MinutePoint>& points) {
        if (std::ssize(points) >= kMaxLinePoints || hit->point_index >= std::ssize(points)) return false;
        points.insert(points.begin() + hit->point_index + 1, position);
        return true;
    };
    if (!hit->on_point && !Rewrite(insert)) return;
    // A point that was hit is held under its index plus 1. A new point lies one place after the
    // start of its segment, hence plus 2: a click between points 1 and 2 inserts at index 2, which
    // is held as 3.
    interaction_.MovedPointIndex = hit->point_index + (hit->on_point ? 1 : 2);
    interaction_.AnchorGeo = click.position;
}

ClickResult LineEditTool::RightClick(const ChartClick& click) {
    // Nothing is deleted while a point is held, as that would shift the points under
    // MovedPointIndex.
    if (IsHolding()) return ClickResult::kPassed;
    if (const std::optional<ObjectHit> hit = HitAt(click); hit && hit->on_point) {
        Rewrite([&](std::vector<MinutePoint>& points) {
            // A line keeps at least two points; the click still counts as taken.
            if (points.size() <= 2) return false;
            points.erase(points.begin() + hit->point_index % std::ssize(points));
            return true;
        });
    }
    return ClickResult::kTaken;
}

DragMode LineEditTool::DragAt(const ChartPoint& press) const {
    // A drag that begins on the selected line picks up and drops in one movement. With a point
    // already held, the drag only puts it down.
    return IsHolding() ? DragMode::kDrop : HitAt(press) ? DragMode::kPickAndDrop : DragMode::kPan;
}

void LineEditTool::Preview(const PaintContext& context) const {
    const PictureObject* line = IsHolding() ? data_.picture.Find(interaction_.SelectedObjectId) : nullptr;
    if (!line || line->line.Points().empty()) return;
    // A copy, so the line in the picture keeps its stored shape until the point is put down.
    std::vector<GeoPoint> points = line->line.Points();
    if (RepeatsItsStart(line->closed, points)) points.pop_back();
    points[(interaction_.MovedPointIndex - 1) % points.size()] = interaction_.CursorGeo;
    if (line->closed) points.push_back(points.front());

    QPolygonF pixels;
    for (const GeoPoint point : points) pixels << context.ToPixel(point);
    DrawPolyline(context.painter, StyledPen(LineColourOf(context, interaction_.LineColour), 2), pixels);
}

}  // namespace kestrova
