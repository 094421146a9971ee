/*
 * Lets the operator place, move and delete lines parallel to a route's legs. IndexLineState in the
 * shared InteractionState drives it: PickUp moves it from kNone to kLeg for a new line or
 * kIndexLine for a stored one, Follow reshapes the held copy as the pointer moves, and the next
 * left click stores that copy. Preview draws the copy until then. The route editor is called only
 * from Click, so a line let go before that stays stored as it was.
 */
#include "mainwindow/routes/index_line_tool.h"

#include "geo/leg.h"
#include "geo/units.h"
#include "mainwindow/routes/route_commands.h"
#include "overlays/drawing/two_point_object.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr double kHalfLengthPixels = 150;

}  // namespace

ClickResult IndexLineTool::Click(const ChartClick& click) {
    if (!interaction_.index_line_mode || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        // While a line is held the right button only lets it go; nothing is looked up, so nothing
        // is deleted.
        const std::optional<ObjectHit> hit = IsHolding() ? std::nullopt : LineAt(click);
        if (hit) data_.route_editor.DeleteIndexLine(Route(), hit->object.id);
        interaction_.IndexLineState = IndexLinePick::kNone;
    } else if (IsHolding()) {
        // The line is brought to the click itself, which need not be where the last pointer move
        // left it.
        Follow(click);
        data_.route_editor.SetIndexLine(Route(), leg_, line_);
        interaction_.IndexLineState = IndexLinePick::kNone;
    } else {
        PickUp(click);
    }
    Redraw();
    return ClickResult::kTaken;
}

std::optional<ObjectHit> IndexLineTool::LineAt(const ChartPoint& point) const {
    return Pick(point, ObjectKind::kIndexLine,
                [this](const UserObjectRecord& line) { return line.RouteId() == Route().id; });
}

std::optional<int> IndexLineTool::FreeLegAt(const ChartPoint& point) const {
    const std::optional<int> leg = PickerAt(point).HitTestLeg(Route());
    // No line is parallel to a great circle.
    return leg && Route().waypoints[*leg].leg_type == LegType::kRhumbLine ? leg : std::nullopt;
}

void IndexLineTool::PickUp(const ChartPoint& point) {
    if (const std::optional<ObjectHit> hit = LineAt(point)) {
        line_ = IndexLine::FromRecord(hit->object);
        // The line keeps the number of a waypoint, not an index. Sailed the other way, a leg
        // starts at its other end: a line on leg 4 then looks for waypoint 5.
        const int number = line_.leg + (Route().RouteDirectionForward ? 0 : 1);
        // Where no waypoint carries the number any more, the leg at that place of the route serves.
        const int leg = FindWaypointByNumber(Route(), number).value_or(number);
        // A leg needs a waypoint at its far end. Without one the state is left alone and the line
        // is not taken up.
        if (!Route().Has(leg + 1)) return;
        leg_ = leg;
        held_by_end_ = hit->point_index == 1;
        interaction_.IndexLineState = IndexLinePick::kIndexLine;
    } else if (const std::optional<int> leg = FreeLegAt(point)) {
        line_ = {};
        leg_ = *leg;
        interaction_.IndexLineState = IndexLinePick::kLeg;
        // Follow reads both the state and leg_, so they are set first; it gives the new line its
        // ends, offset and course.
        Follow(point);
    }
}

void IndexLineTool::Follow(const ChartPoint& pointer) {
    const WP_typ& from = Route().waypoints[leg_];
    if (interaction_.IndexLineState == IndexLinePick::kLeg) {
        // The screen length is turned into a distance at the pointer, so a new line spans about
        // 300 pixels at whatever scale it is taken.
        const GeoPoint aside = pointer.projection.ToGeo(QPointF(pointer.pixel) + QPointF(kHalfLengthPixels, 0));
        const double half = RhumbLineInverse(pointer.position, aside).distance;
        // The start lies astern of the pointer and the end ahead, both along the leg's course,
        // which makes the line parallel with the pointer in its middle.
        line_.start = ToMinutePoint(RL_DirPosComputation(pointer.position, half, from.Course + 180.0));
        line_.end = ToMinutePoint(RL_DirPosComputation(pointer.position, half, from.Course));
        const RangeBearing way = RhumbLineInverse(from.Pos, pointer.position);
        // The distance square to the leg, without its side, in hundredths. With the leg on 090 and
        // the pointer bearing 120 at a distance of 2, sin 30 * 2 is 1, stored as 100; Preview
        // divides by 100 again.
        line_.offset = Round(std::abs(std::sin(deg2rad(way.bearing - from.Course)) * way.distance) * 100);
        // A course of 359.7 rounds to 360 and is stored as 0.
        line_.course = Round(from.Course) % 360;
        return;
    }
    // The end slides along the line, which keeps its distance from the leg.
    const GeoPoint fixed = ToGeoPoint(held_by_end_ ? line_.start : line_.end);
    const RangeBearing way = RhumbLineInverse(fixed, pointer.position);
    // Only the part of the way that runs along the leg counts. On a course of 090, a pointer
    // bearing 150 at a distance of 2 gives cos 60 * 2 = 1; one square to the line gives 0, and one
    // behind the fixed end a negative value.
    const double along = way.distance * std::cos(deg2rad(way.bearing - from.Course));
    (held_by_end_ ? line_.end : line_.start) = ToMinutePoint(RL_DirPosComputation(fixed, along, from.Course));
}

std::optional<DragChoice> IndexLineTool::ChooseDragKind(const ChartPoint& press) {
    if (!interaction_.index_line_mode) return std::nullopt;
    if (IsHolding()) return DragChoice{DragMode::kDrop};
    // A press on a line or a rhumb line leg takes it and puts it down on release; a press
    // elsewhere moves the chart, so panning still works in this mode.
    return DragChoice{LineAt(press) || FreeLegAt(press) ? DragMode::kPickAndDrop : DragMode::kPan};
}

std::optional<PointerShape> IndexLineTool::Shape() const {
    return interaction_.index_line_mode ? std::optional(PointerShape::kArrow) : std::nullopt;
}

bool IndexLineTool::PointerMoved(const ChartPoint& pointer) {
    if (IsHolding()) Follow(pointer);
    return IsHolding();
}

void IndexLineTool::Preview(const PaintContext& context) const {
    // IsHolding also makes sure that leg_ is still in the route, which the leg course below
    // depends on.
    if (!IsHolding()) return;
    // Wider than the stored lines, and thinner for the secondary route. Only a new line is measured from its leg.
    constexpr double kPrimaryWidth = 3;
    constexpr double kSecondaryWidth = 2;
    const bool primary = context_.routes.current == RouteSlot::kPrimary;
    const IndexLineLook look{.primary_route = primary,
                             .end_marks = true,
                             .offset = line_.offset / 100.0,
                             .leg_course = Route().waypoints[leg_].Course,
                             .placing_width = primary ? kPrimaryWidth : kSecondaryWidth};
    const bool labelled = interaction_.IndexLineState == IndexLinePick::kLeg;
    DrawTwoPointObject(context,
                       {ToGeoPoint(line_.start), ToGeoPoint(line_.end), TwoPointShape::kIndexLine, 1, labelled, look});
}

}  // namespace kestrova
