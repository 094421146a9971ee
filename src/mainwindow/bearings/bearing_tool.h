/// The bearing tool: its clicks on the chart, and what the controls of its panels do. It has no window.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/state/bearing_state.h"
#include "geo/leg.h"
#include "mainwindow/chart/chart_tool.h"
#include "navigation/bearings/bearing_list.h"

namespace kestrova {

struct OwnShipState;
struct Requests;

class BearingTool : public QObject, public ChartTool {
    Q_OBJECT

public:
    BearingTool(BearingState& state, InteractionState& interaction, const OwnShipState& ship, Requests& requests)
        : state_(state), interaction_(interaction), ship_(ship), requests_(requests) {}

    /// Either way the line returns to own ship and the pointer, and the bearing to an event mark ends.
    void BearingExecute(bool on);
    /// The place that the line holds on to while `EventMarkPending`.
    void SetEventMark(GeoPoint position);
    /// To the panel's next form.
    void BrgPanelXClick();
    void SetEbl(double degrees);
    void SetVrm(double miles);
    /// Of the cursor or of the EBL. Without a heading, bearings stay true.
    void ToggleRelative(ReadoutUnits& units);
    void ToggleMetric(ReadoutUnits& units);
    /// The cursor's bearing and the EBL's, each true or relative; a lost heading runs both, which makes them true.
    void btnBearTRClick() { ToggleRelative(state_.cursor_units); }
    void btnEblTrueXClick() { ToggleRelative(state_.ebl_units); }
    /// The operator keyboard's knobs: each turns the first of its two markers that is shown and selected.
    void TurnEblKnob(double degrees);
    void TurnVrmKnob(double miles);

    std::optional<GeoSegment> Line() const;
    /// The far end goes where the pointer goes.
    bool FollowsPointer() const;

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint&) override { return FollowsPointer(); }
    void Preview(const PaintContext& context) const override;

    /// The light near a pixel of the chart; a click snaps to it.
    std::function<std::optional<GeoPoint>(QPoint)> light_near;
    /// The bearing observed from the ship to the line's own origin, when one has been typed.
    std::function<std::optional<double>()> typed_bearing;

Q_SIGNALS:
    void Changed();
    /// A middle click keeps the line for the bearing list: from the observer's end to the observed one.
    void BearingTaken(kestrova::BearingKind kind, kestrova::GeoSegment line);
    /// From own ship by way of the line's origin to the click.
    void RouteOffered(const std::vector<kestrova::GeoPoint>& waypoints);

private:
    bool TakesClicks() const { return interaction_.bearing_mode && !interaction_.EventMarkPending; }
    void ChooseOrigin(const ChartClick& click);
    void ChooseEnd(const ChartClick& click);
    void TakeBearing(const ChartClick& click);
    GeoPoint Snapped(const ChartPoint& point) const;
    void EndEventBearing();
    void NoteChange();

    BearingState& state_;
    InteractionState& interaction_;
    const OwnShipState& ship_;
    Requests& requests_;
};

}  // namespace kestrova
