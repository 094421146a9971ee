/*
 * Keeps the state a chart view is asked to show, has it drawn in the background and paints the
 * latest finished picture. A setter changes the geometry or the display record and calls
 * Invalidate; when the outermost batch closes and CanDraw agrees, EndUpdate hands the renderer the
 * job that NextPass builds. The finished scene comes back through the renderer's signal to
 * PublishScene, which replaces the shown one. Until then wanted and shown state differ, so methods
 * here read either the geometry or the scene, and the choice matters. Attach has to run before
 * pictures can be asked for, and Detach ends that again.
 */
#include "chartview/map_view.h"

#include <QPainter>
#include <algorithm>

#include "chartengine/cell/cell_plane.h"
#include "chartview/chart_log.h"
#include "chartview/chart_scales.h"
#include "chartview/map_manager.h"
#include "chartview/object_highlight.h"
#include "chartview/object_search.h"
#include "presentation/colours/palette_file.h"

namespace kestrova {
namespace {

/// A window no larger than this each way gets no picture; a thin strip still does.
constexpr int kLargestRefusedSide = 3;
constexpr double kHighlightPenWidth = 4;

}  // namespace

MapView::MapView(ViewId id) : id_(id) {
    connect(&renderer_, &BackgroundRenderer::SceneFinished, this, &MapView::PublishScene);
    connect(&renderer_, &BackgroundRenderer::LogLine, this, &MapView::LogLine);
}

MapView::~MapView() {
    if (manager_) manager_->RemoveView(*this);
}

void MapView::Log(const QString& text) {
    qCDebug(ChartLog).noquote() << text;
    Q_EMIT LogLine(0, text);
}

// The manager is set before the initial values because SetScaleLevel refuses a view that is not
// ready; the other way round the monitor would be lost without a sign.
void MapView::Attach(MapManager& manager, const TMapViewInitialValues& values) {
    Log(QStringLiteral("<MapView::Init> Starting"));
    manager_ = &manager;
    ApplyInitialValues(values);
    renderer_.StartBackgroundDraw();
    Log(QStringLiteral("<MapView::Init> Completed successfully"));
}

// The display fields are written directly and not through Change, so four settings do not ask for
// four pictures.
void MapView::ApplyInitialValues(const TMapViewInitialValues& values) {
    display_.presentation = values.presentation;
    display_.mariner_settings = values.mariner_settings;
    display_.category = values.category;
    display_.switches = values.switches;
    SetProjectionState(values);
}

void MapView::SetProjectionState(const TMapViewInitialValues& values) {
    // The monitor first: the clamp at the poles and round the world depends on the pixels' size.
    SetScaleLevel(values.monitor);
    geometry_.SetPosition(values.position);
}

void MapView::RefreshDatabases(int resolution) {
    if (IsReady()) manager_->SetSymbolizationResolution(resolution);
}

// Drawing stops first, while the manager, the databases and the scene are still in place.
// Geometry, display settings, own palette and own ship's position are left as they are, so a later
// Attach finds them except where its initial values replace them.
void MapView::Detach() {
    Log(QStringLiteral("<MapView::UnInit> Starting"));
    renderer_.StopBackgroundDraw();
    danger_check_.PauseDangerCheck();
    manager_ = nullptr;
    databases_.clear();
    selected_id_ = ChartObjectId();
    selected_.reset();
    scene_.reset();
    // The picture of another program belongs to the view that was: it is handed over anew when it is wanted.
    overlay_ = QImage();
    Log(QStringLiteral("<MapView::UnInit> Completed"));
}

void MapView::SetProfessionalData(bool on) {
    geometry_.SetProfessionalData(on);
}

void MapView::SetLatitudeLimit(std::int32_t limit) {
    geometry_.SetLatitudeLimit(limit);
    // Giving the view its own position again puts the present centre through the geometry under
    // the new limit. A picture is asked for only if the geometry reports a change.
    SetViewState(GetViewState());
}

std::optional<RangeBearing> MapView::ReferenceFromCentre() const {
    if (id_ != ViewId::kMain || !reference_) return std::nullopt;
    return InvPosComputation(geometry_.Wanted().centre, reference_->position);
}

// Databases are compared by pointer, so one loaded again under a new pointer counts as added.
// Going from {A, B} to {A, C} ends the highlight; going from {A, B} to {A} looks the object up
// again and finds none if it lay in B.
void MapView::SetDatabases(const ChartDatabases& databases) {
    // This has to be worked out before Change, which overwrites the list it compares with.
    const bool one_added = std::ranges::any_of(databases, [this](const ChartDatabasePtr& database) {
        return std::ranges::find(databases_, database) == databases_.end();
    });
    if (!Change(databases_, databases)) return;
    // A database taken up, or taken up anew, ends the highlight. One that goes keeps its id: the object shows no
    // longer, and a null selection still takes the highlight away with a new picture.
    if (one_added) return SelectObject(std::nullopt);
    std::optional<ChartObject> selected = selected_ ? FindObjectByGuid(databases_, selected_id_) : std::nullopt;
    if (!selected && !selected_) return;
    selected_ = std::move(selected);
    Q_EMIT SelectionChanged();
}

// The shared path of the plain display setters. The new value is not compared with the old one, so
// setting the same value again still asks for a picture.
template <typename Value>
bool MapView::Change(Value& setting, const Value& value) {
    if (!IsReady()) return false;
    setting = value;
    Invalidate();
    return true;
}

void MapView::SetSize(QSize size, double device_pixel_ratio) {
    // SetSize stands on the left so that it runs whatever the pixel ratio is; with the operands
    // swapped, a change of both would store only the ratio. A view that is not ready keeps both
    // values for its first picture.
    if (!geometry_.SetSize(size) && device_pixel_ratio == device_pixel_ratio_) return;
    device_pixel_ratio_ = device_pixel_ratio;
    Invalidate();
}

bool MapView::SetScaleLevel(const MonitorGeometry& monitor) {
    if (!IsReady()) return false;
    if (geometry_.SetMonitor(monitor)) Invalidate();
    return true;
}

// With two batches open, the inner close brings the count to 1 and draws nothing, and the outer
// one brings it to 0 and asks for the picture. Nothing records whether a setting changed, so
// closing an empty batch asks for one too.
bool MapView::EndUpdate() {
    if (update_nesting_ == 0) return false;
    --update_nesting_;
    if (!CanDraw()) return true;
    if (id_ == ViewId::kMain) Q_EMIT ChartRedrawStarting();
    renderer_.Request(NextPass());
    return true;
}

void MapView::Invalidate() {
    // A change made outside any batch is a batch of its own: the main view tells the overlays of it too.
    if (!IsReady()) return;
    // Inside an open batch the count only goes up and down again, say 1, 2, 1, and CanDraw
    // refuses; the picture then comes from the outermost close.
    BeginUpdate();
    EndUpdate();
}

bool MapView::CanDraw() {
    // The hold is looked at whenever a batch closes, an inner one too: own ship out of sight ends it at once.
    if (!IsReady() || IsPictureHeld() || update_nesting_ > 0) return false;
    const QSize size = geometry_.Wanted().size;
    // A window of 3 by 3 pixels is refused, one of 3 by 400 is drawn, and one of 0 by 400 is
    // refused as empty.
    return !size.isEmpty() && std::max(size.width(), size.height()) > kLargestRefusedSide;
}

// Not a plain query: in the mode that holds while the ship is visible, the main view ends the
// manager's hold once own ship is out of sight. An unknown own ship counts as out of sight.
// Another view in that case just draws and leaves the hold alone.
bool MapView::IsPictureHeld() {
    const SuspendMode mode = manager_->Suspension();
    if (mode != SuspendMode::kHoldWhileShipVisible) return mode == SuspendMode::kHold;
    if (reference_ && IsGeoPointVisible(reference_->position)) return true;
    if (id_ == ViewId::kMain) manager_->EndPictureHold();
    return false;
}

DrawingPass MapView::NextPass() const {
    const Viewport& viewport = geometry_.Wanted();
    RenderJob job{databases_, viewport, display_.ToDrawSettings(), GetViewState().zoom_scale};
    // A scheme of the view's own goes before the manager's current palette, so SetPalette does not
    // change the colours of such a view's pictures.
    job.settings.palette = own_scheme_ ? BuiltInPalette(display_.presentation, PaletteIndexOf(*own_scheme_))
                                       : manager_->Palettes().Current(display_.presentation);
    job.settings.symbol_resolution = manager_->SymbolizationResolution();
    job.settings.device_pixel_ratio = device_pixel_ratio_;
    if (IsOverlayActive()) job.settings.background = overlay_;
    job.before_layer = PaintersBetweenLayers(display_.layers);
    for (const ChartLayer layer : display_.kept_apart) job.kept_apart.push_back(qToUnderlying(layer));
    return {std::move(job), display_.switches.north_arrow};
}

void MapView::PublishScene(const ScenePtr& scene) {
    const QStringList& unreadable = scene->picture.unreadable_cells;
    // The warning is given only when the list differs from that of the picture shown before, so
    // panning over the same unreadable cells does not fill the log. The comparison needs the old
    // scene and so comes before it is replaced.
    if (!unreadable.isEmpty() && (!scene_ || scene_->picture.unreadable_cells != unreadable)) {
        qCWarning(ChartLog).noquote() << "Cells that cannot be read:" << unreadable.join(u' ');
    }
    scene_ = scene;
    Q_EMIT PictureReady();
}

void MapView::Paint(QPainter& painter) const {
    const Viewport& wanted = geometry_.Wanted();
    // A picture of another size may leave part of the window uncovered, so the no-data colour goes
    // under it first.
    if (!scene_ || scene_->picture.viewport.size != wanted.size) {
        const Palette palette = manager_ ? manager_->Palettes().Current(display_.presentation) : GetPaletteColors({});
        painter.fillRect(QRect(QPoint(0, 0), wanted.size), palette[ColourToken::NODTA]);
    }
    if (!scene_) return;

    // A resized window keeps the old picture in its middle until the new one is ready.
    painter.save();
    // When a window grows from 800 to 1000 pixels wide, its middle goes from 400 to 500 and the
    // old picture moves 100 to the right. The highlight is drawn under the same shift, because it
    // is worked out in the picture's pixels.
    painter.translate(wanted.CentrePixel() - scene_->picture.viewport.CentrePixel());
    // The target is given in the viewport's pixels, so an image with more device pixels is scaled
    // into place.
    painter.drawImage(QRect(QPoint(0, 0), scene_->picture.viewport.size), scene_->picture.image);
    DrawSelectedObject(painter);
    painter.restore();
}

void MapView::DrawSelectedObject(QPainter& painter) const {
    if (!selected_ || !scene_) return;
    // The colour comes from the shown scene's palette, not the wanted one, so the highlight
    // matches the picture beneath it until the next one arrives.
    DrawObjectHighlight(painter, *scene_, *selected_, scene_->settings.palette[ColourToken::CHRED], kHighlightPenWidth);
}

// The result says only that the view is ready, not that it moved; a position that changes nothing
// asks for no picture.
bool MapView::SetViewState(const ViewPosition& wanted) {
    if (!IsReady()) return false;
    // Both stand for a chart's scale at the centre shown so far: the one drawn there, or the best one there.
    ViewPosition position = wanted;
    if (position.scale == 0) position.scale = GetChartScaleAt();
    if (position.scale == kBestChartScale) {
        position.scale = GetBestChartScaleAt(databases_, GetViewState().centre).value_or(GetViewState().scale);
    }
    if (geometry_.SetPosition(position)) Invalidate();
    return true;
}

bool MapView::SetCentre(GeoPoint centre) {
    ViewPosition position = GetViewState();
    const GeoPoint before = std::exchange(position.centre, centre);
    // The centre is read back and compared because the geometry may limit it: a move further
    // towards the pole can leave it where it was, and that answers false.
    return SetViewState(position) && GetViewState().centre != before;
}

// A caller that gives only a scale also sets zoom_scale back to 0, through the default argument.
bool MapView::SetScale(double scale, std::uint32_t zoom_scale) {
    ViewPosition position = GetViewState();
    position.scale = scale;
    position.zoom_scale = zoom_scale;
    return SetViewState(position);
}

bool MapView::SetAngle(double rotation) {
    ViewPosition position = GetViewState();
    position.rotation = rotation;
    // The range is tested before SetViewState runs, so 360 changes nothing and answers false,
    // while -360 is taken.
    return rotation >= -360 && rotation < 360 && SetViewState(position);
}

bool MapView::CentreOnArea(const GeoRect& area, bool fit) {
    const Viewport& wanted = geometry_.Wanted();
    // A window without pixels has no middle and no scale that fits.
    if (wanted.size.isEmpty()) return IsReady();
    const GeoPoint middle = area.Centre();
    // A box without extent has no scale that fits it, so a point keeps the present scale even when
    // a fit is asked for.
    const bool is_point = area == GeoRect::At(middle);
    if (is_point && QRectF(QPointF(), wanted.size).contains(wanted.ToPixel(middle))) return IsReady();
    return SetViewState(
        geometry_.OffsetToFreeArea(middle, fit && !is_point ? geometry_.ScaleToFit(area) : wanted.scale));
}

// Paint keeps an old picture in the middle of a resized window. The shown viewport with the wanted
// size describes just that, so pixels convert to the places seen under them even before the new
// picture is ready.
Viewport MapView::ShownViewport() const {
    if (!scene_) return geometry_.Wanted();
    Viewport shown = scene_->picture.viewport;
    shown.size = geometry_.Wanted().size;
    return shown;
}

bool MapView::SetMarinerSettings(const TMapMarinerSettings& settings) {
    return Change(display_.mariner_settings, settings);
}

bool MapView::SetDisplayCategory(DisplayCategory category) {
    // The category is kept in two places. The mariner settings take it first, so that the picture
    // Change asks for has both; the test keeps a view that is not ready unchanged.
    if (IsReady()) display_.mariner_settings.SetCategory(category);
    return Change(display_.category, category);
}

bool MapView::SetObjectClassFlags(const TObjectClassFlags& flags) {
    return Change(display_.class_flags, flags);
}

bool MapView::SetDisplaySwitches(const DisplaySwitches& switches) {
    return Change(display_.switches, switches);
}

bool MapView::SetPresentation(Presentation presentation) {
    return Change(display_.presentation, presentation);
}

bool MapView::SetPalette(ColourScheme scheme) {
    if (IsReady()) manager_->LoadPalettes(PaletteIndexOf(scheme));
    return IsReady();
}

void MapView::SetOwnPalette(ColourScheme scheme) {
    own_scheme_ = scheme;
    Invalidate();
}

Palette MapView::GetPaletteColors(ColourScheme scheme) const {
    return IsReady() ? manager_->Palettes().OverlayColours(display_.presentation, scheme) : StandardPalette(scheme);
}

bool MapView::SetLayer(ChartLayer layer, LayerPainter painter) {
    // The change is made on a copy, so that Change can still refuse it. The old entry is erased
    // first because emplace would not replace it.
    auto layers = display_.layers;
    layers.erase(layer);
    if (painter) layers.emplace(layer, std::move(painter));
    return Change(display_.layers, layers);
}

bool MapView::KeepLayerApart(ChartLayer layer, bool apart) {
    auto kept_apart = display_.kept_apart;
    if (apart) {
        kept_apart.insert(layer);
    } else {
        kept_apart.erase(layer);
    }
    return Change(display_.kept_apart, kept_apart);
}

void MapView::RepaintLayer(ChartLayer layer, LayerPainter painter) {
    // The painter is stored even when the shown picture cannot be put together anew; the next full
    // pass then uses it.
    if (painter) {
        display_.layers.insert_or_assign(layer, std::move(painter));
    } else {
        display_.layers.erase(layer);
    }
    // Only a picture that was cut into strata can be composed again, and only a layer kept apart
    // can change in it.
    if (!scene_ || scene_->picture.strata.empty() || !display_.kept_apart.contains(layer)) return;
    // The scene is shared with whoever took it from ShownScene, so a copy is changed and swapped
    // in; holders of the old pointer keep the picture they had.
    auto scene = std::make_shared<Scene>(*scene_);
    scene->picture.image = scene->picture.Composed(PaintersBetweenLayers(display_.layers), scene->settings.palette);
    scene_ = std::move(scene);
    Q_EMIT LayerRepainted();
}

bool MapView::SetRadarOverlayActive(bool on) {
    // The painter goes first, so that the picture KeepLayerApart asks for has no echoes.
    if (!on) display_.layers.erase(ChartLayer::kRadar);
    return KeepLayerApart(ChartLayer::kRadar, on);
}

void MapView::SetOverlayBitmap(const QImage& picture) {
    overlay_ = picture;
    // The bitmap is tied to the view that is shown, but IsOverlayActive compares it with the
    // wanted one. If the view has already been sent elsewhere, the bitmap is not used.
    overlay_viewport_ = ShownViewport();
    overlay_databases_ = databases_;
    // Taking the bitmap away asks for no picture: the shown one keeps it until the next pass.
    if (!picture.isNull()) Invalidate();
}

std::vector<TMapViewScaleLevel> MapView::GetScaleLevels(std::optional<GeoPoint> position, bool exclude_world) const {
    return kestrova::GetScaleLevels(databases_, position.value_or(GetViewState().centre), exclude_world);
}

// The drawn chart goes before the best one in the databases. A drawn chart with a scale of 0 gives
// none; the search does not go on to the databases.
std::optional<double> MapView::ChartScaleFound(std::optional<GeoPoint> position) const {
    const GeoPoint place = position.value_or(GetViewState().centre);
    std::optional<double> scale;
    if (const DrawnCell* cell = scene_ ? scene_->GetDataSetAt(place) : nullptr) {
        scale = cell->Info().scale;
    } else if (const auto best = GetBestChartScaleAt(databases_, place)) {
        scale = *best;
    }
    return scale && *scale > 0 ? scale : std::nullopt;
}

double MapView::GetChartScaleAt(std::optional<GeoPoint> position) const {
    return ChartScaleFound(position).value_or(GetViewState().scale);
}

ScaleFit MapView::ZoomTo(std::optional<GeoPoint> position, ScaleFit no_chart) const {
    const std::optional<double> chart_scale = ChartScaleFound(position);
    return chart_scale ? CompareScales(GetViewState().scale, *chart_scale) : no_chart;
}

// Underscale and then true scale gives underscale; an overscale chart anywhere ends the loop with
// overscale. Without a scene the answer is overscale, and with a scene that has no cells it is
// true scale.
ScaleFit MapView::ZoomToChart() const {
    if (!scene_) return ScaleFit::kOverscale;
    ScaleFit worst = ScaleFit::kTrueScale;
    for (const DrawnCell& cell : scene_->picture.cells) {
        const ScaleFit fit = CompareScales(GetViewState().scale, cell.Info().scale);
        if (fit == ScaleFit::kOverscale) return fit;
        if (fit == ScaleFit::kUnderscale) worst = fit;
    }
    return worst;
}

bool MapView::CheckChartAtPosition(std::optional<GeoPoint> position) const {
    const DrawnCell* cell = scene_ ? scene_->GetDataSetAt(position.value_or(GetViewState().centre)) : nullptr;
    return cell && !IsOverviewDatabase(cell->database->Name());
}

int MapView::ZoomPanelStep(std::optional<GeoPoint> position) {
    SetScale(GetChartScaleAt(position));
    // The scale is read back after the change and loses its fraction: 22000.7 gives 22000.
    // GetScale gives 0 on a view that is not ready.
    return static_cast<int>(GetScale());
}

// This asks the databases and not the picture, so it can choose a better chart than the one drawn,
// which ZoomPanelStep would keep to.
int MapView::RestoreViewState(bool exclude_world, std::optional<GeoPoint> position) {
    const auto best = GetBestChartScaleAt(databases_, position.value_or(GetViewState().centre), exclude_world);
    return best && SetScale(*best) ? static_cast<int>(GetScale()) : 0;
}

std::optional<ChartsArea> MapView::GetChartsArea() const {
    return kestrova::GetChartsArea(databases_);
}

ZoomAnswer MapView::ZoomToObject(const QString& database, const QString& cell_name) {
    if (!IsReady()) return ZoomAnswer::kNotFound;
    const auto found = std::ranges::find(databases_, database, &ChartDatabase::Name);
    const auto index = found != databases_.end() ? (*found)->FindCell(cell_name) : std::nullopt;
    if (!index) return ZoomAnswer::kNotFound;
    const CellInfo& cell = (*found)->Cells()[*index];
    // A cell with a scale of 0 leaves the view at its present scale.
    SetViewState(geometry_.OffsetToFreeArea(MiddleOfCoverage(cell), cell.scale != 0 ? cell.scale : GetScale()));
    return ZoomAnswer::kMoved;
}

std::vector<ChartObject> MapView::GetObjectsAtPoint(GeoPoint position, int radius) const {
    return scene_ ? SearchObjects(*scene_, position, radius) : std::vector<ChartObject>();
}

ChartLights MapView::GetLights(double zoom_factor) const {
    if (!scene_) return {};
    // Without own ship the factor becomes 1, so the search stays within the free part of the
    // window.
    return CollectLights(*scene_, reference_ ? zoom_factor : 1, GetClientSize(geometry_.FreeArea()));
}

bool MapView::GetDepthPoints3D(float foul_depth, float vertical_factor, std::vector<TMap3DPoint>& points,
                               bool plain) const {
    points.clear();
    if (!scene_) return false;
    const GeoRect visible = GetClientSize(geometry_.FreeArea());
    points = CollectDepthPoints(*scene_, visible,
                                {.foul_depth = foul_depth, .vertical_factor = vertical_factor, .plain = plain});
    return true;
}

std::vector<TMapLegendData> MapView::UpdateChartLegend(std::optional<GeoPoint> own_ship) const {
    return scene_ ? CollectLegend(*scene_, own_ship, GetClientSize(geometry_.FreeArea()))
                  : std::vector<TMapLegendData>();
}

bool MapView::SelectObjectByGuid(const ChartObjectId& id, bool show) {
    if (!IsReady()) return false;
    const std::optional<ChartObject> object = id.IsNull() ? std::nullopt : FindObjectByGuid(databases_, id);
    // SelectObject sets the id from the object, and so to null when none was found; that is why
    // the id is stored after this call and not before.
    SelectObject(object, show);
    // An id that no loaded chart holds is kept all the same, and shows once its chart is loaded.
    selected_id_ = id;
    return true;
}

bool MapView::SelectObject(const QString& guid_text, bool redraw) {
    if (!IsReady()) return false;
    // A null QString is empty too, so this test has to come before isEmpty, or the redraw would
    // never be reached.
    if (guid_text.isNull()) {
        // Read before the call below clears it. The id is tested and not the object, so an id
        // whose object no loaded database holds counts as selected as well.
        const bool was_selected = !selected_id_.IsNull();
        SelectObject(std::nullopt);
        if (was_selected && redraw) Invalidate();
        return true;
    }
    if (guid_text.isEmpty()) {
        SelectObject(std::nullopt);
        return true;
    }
    const std::optional<ChartObjectId> id = ChartObjectId::FromText(guid_text);
    if (!id) return false;
    // For a real id the flag means show: the view may move to the object. The result is true even
    // if no loaded chart holds it.
    SelectObjectByGuid(*id, redraw);
    return true;
}

void MapView::SelectObject(const std::optional<ChartObject>& object, bool show) {
    selected_id_ = object ? object->Id() : ChartObjectId();
    // The id is cleared by now, but with no object before or after there is nothing to repaint and
    // no signal.
    if (!object && !selected_) return;
    selected_ = object;
    if (object && show) ShowObject(*object);
    Q_EMIT SelectionChanged();
}

void MapView::ShowObject(const ChartObject& object) {
    const bool cell_drawn = scene_ && std::ranges::find(scene_->picture.cells, object.cell, &DrawnCell::cell) !=
                                          scene_->picture.cells.end();
    const GeoRect visible = GetVisibleGeoRect();
    // A point is tested by its pixel. Other objects count as in sight as soon as their box touches
    // the visible one, so a large area that is partly in view does not move the chart.
    const bool in_sight = object.Kind() == Primitive::kPoint
                              ? QRectF(geometry_.FreeArea()).contains(geometry_.Wanted().ToPixel(object.Position()))
                              : visible.Intersects(object.Box());
    if (cell_drawn && in_sight) {
        if (display_.mariner_settings.IsOn(DrawParameter::kRedrawAfterSelection)) Invalidate();
        return;
    }
    const double cell_scale = object.cell->Info().scale;
    // The view only zooms in, and only for a cell that is not in the picture. At a scale of 90000
    // a cell of 22000 takes the view to 22000, while one of 180000, or of unknown scale 0, leaves
    // it at 90000.
    const bool zoom_in = !cell_drawn && cell_scale != 0 && cell_scale < GetScale();
    ViewPosition position = geometry_.OffsetToFreeArea(GetObjectPosition(object), zoom_in ? cell_scale : GetScale());
    if (!cell_drawn) position.zoom_scale = 0;
    SetViewState(position);
}

}  // namespace kestrova
