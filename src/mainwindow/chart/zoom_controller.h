/// Moves the main chart at the operator's command, and keeps the overview at a scale to match.
#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "chartview/chart_scales.h"
#include "geo/position.h"

namespace kestrova {

class ChartSystem;
struct OperatorChoices;
struct OwnShipState;
struct Requests;
struct Settings;
struct ViewState;

class ZoomController : public QObject {
    Q_OBJECT

public:
    static constexpr int kIn = -1;
    static constexpr int kOut = 1;

    ZoomController(ChartSystem& charts, ViewState& view, const OwnShipState& ship, OperatorChoices& choices,
                   Settings& settings, Requests& requests);

    /// The first picture: at own ship, in the own scale of the best chart there. Only the overview is then brought to
    /// the zoom level; the look-ahead view takes the look-ahead time's scale.
    void ShowStartPosition();

    /// Applies `ViewState::ZoomLevel`. With `use_band_scale` the charts of the band in use stay.
    void ApplyZoomLevel(bool use_band_scale = false);
    /// One level kIn or kOut about the middle; false at the limit.
    bool Step(int direction);
    /// The zoom buttons' right click, where the console is set up for it: one level, keeping the charts of the band in
    /// use when `keep_band`; out to the last level, the world is shown. False when nothing was done.
    bool RightClickStep(int direction, bool keep_band);
    /// The same, and this position comes to the middle.
    bool StepAt(int direction, GeoPoint position);
    // The eight scale bands' buttons, from the world to berthing plans.
    void GlobalExecute();
    void WorldExecute();
    void OverviewExecute();
    void CrossingExecute();
    void CoastalExecute();
    void ApproachExecute();
    void HarbourExecute();
    void PlanExecute();
    /// The band handlers in the order of `ScaleBand`, for the bars and keys that serve them as a row.
    static const std::array<void (ZoomController::*)(), kScaleBandCount> kBandHandlers;
    /// The scale that the chart shown was made for.
    void ZoomPanelClick();
    /// Serves `ZoomToRadarRange`.
    void FollowRadarRange();

    void CentreOn(GeoPoint position);
    /// Orientation and zoom follow the display mode; modes 3 and 4 choose the radar followed.
    void DispModeChange(int index);
    void AutoExecute(bool follow);
    void StopFollowing();
    /// Own ship while the chart follows her: what is said about "the chart" is then said about the one under her.
    std::optional<GeoPoint> FollowedPosition() const;

    /// One level of the overview; it may go to own ship first.
    void StepOverview(int direction);
    /// The look-ahead time has changed: while the small chart shows the water ahead, it takes the scale that suits it.
    void cbFwdChange();
    /// Applies OverviewZoomLevel.
    void SetViewScale();
    int OverviewZoomLevel = 0;

Q_SIGNALS:
    /// The main view is being given a new scale; what is changed now comes with the same picture.
    void Zoomed();
    /// The operator has moved the chart away from own ship.
    void FollowingStopped();
    /// `ViewState::BandZoomLevel` differs from that of the zoom before.
    void BandChanged();
    /// A view has refused a scale: the number is that of a chart error.
    void Failed(int error);
    /// A display mode that follows a radar chose it (0 or 1): its cursor and antenna are the ones used.
    void RadarFollowed(int radar);
    /// Any display mode was chosen, one that follows a radar or not.
    void DisplayModeChanged();

private:
    void SelectBand(ScaleBand band);
    bool IsRadarLinked() const;
    int ScaleOfRadarRange() const;

    ChartSystem& charts_;
    ViewState& view_;
    const OwnShipState& ship_;
    OperatorChoices& choices_;
    Settings& settings_;
    Requests& requests_;
    int last_band_level_ = 0;
};

}  // namespace kestrova
