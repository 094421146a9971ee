/*
 * Turns chart clicks, panel buttons and keyboard knobs into changes of the shared bearing and
 * interaction state. The line itself is not stored: Line() derives it afresh from that state, the
 * ship and a typed bearing, both for drawing and for measuring. Clicks count only in bearing mode
 * and while no event mark is pending. State is changed first and NoteChange called last, so that
 * listeners to Changed read the new values.
 */
#include "mainwindow/bearings/bearing_tool.h"

#include <algorithm>

#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "geo/units.h"
#include "navigation/bearings/bearing_line.h"
#include "overlays/bearing_painter.h"

namespace kestrova {
namespace {

// A tenth below the full circle, so that a figure with one decimal does not read 360.0.
constexpr double kLastEbl = 359.9;

// The first match in array order wins; null when no marker is both shown and selected.
Marker* SelectedMarker(std::array<Marker, 2>& markers) {
    for (Marker& marker : markers) {
        if (marker.shown && marker.selected) return &marker;
    }
    return nullptr;
}

}  // namespace

void BearingTool::BearingExecute(bool on) {
    interaction_.bearing_mode = on;
    interaction_.EblOriginSet = interaction_.EblHold = false;
    state_.form = BearingPanelForm::kCompact;
    EndEventBearing();
    NoteChange();
}

// Only stores the place: it does not raise EventMarkPending and asks for no redraw. A held end
// uses the same target field.
void BearingTool::SetEventMark(GeoPoint position) {
    state_.target = position;
}

void BearingTool::EndEventBearing() {
    interaction_.EventMarkPending = false;
    requests_.EventMarkCountdown.Cancel();
}

void BearingTool::BrgPanelXClick() {
    using enum BearingPanelForm;
    // Compact, large, entry and round again. Entry starts at 0 degrees and 1 mile with nothing
    // held, while an origin already set stays.
    state_.form = state_.form == kCompact ? kLarge : state_.form == kLarge ? kEntry : kCompact;
    if (state_.form == kEntry) {
        state_.ebl = 0;
        state_.vrm = 1;
        interaction_.EblHold = false;
        EndEventBearing();
    }
    NoteChange();
}

// Limits and does not wrap: a step down from 0 stays at 0, and 400 becomes 359.9.
void BearingTool::SetEbl(double degrees) {
    state_.ebl = std::clamp(degrees, 0.0, kLastEbl);
    NoteChange();
}

void BearingTool::SetVrm(double miles) {
    state_.vrm = std::max(0.0, miles);
    NoteChange();
}

void BearingTool::ToggleRelative(ReadoutUnits& units) {
    units.relative = ship_.HeadingValid > 0 && !units.relative;
    NoteChange();
}

void BearingTool::ToggleMetric(ReadoutUnits& units) {
    units.metric = !units.metric;
    NoteChange();
}

void BearingTool::TurnEblKnob(double degrees) {
    Marker* ebl = SelectedMarker(state_.ebls);
    if (!ebl) return;
    // Unlike SetEbl this goes round the circle: 350 turned by 15 gives 5.
    ebl->value = NormaliseCourse(ebl->value + degrees);
    NoteChange();
}

void BearingTool::TurnVrmKnob(double miles) {
    Marker* vrm = SelectedMarker(state_.vrms);
    if (!vrm) return;
    vrm->value = std::max(0.0, vrm->value + FiniteOrZero(miles));
    NoteChange();
}

std::optional<GeoSegment> BearingTool::Line() const {
    std::optional<GeoSegment> line = BearingLine(state_, interaction_, ship_);
    // The observer stands on the reciprocal of the bearing taken, as far out as the pointer.
    if (line && interaction_.EblOriginSet && FollowsPointer() && typed_bearing) {
        // A held end or the entry form does not get this far, so a typed bearing moves only an end
        // that follows the pointer. With nothing typed the line stays as derived.
        if (const std::optional<double> observed = typed_bearing())
            line->end = PointOnCrossBearing(line->start, interaction_.CursorGeo, *observed);
    }
    return line;
}

bool BearingTool::FollowsPointer() const {
    return TakesClicks() && !interaction_.EblHold && state_.form != BearingPanelForm::kEntry;
}

ClickResult BearingTool::Click(const ChartClick& click) {
    if (!TakesClicks()) return ClickResult::kPassed;
    switch (click.button) {
        case Qt::LeftButton: ChooseOrigin(click); break;
        case Qt::RightButton: ChooseEnd(click); break;
        case Qt::MiddleButton: TakeBearing(click); break;
        default: return ClickResult::kPassed;
    }
    NoteChange();
    return ClickResult::kTaken;
}

// A click near the ship gives the origin back to it and lets go of a held end. Any other click
// sets an origin, which begins with true bearings and leaves the hold as it was.
void BearingTool::ChooseOrigin(const ChartClick& click) {
    interaction_.EblOriginSet = !click.near_own_ship;
    if (click.near_own_ship) {
        interaction_.EblHold = false;
        return;
    }
    state_.cursor_units.relative = false;
    interaction_.AnchorGeo = Snapped(click);
}

// The right button's meaning depends on the form, on the ship being near and on the origin, tested
// in that order. In the entry form the click is measured from the line's start, in the reference
// the EBL shows, and becomes the new bearing and range.
void BearingTool::ChooseEnd(const ChartClick& click) {
    if (state_.form == BearingPanelForm::kEntry) {
        const std::optional<GeoSegment> line = Line();
        if (!line) return;
        const RangeBearing way = MeasureLine({line->start, click.position}, state_.ebl_units.relative, ship_);
        state_.ebl = std::min(way.bearing, kLastEbl);
        state_.vrm = way.distance;
    } else if (click.near_own_ship) {
        // Near the ship the end is held only if the line has an origin of its own; otherwise a
        // hold is released.
        interaction_.EblHold = interaction_.EblOriginSet;
    } else if (!interaction_.EblOriginSet) {
        interaction_.EblHold = true;
        state_.target = Snapped(click);
    } else if (ship_.OwnShipPlaced) {
        // A click on the origin itself offers two waypoints, ship and origin; a click elsewhere
        // adds itself as the third.
        std::vector<GeoPoint> waypoints{ship_.OwnShipGeo, interaction_.AnchorGeo};
        if (!click.IsWithin(interaction_.AnchorGeo, 0)) waypoints.push_back(click.position);
        Q_EMIT RouteOffered(waypoints);
    }
}

void BearingTool::TakeBearing(const ChartClick& click) {
    if (interaction_.EblOriginSet) {
        // Taken on the point the tool was placed on: the navigator stood at the far end.
        if (const std::optional<GeoSegment> line = Line())
            Q_EMIT BearingTaken(BearingKind::kFromOrigin, {line->end, interaction_.AnchorGeo});
        return;
    }
    // Without a placed ship there is no observer, so no bearing is taken, though Click still
    // reports the click as taken.
    if (ship_.OwnShipPlaced) Q_EMIT BearingTaken(BearingKind::kOwnShipToCursor, {ship_.OwnShipGeo, click.position});
}

// Falls back to the clicked position when light_near is unset or finds no light.
GeoPoint BearingTool::Snapped(const ChartPoint& point) const {
    return light_near ? light_near(point.pixel).value_or(point.position) : point.position;
}

std::optional<DragChoice> BearingTool::ChooseDragKind(const ChartPoint&) {
    if (!TakesClicks()) return std::nullopt;
    return DragChoice{DragMode::kFollow};
}

void BearingTool::Preview(const PaintContext& context) const {
    // The way back to an event mark starts at the ship, whatever origin the tool has.
    const bool own_origin = interaction_.EblOriginSet && !interaction_.EventMarkPending;
    if (const std::optional<GeoSegment> line = Line()) DrawBearingTool(context, *line, own_origin);
}

void BearingTool::NoteChange() {
    requests_.OverlayRedrawRequest.Set();
    Q_EMIT Changed();
}

}  // namespace kestrova
