/// Where the bearing tool's line lies and what it measures: the painter and the readouts both ask here.
#pragma once

#include <QString>
#include <optional>

#include "core/state/bearing_state.h"
#include "geo/leg.h"

namespace kestrova {

struct InteractionState;
struct OwnShipState;

/// Nothing while the tool is off, or while an end would be own ship and she has no position. It is a rhumb line, so it
/// is straight on the chart and has one bearing throughout.
std::optional<GeoSegment> BearingLine(const BearingState& state, const InteractionState& interaction,
                                      const OwnShipState& ship);

/// The point, as far from `origin` as the pointer is, from which `origin` has that true bearing.
GeoPoint PointOnCrossBearing(GeoPoint origin, GeoPoint pointer, double bearing);

/// Along the rhumb line; the bearing is from the ship's head when `relative`.
RangeBearing MeasureLine(GeoSegment line, bool relative, const OwnShipState& ship);

/// The range marker's radius, in NM, one step further out (+1) or in (-1). The steps grow with the radius.
double SteppedRange(double miles, int direction, bool metric);

/// "087.5°"
QString BearingText(double degrees);
QString PassageTimeText(double hours);
QString CpaText(double miles);
QString TcpaText(double minutes);

}  // namespace kestrova
