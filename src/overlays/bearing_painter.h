/// Bearing lines and range rings on the chart.
#pragma once

#include "core/settings/choices.h"
#include "core/state/bearing_state.h"
#include "geo/leg.h"
#include "navigation/bearings/bearing_list.h"
#include "overlays/paint_context.h"

namespace kestrova {

struct InteractionState;
struct OwnShipState;

/// What the camera control knows of where the camera looks.
struct CameraSector {
    bool CameraAvailable = false;  ///< The library offers the camera's commands.
    int CameraState = 0;           ///< As the camera reports it.
    float CameraBearing = 0;       ///< Degrees true.
    float CameraViewAngle = 0;     ///< Degrees.
    std::optional<GeoPoint> aim;   ///< What it is to watch.
};

/// The line, and the ring round its start through its end. A start that is not own ship is marked.
void DrawBearingTool(const PaintContext& context, GeoSegment line, bool mark_start);
/// The bearing that a direction finder or an optical device has sent, while it is fresh. While the calculator waits for
/// the second end of a bearing line, it runs back from the first end.
void DrawReceivedBearing(const PaintContext& context, const OwnShipState& ship, const InteractionState& interaction);
/// The line to what the camera watches, labelled "CAM", and the edges of its field of view, while the camera is on.
void DrawCameraSector(const PaintContext& context, const CameraSector& camera, const OwnShipState& ship,
                      QPointF pointer);
/// EBL 1 and 2, VRM 1 and 2.
void DrawMarkers(const PaintContext& context, const BearingState& state, const OwnShipState& ship);

/// The bearing list's lines: an arrowhead at the observed end, or a circle for a line of position; ticked ones wider.
void DrawBearings(const PaintContext& context, const std::vector<TBearings>& bearings);
/// The line being re-anchored, dotted, as it would lie if the click came at its observed end.
void DrawMovedBearing(const PaintContext& context, const TBearings& bearing);

/// The watch circle round the anchor in the colour of the watch's mode, with an anchor at each quarter and a square at
/// the anchor itself, and dotted, the circle the ship swings on.
void DrawAnchorCircle(const PaintContext& context, GeoPoint anchor, double radius_nm, AnchorWatchMode mode,
                      int boat_length_m);

}  // namespace kestrova
