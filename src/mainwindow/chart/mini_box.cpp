/*
 * Paints the second view with own ship and the main chart's outline over it, or the main chart's
 * bitmap around the cursor while something is dragged there. A new picture in either view brings a
 * repaint. A left press on the overview is held back until its release shows whether it was a
 * click, which zooms this view, or a drag, which recentres the main chart.
 */
#include "mainwindow/chart/mini_box.h"

#include <QMouseEvent>

#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr int kLeastHeight = 11;
constexpr double kMagnifierCrossArm = 20;

}  // namespace

MiniBox::MiniBox(MapView& second_view, const ChartWindow& main_chart, ZoomController& zoom,
                 const InteractionState& interaction, const ViewState& view, const Settings& settings,
                 const ChartColours& colours)
    : second_view_(second_view),
      main_chart_(main_chart),
      zoom_(zoom),
      interaction_(interaction),
      view_(view),
      settings_(settings),
      colours_(colours) {
    setObjectName("MiniBox");
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(&second_view, &MapView::PictureReady, this, &MiniBox::DrawOverviewMap);
    connect(&main_chart, &ChartWindow::PictureMoved, this, &MiniBox::DrawOverviewMap);
}

bool MiniBox::IsUsable() const {
    return height() >= kLeastHeight && second_view_.ShownScene() && main_chart_.IsReady();
}

bool MiniBox::IsMagnifying() const {
    return interaction_.Dragging && !interaction_.IsPanning() && settings_.drag_mini_zoom_enabled;
}

void MiniBox::paintEvent(QPaintEvent*) {
    if (!IsUsable()) return;
    QPainter painter(this);
    if (IsMagnifying()) return PaintMagnifier(painter);

    second_view_.Paint(painter);
    const Viewport viewport = second_view_.ShownViewport();
    const PaintContext context{painter, viewport, colours_, view_, settings_};
    if (own_ship_) PaintOverlay(own_ship_, context);
    if (view_.MiniViewOverview) PaintOverlay([this](const PaintContext& fresh) { PaintOutline(fresh); }, context);
}

void MiniBox::PaintOutline(const PaintContext& context) const {
    Viewport outlined = main_chart_.ShownViewport();
    if (MiniDragging) outlined.centre = DraggedCentre();
    // A pan in progress moves the picture, not yet the viewport: dragged 30 pixels right, the
    // window shows what begins at x = -30, hence the minus sign. The polygon made from a rectangle
    // repeats its first corner, so the polyline closes.
    QPolygonF outline(QRectF(-interaction_.DragOffset, outlined.size));
    // Each corner goes from main chart pixel to position to overview pixel, so the outline fits
    // even if the two charts differ in scale or turn.
    for (QPointF& corner : outline) corner = Crisp(context.painter, context.ToPixel(outlined.ToGeo(corner)), 2);
    QPen pen = StyledPen(colours_[ColourRole::kTarget], 2);
    pen.setCapStyle(Qt::SquareCap);
    DrawPolyline(context.painter, pen, outline);
}

// What the finger hides.
void MiniBox::PaintMagnifier(QPainter& painter) const {
    painter.fillRect(rect(), colours_[ColourRole::kFaintGrey]);
    // Puts the bitmap's pixel under the cursor at the middle of the box. With the middle at (99,
    // 74) and the cursor at (500, 300), the image starts at (-401, -226).
    painter.drawImage(rect().center() - interaction_.CursorPos, main_chart_.ChartBitmap());
    DrawCross(painter, StyledPen(colours_[ColourRole::kRed]), rect().center(), kMagnifierCrossArm);
}

void MiniBox::resizeEvent(QResizeEvent*) {
    // The look-ahead check works in this view, so it keeps a size however little room is left.
    if (height() >= kLeastHeight) second_view_.SetSize(size(), devicePixelRatioF());
}

void MiniBox::mousePressEvent(QMouseEvent* event) {
    MiniBoxMouseDown(event->button(), event->pos());
}

void MiniBox::mouseMoveEvent(QMouseEvent* event) {
    MiniBoxMouseMove(event->pos());
}

void MiniBox::mouseReleaseEvent(QMouseEvent* event) {
    MiniBoxMouseUp(event->button());
}

void MiniBox::MiniBoxMouseDown(Qt::MouseButton button, QPoint point) {
    if (!IsUsable() || IsMagnifying()) return;
    Q_EMIT OperatorActive();
    // Only a left press on the overview can become a drag; any other acts at once, on the press.
    if (!view_.MiniViewOverview || button != Qt::LeftButton) return MiniBoxClick(button);
    MiniButtonHeld = true;
    MiniDragStart = point;
}

void MiniBox::MiniBoxMouseMove(QPoint point) {
    if (!MiniButtonHeld || IsMagnifying()) return;
    const QPoint offset = point - MiniDragStart;
    // Once the press has become a drag it stays one, even if the pointer comes back to where it
    // started.
    if (!MiniDragging && !IsDrag(offset)) return;
    MiniDragging = true;
    if (std::exchange(MiniDragOffset, offset) != offset) DrawOverviewMap();
}

void MiniBox::MiniBoxMouseUp(Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    Q_EMIT OperatorActive();
    // Both flags are cleared before the magnifier can end the call, so no press or drag outlives
    // its release.
    const bool dragged = std::exchange(MiniDragging, false);
    if (!std::exchange(MiniButtonHeld, false) || IsMagnifying()) return;
    if (!dragged) {
        MiniDragOffset = {};
        return MiniBoxClick(Qt::LeftButton);
    }
    if (view_.MiniViewOverview) {
        // Reckoned before the zoom controller is called, since it depends on the main chart's
        // shown viewport and on the offset, which is cleared last.
        const GeoPoint centre = DraggedCentre();
        zoom_.StopFollowing();
        zoom_.CentreOn(centre);
        Q_EMIT ChartDragged(centre);
    }
    MiniDragOffset = {};
}

GeoPoint MiniBox::DraggedCentre() const {
    const Projection overview(second_view_.ShownViewport());
    // The offset is in this box's pixels, so it is added in the overview's projection: a centre at
    // (100, 75) dragged by (20, -10) becomes the position under (120, 65).
    return overview.ToGeo(overview.ToPixel(main_chart_.ShownViewport().centre) + MiniDragOffset);
}

void MiniBox::MiniBoxClick(Qt::MouseButton button) {
    // The filter may be unset, and calling an empty std::function would throw.
    if (click_filter_ && click_filter_()) return;
    if (button == Qt::LeftButton) zoom_.StepOverview(ZoomController::kIn);
    if (button == Qt::RightButton) zoom_.StepOverview(ZoomController::kOut);
}

}  // namespace kestrova
