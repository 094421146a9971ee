/// Turns presses, moves and releases on the chart into clicks for the tools, drags and zooms.
#pragma once

#include <QObject>

#include "mainwindow/chart/chart_tool_list.h"
#include "mainwindow/chart/pointer_shapes.h"

namespace kestrova {

class ChartWindow;
class ZoomController;
struct OperatorChoices;
struct OwnShipState;
struct Requests;

/// Has the pointer gone far enough from a press to make it a drag?
bool IsDrag(QPoint offset);

/// Points are pixels of the chart window. It does nothing before there is a picture.
class ChartPointer : public QObject {
    Q_OBJECT

public:
    ChartPointer(ChartWindow& window, ZoomController& zoom, const ChartToolList& tools, InteractionState& interaction,
                 const ViewState& view, const OperatorChoices& choices, const OwnShipState& ship,
                 const Settings& settings, Requests& requests);

    void MapBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    void MapBoxMouseMove(QPoint point);
    void MapBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    /// The release has gone elsewhere, as to a box that opened meanwhile: no click is made of it.
    void AbandonPress();
    /// Where the pointer rests before it has first moved: it tells the chart where it is, but no operator acted.
    void FindPointer(QPoint point);
    /// One notch, ZoomController::kIn or kOut.
    void FormMouseWheel(int direction);
    /// Whether the wheel steps the focused number field rather than zooming. With the NP5500 autopilot the wheel-over
    /// distance is not one of those fields.
    bool LeavesWheelToField(const QObject& field) const;

    /// Near an edge of the window it only moves the chart; elsewhere the tools are asked.
    void ChartClickAction(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point, bool by_pointer);
    /// A left click at a typed position, which need not be in the window.
    void ClickAt(GeoPoint position);
    /// Moves the chart by parts of the window's width and height.
    void Pan(QPointF fraction);

    /// Where the pointer is in the window.
    QPoint Position() const { return interaction_.CursorPos + interaction_.DragOffset; }
    void SetEdgeZones(const EdgeZones& zones) { zones_ = zones; }
    /// For this tick.
    PointerShape TakeShape();

Q_SIGNALS:
    /// `CursorGeo` has changed: the pointer has moved, or the chart under it.
    void Moved();
    void OperatorActive();
    /// The chart was clicked there with no mode on (or none that took the click), with any button, once the chart has
    /// moved as such a click moves it.
    void Clicked(GeoPoint position, Qt::MouseButton button);
    /// A step of a pan or of a point's drag, and its end.
    void DragChanged();
    /// A pan has ended, and the chart is to be centred there.
    void ChartDragged(kestrova::GeoPoint centre);

private:
    ChartPoint PointAt(QPoint point) const;
    void Offer(const ChartPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers shift, bool by_pointer);
    void SetPosition(QPoint point);
    void BeginDrag();
    void SetDragKind(DragMode kind) { interaction_.DragKind = kind; }
    void EndPan(QPoint point);
    bool UpdateHover();

    ChartWindow& window_;
    ZoomController& zoom_;
    const ChartToolList& tools_;
    InteractionState& interaction_;
    const ViewState& view_;
    const OperatorChoices& choices_;
    const OwnShipState& ship_;
    const Settings& settings_;
    Requests& requests_;

    EdgeZones zones_;
    bool ButtonHeld = false;
    bool PointerMoved = false;
    QPoint DragStart;
    Qt::KeyboardModifiers PressShift;  ///< Held at the press, for the click that a drag's start makes.
    QPoint offset_before_drag_;        ///< Left by a pan whose picture has not come yet.
};

}  // namespace kestrova
