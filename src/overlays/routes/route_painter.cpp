/*
 * Draws the two buffered routes in separate passes that have to agree with each other.
 * DrawRouteWaypoints paints the steady picture: the wheel-over line, the legs, the waypoints with
 * their names, then the critical points. It skips the waypoint that HeldWaypoint reports and the
 * legs that FollowsWaypoint ties to it, and PaintRubberBand picks its legs by the same two tests,
 * so a change to either affects both passes. Likewise the warning marks of the point in
 * CriticalPointIndex are left out of the steady picture, and PaintMovingMarks draws them while
 * BlinkPhase is set.
 */
#include "overlays/routes/route_painter.h"

#include <QFontMetricsF>

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/view_state.h"
#include "geo/units.h"
#include "navigation/routes/route_progress.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/user_symbols.h"
#include "platform/text.h"
#include "userdata/picture/object_labels.h"

namespace kestrova {
namespace {

constexpr double kWaypointRadius = 8;
constexpr double kActiveRingRadius = 12;
constexpr double kLabelSpacing = 45;
// How many pixels outside the window a point may lie and still be handled, since its label can
// reach into view.
constexpr double kLabelReach = 60;
constexpr int kCriticalPointSymbol = 25;
constexpr double kWaypointPenWidth = 3;
/// Above and to the left of the waypoint, where the circle's top left quarter would be.
constexpr QPointF kEtaMarkOffset(-18, -12);
constexpr double kWheelOverLabelGap = 10;
constexpr double kWheelOverLabelRise = 12;
constexpr double kWheelOverLabelPoints = 15;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

/// A waypoint shapes the turns of its two neighbours, and so the two legs before it and the two after it.
bool FollowsWaypoint(int leg, int waypoint) {
    // Leg n runs from waypoint n to n + 1. With waypoint 5 held, legs 4 and 5 end at it, while 3
    // and 6 change with the turns at 4 and 6, so the range is 3 to 6.
    return leg >= waypoint - 2 && leg <= waypoint + 1;
}

/// The label font at 15 points, as large as the operator's label size asks.
QFont WheelOverLabelFont(const PaintContext& context) {
    QFont font = context.LabelFont();
    // A scale of 1.5 gives 22.5, cut to 22 points and then rounded to 29 pixels. The floor of 1 is
    // there because Qt takes no pixel size of zero.
    const int points = std::max(1, Truncate(kWheelOverLabelPoints * context.settings.LabelScale));
    font.setPixelSize(Round(points * kPixelsPerPoint));
    return font;
}

// Four symbols at the corners of a 20-pixel square round the point: green once the warning has
// been given, red before.
void DrawWarningMarks(const PaintContext& context, QPointF centre, bool given) {
    const int colour = static_cast<int>(given ? ColourRole::kGreen : ColourRole::kRed);
    for (const QPointF corner : {QPointF(-10, -10), QPointF(10, -10), QPointF(10, 10), QPointF(-10, 10)})
        DrawUserSymbol(context, kSymbolHandle, colour, centre + corner);
}

}  // namespace

void RoutePainter::DrawRouteWaypoints(const PaintContext& given, RouteSlot slot) const {
    const PaintedRoute route = Painted(slot);
    if (route.route.id == 0) return;
    // The wheel-over time has its own place, so it comes first; the leg labels and the waypoints' names keep clear
    // of it and of each other.
    LabelSpace own_space;
    // A copy, so that the caller's context is not changed when it brings no label space. A space
    // that it does bring is used as it is, and labels already entered there count too.
    PaintContext context = given;
    if (!context.label_space) context.label_space = &own_space;

    if (route.primary) DrawWheelOverLine(context);
    const std::optional<int> held = HeldWaypoint(slot);
    for (int leg = 0; leg + 1 < route.Count(); ++leg) {
        // These legs are left to PaintRubberBand; drawn here as well, they would stay behind at
        // their old place while the pointer moves.
        if (!held || !FollowsWaypoint(leg, *held)) DrawRoutes(context, route, leg);
    }

    // Seen from afar, waypoints that fall on each other would only make a blot.
    const bool circled = !WaypointsGiveWayToWeather(context.view);
    std::optional<QPointF> last;
    std::optional<QPointF> last_labelled;
    // Counts only the placed waypoints, whereas the leg loop above also counts the provisional
    // point.
    for (int index = 0; index < route.route.Count(); ++index) {
        const QPointF pixel = context.ToPixel(route[index].Pos);
        if (index == held || !context.IsNearWindow(pixel, kLabelReach)) continue;
        // The end of the route and the waypoints that matter to monitoring or to the schedule are
        // drawn and named however crowded they are.
        const bool needed = !route.route.Has(index + 1) || index == routes_.monitoring.ActiveWaypoint ||
                            (route.primary && index == SteeredForWaypoint()) || IsEtaAnchor(slot, index);
        // Measured from the last circle drawn, not from the waypoint before: with points at 0, 5
        // and 10 pixels, the one at 5 is dropped and the one at 10 is kept.
        if (!needed && last && QLineF(*last, pixel).length() < kWaypointRadius) continue;
        DrawWaypoint(context, slot, index, circled);
        // The waypoint that the schedule is counted from goes by its mark alone.
        if (!circled || IsEtaAnchor(slot, index)) continue;
        // Names need more room than circles, so a waypoint 20 pixels after a named one gets its
        // circle but no name, unless it is needed.
        if (needed || !last_labelled || QLineF(*last_labelled, pixel).length() >= kLabelSpacing) {
            const QString label = WaypointLabel(route[index], index);
            const double width = context.painter.fontMetrics().horizontalAdvance(label);
            // Places for the text, to the right above and below, then to the left. The left ones
            // are moved by the text's width: a name 40 pixels wide starts 49 pixels left of the
            // waypoint and ends 9 short of it.
            const std::array corners{pixel + QPointF(9, -29), pixel + QPointF(9, 10), pixel + QPointF(-9 - width, -29),
                                     pixel + QPointF(-9 - width, 10)};
            DrawClearChartText(context, corners, WaypointColour(context, slot, index), label);
            last_labelled = pixel;
        }
        last = pixel;
    }
    if (route.route.EditMode == RouteMode::kDefined) DrawCriticalPoints(context, slot);
}

void RoutePainter::PaintRubberBand(const PaintContext& context) const {
    const PaintedRoute route = Painted(routes_.current);
    const std::optional<int> held = HeldWaypoint(routes_.current);
    if (!held) return;
    // The pointer is off typing a position: a band to where it left the chart would mislead, so only the legs
    // between placed waypoints are drawn.
    const bool band = route.route.EditMode != RouteMode::kDrawing || !interaction_.PointerOnWaypointList;
    // Without the band the provisional point is not counted, which drops the leg that leads to it.
    const int legs_end = band ? route.Count() : route.route.Count();
    // The lower limit keeps the first leg at 0 when waypoint 0 or 1 is held.
    for (int leg = std::max(*held - 2, 0); leg + 1 < legs_end && FollowsWaypoint(leg, *held); ++leg)
        DrawRoutes(context, route, leg);
    // While drawing, the held index equals the number of placed waypoints. If there is no
    // provisional point, nothing exists at that index and route[*held] must not be read.
    if (!band || *held >= route.Count()) return;
    // The leg that ends at the held waypoint; waypoint 0 has none.
    if (*held > 0) DrawWheelOverAdvance(context, route, *held - 1);
    DrawLabelBox(context, context.ToPixel(route[*held].Pos) + QPointF(12, -28), context.colours.Windows().window.text,
                 context.colours.Windows().window.background, QString::number(*held + 1));
}

void RoutePainter::PaintMovingMarks(const PaintContext& context) const {
    const R_typ& route = routes_.PrimaryRoute;
    // One number covers both kinds of point: below kFirstCriticalPointNumber it is a waypoint's
    // index, and from there on it counts through critical_points. 0 stands for no point, so
    // waypoint 0 cannot blink.
    if (const int slot = routes_.monitoring.CriticalPointIndex; slot != 0 && context.view.BlinkPhase) {
        const int point = slot - kFirstCriticalPointNumber;
        if (route.Has(slot)) DrawWarningMarks(context, context.ToPixel(route.waypoints[slot].Pos), false);
        if (point >= 0 && point < std::ssize(route.critical_points))
            DrawWarningMarks(context, context.ToPixel(route.critical_points[point].Pos), false);
    }
    for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const bool primary = slot == RouteSlot::kPrimary;
        const std::optional<GeoPoint>& planned = routes_.PlannedOwnPosition[primary ? 0 : 1];
        if (!planned || routes_.Route(slot).Count() == 0) continue;
        // The weather-routing window tells the route that it works on by an orange marker.
        const bool worked_on = context.view.RoutingWindowShown && context.view.RoutingActiveSlot != (primary ? 2 : 1);
        const ColourRole colour = worked_on ? ColourRole::kOrange : ColourRole::kBlack;
        DrawUserSymbol(context, kSymbolFix, static_cast<int>(colour), context.ToPixel(*planned));
    }
}

void RoutePainter::PaintHoveredWaypoint(const PaintContext& context, int index) const {
    constexpr int kLongestNote = 80;
    const PaintedRoute route = Painted(RouteSlot::kPrimary);
    if (!route.route.Has(index)) return;
    if (index > 0) DrawWheelOverAdvance(context, route, index - 1);
    // Cut to 80 characters first and then to the first line. A note that begins with a line break
    // therefore counts as empty and gets no box, though its wheel-over mark is already drawn.
    const QString note = route[index].Info.left(kLongestNote).section('\n', 0, 0).trimmed();
    if (note.isEmpty()) return;
    DrawLabelBox(context, context.ToPixel(route[index].Pos) + QPointF(14, 0), context.colours[ColourRole::kBlack],
                 context.colours.Windows().window.background, note);
}

std::optional<int> RoutePainter::HeldWaypoint(RouteSlot slot) const {
    const R_typ& route = routes_.Route(slot);
    if (slot != routes_.current) return std::nullopt;
    // One past the last placed waypoint, which is where PaintedRoute puts the provisional point.
    // An empty route holds nothing, as it has no leg to stretch.
    if (route.EditMode == RouteMode::kDrawing && route.Count() > 0) return route.Count();
    // MovedPointIndex counts from 1, so a value of 3 holds the waypoint at index 2.
    if (route.EditMode == RouteMode::kEditing && route.Has(interaction_.MovedPointIndex - 1))
        return interaction_.MovedPointIndex - 1;
    return std::nullopt;
}

int RoutePainter::SteeredForWaypoint() const {
    const RouteMonitoring& monitoring = routes_.monitoring;
    // While the ship still turns at the waypoint it has just passed, the ring stays there.
    return monitoring.ActiveWaypoint - (monitoring.WaypointSwitched ? 1 : 0);
}

bool RoutePainter::IsEtaAnchor(RouteSlot slot, int index) const {
    // The anchor is stored without its route, so the slot has to be tested too; otherwise the same
    // index on the other route would be marked.
    return slot == RouteSlot::kPrimary && routes_.current == slot && routes_.eta_anchor &&
           routes_.eta_anchor->waypoint == index;
}

const QColor& RoutePainter::WaypointColour(const PaintContext& context, RouteSlot slot, int index) const {
    const PaintedRoute route = Painted(slot);
    const bool marked =
        route.primary && routes_.current == slot && (index == routes_.EtaCheckFirst || index == routes_.EtaCheckLast);
    return context.colours[marked ? ColourRole::kGreen : route.Role()];
}

bool WaypointsGiveWayToWeather(const ViewState& view) {
    return (view.WeatherWindowShown || view.RoutingWindowShown) && view.ZoomLevel >= kFirstLevelClearForWeather;
}

void RoutePainter::DrawWaypoint(const PaintContext& context, RouteSlot slot, int index, bool circled) const {
    const PaintedRoute route = Painted(slot);
    const WP_typ& waypoint = route[index];
    const RouteMonitoring& monitoring = routes_.monitoring;
    const QPointF pixel = context.ToPixel(waypoint.Pos);

    // The ETA box replaces both the circle and the ring; the warning marks below are drawn in
    // either case.
    if (IsEtaAnchor(slot, index)) {
        DrawLabelBox(context, pixel + kEtaMarkOffset, context.colours[ColourRole::kRed],
                     context.colours.Windows().window.background, "ETA");
    } else {
        context.painter.setPen(StyledPen(WaypointColour(context, slot, index), kWaypointPenWidth));
        // Only the circle gives way to the weather. The ring stays, so the waypoint steered for
        // can still be found.
        if (circled) context.painter.drawEllipse(pixel, kWaypointRadius, kWaypointRadius);
        if (route.primary && index == SteeredForWaypoint())
            context.painter.drawEllipse(pixel, kActiveRingRadius, kActiveRingRadius);
    }
    // Index 0 is excluded because a CriticalPointIndex of 0 means that no point is awaiting
    // acknowledgement.
    const bool blinks = route.primary && index != 0 && index == monitoring.CriticalPointIndex;
    if (waypoint.CriticalMode != WarningMode::kNone && !blinks) DrawWarningMarks(context, pixel, waypoint.CriticalDone);
}

void RoutePainter::DrawCriticalPoints(const PaintContext& context, RouteSlot slot) const {
    int number = kFirstCriticalPointNumber;
    for (const CriticalPoint& point : routes_.Route(slot).critical_points) {
        const bool blinks = slot == RouteSlot::kPrimary && number == routes_.monitoring.CriticalPointIndex;
        // Counted before the skip below, so that points without a warning use up a number too.
        // PaintMovingMarks turns the number back into an index into critical_points and relies on
        // this.
        ++number;
        if (point.CriticalMode == WarningMode::kNone) continue;
        const QPointF pixel = context.ToPixel(point.Pos);
        DrawUserSymbol(context, kCriticalPointSymbol, static_cast<int>(ColourRole::kRed), pixel);
        if (!blinks) DrawWarningMarks(context, pixel, point.CriticalDone);
    }
}

void RoutePainter::DrawWheelOverLine(const PaintContext& context) const {
    const R_typ& route = routes_.PrimaryRoute;
    const RouteMonitoring& monitoring = routes_.monitoring;
    const int index = monitoring.ActiveWaypoint;
    if (!monitoring.RouteMonitoringOn || route.EditMode != RouteMode::kDefined) return;
    // A turn needs a leg on each side, so the first and last waypoints have no line. A negative
    // wol_dist also leaves it out.
    if (index < 1 || !route.Has(index + 1) || context.settings.wol_dist < 0) return;

    const WheelOverLine line = WheelOverLineAt(route, index, context.settings);
    const GeoPoint first = RL_DirPosComputation(line.through, line.half_length, line.direction);
    const GeoPoint second = RL_DirPosComputation(line.through, line.half_length, line.direction + 180);
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    DrawRhumbLine(context, StyledPen(colour, 2), first, second);

    const QPointF start = context.ToPixel(first);
    const QPointF end = context.ToPixel(second);
    // A negative clock means that there is no time to show; the line stands without a label.
    if (monitoring.EtaClock < 0) return;
    // Right of the line's right end, a little above its first end.
    const QPointF corner(std::max(start.x(), end.x()) + kWheelOverLabelGap, start.y() - kWheelOverLabelRise);
    if (!context.IsNearWindow(corner, kLabelReach)) return;
    const QFont before = context.painter.font();
    context.painter.setFont(WheelOverLabelFont(context));
    // Padded to four digits: 930 is shown as "WO 0930".
    const QString label = Format("WO %04d", monitoring.EtaClock);
    const int width = DrawChartText(context, corner, colour, label);
    // The height is taken from the painter's font, so this must come before the old font is put
    // back.
    if (context.label_space)
        context.label_space->Take({corner, QSizeF(width, QFontMetricsF(context.painter.font()).height())});
    context.painter.setFont(before);
}

}  // namespace kestrova
