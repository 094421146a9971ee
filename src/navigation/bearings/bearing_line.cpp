/*
 * Settles which two points the bearing tool's line joins, measures such a line, and turns lengths
 * and times into readout text. BearingLine picks the ends from the tool, the interaction state and
 * own ship; its segment can go straight to MeasureLine. The functions keep nothing between calls,
 * so the same state gives the same line and figures each time.
 */
#include "navigation/bearings/bearing_line.h"

#include <algorithm>

#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {

std::optional<GeoSegment> BearingLine(const BearingState& state, const InteractionState& interaction,
                                      const OwnShipState& ship) {
    if (!interaction.bearing_mode) return std::nullopt;
    // The way back to an event mark is what the helmsman needs, so that line always starts at the ship.
    const bool own_origin = interaction.EblOriginSet && !interaction.EventMarkPending;
    // On hold a line with its own origin ends at own ship, so even then it needs her position.
    if (!ship.OwnShipPlaced && (!own_origin || interaction.EblHold)) return std::nullopt;
    const GeoPoint start = own_origin ? interaction.AnchorGeo : ship.OwnShipGeo;

    if (state.form == BearingPanelForm::kEntry) {
        const double bearing = state.ebl + (state.ebl_units.relative ? ship.drawing_heading : 0);
        return GeoSegment{start, RL_DirPosComputation(start, state.vrm, bearing)};
    }
    if (interaction.EblHold || interaction.EventMarkPending)
        return GeoSegment{start, own_origin ? ship.OwnShipGeo : state.target};
    return GeoSegment{start, interaction.CursorGeo};
}

GeoPoint PointOnCrossBearing(GeoPoint origin, GeoPoint pointer, double bearing) {
    // The given bearing leads from the result back to the origin, hence the reciprocal: for 030°
    // the point is laid on 210°.
    return RL_DirPosComputation(origin, RhumbLineInverse(origin, pointer).distance, bearing + 180);
}

RangeBearing MeasureLine(GeoSegment line, bool relative, const OwnShipState& ship) {
    RangeBearing way = RhumbLineInverse(line.start, line.end);
    if (relative) way.bearing = NormaliseCourse(way.bearing - ship.drawing_heading);
    return way;
}

double SteppedRange(double miles, int direction, bool metric) {
    // Steps add up to a hair less than the round figure at which the next size begins.
    const double size = miles + 1e-9;
    const double metres = size < 0.1 ? 1 : size < 1 ? 10 : 100;
    // The radius before the step picks the size: 24 NM steps in to 23.9, from where a step out
    // gives 23.91.
    const double step = metric ? metres / kMetresPerNm : size < 24 ? 0.01 : size < 240 ? 0.1 : 1;
    return std::max(0.0, miles + direction * step);
}

QString BearingText(double degrees) {
    // From 359.95 on, one decimal would round up to 360.0, so north is shown as 000.0.
    return Format("%05.1f°", degrees < 359.95 ? degrees : 0);
}

QString PassageTimeText(double hours) {
    return hours >= 1 ? Format("%.1f  h", hours) : Format("%d min", Truncate(hours * 60));
}

QString CpaText(double miles) {
    if (miles == 0) return "-.-- NM";
    return miles >= 1000 ? ">1000 NM" : Format("%.2f NM", miles);
}

QString TcpaText(double minutes) {
    constexpr double kMostInMinutes = 120;
    constexpr double kMostShown = 500 * 60;
    if (minutes == 0) return "-.- min";
    if (std::abs(minutes) < kMostInMinutes) return Format("%.1f min", minutes);
    // Tested before the division into hours, with the sign kept: 120 minutes read "2.0 h", and
    // -30000 read "<-500 h".
    if (std::abs(minutes) >= kMostShown) return minutes > 0 ? ">500 h" : "<-500 h";
    return Format("%.1f h", minutes / 60);
}

}  // namespace kestrova
