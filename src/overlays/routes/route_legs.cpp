/*
 * Draws a route one leg per call: the track, the turn at its start, the lane edges, the labels and
 * chevrons, or a great circle in their place. DrawRoutes picks the parts and their order, lanes
 * first so that the track lies over them; DrawWheelOverAdvance adds a separate mark. Leg n runs
 * from waypoint n to n + 1, so both must exist, and a turn also needs the leg before it. Positions
 * are worked out on the earth and then turned into pixels, so every part first asks
 * GoesRoundBehind whether its line passes the far side of the view.
 */
#include "overlays/routes/route_legs.h"

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "geo/intersections.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "navigation/routes/route_progress.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kFirstLevelWithoutLanes = 16;
constexpr double kShortestLabelledLeg = 100;  // Pixels.
constexpr double kGreatCirclePieceMiles = 300;
// Added to the course for the starboard and the port edge. The sum is not brought back into 0 to
// 360: course 300 gives 390.
constexpr double kSides[] = {90, -90};

/// The straight part: two pixels on the route in use, one on the other, so that the two cannot be taken for each other.
QPen TrackPen(const PaintContext& context, const PaintedRoute& route) {
    const QColor& colour = context.colours[route.Role()];
    return route.primary ? StyledPen(colour, 2, LineStyle::kDash) : StyledPen(colour, 1, LineStyle::kDot);
}

/// A turn is two pixels wide on either route: a thin arc would break up into dots on a tight turn.
QPen TurnPen(const PaintContext& context, const PaintedRoute& route) {
    return StyledPen(context.colours[route.Role()], 2, route.primary ? LineStyle::kDash : LineStyle::kDot);
}

// Clips the line between the waypoints against the window, widened because turns and lanes lie
// beside that line. With 60 pixels from waypoint to wheel-over, lanes of 0.1 mile and 200 pixels
// to the mile, the reach is 60 + 40 + 20 = 120 pixels.
bool IsInView(const PaintContext& context, const PaintedRoute& route, int leg) {
    const WP_typ& from = route[leg];
    const WP_typ& to = route[leg + 1];
    // Pixels cannot settle this case, so the leg counts as in view and is sorted out piece by
    // piece when drawn.
    if (GoesRoundBehind(context, from.Pos, to.Pos)) return true;
    const QPointF start = context.ToPixel(from.Pos);
    const QPointF end = context.ToPixel(to.Pos);
    if (start.toPoint() == end.toPoint()) return false;
    const double reach = QLineF(start, context.ToPixel(from.WheelOver)).length() +
                         2 * route.route.LaneMiles(from) * context.PixelsPerNm() + 20;
    return ClipLine({start, end}, context.Window().adjusted(-reach, -reach, reach, reach)).has_value();
}

// Degrees clockwise from the top of the screen. Pixel rows grow downward, hence from.y - to.y: a
// point to the right gives 90, one straight above gives 0.
double DirectionOf(QPointF from, QPointF to) {
    return rad2deg(std::atan2(to.x() - from.x(), from.y() - to.y()));
}

/// Round a centre by `sweep` degrees; the radius goes evenly from that of the start to that of the end.
QPolygonF Bend(QPointF centre, QPointF start, QPointF end, double sweep) {
    const double first_radius = QLineF(centre, start).length();
    const double last_radius = QLineF(centre, end).length();
    // The steps grow with the root of the radius, which keeps each chord within about an eighth of
    // a pixel of the arc. A sweep of 90 degrees at 100 pixels gives 1.57 * 10, cut to 15 steps.
    // The limits keep a tiny turn bent and a huge one affordable.
    const int steps = std::clamp(Truncate(std::abs(deg2rad(sweep)) * std::sqrt(first_radius)), 2, 200);
    const double direction = DirectionOf(centre, start);
    // The start and the end are taken as given, not computed, so the arc joins its neighbours
    // without a gap even if the sweep does not quite fit them.
    QPolygonF points{start};
    for (int step = 1; step < steps; ++step) {
        const double share = static_cast<double>(step) / steps;
        points << PointToward(centre, direction + sweep * share, std::lerp(first_radius, last_radius, share));
    }
    return points << end;
}

// Needs an index of at least 1. The sign matters to Bend, where a positive change sweeps
// clockwise.
double CourseChange(const PaintedRoute& route, int index) {
    return CourseDifference(route[index - 1].Course, route[index].Course);
}

void DrawTurn(const PaintContext& context, const PaintedRoute& route, int index) {
    const WP_typ& at = route[index];
    const QPointF start = context.ToPixel(at.WheelOver);
    const QPointF end = context.ToPixel(at.TurnEnd);
    if (start.toPoint() == end.toPoint() || GoesRoundBehind(context, at.WheelOver, at.TurnEnd)) return;

    DrawPolyline(context.painter, TurnPen(context, route),
                 Bend(context.ToPixel(at.TurnCentre), start, end, CourseChange(route, index)));
    // Small squares mark where the turn begins and ends; the margin of 2 is half their size, so
    // one that is partly in the window is still drawn.
    for (const QPointF point : {start, end}) {
        if (context.IsNearWindow(point, 2))
            context.painter.fillRect(QRectF(point - QPointF(2, 2), QSizeF(4, 4)), context.colours[route.Role()]);
    }
}

// The three check bits for one part of a leg, so that LanePen can judge the straight part and the
// turn by the same order.
struct Findings {
    CheckFinding unchecked;
    CheckFinding danger;
    CheckFinding caution;
};

// The first match wins: unchecked, then danger, then caution. A part with both the danger and the
// caution bit is drawn as danger, and one with none takes the target colour.
QPen LanePen(const PaintContext& context, int flags, Findings findings) {
    if (flags & findings.unchecked) return StyledPen(context.colours.Windows().grey_text);
    if (flags & findings.danger) return StyledPen(context.colours[ColourRole::kDanger], 2);
    if (flags & findings.caution) {
        // No setting gives the second list a colour of its own: with the paper-chart symbols it takes the chart's
        // yellow, as the pens that the operator chooses from then have fixed colours.
        const bool s52 = !context.colours.Options().Int1Presentation;
        return StyledPen(context.colours[s52 ? ColourRole::kYellow : ColourRole::kChartYellow], 2);
    }
    return StyledPen(context.colours[ColourRole::kTarget]);
}

// The edge runs from abreast of the end of the first turn to abreast of the next wheel-over. Both
// ends use this leg's course and lane width, so the edge stays parallel to the track even where
// the next leg's lane differs.
GeoSegment LaneEdge(const PaintedRoute& route, int leg, double side) {
    const WP_typ& from = route[leg];
    const double lane = route.route.LaneMiles(from);
    return {RL_DirPosComputation(from.TurnEnd, lane, from.Course + side),
            RL_DirPosComputation(route[leg + 1].WheelOver, lane, from.Course + side)};
}

QLineF OnScreen(const PaintContext& context, GeoSegment segment) {
    return {context.ToPixel(segment.start), context.ToPixel(segment.end)};
}

/// Inside a turn that is tighter than the lane is wide, the two edges cross, and both end there.
std::optional<QPointF> Crossing(const QLineF& first, const QLineF& second) {
    QPointF point;
    if (first.intersects(second, &point) != QLineF::BoundedIntersection) return std::nullopt;
    return point;
}

bool HasStraightCorner(const PaintedRoute& route, int index) {
    const double change = std::abs(CourseChange(route, index));
    // Where the width changes, the corner stays straight up to 110 degrees, whatever the radius.
    if (route.route.LaneMiles(route[index - 1]) != route.route.LaneMiles(route[index])) return change < 110;
    const double radius = route.route.RadiusMiles(route[index]);
    // The tighter the turn, the larger the change that still gets a straight corner. A change of
    // 30 degrees is straight at a radius of 0.3 mile, where the limit is 40, but an arc at 0.6
    // mile, where it is 25.
    return change < (radius < 0.2 ? 85 : radius < 0.5 ? 40 : 25);
}

QPolygonF LaneCorner(const PaintContext& context, const PaintedRoute& route, int index, const QLineF& arriving,
                     const QLineF& leaving) {
    const QPointF start = arriving.p2();
    const QPointF end = leaving.p1();
    if (!HasStraightCorner(route, index))
        return Bend(context.ToPixel(route[index].TurnCentre), start, end, CourseChange(route, index));

    // Edges of unequal lanes meet far away when the legs are nearly in line.
    QPointF corner;
    // The lines are also met beyond their ends, so only parallel edges have no corner. It is used
    // if it lies no farther from the start than the gap is long: with a gap of 10 pixels and a
    // corner 40 away, the two ends are joined directly.
    const bool meet = arriving.intersects(leaving, &corner) != QLineF::NoIntersection &&
                      QLineF(start, corner).length() <= QLineF(start, end).length();
    return meet ? QPolygonF{start, corner, end} : QPolygonF{start, end};
}

// Draws both edges of one leg and the corners at its start. The corners at its end are left to the
// next leg, so that none is drawn twice.
void DrawLanes(const PaintContext& context, const PaintedRoute& route, int leg) {
    const WP_typ& from = route[leg];
    // Lanes that lie on the line itself would only thicken it, but what the check has found must always show.
    if (route.route.LaneMiles(from) * context.PixelsPerNm() < 1.5 && from.CheckFlags == 0) return;
    const QPen pen = LanePen(context, from.CheckFlags, {kLegUnchecked, kLegDanger, kLegCaution});
    const QPen corner_pen = LanePen(context, from.CheckFlags, {kTurnUnchecked, kTurnDanger, kTurnCaution});

    for (const double side : kSides) {
        const GeoSegment edge = LaneEdge(route, leg, side);
        // An edge round the far side is drawn in pieces, without corners or trimming, as those
        // work on pixels.
        if (GoesRoundBehind(context, edge.start, edge.end)) {
            DrawRhumbLine(context, pen, edge.start, edge.end);
            continue;
        }
        const QLineF whole = OnScreen(context, edge);
        QLineF line = whole;
        if (leg > 0 && !GoesRoundBehind(context, route[leg - 1].Pos, edge.start)) {
            const QLineF arriving = OnScreen(context, LaneEdge(route, leg - 1, side));
            // On the inside of a tight turn the edge starts at the crossing and needs no corner;
            // otherwise the corner bridges the gap from the edge before.
            if (const auto crossing = Crossing(arriving, whole)) {
                line.setP1(*crossing);
            } else {
                DrawPolyline(context.painter, corner_pen, LaneCorner(context, route, leg, arriving, whole));
            }
        }
        // True only if another leg follows. The same trimming is done at this end, so that both
        // legs stop at the one crossing.
        if (leg + 2 < route.Count()) {
            if (const auto crossing = Crossing(whole, OnScreen(context, LaneEdge(route, leg + 1, side))))
                line.setP2(*crossing);
        }
        DrawPolyline(context.painter, pen, {line.p1(), line.p2()});
    }
}

void DrawLegMarks(const PaintContext& context, const PaintedRoute& route, int leg) {
    const WP_typ& from = route[leg];
    const GeoSegment straight{from.TurnEnd, route[leg + 1].WheelOver};
    if (GoesRoundBehind(context, straight.start, straight.end)) return;
    const QLineF line = OnScreen(context, straight);

    const Settings& settings = context.settings;
    const ViewState& view = context.view;
    const bool close_up = view.ZoomLevel >= kFirstLevelClearForWeather;
    if (route.primary && view.ZoomLevel < kLastZoomLevel && line.length() >= kShortestLabelledLeg &&
        !(view.WeatherWindowShown && close_up) && (settings.TrackControlEnabled() || settings.info_lane)) {
        // The remainder comes after rounding: a course of 359.7 rounds to 360 and reads "000T",
        // not "360T".
        const LegLabels labels{.first = Format("%03dT", Round(from.Course) % 360),
                               .second = Format("%.1fkn", route.route.SpeedKnots(from)),
                               .bearing = from.Course,
                               .remember = context.info_labels != nullptr};
        DrawInfoLabels(context, labels, line.p1(), line.p2());
    }
    if ((view.WeatherWindowShown || view.RoutingWindowShown) && close_up) return;
    context.painter.setPen(StyledPen(context.colours[route.Role()], route.primary ? 2 : 1));
    DrawLegChevrons(context, 1, false, from.Course, line.p1(), line.p2());
}

}  // namespace

// Counts the far end's longitude from the view's centre by way of the near end; the limits of 32
// bits stand for half a circle. A line from 170 degrees east of the centre that goes 20 farther
// east reaches 190 and passes behind, while one that goes 5 does not. In 32 bits the sum would
// overflow and the test could never be true.
bool GoesRoundBehind(const PaintContext& context, GeoPoint from, GeoPoint to) {
    const std::int64_t end =
        std::int64_t{LongitudeDifference(context.viewport.centre.La, from.La)} + LongitudeDifference(from.La, to.La);
    return end > INT32_MAX || end < INT32_MIN;
}

void DrawRhumbLine(const PaintContext& context, const QPen& pen, GeoPoint from, GeoPoint to) {
    if (!GoesRoundBehind(context, from, to))
        return DrawPolyline(context.painter, pen, {context.ToPixel(from), context.ToPixel(to)});

    constexpr double kPieceMiles = 200;
    // The walk ends when it has no more pieces. Only a piece that itself passes behind is left
    // out, so the gap is at most one piece long, opposite the view's centre.
    for (LegWalker walker({from, to}, kPieceMiles); const auto piece = walker.AdvanceAlongLeg();) {
        if (!GoesRoundBehind(context, piece->start, piece->end))
            DrawPolyline(context.painter, pen, {context.ToPixel(piece->start), context.ToPixel(piece->end)});
    }
}

void DrawRoutes(const PaintContext& context, const PaintedRoute& route, int leg) {
    const bool planning = route.route.EditMode > RouteMode::kDefined;
    // A great circle stands in for the whole leg: no lanes, turn or marks follow. If it is too
    // short to be bent, the call returns false and the leg is drawn like any other.
    if (planning && route[leg].leg_type == LegType::kGreatCircle && DrawGreatCircleLeg(context, route, leg)) return;
    if (!IsInView(context, route, leg)) return;

    // The route's weather is drawn along the track, where the lanes would cover it.
    const bool weather_shown = context.view.WeatherWindowShown || context.view.RoutingWindowShown;
    if (context.settings.show_route_lanes && context.view.ZoomLevel < kFirstLevelWithoutLanes && !weather_shown)
        DrawLanes(context, route, leg);
    // The first leg has no turn at its start, and DrawTurn would read the leg before it.
    if (leg > 0) DrawTurn(context, route, leg);
    // A leg whose straight part ends where it begins is all turn: it has nothing to mark.
    if (context.ToPixel(route[leg].TurnEnd).toPoint() == context.ToPixel(route[leg + 1].WheelOver).toPoint()) return;
    DrawRhumbLine(context, TrackPen(context, route), route[leg].TurnEnd, route[leg + 1].WheelOver);
    DrawLegMarks(context, route, leg);
}

bool DrawGreatCircleLeg(const PaintContext& context, const PaintedRoute& route, int leg) {
    const GeoPoint from = route[leg].Pos;
    const GeoPoint to = route[leg + 1].Pos;
    // A distance of 750 miles gives 2 + 1 = 3 pieces; anything under 300 gives one, which would be
    // a straight line anyway, so the caller is told to draw the leg as usual.
    const int pieces = Truncate(InvPosComputation(from, to).distance / kGreatCirclePieceMiles) + 1;
    if (pieces < 2) return false;

    const QColor& colour = context.colours[route.Role()];
    const std::vector<GeoPoint> points = GreatCirclePoints(from, to, pieces);
    for (std::size_t n = 1; n < points.size(); ++n)
        DrawRhumbLine(context, StyledPen(colour, 2), points[n - 1], points[n]);
    // While the route is being edited, the rhumb line between the same waypoints is shown as well,
    // thin and dotted.
    if (route.route.EditMode == RouteMode::kEditing)
        DrawRhumbLine(context, StyledPen(colour, 1, LineStyle::kDot), from, to);
    return true;
}

// Draws a line along the leg to a point that lies the advance before the next wheel-over, then
// barbs at that point. True means that the whole mark was drawn; false can mean nothing at all or
// the line alone.
bool DrawWheelOverAdvance(const PaintContext& context, const PaintedRoute& route, int leg) {
    const WP_typ& from = route[leg];
    const double advance = WheelOverAdvance(context.settings);
    // A leg shorter than the advance would put the point behind the leg's own start.
    if (from.LegDistance < advance || context.view.ZoomLevel >= kFirstLevelWithoutLanes) return false;

    // Steps back against the course: on course 090 the point lies due west, at 270, of the
    // wheel-over.
    const GeoPoint point = RL_DirPosComputation(route[leg + 1].WheelOver, advance, from.Course + 180.0);
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    const bool thick = context.settings.thick_night_sightlines && context.colours.Scheme() != ColourScheme::kDay;
    const double width = thick ? 2 : 1;
    DrawRhumbLine(context, StyledPen(colour, width, LineStyle::kDashDot), from.Pos, point);
    // The mark's first barb must cross the view; one that misses it leaves the mark unfinished.
    const GeoSegment barb{point, RL_DirPosComputation(point, 1, from.Course + 135.0)};
    const QRectF window = context.Window();
    const std::array view{context.projection.ToGeo(window.topLeft()), context.projection.ToGeo(window.topRight()),
                          context.projection.ToGeo(window.bottomRight()),
                          context.projection.ToGeo(window.bottomLeft())};
    // Two points mean that a stretch of the barb lies inside the view. The line is already on the
    // chart by now and stays there.
    if (ClipSegmentToQuad(barb, view, ClipEnd::kStopAtEnd).size() != 2) return false;
    for (const double angle : {135.0, -135.0, 90.0})
        DrawRhumbLine(context, StyledPen(colour, width), point, RL_DirPosComputation(point, 1, from.Course + angle));
    return true;
}

}  // namespace kestrova
