/// One view of the chart: it is told where to look and how, draws in the background, and says when a picture is ready.
#pragma once

#include <QDateTime>
#include <QObject>
#include <limits>
#include <optional>

#include "chartengine/query/chart_object.h"
#include "chartview/background_renderer.h"
#include "chartview/chart_legend.h"
#include "chartview/chart_lights.h"
#include "chartview/chart_scales.h"
#include "chartview/danger_check_control.h"
#include "chartview/depth_points.h"
#include "chartview/view_display.h"
#include "chartview/view_geometry.h"
#include "geo/geodesy.h"

namespace kestrova {

class MapManager;

/// It belongs to the main thread and needs no window: its owner gives it a size and lets it paint.
///
/// A view has two states. Setters and GetViewState deal with the one that is wanted; the picture follows a moment
/// later. Conversions and searches deal with the picture that is shown, so that overlays always agree with the chart.
/// Until MapManager::AddView has made the view ready, setters that return a bool change nothing and return false.
class MapView : public QObject {
    Q_OBJECT

public:
    /// Changes made while one exists give a single new picture.
    class Batch {
    public:
        explicit Batch(MapView& view) : view_(view) { view_.BeginUpdate(); }
        ~Batch() { view_.EndUpdate(); }
        Q_DISABLE_COPY_MOVE(Batch)

    private:
        MapView& view_;
    };

    explicit MapView(ViewId id);
    ~MapView() override;

    ViewId Id() const { return id_; }
    bool IsReady() const { return manager_ != nullptr; }
    bool ProfessionalData() const { return geometry_.ProfessionalData(); }
    /// The largest latitude of the centre, north and south, in chart units; 0 for none.
    void SetLatitudeLimit(std::int32_t limit);
    /// From the centre that the main view is asked to show to own ship; none for another view or without own ship.
    std::optional<RangeBearing> ReferenceFromCentre() const;
    /// A snapshot that any thread may keep and read.
    const ChartDatabases& Databases() const { return databases_; }

    // The window.
    void SetSize(QSize size, double device_pixel_ratio = 1);
    /// The screen the view is shown on (diagonal less the hidden frame, aspect, pixels): it gives the pixels' size, and
    /// so what a scale shows. False on a view that is not ready.
    bool SetScaleLevel(const MonitorGeometry& monitor);
    /// The view's pixels that lie under other windows. Objects are brought into the middle of the rest.
    void SetCoveredRegion(const QRegion& covered) { geometry_.SetCoveredRegion(covered); }
    /// The part of the window that the covered region leaves free, in its pixels.
    QRect FreeArea() const { return geometry_.FreeArea(); }
    // Pictures.
    void BeginUpdate() { ++update_nesting_; }
    /// Closing the outermost batch asks for a picture. False when none was open.
    bool EndUpdate();
    void Invalidate();
    /// A newer picture than the one shown is on its way.
    bool IsDrawing() const { return renderer_.IsBusy(); }
    /// The picture and the highlighted object, at the painter's origin.
    void Paint(QPainter& painter) const;
    /// Null before the first picture.
    const ScenePtr& ShownScene() const { return scene_; }

    // Where it looks.
    /// A scale that asks for the best chart's at the centre shown so far, the overview charts included.
    static constexpr double kBestChartScale = std::numeric_limits<double>::max();
    /// A scale of 0 asks for the scale of the chart drawn at the centre shown so far.
    bool SetViewState(const ViewPosition& position);
    ViewPosition GetViewState() const { return geometry_.Position(); }
    /// Both return whether the view moved.
    bool SetCentre(GeoPoint centre);
    bool CentreOnPoint(QPoint pixel) { return SetCentre(PointToGeo(pixel)); }
    bool SetScale(double scale, std::uint32_t zoom_scale = 0);
    /// 0 when the view is not ready.
    double GetScale() const { return IsReady() ? GetViewState().scale : 0; }
    /// From -360 to below 360.
    bool SetAngle(double rotation);
    /// With `fit` also at a scale that shows it all. A mere point that is in the window already moves nothing.
    bool CentreOnArea(const GeoRect& area, bool fit);
    /// The box of the part that no other window covers.
    GeoRect GetVisibleGeoRect() const { return geometry_.GetVisibleGeoRect(); }
    bool IsGeoPointVisible(GeoPoint position) const { return GetVisibleGeoRect().Contains(position); }

    // Conversions. To convert many points, make a Projection of ShownViewport().
    Viewport ShownViewport() const;
    GeoPoint PointToGeo(QPoint pixel) const { return ShownViewport().ToGeo(pixel); }
    QPoint GeoToPoint(GeoPoint position) const { return Projection(ShownViewport()).ToWholePixel(position); }
    QPoint Geo2WinDegrees(double latitude, double longitude) const {
        return GeoToPoint(ToGeoPoint(LatLon{.lat = latitude, .lon = longitude}));
    }
    /// The box on the earth around a rectangle of pixels.
    GeoRect GetClientSize(const QRect& pixels) const { return ShownViewport().BoxOf(pixels); }

    // How it looks.
    const ViewDisplay& Display() const { return display_; }
    /// The record that callers start from and change field by field. It reads no view.
    static TMapMarinerSettings GetDefaultMarinerSettings() { return {}; }
    bool SetMarinerSettings(const TMapMarinerSettings& settings);
    /// The symbol resolution of every view of the manager, in dots per metre; nothing on a view that is not ready.
    void RefreshDatabases(int resolution);
    bool SetDisplayCategory(DisplayCategory category);
    bool SetObjectClassFlags(const TObjectClassFlags& flags);
    bool SetDisplaySwitches(const DisplaySwitches& switches);
    bool SetPresentation(Presentation presentation);
    /// Switches every view of the manager.
    bool SetPalette(ColourScheme scheme);
    /// Gives this view alone the standard colours of a scheme, for pictures that are seen on another screen.
    void SetOwnPalette(ColourScheme scheme);
    /// The colours for what is drawn over the chart.
    Palette GetPaletteColors(ColourScheme scheme) const;
    /// An empty painter takes the layer away.
    bool SetLayer(ChartLayer layer, LayerPainter painter);
    /// Cuts the pictures at a layer, or no longer, so that `RepaintLayer` can change what lies there.
    bool KeepLayerApart(ChartLayer layer, bool apart);
    /// Gives a layer that is kept apart a new painter, and puts the shown picture together anew with it at once,
    /// without drawing the chart again: what lies above the layer stays on top. An empty painter leaves it bare.
    void RepaintLayer(ChartLayer layer, LayerPainter painter);
    /// The radar echoes lie under the chart's upper layers: the dangers, the aids, the soundings and the texts.
    bool SetRadarOverlayActive(bool on);
    /// The echoes of the latest turn, over the shown picture.
    void DrawRadarOverlay(LayerPainter echoes) { RepaintLayer(ChartLayer::kRadar, std::move(echoes)); }
    /// A picture that lies beneath the chart in place of the no-data pattern, until the view moves or its charts
    /// change. Null: none.
    void SetOverlayBitmap(const QImage& picture);
    bool IsOverlayActive() const {
        return !overlay_.isNull() && overlay_viewport_ == geometry_.Wanted() && overlay_databases_ == databases_;
    }

    // Own ship.
    void SetReferencePosition(const ReferencePosition& reference) { reference_ = reference; }
    void ClearReferencePosition() { reference_.reset(); }
    const std::optional<ReferencePosition>& Reference() const { return reference_; }
    DangerCheckControl& DangerCheck() { return danger_check_; }
    const DangerCheckControl& DangerCheck() const { return danger_check_; }
    /// UTC by the ship's sensors, which says which dated objects are in force. None until it is first set.
    void SetDisplayTime(const QDateTime& ship_time) { ship_time_ = ship_time; }
    const std::optional<QDateTime>& ShipTime() const { return ship_time_; }

    // The charts at a position; without one, at the centre.
    /// With `exclude_world`, the overview databases are left out.
    std::vector<TMapViewScaleLevel> GetScaleLevels(std::optional<GeoPoint> position = {},
                                                   bool exclude_world = false) const;
    /// Of the chart that shows there, else of the best one, else the view's own.
    double GetChartScaleAt(std::optional<GeoPoint> position = {}) const;
    /// Compares the view's scale with that chart's, and answers `no_chart` where there is none. It changes nothing.
    ScaleFit ZoomTo(std::optional<GeoPoint> position = {}, ScaleFit no_chart = ScaleFit::kUnderscale) const;
    /// The same for every chart in the picture; overscale of any one of them goes first.
    ScaleFit ZoomToChart() const;
    /// Whether the picture shows a chart there that is not one of the background charts.
    bool CheckChartAtPosition(std::optional<GeoPoint> position = {}) const;
    /// Takes the scale of the chart that shows there, and returns it; 0 when the view is not ready.
    int ZoomPanelStep(std::optional<GeoPoint> position = {});
    /// Takes the scale of the best chart there, and returns it; 0 when there is none.
    int RestoreViewState(bool exclude_world, std::optional<GeoPoint> position = {});
    /// Where the charts of the view's databases lie, the overview databases left out.
    std::optional<ChartsArea> GetChartsArea() const;
    /// Centres the free area on a cell, at its own scale. The database's name is matched exactly.
    ZoomAnswer ZoomToObject(const QString& database, const QString& cell_name);

    // What the picture shows.
    std::vector<ChartObject> GetObjectsAtPoint(GeoPoint position, int radius) const;
    /// With own ship known, the search reaches `zoom_factor` times as far as the window.
    ChartLights GetLights(double zoom_factor) const;
    /// The depths in the part of the picture that no other window covers, for the 3D programs. False, and no points,
    /// before the first picture.
    bool GetDepthPoints3D(float foul_depth, float vertical_factor, std::vector<TMap3DPoint>& points, bool plain) const;
    std::vector<TMapLegendData> UpdateChartLegend(std::optional<GeoPoint> own_ship = {}) const;

    // The highlighted object.
    /// With `show`, the view moves and zooms in as far as it takes to see the object. An id that no loaded chart
    /// holds is kept: its object is highlighted once a database that holds it is loaded. False on a view that is
    /// not ready.
    bool SelectObjectByGuid(const ChartObjectId& id, bool show = false);
    /// Nothing takes the highlight away.
    void SelectObject(const std::optional<ChartObject>& object, bool show = false);
    /// The object given as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", found as SelectObjectByGuid finds it. A null
    /// text takes the highlight away, and with `redraw` has a new picture drawn; an empty one only takes it away.
    /// False for a text that is no object id, and on a view that is not ready.
    bool SelectObject(const QString& guid_text, bool redraw);
    /// Of the highlighted id, as the loaded databases hold it; none while they do not.
    const std::optional<ChartObject>& SelectedObject() const { return selected_; }
    /// Null when nothing is highlighted.
    const ChartObjectId& SelectedId() const { return selected_id_; }

Q_SIGNALS:
    /// A new picture is shown: the window is to be repainted, and conversions and searches now follow that picture.
    void PictureReady();
    /// The window is to be repainted; the picture is the same.
    void SelectionChanged();
    /// The shown picture has been put together anew: a layer kept apart has changed, the chart beneath has not.
    void LayerRepainted();
    /// The main view's outermost batch has closed and a new picture is on its way, which draws the overlays anew:
    /// one that draws its own picture of what the chart shows now need not.
    void ChartRedrawStarting();
    /// A step of the drawing thread's work: value 0 for its start and end, 1 for the others. Each also goes to the
    /// "kestrova.chart" category.
    void LogLine(int value, const QString& text);

private:
    friend class MapManager;

    /// A step of the view's own set-up, with value 0.
    void Log(const QString& text);
    void Attach(MapManager& manager, const TMapViewInitialValues& values);
    void ApplyInitialValues(const TMapViewInitialValues& values);
    /// Where it looks, and the monitor that gives its scale.
    void SetProjectionState(const TMapViewInitialValues& values);
    void Detach();
    void SetDatabases(const ChartDatabases& databases);
    void SetProfessionalData(bool on);

    template <typename Value>
    bool Change(Value& setting, const Value& value);
    /// The scale of the chart that shows there, else of the best one there; none without a chart of known scale.
    std::optional<double> ChartScaleFound(std::optional<GeoPoint> position) const;
    /// The highlighted object over the shown picture, in the picture's pixels.
    void DrawSelectedObject(QPainter& painter) const;
    bool CanDraw();
    bool IsPictureHeld();
    DrawingPass NextPass() const;
    void PublishScene(const ScenePtr& scene);
    void ShowObject(const ChartObject& object);

    ViewId id_;
    MapManager* manager_ = nullptr;
    ChartDatabases databases_;
    ViewGeometry geometry_;
    double device_pixel_ratio_ = 1;
    ViewDisplay display_;
    std::optional<ColourScheme> own_scheme_;
    QImage overlay_;
    Viewport overlay_viewport_;
    ChartDatabases overlay_databases_;
    std::optional<ReferencePosition> reference_;
    std::optional<QDateTime> ship_time_;
    ChartObjectId selected_id_;
    std::optional<ChartObject> selected_;
    int update_nesting_ = 0;
    ScenePtr scene_;
    DangerCheckControl danger_check_;
    BackgroundRenderer renderer_;
};

}  // namespace kestrova
