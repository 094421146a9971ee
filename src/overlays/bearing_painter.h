/// Bearing lines and range rings on the chart.
#pragma once

#include "core/state/bearing_state.h"
#include "geo/leg.h"
#include "navigation/bearings/bearing_list.h"
#include "overlays/paint_context.h"

namespace kestrova {

struct OwnShipState;

/// The line, and the ring round its start through its end. A start that is not own ship is marked.
void DrawBearingTool(const PaintContext& context, GeoSegment line, bool mark_start);
/// The bearing that a direction finder or an optical device has sent, while it is fresh.
void DrawReceivedBearing(const PaintContext& context, const OwnShipState& ship);
/// EBL 1 and 2, VRM 1 and 2.
void DrawMarkers(const PaintContext& context, const BearingState& state, const OwnShipState& ship);

/// The bearing list's lines: an arrowhead at the observed end, or a circle for a line of position; ticked ones wider.
void DrawBearings(const PaintContext& context, const std::vector<TBearings>& bearings);
/// The line being re-anchored, dotted, as it would lie if the click came at its observed end.
void DrawMovedBearing(const PaintContext& context, const TBearings& bearing);

/// The anchor watch's circle round the anchor, and the anchor.
void DrawAnchorCircle(const PaintContext& context, GeoPoint anchor, double radius_nm);

}  // namespace kestrova
