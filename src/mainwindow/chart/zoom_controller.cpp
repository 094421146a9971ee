/*
 * Turns the operator's zoom, band and display mode choices into scales and centres for the two
 * chart views. Most zoom paths write `ViewState::ZoomLevel` first and then call ApplyZoomLevel,
 * which looks up the scale, serves a waiting radar range request and gives the main view its
 * scale. The small view follows through `OverviewZoomLevel` and SetViewScale, either from the main
 * level or, as a look-ahead view, from the look-ahead time. Lower levels are closer in, which is
 * why kIn is -1.
 */
#include "mainwindow/chart/zoom_controller.h"

#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "mainwindow/chart/chart_system.h"
#include "mainwindow/chart/scale_bands.h"
#include "navigation/own_ship/chart_follower.h"

namespace kestrova {
namespace {

// Indexed by the main zoom level: level 0 puts the overview at 8, level 10 at 15. The list must
// grow with ZoomScales, since an entry left out would be 0 without a compile error.
constexpr std::array<int, ZoomScales.size()> kOverviewLevels = {8,  9,  10, 11, 12, 12, 13, 13, 14, 15,
                                                                15, 15, 16, 16, 17, 19, 19, 19, 19, 19};
constexpr std::array kLookAheadLevels = {3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 12};
static_assert(kLookAheadLevels.size() == kLookAheadSecondsChoices.size());
constexpr int kLastLookAheadLevel = 16;
// Clicks stop here, at the largest level in the table above, although SetViewScale would accept up
// to kLastLookAheadLevel.
constexpr int kLastClickedLookAheadLevel = 12;
constexpr int kFirstClickedOverviewLevel = 2;
constexpr int kFirstCentringBand = static_cast<int>(ScaleBand::kCrossing);
constexpr double kWorldViewLatitude = 6;
constexpr int kErrorMainScale = 109;
constexpr int kErrorOverviewScale = 110;
constexpr int kSaveDelaySeconds = 2;

}  // namespace

ZoomController::ZoomController(ChartSystem& charts, ViewState& view, const OwnShipState& ship, OperatorChoices& choices,
                               Settings& settings, Requests& requests)
    : charts_(charts), view_(view), ship_(ship), choices_(choices), settings_(settings), requests_(requests) {}

void ZoomController::ShowStartPosition() {
    MapView& main_view = charts_.main_view;
    GeoPoint start = ship_.OwnShipGeo.IsSet() ? ship_.OwnShipGeo : main_view.GetViewState().centre;

    // The main view takes the own scale of the best chart there; the zoom level only follows it.
    int scale = main_view.RestoreViewState(true, start);
    // With no position to go to, a place without a chart would show nothing but sea: the console opens over its
    // charts instead, at a scale that shows them all.
    if (scale == 0 && !ship_.OwnShipGeo.IsSet()) {
        if (const std::optional<ChartsArea> charts = main_view.GetChartsArea();
            charts && main_view.CentreOnArea(charts->box, true)) {
            // The start moves too, because both views are centred on it at the end; the old centre
            // would take them away from the charts again.
            start = charts->covered;
            scale = static_cast<int>(main_view.GetScale());
        }
    }
    // A scale of 0 means that none has been found yet, so the restore is tried again with its
    // first argument false.
    if (scale == 0) scale = main_view.RestoreViewState(false, start);
    if (scale != 0) view_.ChartDrawSeconds = 0;
    view_.ZoomLevel = std::min(ZoomLevelOfScale(scale), kLastFittedZoomLevel);
    if (view_.MiniViewOverview) {
        ApplyZoomLevel();
    } else {
        // The look-ahead scale comes from the settings and not from ZoomLevel, so only the small
        // view is touched here.
        cbFwdChange();
    }
    main_view.SetCentre(start);
    charts_.second_view.SetCentre(start);
}

void ZoomController::ApplyZoomLevel(bool use_band_scale) {
    MapView& main_view = charts_.main_view;
    if (!main_view.IsReady() || !charts_.second_view.IsReady()) return;
    // The exchange gives back the level as it was asked for while storing the clamped one. A level
    // one past the last is thus put right in the state, but the call ends without a new scale.
    const int wanted = std::exchange(view_.ZoomLevel, std::clamp(view_.ZoomLevel, 0, kLastZoomLevel));
    if (wanted != view_.ZoomLevel) return;

    int scale = ZoomScales[view_.ZoomLevel];
    // Take stands last, so the request is left waiting until own ship is followed, a radar mode is
    // on and the view has a scale.
    if (choices_.follow_own_ship && IsRadarLinked() && view_.ViewScale > 0 && requests_.ZoomToRadarRange.Take()) {
        scale = ScaleOfRadarRange();
        // The main view gets the radar's scale as calculated; ZoomLevel only records the step that
        // goes with it, so that the next zoom click starts from there.
        view_.ZoomLevel = std::min(ZoomLevelOfScale(scale), kLastFittedZoomLevel);
    }
    if (view_.MiniViewOverview) {
        OverviewZoomLevel = kOverviewLevels[view_.ZoomLevel];
        SetViewScale();
    }
    // Compares with the level of the zoom before and remembers the new one in the same step.
    // Receivers run before the main view has its new scale.
    if (std::exchange(last_band_level_, view_.BandZoomLevel) != view_.BandZoomLevel) Q_EMIT BandChanged();

    const int band_scale = ZoomScales[view_.BandZoomLevel];
    // A band scale equal to the wanted scale needs no holding, and from kFirstOverviewZoomLevel
    // outwards the band is let go. SetScale is then given 0.
    const bool holds_band = use_band_scale && wanted < kFirstOverviewZoomLevel && band_scale != scale;
    // Stays open until the function returns, so that what the receivers of Zoomed change is part
    // of the same picture.
    const MapView::Batch batch(main_view);
    // After a refusal Failed is sent instead of Zoomed, and ChartDrawSeconds is left as it was.
    if (!main_view.SetScale(scale, holds_band ? band_scale : 0)) return Q_EMIT Failed(kErrorMainScale);
    view_.ChartDrawSeconds = 0;
    Q_EMIT Zoomed();
}

bool ZoomController::Step(int direction) {
    const int level = view_.ZoomLevel + direction;
    // At level 0 a step in would give -1: nothing is changed and the caller learns it from false.
    if (level < 0 || level > kLastZoomLevel) return false;
    const MapView::Batch batch(charts_.main_view);
    view_.ZoomLevel = level;
    ApplyZoomLevel();
    return true;
}

bool ZoomController::RightClickStep(int direction, bool keep_band) {
    const int level = view_.ZoomLevel + direction;
    if (!settings_.RightClickZoom || level < 0 || level > kLastZoomLevel) return false;
    const MapView::Batch batch(charts_.main_view);
    view_.ZoomLevel = level;
    if (level == kLastZoomLevel) {
        // Whole degrees, cut towards zero: -4.7 becomes -4.
        const double longitude = std::trunc(nrm2deg(charts_.main_view.GetViewState().centre.La));
        CentreOn(ToGeoPoint(LatLon{kWorldViewLatitude, longitude}));
        keep_band = false;
    }
    ApplyZoomLevel(keep_band);
    return true;
}

bool ZoomController::StepAt(int direction, GeoPoint position) {
    // Encloses the batch that Step opens, so that scale and centre change together. At the limit
    // the function returns before the centre is moved.
    const MapView::Batch batch(charts_.main_view);
    if (!Step(direction)) return false;
    CentreOn(position);
    return true;
}

const std::array<void (ZoomController::*)(), kScaleBandCount> ZoomController::kBandHandlers = {
    &ZoomController::GlobalExecute,   &ZoomController::WorldExecute,   &ZoomController::OverviewExecute,
    &ZoomController::CrossingExecute, &ZoomController::CoastalExecute, &ZoomController::ApproachExecute,
    &ZoomController::HarbourExecute,  &ZoomController::PlanExecute};

void ZoomController::GlobalExecute() {
    SelectBand(ScaleBand::kGlobal);
}
void ZoomController::WorldExecute() {
    SelectBand(ScaleBand::kWorld);
}
void ZoomController::OverviewExecute() {
    SelectBand(ScaleBand::kOverview);
}
void ZoomController::CrossingExecute() {
    SelectBand(ScaleBand::kCrossing);
}
void ZoomController::CoastalExecute() {
    SelectBand(ScaleBand::kCoastal);
}
void ZoomController::ApproachExecute() {
    SelectBand(ScaleBand::kApproach);
}
void ZoomController::HarbourExecute() {
    SelectBand(ScaleBand::kHarbour);
}
void ZoomController::PlanExecute() {
    SelectBand(ScaleBand::kPlan);
}

void ZoomController::SelectBand(ScaleBand chosen) {
    const int band = static_cast<int>(chosen);
    const MapView::Batch batch(charts_.main_view);
    view_.ScaleBand = band;
    // Both levels start out equal, so the band's scale is also the scale applied. Later steps move
    // ZoomLevel, and a step that keeps the band is measured against BandZoomLevel.
    view_.ZoomLevel = view_.BandZoomLevel = kBandZoomLevels[band];
    ApplyZoomLevel();
    // From the crossing band on, a followed own ship is brought to the middle; the bands before it
    // keep the centre they had.
    if (const auto own_ship = FollowedPosition(); own_ship && band >= kFirstCentringBand) CentreOn(*own_ship);
}

void ZoomController::ZoomPanelClick() {
    charts_.main_view.ZoomPanelStep(FollowedPosition());
}

void ZoomController::FollowRadarRange() {
    // Only looks at the request; ApplyZoomLevel takes it, so it survives if the views are not
    // ready yet.
    if (!requests_.ZoomToRadarRange.IsSet() || !IsRadarLinked() || !choices_.follow_own_ship) return;
    ApplyZoomLevel();
}

bool ZoomController::IsRadarLinked() const {
    return static_cast<ChartOrientation>(settings_.disp_mode) >= ChartOrientation::kRadar1;
}

// The radar's range reaches from the middle to the top of the window, however the chart is turned.
int ZoomController::ScaleOfRadarRange() const {
    const Viewport shown = charts_.main_view.ShownViewport();
    // Without a usable range, 1 nautical mile is assumed, so the scale cannot come out as 0 or
    // negative for this reason.
    const double range = ship_.RadarRangeScale > 0 ? ship_.RadarRangeScale : 1;
    const double height = shown.size.height() * shown.MetresPerPixel() / kMetresPerNm;
    // Twice the range must fill the height. A window 10 miles high at 50000 with a range of 6
    // gives 2 * 50000 * 6 / 10 = 60000, where it is 12 miles high and reaches 6 from the middle.
    return Round(2 * shown.scale * range / height);
}

void ZoomController::CentreOn(GeoPoint position) {
    if (charts_.main_view.SetCentre(position)) view_.ChartDrawSeconds = 0;
}

void ZoomController::DispModeChange(int index) {
    // Must come first: IsRadarLinked and WantedRotation below both read the settings.
    settings_.disp_mode = index;
    IsRadarLinked() ? requests_.ZoomToRadarRange.Set() : requests_.ZoomToRadarRange.Clear();
    view_.OrientationAngle = NormaliseCourse(WantedRotation(settings_, ship_));
    charts_.main_view.SetAngle(view_.OrientationAngle);
    charts_.second_view.Invalidate();
    if (IsRadarLinked()) Q_EMIT RadarFollowed(index - static_cast<int>(ChartOrientation::kRadar1));
    Q_EMIT DisplayModeChanged();
}

void ZoomController::AutoExecute(bool follow) {
    choices_.follow_own_ship = follow;
    if (follow) requests_.ZoomToRadarRange.Set();
    requests_.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
}

void ZoomController::StopFollowing() {
    // Sends the signal only when following was really on, so repeated calls are silent.
    if (std::exchange(choices_.follow_own_ship, false)) Q_EMIT FollowingStopped();
}

std::optional<GeoPoint> ZoomController::FollowedPosition() const {
    return choices_.follow_own_ship && ship_.OwnShipPlaced ? std::optional(ship_.OwnShipGeo) : std::nullopt;
}

void ZoomController::StepOverview(int direction) {
    const bool overview = view_.MiniViewOverview;
    // Each view has one limit for clicks; in the other direction the clamp in SetViewScale ends
    // the movement.
    if (overview && direction == kIn && OverviewZoomLevel <= kFirstClickedOverviewLevel) return;
    if (!overview && direction == kOut && OverviewZoomLevel >= kLastClickedLookAheadLevel) return;
    const MapView::Batch batch(charts_.second_view);
    OverviewZoomLevel += direction;
    if (overview && ship_.OwnShipPlaced) charts_.second_view.SetCentre(ship_.OwnShipGeo);
    SetViewScale();
}

void ZoomController::cbFwdChange() {
    if (view_.MiniViewOverview) return;
    OverviewZoomLevel = ChoiceAt(kLookAheadLevels, settings_.safe_fwd);
    SetViewScale();
}

void ZoomController::SetViewScale() {
    // The upper limit depends on what the small view shows: a level of 17 left from the overview
    // becomes 16 in the look-ahead view.
    OverviewZoomLevel = std::clamp(OverviewZoomLevel, 0, view_.MiniViewOverview ? kLastZoomLevel : kLastLookAheadLevel);
    const int scale = ZoomScales[OverviewZoomLevel];
    if (scale == charts_.second_view.GetScale()) return;
    if (!charts_.second_view.SetScale(scale)) Q_EMIT Failed(kErrorOverviewScale);
}

}  // namespace kestrova
