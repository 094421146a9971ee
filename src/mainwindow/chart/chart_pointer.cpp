/*
 * Turns mouse presses, moves, wheel steps and typed positions into clicks, drags and pans of the
 * chart. A left press waits while dragging is enabled: released near its start it is a click,
 * moved further it becomes a drag whose kind the tools choose. Clicks that are not in an edge
 * zone, and the ends of tool drags, meet in Offer, which passes them to the tools and acts on
 * their answer. The cursor, the drag kind and the drag offset live in the shared InteractionState,
 * and PointAt takes that offset into account for each window pixel.
 */
#include "mainwindow/chart/chart_pointer.h"

#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"

namespace kestrova {
namespace {

constexpr int kDragThreshold = 10;
constexpr int kOwnShipReach = 11;
constexpr int kLastWheelLevel = 18;

int LongerSide(QPoint offset) {
    return std::max(std::abs(offset.x()), std::abs(offset.y()));
}

}  // namespace

bool IsDrag(QPoint offset) {
    // The longer side decides, and the threshold itself is still a click: an offset of (6, -10) is
    // none, (6, -11) is a drag.
    return LongerSide(offset) > kDragThreshold;
}

ChartPointer::ChartPointer(ChartWindow& window, ZoomController& zoom, const ChartToolList& tools,
                           InteractionState& interaction, const ViewState& view, const OperatorChoices& choices,
                           const OwnShipState& ship, const Settings& settings, Requests& requests)
    : window_(window),
      zoom_(zoom),
      tools_(tools),
      interaction_(interaction),
      view_(view),
      choices_(choices),
      ship_(ship),
      settings_(settings),
      requests_(requests) {
    // When the picture moves under a resting pointer, the same pixel lies over another place, so
    // the position is worked out again.
    connect(&window, &ChartWindow::PictureMoved, this, [this] { SetPosition(Position()); });
}

void ChartPointer::MapBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point) {
    if (!window_.IsReady() || interaction_.Dragging) return;
    // A finger comes down without having moved there.
    SetPosition(point);
    // Without dragging, and for the other buttons, the press itself is the click; ButtonHeld stays
    // false, so the release does nothing more.
    if (!settings_.drag_enabled || button != Qt::LeftButton) return ChartClickAction(button, shift, point, true);
    Q_EMIT OperatorActive();
    ButtonHeld = true;
    DragStart = point;
    // Kept for a drag that also clicks at its start: the modifiers are those of the press, not of
    // the moment the drag is recognised.
    PressShift = shift;
}

void ChartPointer::MapBoxMouseMove(QPoint point) {
    if (!window_.IsReady() || point == Position()) return;
    interaction_.PointerOnWaypointList = false;
    // A step of one pixel still moves the position but does not count as movement or as operator
    // activity.
    if (LongerSide(point - Position()) > 1) {
        PointerMoved = true;
        Q_EMIT OperatorActive();
    }
    // Comes before the panning test below, so the move that starts a pan already shifts the
    // picture.
    if (ButtonHeld && !interaction_.Dragging && IsDrag(point - DragStart)) BeginDrag();
    if (interaction_.IsPanning()) {
        // Adds to an offset left from an earlier pan: with 30 before, a press at x 100 and the
        // pointer at 140, the offset is 70.
        interaction_.DragOffset = offset_before_drag_ + point - DragStart;
        window_.RedrawChart();
    } else {
        SetPosition(point);
    }
    if (interaction_.Dragging) Q_EMIT DragChanged();
}

void ChartPointer::FindPointer(QPoint point) {
    if (window_.IsReady() && point != Position()) SetPosition(point);
}

void ChartPointer::MapBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point) {
    // A release without a held press, as after AbandonPress, is ignored.
    if (button != Qt::LeftButton || !std::exchange(ButtonHeld, false)) return;
    Q_EMIT OperatorActive();
    if (!std::exchange(interaction_.Dragging, false)) return ChartClickAction(button, shift, point, true);

    const DragMode kind = interaction_.DragKind;
    if (kind == DragMode::kPan) EndPan(point);
    // Goes straight to the tools without the edge test of ChartClickAction, so a drag may end in
    // an edge zone without recentring the chart.
    if (kind == DragMode::kDrop || kind == DragMode::kPickAndDrop) Offer(PointAt(point), button, shift, false);
    Q_EMIT DragChanged();
}

// Ends a press without a click. A pan stays where it had got to, since the point passed on yields
// the current DragOffset again; a tool drag offers no end, but a click already offered at its
// start is not taken back.
void ChartPointer::AbandonPress() {
    ButtonHeld = false;
    if (!std::exchange(interaction_.Dragging, false)) return;
    if (interaction_.DragKind == DragMode::kPan) EndPan(DragStart + interaction_.DragOffset - offset_before_drag_);
    Q_EMIT DragChanged();
}

// The threshold has been passed by now, so the pointer is first put back to where the button went
// down, and the tools choose by that place.
void ChartPointer::BeginDrag() {
    SetPosition(DragStart);
    const ChartPoint press = PointAt(DragStart);
    SetDragKind(tools_.ChooseDragKind(press, settings_.touch_enabled));
    interaction_.Dragging = true;
    if (interaction_.DragKind == DragMode::kPickAndDrop) Offer(press, Qt::LeftButton, PressShift, false);
    if (!interaction_.IsPanning()) return;
    offset_before_drag_ = interaction_.DragOffset;
    zoom_.StopFollowing();
    window_.BeginPan();
}

void ChartPointer::EndPan(QPoint point) {
    interaction_.DragOffset = offset_before_drag_ + point - DragStart;
    // With the new offset in force this is the place now in the middle: after a pan 50 pixels to
    // the right, what lay 50 pixels left of the old centre.
    const GeoPoint centre = PointAt(window_.ShownViewport().CentrePixel()).position;
    zoom_.CentreOn(centre);
    Q_EMIT ChartDragged(centre);
    // A drag that came back to its start brings no new picture, and the scale bar is still missing.
    if (interaction_.DragOffset.isNull()) requests_.RedrawPending.Set();
    window_.RedrawChart();
}

// While own ship is followed the zoom is a plain step; otherwise it is made at the cursor's
// position, and the limit of level 18 for zooming out applies just there.
void ChartPointer::FormMouseWheel(int direction) {
    if (!window_.IsReady() || !settings_.wheel_zoom || interaction_.Dragging) return;
    Q_EMIT OperatorActive();
    if (choices_.follow_own_ship) {
        if (!zoom_.Step(direction)) return;
    } else {
        if (direction == ZoomController::kOut && view_.ZoomLevel >= kLastWheelLevel) return;
        if (!zoom_.StepAt(direction, interaction_.CursorGeo)) return;
        requests_.CentrePointerRequest.Set();
    }
    window_.ShowZoomFrame();
}

// False just for edWheelover while the autopilot type is kNp5500.
bool ChartPointer::LeavesWheelToField(const QObject& field) const {
    return field.objectName() != "edWheelover" || settings_.tc_ap_type != AutopilotType::kNp5500;
}

void ChartPointer::ChartClickAction(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point,
                                    bool by_pointer) {
    if (!window_.IsReady()) return;
    Q_EMIT OperatorActive();
    // A click in an edge zone is not offered to the tools: it centres the chart there and ends the
    // following of own ship.
    if (!EdgeShape(point, view_.ChartWindowRect.size(), zones_)) {
        return Offer(PointAt(point), button, shift, by_pointer);
    }
    zoom_.CentreOn(PointAt(point).position);
    zoom_.StopFollowing();
    requests_.CentrePointerRequest.Set();
}

void ChartPointer::ClickAt(GeoPoint position) {
    if (!window_.IsReady()) return;
    const Projection projection(window_.ShownViewport());
    // The given position is passed on as it is, not worked back from the rounded pixel, and there
    // is no edge test.
    Offer({projection.ToWholePixel(position), position, projection}, Qt::LeftButton, Qt::NoModifier, false);
}

void ChartPointer::Offer(const ChartPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         bool by_pointer) {
    // The cursor stands at the clicked place while the tools run and is put back afterwards.
    // CursorPos already has the drag offset taken off, so the offset is added again for
    // SetPosition, which expects a window pixel.
    const QPoint pointer = interaction_.CursorPos;
    interaction_.CursorPos = point.pixel;
    interaction_.CursorGeo = point.position;
    const bool near_own_ship = ship_.OwnShipPlaced && point.IsWithin(ship_.OwnShipGeo, kOwnShipReach);
    const ClickResult result = tools_.Click({point, button, by_pointer, near_own_ship, shift});
    if (result == ClickResult::kRecentred || result == ClickResult::kPlain) {
        // The middle button ends following in any case, the others unless follow_through_clicks is
        // set.
        if (button == Qt::MiddleButton || !choices_.follow_through_clicks) zoom_.StopFollowing();
        requests_.CentrePointerRequest.Set();
    }
    // A click by key or at a typed position is not where the pointer is.
    if (pointer != point.pixel) SetPosition(pointer + interaction_.DragOffset);
    window_.RedrawChart();
    if (result == ClickResult::kPlain) Q_EMIT Clicked(point.position, button);
}

// The step is a share of the shown picture: 0.7 across a width of 1000 moves the centre 700
// pixels.
void ChartPointer::Pan(QPointF fraction) {
    if (!window_.IsReady()) return;
    const Viewport& shown = window_.ShownViewport();
    zoom_.StopFollowing();
    zoom_.CentreOn(shown.ToGeo(shown.CentrePixel() +
                               QPointF(fraction.x() * shown.size.width(), fraction.y() * shown.size.height())));
}

// Asking for the shape uses up PointerMoved, so kChartMoving is given once per movement. Edge
// shapes come before those of the tools, except during a drag.
PointerShape ChartPointer::TakeShape() {
    const bool moved = std::exchange(PointerMoved, false);
    if (!window_.IsReady()) return PointerShape::kChartWait;
    if (interaction_.IsPanning()) return PointerShape::kDrag;
    const auto edge = EdgeShape(Position(), view_.ChartWindowRect.size(), zones_);
    const PointerShape shape = edge && !interaction_.Dragging ? *edge : tools_.Shape();
    return shape == PointerShape::kChart && moved ? PointerShape::kChartMoving : shape;
}

ChartPoint ChartPointer::PointAt(QPoint point) const {
    const Projection projection(window_.ShownViewport());
    // From window pixel to picture pixel: with the picture dragged 40 to the right, window x 100
    // is picture x 60.
    const QPoint pixel = point - interaction_.DragOffset;
    return {pixel, projection.ToGeo(pixel), projection};
}

void ChartPointer::SetPosition(QPoint point) {
    const ChartPoint pointer = PointAt(point);
    interaction_.CursorPos = pointer.pixel;
    interaction_.CursorGeo = pointer.position;
    const bool tools_changed = tools_.PointerMoved(pointer);
    const PointerShape shape = tools_.Shape();
    // UpdateHover stands first because it also stores the hovered label; behind another condition
    // it could be skipped. The two shapes named here ask for a redraw at each move.
    if (UpdateHover() || tools_changed || shape == PointerShape::kDrag || shape == PointerShape::kDeleteArea) {
        window_.RedrawChart();
    }
    Q_EMIT Moved();
}

bool ChartPointer::UpdateHover() {
    // At overview levels no label is looked up, and -1 clears one that was hovered before.
    const int label = view_.ZoomLevel < kFirstOverviewZoomLevel ? window_.Labels().IndexAt(interaction_.CursorPos) : -1;
    return std::exchange(interaction_.HoveredLabelItem, label) != label;
}

}  // namespace kestrova
