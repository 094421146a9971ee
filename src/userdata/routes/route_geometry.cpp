/*
 * Computes a route's track in passes over its waypoints and answers questions about the result.
 * LayRoute first resets the turns, then computes courses and leg lengths, then fits turns between
 * the legs, and last measures the straight stretches left between turns; each pass reads what
 * earlier ones wrote into the waypoints. Critical points are placed from the waypoint positions.
 * The checks on turns and the total length read these derived fields, so they hold only for a
 * route laid since its last change.
 */
#include "userdata/routes/route_geometry.h"

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "userdata/routes/route_store.h"

namespace kestrova {
namespace {

bool IsInserted(const WP_typ& waypoint) {
    return waypoint.leg_type == LegType::kGreatCirclePiece;
}

// ClearTurn puts the centre on the waypoint and only a turn that was really laid moves it away, so
// this tells a refused turn from a laid one.
bool HasTurn(const WP_typ& waypoint) {
    return waypoint.TurnCentre != waypoint.Pos;
}

void ComputeLeg(const R_typ& route, WP_typ& from, const WP_typ& to) {
    // A route that is sailed has its great circles cut into rhumb lines; one that is being planned has not.
    const bool planning = route.EditMode == RouteMode::kDrawing || route.EditMode == RouteMode::kEditing;
    const RangeBearing leg = planning && from.leg_type == LegType::kGreatCircle
                                 ? InvPosComputation(from.Pos, to.Pos)
                                 : RL_InvPosComputation(from.Pos, to.Pos);
    from.LegDistance = static_cast<float>(leg.distance);
    // The test is made on the float, because narrowing can round up to 360: a bearing of 359.99999
    // does. Courses thus stay below 360.
    from.Course = static_cast<float>(leg.bearing) < 360 ? static_cast<float>(leg.bearing) : 0;
}

// This is also the final state of the two ends of the route, of stops and of overlapping turns, so
// distances to them are measured to the waypoint itself.
void ClearTurn(WP_typ& waypoint) {
    waypoint.WheelOver = waypoint.TurnEnd = waypoint.TurnCentre = waypoint.Pos;
    waypoint.TurnDistance = 0;
    waypoint.TurnInvalid = false;
}

/// Lays the turn at a waypoint between two legs. `taken` is how much of the incoming leg the turn before it needs.
/// Returns how much this turn needs of the outgoing leg.
double ComputeTurnGeometry(const R_typ& route, const WP_typ& previous, WP_typ& waypoint, double taken) {
    // A full reversal would give a half angle of 0 and a division by zero. At 0.1 degrees the
    // tangent is finite but about 573 times the radius.
    constexpr double kNarrowestHalfAngle = 0.1;
    const double change = CourseDifference(previous.Course, waypoint.Course);
    const double half_angle = std::max(90 - std::abs(change) / 2, kNarrowestHalfAngle);
    const double radius = route.RadiusMiles(waypoint);
    // The distance from the waypoint back to the wheel-over and on to the turn's end. A 90 degree
    // turn of radius 0.5 has a half angle of 45 and a tangent of 0.5; its centre lies 0.71 from
    // the waypoint and its arc is 0.79 long.
    const double tangent = radius / std::tan(deg2rad(half_angle));

    // A great-circle leg before it, or its inserted pieces, are not checked for overlap: the leg type is the
    // waypoint's no-turn-check.
    const bool checked = route.id != kTemporaryRouteId && previous.leg_type == LegType::kRhumbLine;
    // Two turns share the incoming leg: if the one before needs 0.6 of a 1.0 mile leg and this one
    // 0.5, they do not fit.
    const bool overlaps = taken + tangent > previous.LegDistance || tangent > waypoint.LegDistance;
    // A stop is marked invalid as well, so whoever reads TurnInvalid must look at Delay too.
    // Returning 0 leaves the whole outgoing leg to the next turn.
    if (waypoint.Delay > 0 || (checked && overlaps)) {
        waypoint.TurnInvalid = true;
        return 0;
    }
    // The centre lies on the inner side of the bend: turning from 000 to 090, a change of +90,
    // puts it on bearing 135.
    const double bisector = waypoint.Course + (change >= 0 ? half_angle : -half_angle);
    waypoint.WheelOver = DirPosComputation(waypoint.Pos, tangent, previous.Course + 180.0);
    waypoint.TurnEnd = DirPosComputation(waypoint.Pos, tangent, waypoint.Course);
    waypoint.TurnCentre = DirPosComputation(waypoint.Pos, radius / std::sin(deg2rad(half_angle)), bisector);
    waypoint.TurnDistance = static_cast<float>(deg2rad(std::abs(change)) * radius);
    return tangent;
}

void CalcLegDistances(WP_typ& from, const WP_typ& to) {
    from.LegRest = static_cast<float>(RL_InvPosComputation(from.TurnEnd, to.WheelOver).distance);
}

bool IsTooTight(const R_typ& route, const WP_typ& waypoint, const Settings& settings) {
    // Rounded to the setting's hundredths, since a radius of 0.29 times 100 falls just below 29 in
    // floating point and would count as too tight.
    return settings.TrackControlEnabled() && Round(route.RadiusMiles(waypoint) * 100) < settings.tc_radius_min;
}

/// Walks from the reference waypoint, along the pieces of a great circle if need be.
GeoPoint PositionOf(const R_typ& route, const CriticalPoint& point) {
    const int step = point.outward ? -1 : 1;
    double distance = point.distance / 100.0;
    for (int index = point.waypoint;; index += step) {
        const WP_typ& from = route.waypoints[index];
        // The walk has reached an end of the route, and the point stays there whatever distance is
        // left.
        if (!route.Has(index + step)) return from.Pos;
        const WP_typ& towards = route.waypoints[index + step];
        const RangeBearing leg = RL_InvPosComputation(from.Pos, towards.Pos);
        // Only an inserted point passes the remainder on: 25 miles over a first piece of 20 leaves
        // 5 for the next. Beyond a planned waypoint the point is laid on along the same bearing.
        if (distance <= leg.distance || !IsInserted(towards))
            return RL_DirPosComputation(from.Pos, distance, leg.bearing);
        distance -= leg.distance;
    }
}

}  // namespace

void LayRoute(R_typ& route, const Settings& settings) {
    // Pointers let the provisional point be treated like a waypoint without a copy. They hold only
    // while route.waypoints is not resized.
    std::vector<WP_typ*> points;
    for (WP_typ& waypoint : route.waypoints) points.push_back(&waypoint);
    if (route.provisional) points.push_back(&*route.provisional);
    // Also keeps `last` below from wrapping round for an empty route.
    if (points.empty()) return;

    const std::size_t last = points.size() - 1;
    for (WP_typ* point : points) ClearTurn(*point);
    for (std::size_t n = 0; n < last; ++n) ComputeLeg(route, *points[n], *points[n + 1]);
    // No leg leaves the last point, so it takes the course of arrival; a lone point gets 0.
    points[last]->Course = last > 0 ? points[last - 1]->Course : 0;
    points[last]->LegDistance = points[last]->LegRest = 0;

    double taken = 0;
    // The ends have no turn. Going forward matters, because each turn must know how much of its
    // incoming leg the one before has taken.
    for (std::size_t n = 1; n < last; ++n) {
        taken = ComputeTurnGeometry(route, *points[n - 1], *points[n], taken);
        // Added to the flag, so that an overlap already found is kept. A turn that is merely too
        // tight stays laid.
        points[n]->TurnInvalid |= IsTooTight(route, *points[n], settings);
    }
    // Needs a pass of its own: a leg's rest ends at the wheel-over of the next waypoint, which
    // must be laid first.
    for (std::size_t n = 0; n < last; ++n) CalcLegDistances(*points[n], *points[n + 1]);

    for (CriticalPoint& point : route.critical_points) {
        if (route.Has(point.waypoint)) point.Pos = PositionOf(route, point);
    }
}

R_typ TemporaryRoute(const std::vector<GeoPoint>& points, const Settings& settings) {
    R_typ route;
    for (const GeoPoint point : points) route.waypoints.push_back({.Pos = point});
    route.id = kTemporaryRouteId;
    // The id and mode must be set before laying: the id turns off the overlap check, and the mode
    // makes the legs rhumb lines.
    route.EditMode = RouteMode::kDefined;
    route.defaults = StandardRouteDefaults(settings);
    LayRoute(route, settings);
    return route;
}

bool AllTurnsValid(const R_typ& route) {
    return std::ranges::none_of(route.waypoints, [](const WP_typ& at) { return at.TurnInvalid && at.Delay <= 0; });
}

bool HasOverlappingTurn(const R_typ& route) {
    // A turn that is only too tight has been laid and so has a centre of its own; one refused for
    // overlap has not.
    return std::ranges::any_of(route.waypoints,
                               [](const WP_typ& at) { return at.TurnInvalid && at.Delay <= 0 && !HasTurn(at); });
}

double RouteTotalLength(const R_typ& route) {
    double miles = 0;
    // Stops before the last waypoint, whose LegDistance may lead to a provisional point and is not
    // counted.
    for (int index = 0; index + 1 < route.Count(); ++index) miles += route.waypoints[index].LegDistance;
    return miles;
}

std::optional<int> FindWaypointByNumber(const R_typ& route, int number) {
    // Where nothing has been inserted or merged, the waypoint stands at its own number. A merged route may carry
    // numbers beyond its count, and those are looked for too.
    if (route.Has(number)) {
        if (const WP_typ& at = route.waypoints[number]; at.Number == number && !IsInserted(at)) return number;
    }
    for (int index = 0; index < route.Count(); ++index) {
        if (route.waypoints[index].Number == number && !IsInserted(route.waypoints[index])) return index;
    }
    return std::nullopt;
}

std::optional<int> NearestRouteWaypoint(const R_typ& route, GeoPoint position) {
    constexpr double kMeetingMiles = 0.2;
    // A cheap first test: merging asks for every pair of waypoints.
    constexpr double kOutOfReach = kChartUnitsPerDegree / 60;
    std::optional<int> nearest;
    if (route.id == 0) return nearest;
    double least = kMeetingMiles;
    for (int index = 0; index < route.Count(); ++index) {
        const GeoPoint waypoint = route.waypoints[index].Pos;
        if (std::abs(static_cast<double>(waypoint.Fi) - position.Fi) > kOutOfReach) continue;
        const double distance = InvPosComputation(position, waypoint).distance;
        // The limit shrinks with each find. A waypoint at exactly 0.2 does not count, and of two
        // equally near the lower index wins.
        if (distance < least) {
            least = distance;
            nearest = index;
        }
    }
    return nearest;
}

int PlannedWaypointAtOrBefore(const R_typ& route, int index) {
    while (index > 0 && IsInserted(route.waypoints.at(index))) --index;
    // With pieces at 1 and 2 between planned waypoints 0 and 3, index 2 gives 0. A positive index
    // past the end makes at() throw.
    return index;
}

int PlannedWaypointAfter(const R_typ& route, int index) {
    do {
        ++index;
    } while (route.Has(index) && IsInserted(route.waypoints[index]));
    // May be one past the last waypoint when no planned one follows, so test it with Has before
    // use.
    return index;
}

}  // namespace kestrova
