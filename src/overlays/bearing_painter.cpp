/*
 * Draws bearing lines, range rings, the anchor watch and the camera's sector from state that it
 * only reads. Each public function converts positions to pixels through the paint context and
 * hands the strokes to a few local helpers for rays, rings, origin dots and range marks. Lengths
 * that belong to the chart are worked out from positions or metres per pixel, while line widths,
 * dots and label offsets are fixed in pixels. Own ship serves as the origin only once she is
 * placed; markers and lines with an origin of their own do without her.
 */
#include "overlays/bearing_painter.h"

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/two_point_object.h"

namespace kestrova {
namespace {

constexpr double kLineWidth = 2;
constexpr double kOriginRadius = 4;
/// From here outward the scale varies so much across the chart that a range is no circle.
constexpr int kFirstLevelWithoutRings = 17;
// DrawMarkers picks the style by the marker's index, so this table and the next need an entry for
// every marker in the state.
constexpr LineStyle kEblStyles[] = {LineStyle::kDot, LineStyle::kDash};
constexpr LineStyle kVrmStyles[] = {LineStyle::kDot, LineStyle::kDash};
/// The calculator's steps that wait for the second end of a bearing line.
constexpr int kFirstReversedPickStep = 7;
constexpr int kLastReversedPickStep = 9;
/// At smaller scales the camera's few miles are lost.
constexpr int kFirstLevelWithoutCamera = kFirstOverviewZoomLevel;
/// The camera's statuses that know the field of view; kReady also follows a target.
constexpr int kCameraFieldKnown = 3;
constexpr int kCameraReady = 7;
/// A pointer this near the aim point gets the label in a box, readable above the pointer.
constexpr double kCameraLabelNear = 12;
constexpr QPointF kCameraBoxOffset{-20, -12};
constexpr QPointF kCameraLabelOffset{-13, -7};

// The painter's pen and brush are put back afterwards, so a caller's own settings survive the dot.
void DrawOrigin(const PaintContext& context, QPointF origin) {
    context.painter.save();
    context.painter.setPen(Qt::NoPen);
    context.painter.setBrush(context.colours[ColourRole::kMarinerInfo]);
    context.painter.drawEllipse(origin, kOriginRadius, kOriginRadius);
    context.painter.restore();
}

// The radius is the distance in pixels between the two points, so the caller fixes the scale by
// where it places the rim. From kFirstLevelWithoutRings on nothing is drawn, though callers still
// draw their lines and dots.
void DrawRing(const PaintContext& context, QPointF centre, QPointF rim, LineStyle style) {
    if (context.view.ZoomLevel >= kFirstLevelWithoutRings) return;
    DrawCircle(context.painter, StyledPen(context.colours[ColourRole::kMarinerInfo], kLineWidth, style), centre,
               QLineF(centre, rim).length());
}

/// Right across the window, wherever it starts.
void DrawRay(const PaintContext& context, QPointF origin, double bearing, ColourRole colour, LineStyle style) {
    const QRectF window = context.Window();
    // The distance to the window's centre plus its width and height outreaches its farthest
    // corner, even from an origin outside it. In a window of 800 by 600 with the origin 1000
    // pixels from the centre, the ray is 2400 long and no corner is more than 1500 away.
    const double length = QLineF(origin, window.center()).length() + window.width() + window.height();
    DrawStyledLine(context.painter, context.colours[colour], kLineWidth, origin,
                   PointToward(origin, context.ScreenDirection(bearing), length), style);
}

/// Marks it too, if it floats. Nothing for a marker that cannot be drawn.
std::optional<GeoPoint> BeginMarker(const PaintContext& context, const Marker& marker, const OwnShipState& ship) {
    // A marker without an origin is measured from own ship and has to wait until she is placed.
    // One with an origin is drawn regardless.
    if (!marker.shown || (!marker.origin && !ship.OwnShipPlaced)) return std::nullopt;
    if (marker.origin) DrawOrigin(context, context.ToPixel(*marker.origin));
    return marker.origin.value_or(ship.OwnShipGeo);
}

constexpr double kListLineWidth = 2;
constexpr double kTickedLineWidth = 4;
constexpr double kLopRadius = 4;
constexpr double kRangeMarkHalfLength = 15;

/// A bar across the line, as long as the chart's symbols are large.
void DrawRangeMark(const PaintContext& context, QPointF point, double bearing) {
    // A user_res of 10 gives 15 pixels to each side. The limits 5 and 15 give 7 and 22, as the
    // fraction is cut off. The line is drawn with whatever pen the painter holds, so callers set
    // it first.
    const double half = std::trunc(kRangeMarkHalfLength * std::clamp(context.settings.user_res, 5, 15) / 10.0);
    const double across = context.ScreenDirection(bearing) + 90;
    context.painter.drawLine(PointToward(point, across, half), PointToward(point, across + 180, half));
}

void DrawBearingLabels(const PaintContext& context, const TBearings& bearing, QPointF from, QPointF to) {
    // A range shows no note; its second label stays empty.
    const bool range = bearing.Kind == BearingKind::kRange;
    DrawInfoLabels(context,
                   {.first = bearing.Time.toString(QStringLiteral("hhmm")),
                    .second = range ? QString() : bearing.Note,
                    .bearing = bearing.Bearing},
                   from, to);
}

void DrawListedBearing(const PaintContext& context, const TBearings& bearing) {
    QPainter& painter = context.painter;
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    const double width = bearing.Ticked ? kTickedLineWidth : kListLineWidth;
    // DrawRangeMark takes its colour and width from this pen, and the circle below uses it too.
    painter.setPen(StyledPen(colour, width));
    const QPointF from = context.ToPixel(bearing.From);
    const QPointF to = context.ToPixel(bearing.To);
    if (bearing.IsLop) {
        DrawCircle(painter, painter.pen(), to, kLopRadius);
    } else {
        DrawDirectionChevrons(context, 1, bearing.Bearing, to);
    }
    DrawStyledLine(painter, colour, width, from, to);
    // The mark goes to the end that the range was measured to: for a line of position that is
    // From, as its circle already stands at To.
    if (bearing.Kind == BearingKind::kRange) DrawRangeMark(context, bearing.IsLop ? from : to, bearing.Bearing);
    DrawBearingLabels(context, bearing, from, to);
}

}  // namespace

void DrawBearings(const PaintContext& context, const std::vector<TBearings>& bearings) {
    for (const TBearings& bearing : bearings) DrawListedBearing(context, bearing);
}

// Unlike a listed line, this one gets the circle at To and a range mark at From whatever IsLop
// says, because the line is shown as a line of position.
void DrawMovedBearing(const PaintContext& context, const TBearings& bearing) {
    QPainter& painter = context.painter;
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    const double width = bearing.Ticked ? kTickedLineWidth : kListLineWidth;
    const QPointF from = context.ToPixel(bearing.From);
    const QPointF to = context.ToPixel(bearing.To);
    painter.setPen(StyledPen(colour, width));
    DrawCircle(painter, painter.pen(), to, kLopRadius);
    if (bearing.Kind == BearingKind::kRange) DrawRangeMark(context, from, bearing.Bearing);
    DrawBearingLabels(context, bearing, from, to);
    DrawStyledLine(painter, colour, width, from, to, LineStyle::kDot);
}

void DrawAnchorCircle(const PaintContext& context, GeoPoint anchor, double radius_nm, AnchorWatchMode mode,
                      int boat_length_m) {
    // The colour tells the mode apart: only looked at, warned of, or an alarm. Codes above 20 outline the circle.
    const int colour_code = mode == AnchorWatchMode::kView    ? 22
                            : mode == AnchorWatchMode::kWarn  ? 24
                            : mode == AnchorWatchMode::kAlarm ? 21
                                                              : 26;
    // The ship swings round her anchor at the end of her cable, her length farther out than the watch's range.
    constexpr double kMilesPerMetreOfHull = 0.00054;
    // Taking 20 off an outline code leaves the plain colour number, so the swing circle of code 24
    // is drawn in colour 4, matching the watch circle.
    constexpr int kOutlineCodes = 20;
    // With a range of 0.1 miles and a hull of 100 metres the swing is 0.154 miles. At 2 metres per
    // pixel that is a radius of about 143 pixels.
    const double swing_nm = radius_nm + boat_length_m * kMilesPerMetreOfHull;
    DrawCircle(context.painter, StyledPen(context.colours.ByNumber(colour_code - kOutlineCodes), 1, LineStyle::kDot),
               context.ToPixel(anchor), swing_nm * kMetresPerNm / context.viewport.MetresPerPixel());
    // The second point lies due north of the anchor at the watch's range and so gives the shape
    // its radius. The hull's length is left out here.
    DrawTwoPointObject(context, {.first = anchor,
                                 .second = DirPosComputation(anchor, radius_nm, 0),
                                 .shape = TwoPointShape::kAnchorWatchCircle,
                                 .colour_code = colour_code});
}

void DrawBearingTool(const PaintContext& context, GeoSegment line, bool mark_start) {
    const QPointF start = context.ToPixel(line.start);
    const QPointF end = context.ToPixel(line.end);
    if (mark_start) DrawOrigin(context, start);
    DrawStyledLine(context.painter, context.colours[ColourRole::kMarinerInfo], kLineWidth, end, start,
                   LineStyle::kDashDot);
    DrawRing(context, start, end, LineStyle::kDashDot);
}

void DrawReceivedBearing(const PaintContext& context, const OwnShipState& ship, const InteractionState& interaction) {
    if (ship.SourceBearingValid < 1) return;
    // Both ends of the span count, so steps 7, 8 and 9 reverse the line.
    const bool reversed =
        interaction.LopPickStep >= kFirstReversedPickStep && interaction.LopPickStep <= kLastReversedPickStep;
    // This case comes before the test for own ship, since the line starts at the picked point and
    // needs no position of hers. A bearing of 50 is drawn toward 230.
    if (reversed) {
        DrawRay(context, context.ToPixel(interaction.AnchorGeo), ship.SourceBearing + 180, ColourRole::kRed,
                LineStyle::kDashDotDot);
        return;
    }
    if (!ship.OwnShipPlaced) return;
    DrawRay(context, context.ToPixel(ship.OwnShipGeo), ship.SourceBearing, ColourRole::kRed, LineStyle::kDashDotDot);
}

void DrawCameraSector(const PaintContext& context, const CameraSector& camera, const OwnShipState& ship,
                      QPointF pointer) {
    if (context.view.ZoomLevel >= kFirstLevelWithoutCamera || !ship.OwnShipPlaced) return;
    const QPointF own = context.ToPixel(ship.OwnShipGeo);
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    // The aim line appears when the camera's commands are not available, or when the camera is
    // ready. With commands available and only the field of view known, just the two edges are
    // drawn.
    if ((!camera.CameraAvailable || camera.CameraState == kCameraReady) && camera.aim) {
        const QPointF aim = context.ToPixel(*camera.aim);
        DrawStyledLine(context.painter, colour, kLineWidth, own, aim, LineStyle::kDashDot);
        const QPointF off = aim - pointer;
        const QString label = QStringLiteral("CAM");
        // The test is a square, not a circle: offsets of 12 and 12 still count as near, 13 and 0
        // do not.
        if (std::abs(off.x()) <= kCameraLabelNear && std::abs(off.y()) <= kCameraLabelNear) {
            DrawLabelBox(context, aim + kCameraBoxOffset, colour, context.colours.Windows().window.background, label);
        } else {
            DrawSmallLabel(context, aim + kCameraLabelOffset, colour, std::nullopt, label);
        }
    }
    if (camera.CameraState != kCameraFieldKnown && camera.CameraState != kCameraReady) return;
    // The edges lie half the angle to either side: a bearing of 90 with a view angle of 20 gives
    // rays at 80 and 100.
    for (const double side : {-0.5, 0.5})
        DrawRay(context, own, camera.CameraBearing + side * camera.CameraViewAngle, ColourRole::kMarinerInfo,
                LineStyle::kDashDotDot);
}

void DrawMarkers(const PaintContext& context, const BearingState& state, const OwnShipState& ship) {
    for (std::size_t i = 0; i < state.ebls.size(); ++i) {
        if (const auto origin = BeginMarker(context, state.ebls[i], ship))
            DrawRay(context, context.ToPixel(*origin), state.ebls[i].value, ColourRole::kMarinerInfo, kEblStyles[i]);
    }
    // At zoom levels without rings BeginMarker still draws the dot of a floating marker; only its
    // circle is left out.
    for (std::size_t i = 0; i < state.vrms.size(); ++i) {
        if (const auto centre = BeginMarker(context, state.vrms[i], ship)) {
            // The scale that counts is that at the ring's own latitude, not that in the middle of the window.
            const GeoPoint rim = RL_DirPosComputation(*centre, state.vrms[i].value, 90);
            DrawRing(context, context.ToPixel(*centre), context.ToPixel(rim), kVrmStyles[i]);
        }
    }
}

}  // namespace kestrova
