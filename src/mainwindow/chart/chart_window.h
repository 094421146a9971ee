/// The picture of the chart window: the chart with its static overlays, kept as a bitmap, and the moving ones over it.
#pragma once

#include <QImage>
#include <QObject>

#include "mainwindow/chart/scale_bands.h"
#include "overlays/drawing/labels.h"
#include "overlays/overlay_list.h"

namespace kestrova {

class ChartSystem;
class ZoomController;
struct InteractionState;
struct Requests;

/// It needs no widget: it says when a frame is due, and paints one with any painter.
class ChartWindow : public QObject {
    Q_OBJECT

public:
    ChartWindow(ChartSystem& charts, const ZoomController& zoom, const ChartOverlays& overlays, ViewState& view,
                InteractionState& interaction, Requests& requests, const Settings& settings,
                const ChartColours& colours);

    void SetSize(QSize size, double device_pixel_ratio);

    /// Serves the requests for a new view, new static overlays and a new frame. During a pan the first two wait.
    void ServeRequests();
    /// Asks for a frame; with an area (in pixels of the picture), for only that much of one.
    void RedrawChart(const QRegion& area = {});
    /// Leaves out of the bitmap what is tied to the window, for as long as the chart is dragged.
    void BeginPan() { DrawChartOverlays(true); }
    /// Outlines what the zoom that has just been made will show, until its picture has come.
    void ShowZoomFrame();
    /// Finds out anew which charts there are at own ship, or at the middle.
    void UpdateBandButtons();

    /// The chart box's frame: the bitmap, shifted by a drag, with the moving overlays over it.
    void MapBoxPaint(QPainter& painter) const;

    /// False until the first picture.
    bool IsReady() const { return view_.ViewScale > 0; }
    /// What the bitmap shows. While the chart is dragged the view may have a newer picture.
    const Viewport& ShownViewport() const { return viewport_; }
    const QImage& ChartBitmap() const { return bitmap_; }
    const InfoLabels& Labels() const { return labels_; }
    const std::vector<TMapLegendData>& Legend() const { return legend_; }
    const BandCoverage& Bands() const { return bands_; }

Q_SIGNALS:
    /// `ViewState` and the legend are those of a new picture. The static overlays are painted next: what they need
    /// from the chart is to be fetched now.
    void ViewSettled();
    /// The bitmap holds the latest picture with its static overlays.
    void BitmapPrepared();
    /// Another place may lie under each pixel now.
    void PictureMoved();
    void BandsChanged();
    /// An empty area is all of it.
    void FrameDue(const QRegion& area);

private:
    void ApplyViewChange();
    void PrepareChartBitmap();
    void DrawChartOverlays(bool panning);
    void FollowWithOverview();
    /// The marks that follow own ship and the chart tools' previews.
    void DrawToolOverlays(const PaintContext& context) const;
    /// Own ship and what lies round her: her live track, the targets, the lights' flares, the pointer's tips.
    void DrawOwnShipLayer(const PaintContext& context) const;
    void PaintZoomFrame(const PaintContext& context) const;

    ChartSystem& charts_;
    const ZoomController& zoom_;
    const ChartOverlays& overlays_;
    ViewState& view_;
    InteractionState& interaction_;
    Requests& requests_;
    const Settings& settings_;
    const ChartColours& colours_;

    double device_pixel_ratio_ = 1;
    Viewport viewport_;
    QImage bitmap_;
    InfoLabels labels_;
    LabelSpace label_space_;  ///< Where the static overlays have written, that their texts keep apart.
    std::vector<TMapLegendData> legend_;
    BandCoverage bands_;
    int zoom_frame_scale_ = 0;  ///< 0 for no frame.
};

}  // namespace kestrova
