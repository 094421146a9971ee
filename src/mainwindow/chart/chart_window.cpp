/*
 * Draws the main view's picture and the fixed overlays into a bitmap, and paints that bitmap with
 * the moving overlays on top. Changes set flags in `requests_`, which ServeRequests works off in
 * order: first the view's figures are copied to the shared ViewState, then the bitmap is made
 * anew, then a frame is asked for. During a pan the first two wait, and MapBoxPaint only shifts
 * the old bitmap by the drag offset.
 */
#include "mainwindow/chart/chart_window.h"

#include "chartview/display_choice.h"
#include "core/state/interaction_state.h"
#include "core/state/requests.h"
#include "geo/units.h"
#include "mainwindow/chart/chart_system.h"
#include "mainwindow/chart/zoom_controller.h"
#include "overlays/drawing/lines.h"

namespace kestrova {

ChartWindow::ChartWindow(ChartSystem& charts, const ZoomController& zoom, const ChartOverlays& overlays,
                         ViewState& view, InteractionState& interaction, Requests& requests, const Settings& settings,
                         const ChartColours& colours)
    : charts_(charts),
      zoom_(zoom),
      overlays_(overlays),
      view_(view),
      interaction_(interaction),
      requests_(requests),
      settings_(settings),
      colours_(colours) {
    // Not at the next tick: the operator is waiting for it.
    connect(&charts.main_view, &MapView::PictureReady, this, [this] {
        requests_.ViewChanged.Set();
        ServeRequests();
    });
    // Only the flag is set here, so the redraw waits for the next call of ServeRequests.
    connect(&charts.main_view, &MapView::SelectionChanged, this, [this] { requests_.FullRedrawRequest.Set(); });
    // The same view, with a layer painted anew: neither the legend nor the bands change.
    connect(&charts.main_view, &MapView::LayerRepainted, this, [this] {
        requests_.FullRedrawRequest.Set();
        ServeRequests();
    });
}

void ChartWindow::SetSize(QSize size, double device_pixel_ratio) {
    // Stored before the requests are served, because DrawChartOverlays sizes the bitmap by it.
    device_pixel_ratio_ = device_pixel_ratio;
    charts_.main_view.SetSize(size, device_pixel_ratio);
    requests_.ViewChanged.Set();
    ServeRequests();
}

void ChartWindow::ServeRequests() {
    // Before the first picture the flags are left set, not taken, so they are served once there is
    // one.
    if (!charts_.main_view.ShownScene()) return;
    if (!charts_.main_view.IsDrawing()) view_.ChartDrawSeconds = -1;
    if (!interaction_.IsPanning()) {
        // ApplyViewChange sets RedrawPending, so the bitmap follows in the same pass.
        if (requests_.ViewChanged.Take()) ApplyViewChange();
        if (requests_.FullRedrawRequest.IsSet() || requests_.RedrawPending.IsSet()) PrepareChartBitmap();
    }
    if (requests_.OverlayRedrawRequest.Take()) RedrawChart();
}

void ChartWindow::RedrawChart(const QRegion& area) {
    // `area` is in pixels of the picture, which MapBoxPaint draws shifted: with an offset of (30,
    // 0), x = 100 is repainted at 130.
    if (IsReady()) Q_EMIT FrameDue(area.translated(interaction_.DragOffset));
}

void ChartWindow::ApplyViewChange() {
    const MapView& main_view = charts_.main_view;
    const Viewport shown = main_view.ShownViewport();
    view_.ChartWindowRect = QRect(QPoint(), shown.size);
    view_.ChartCentrePixel = shown.CentrePixel();
    view_.ViewGeoRect = shown.VisibleBox();
    view_.ViewScale = Round(shown.scale);
    view_.PixelsPerNm = kMetresPerNm / shown.MetresPerPixel();
    view_.PixelsPerMillimetre = shown.pixels_per_mm;
    view_.ChartRotation = shown.rotation;
    // The operator may be several steps ahead of the picture.
    view_.ZoomLevel = ZoomLevelOfScale(main_view.GetScale());
    if (!main_view.IsDrawing()) view_.RecentreDone = false;
    zoom_frame_scale_ = 0;

    UpdateBandButtons();
    requests_.RedrawPending.Set();
    // Listeners find the new figures in `view_`, but the bitmap and `viewport_` are still those of
    // the previous picture.
    Q_EMIT ViewSettled();
}

void ChartWindow::UpdateBandButtons() {
    const std::optional<GeoPoint> place = zoom_.FollowedPosition();
    legend_ = charts_.main_view.UpdateChartLegend(place);
    bands_ = EvaluateBands(charts_.main_view.GetScaleLevels(place), legend_);
    view_.ScaleBand = bands_.in_use;
    view_.BandZoomLevel = bands_.BandZoomLevel();
    view_.Cm93InUse = charts_.manager.HasDatabase(kWorldDatabase) || charts_.manager.HasDatabase(kProfessionalDatabase);
    const ChartStatus status = bands_.Status(PresentationOf(settings_) == Presentation::kInt1);
    // The new status is stored and the old one compared with it, so an unchanged status causes no
    // redraw.
    if (std::exchange(view_.ChartStatusCode, status) != status) requests_.RedrawPending.Set();
    Q_EMIT BandsChanged();
}

void ChartWindow::PrepareChartBitmap() {
    // Cleared before the work, so that a request raised by a listener to the signals below
    // survives for the next pass.
    requests_.FullRedrawRequest.Clear();
    requests_.RedrawPending.Clear();
    const Viewport before = std::exchange(viewport_, charts_.main_view.ShownViewport());
    // A dragged picture stays where it was dropped until the one for that place has come.
    if (viewport_ != before || !charts_.main_view.IsDrawing()) {
        // The offset moves into the cursor, so their sum, the pointer's place in the window, stays
        // the same: (100, 50) with offset (20, -10) becomes (120, 40) with none. DrawChartOverlays
        // looks up the hovered label by this cursor, so it comes after.
        interaction_.CursorPos += std::exchange(interaction_.DragOffset, {});
    }
    DrawChartOverlays(false);
    FollowWithOverview();
    if (requests_.ChartUpdateApplied.Take()) {
        view_.ZoomLevel = std::min(ZoomLevelOfScale(charts_.main_view.GetScale()), kLastFittedZoomLevel);
    }
    Q_EMIT BitmapPrepared();
    if (viewport_ != before) Q_EMIT PictureMoved();
    RedrawChart();
}

void ChartWindow::DrawChartOverlays(bool panning) {
    viewport_ = charts_.main_view.ShownViewport();
    // Device pixels: a window of 800 by 600 at a ratio of 1.5 needs 1200 by 900. The painter still
    // works in window pixels, as the ratio is set on the image before it opens.
    const QSize pixels = viewport_.size * device_pixel_ratio_;
    if (pixels.isEmpty()) return;
    if (bitmap_.size() != pixels) bitmap_ = QImage(pixels, QImage::Format_RGB32);
    bitmap_.setDevicePixelRatio(device_pixel_ratio_);

    QPainter painter(&bitmap_);
    charts_.main_view.Paint(painter);
    labels_.Clear();
    label_space_.Clear();
    overlays_.fixed.Paint({painter, viewport_, colours_, view_, settings_, &labels_, panning, &label_space_});
    // The labels have just been collected anew, so the old index may mean another one. A negative
    // index, for no label, is left alone.
    if (interaction_.HoveredLabelItem >= 0) interaction_.HoveredLabelItem = labels_.IndexAt(interaction_.CursorPos);
}

void ChartWindow::FollowWithOverview() {
    MapView& overview = charts_.second_view;
    const ViewPosition position = overview.GetViewState();
    const bool moved = position.centre != viewport_.centre || position.rotation != viewport_.rotation;
    if (!view_.MiniViewOverview || !moved) return;
    // Joins the two changes below into one. The overview keeps its own scale.
    const MapView::Batch batch(overview);
    overview.SetCentre(viewport_.centre);
    overview.SetAngle(viewport_.rotation);
}

void ChartWindow::ShowZoomFrame() {
    // This is the scale asked for, which the picture may not have reached. ApplyViewChange sets it
    // back to 0, which means no frame.
    zoom_frame_scale_ = Round(charts_.main_view.GetScale());
    RedrawChart();
}

void ChartWindow::MapBoxPaint(QPainter& painter) const {
    // Whatever the shifted picture leaves bare is filled with grey: dragged 50 pixels to the
    // right, it bares a strip 50 wide at the left. Without a bitmap that is the whole window.
    const QRegion picture = bitmap_.isNull() ? QRect() : QRect(interaction_.DragOffset, viewport_.size);
    for (const QRect& strip : QRegion(painter.window()) - picture)
        painter.fillRect(strip, colours_[ColourRole::kFaintGrey]);
    if (bitmap_.isNull()) return;

    painter.save();
    painter.translate(interaction_.DragOffset);
    painter.drawImage(0, 0, bitmap_);
    const PaintContext context{painter, viewport_, colours_, view_, settings_, nullptr, interaction_.IsPanning()};
    DrawToolOverlays(context);
    DrawOwnShipLayer(context);
    if (zoom_frame_scale_ > 0) PaintZoomFrame(context);
    painter.restore();
}

// Painted before DrawOwnShipLayer, whose layers therefore lie on top of the tool previews.
void ChartWindow::DrawToolOverlays(const PaintContext& context) const {
    overlays_.moving.Paint(context, MovingLayer::kInstruments, MovingLayer::kToolPreviews);
}

void ChartWindow::DrawOwnShipLayer(const PaintContext& context) const {
    overlays_.moving.Paint(context, MovingLayer::kLiveTrack, MovingLayer::kPointerTip);
}

// Zooming in from 50,000 to 25,000 gives a ratio of 0.5: a frame of half the window's size marks
// the part that will fill it, around the centre asked for. Zooming out from 25,000 to 50,000 also
// gives 0.5, but there the frame shows how small the present picture will become, in the middle of
// the window.
void ChartWindow::PaintZoomFrame(const PaintContext& context) const {
    const bool inward = zoom_frame_scale_ < viewport_.scale;
    const QRectF window = context.Window();
    QRectF frame(QPointF(),
                 window.size() * (inward ? zoom_frame_scale_ / viewport_.scale : viewport_.scale / zoom_frame_scale_));
    frame.moveCenter(inward ? context.ToPixel(charts_.main_view.GetViewState().centre) : window.center());

    const QPen pen = StyledPen(colours_[inward ? ColourRole::kRed : ColourRole::kTarget], 2);
    const QPolygonF corners(frame);
    context.painter.setRenderHint(QPainter::Antialiasing);
    DrawPolyline(context.painter, pen, corners);
    // Only when zooming out are the window's corners joined to the frame's. A polygon made from a
    // rectangle has five points, the last repeating the first, so four steps cover the corners.
    for (int i = 0; !inward && i < 4; ++i) DrawPolyline(context.painter, pen, {QPolygonF(window)[i], corners[i]});
}

}  // namespace kestrova
