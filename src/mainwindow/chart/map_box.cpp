/*
 * Joins the chart window and the pointer logic to Qt's widget events. A due frame schedules an
 * update, and the paint event then has the chart window paint itself; the widget's size goes the
 * other way. Mouse and wheel events are handed to the pointer object, and the cursor it needs is
 * set here.
 */
#include "mainwindow/chart/map_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QMouseEvent>

#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"

namespace kestrova {
namespace {

constexpr QStringView kEditingBars[] = {u"RouteBar", u"SymbBar", u"LineBar"};
constexpr QStringView kBottomWindows[] = {u"WpDlg", u"QueryDlg", u"CM93Inspector"};

/// A number field that is being edited takes the wheel wherever the pointer is.
QAbstractSpinBox* FocusedNumberField() {
    return qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
}

}  // namespace

MapBox::MapBox(ChartWindow& window, ChartPointer& pointer, const ChartColours& colours)
    : window_(window), pointer_(pointer), colours_(colours) {
    setObjectName("MapBox");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // QWidget::update does nothing with an empty region, so an empty area has to take the call
    // without arguments.
    connect(&window, &ChartWindow::FrameDue, this,
            [this](const QRegion& area) { area.isEmpty() ? update() : update(area); });
    // The window system tells of the pointer only once it moves; till then the chart would take its top left corner.
    connect(&window, &ChartWindow::PictureMoved, this, [this] {
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        if (!pointer_seen_ && rect().contains(pointer)) pointer_.FindPointer(pointer);
    });
}

void MapBox::ShowShape(PointerShape shape) {
    // An unset shape differs from every real one, so the first call sets the cursor, as does the
    // first after a palette change.
    if (std::exchange(shape_, shape) != shape) setCursor(MakeCursor(shape, colours_, devicePixelRatioF()));
}

void MapBox::CentrePointer() {
    QCursor::setPos(mapToGlobal(window_.ShownViewport().CentrePixel()));
}

EdgeZones MapBox::MeasureEdgeZones() const {
    EdgeZones zones;
    // Panels are siblings or parents of this widget, so their places are mapped into its own
    // pixels before they are compared.
    for (const QWidget* panel : window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (panel->isHidden()) continue;
        const QString name = panel->objectName();
        const QRect place(mapFrom(window(), panel->pos()), panel->size());
        if (std::ranges::count(kEditingBars, QStringView(name)) > 0) {
            zones.left_bar_right = std::max(zones.left_bar_right, place.right());
            zones.left_bar_bottom = std::max(zones.left_bar_bottom, place.bottom());
        }
        // One that has been dragged up the screen is no edge.
        if (std::ranges::count(kBottomWindows, QStringView(name)) > 0 && place.top() > height() / 2) {
            zones.bottom_window_top = std::min(zones.bottom_window_top, place.top());
        }
    }
    return zones;
}

void MapBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_.MapBoxPaint(painter);
}

void MapBox::resizeEvent(QResizeEvent*) {
    window_.SetSize(size(), devicePixelRatioF());
}

void MapBox::changeEvent(QEvent* event) {
    // The cursor is drawn in the chart's colours. Forgetting the shape makes the next ShowShape
    // build it anew, even for the same shape; until then the old cursor stays.
    if (event->type() == QEvent::PaletteChange) shape_.reset();
}

void MapBox::mousePressEvent(QMouseEvent* event) {
    pointer_seen_ = true;
    pointer_.MapBoxMouseDown(event->button(), event->modifiers(), event->pos());
}

void MapBox::leaveEvent(QEvent*) {
    pointer_over_ = false;
    Q_EMIT PointerLeft();
}

void MapBox::mouseMoveEvent(QMouseEvent* event) {
    pointer_seen_ = true;
    pointer_over_ = true;
    // With the left button up no press can still be held, so an old one is given up before the
    // move is handed on.
    if (!(event->buttons() & Qt::LeftButton)) pointer_.AbandonPress();
    pointer_.MapBoxMouseMove(event->pos());
}

void MapBox::mouseReleaseEvent(QMouseEvent* event) {
    pointer_.MapBoxMouseUp(event->button(), event->modifiers(), event->pos());
}

void MapBox::wheelEvent(QWheelEvent* event) {
    // Small turns add up and opposite ones cancel. Three of 50 make 150, which passes 120 and
    // gives one step; the surplus 30 is dropped, as exchange sets the sum to zero. One large turn
    // is also a single step.
    wheel_turn_ += event->angleDelta().y();
    if (std::abs(wheel_turn_) < QWheelEvent::DefaultDeltasPerStep) return;
    const bool forward = std::exchange(wheel_turn_, 0) > 0;
    if (QAbstractSpinBox* field = FocusedNumberField(); field && pointer_.LeavesWheelToField(*field))
        return field->stepBy(forward ? 1 : -1);
    pointer_.FormMouseWheel(forward ? ZoomController::kIn : ZoomController::kOut);
}

}  // namespace kestrova
