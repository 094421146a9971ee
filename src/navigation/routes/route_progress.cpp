/*
 * Works out, from a laid route and a position, which line switches a waypoint, which leg to take
 * and how far the ship is off her track. The functions change no route, and RouteMonitor combines
 * their results on each pass. Cross-track distances share one sign on legs and arcs, positive for
 * steering to starboard, so callers can treat both alike.
 */
#include "navigation/routes/route_progress.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "geo/units.h"

namespace kestrova {
namespace {

/// Up to this change of course a line along the new leg would be nearly parallel to the ship's way.
constexpr double kShortTurnDegrees = 15;
constexpr double kLineLengthInLanes = 1.5;
constexpr double kShortestHalfLine = 0.1;

}  // namespace

double WheelOverAdvance(const Settings& settings) {
    // The setting is in hundredths of a nautical mile, 10 being 0.1 NM. A negative one gives no
    // advance, and makes WheelOverLineAt use the square line for each turn.
    return std::max(settings.wol_dist, 0) / 100.0;
}

WheelOverLine WheelOverLineAt(const R_typ& route, int index, const Settings& settings) {
    const WP_typ& at = route.waypoints[index];
    const WP_typ& before = route.waypoints[index - 1];
    if (!route.Has(index + 1))
        return {at.Pos, before.Course + 90.0, kLineLengthInLanes * route.LaneMiles(before), true};

    const GeoPoint through = RL_DirPosComputation(at.WheelOver, WheelOverAdvance(settings), before.Course + 180.0);
    const double reach = kLineLengthInLanes * route.LaneMiles(at);
    const double change = std::abs(CourseChangeAt(route, index));
    if (change <= kShortTurnDegrees || settings.wol_dist < 0) return {through, before.Course + 90.0, reach, true};

    // A slanting line must be longer to span the same lanes. At a change of 30° the sine is 0.5,
    // so 0.15 NM becomes 0.3 NM. The cap at 165° keeps the sine away from zero near a reversal.
    const double slant = std::sin(deg2rad(std::min(change, 180 - kShortTurnDegrees)));
    return {through, at.Course, std::max(reach / slant, kShortestHalfLine), false};
}

bool HasPassed(GeoPoint ship, GeoPoint point, double course) {
    const RangeBearing way = RhumbLineInverse(ship, point);
    // On course 0° a point bearing 80° is still ahead and one bearing 100° is passed. At distance
    // 0 the bearing means nothing, so that counts as passed.
    return way.distance == 0 || std::abs(CourseDifference(course, way.bearing)) > 90;
}

int ChooseToWaypoint(const R_typ& route, GeoPoint ship, double heading) {
    int nearest = 0;
    double least = std::numeric_limits<double>::max();
    for (int index = 0; index < route.Count(); ++index) {
        // Where a route runs out and back along one track, this rejects the legs in the other
        // direction. The first waypoint has no arriving leg and is not tested.
        if (index > 0 && std::abs(CourseDifference(heading, route.waypoints[index - 1].Course)) >= 90) continue;
        const double distance = RhumbLineInverse(ship, route.waypoints[index].Pos).distance;
        if (distance < least) {
            least = distance;
            nearest = index;
        }
    }
    // If the first waypoint is nearest, or nothing fits, the first leg is taken.
    return std::max(nearest, 1);
}

int NextStopWaypoint(const R_typ& route, int from) {
    for (int index = std::max(from, 0); index < route.Count(); ++index) {
        if (route.waypoints[index].Delay > 0) return index;
    }
    return route.Count() - 1;
}

double CourseChangeAt(const R_typ& route, int index) {
    return CourseDifference(route.waypoints[index - 1].Course, route.waypoints[index].Course);
}

TrackError ErrorOnLeg(const R_typ& route, int index, GeoPoint ship, LegPieceCache* cache) {
    const WP_typ& from = route.waypoints[index];
    const GeoSegment piece = ProjectOntoLeg({from.TurnEnd, route.waypoints[index + 1].WheelOver}, ship, cache);
    // Two turns can take up all of a leg, and what is left of it then has no direction of its own.
    const RangeBearing straight = RhumbLineInverse(piece.start, piece.end);
    const double course = straight.distance > 0.01 ? straight.bearing : from.Course;
    const RangeBearing back = RhumbLineInverse(ship, piece.start);
    // On course 0°, a start that bears 150° at 0.4 NM gives sin 150° * 0.4 = 0.2: the ship is to
    // port of the leg and must steer to starboard.
    return {std::sin(deg2rad(back.bearing - course)) * back.distance, from.Course};
}

TrackError ErrorInTurn(const R_typ& route, int index, GeoPoint ship) {
    const WP_typ& at = route.waypoints[index];
    const double radius = RhumbLineInverse(at.TurnCentre, at.WheelOver).distance;
    const RangeBearing centre = RhumbLineInverse(ship, at.TurnCentre);
    const double side = CourseChangeAt(route, index) >= 0 ? 1 : -1;
    // On a radius of 0.5 NM, a ship 0.6 NM from the centre is outside the arc: 0.1 in a starboard
    // turn, -0.1 in a port turn.
    return {side * (centre.distance - radius), NormaliseCourse(centre.bearing - side * 90)};
}

bool IsWaypointLocked(const RouteBuffers& routes, const Settings& settings, int index) {
    if (routes.current != RouteSlot::kPrimary || !routes.monitoring.RouteMonitoringOn) return false;
    // The NP5500 is told one waypoint more in advance.
    const int ahead = settings.tc_ap_type == AutopilotType::kNp5500 ? 2 : 1;
    const int active = routes.monitoring.ActiveWaypoint;
    // With waypoint 5 active, 4 to 6 are locked, and 4 to 7 for the NP5500.
    return index >= active - 1 && index <= active + ahead;
}

}  // namespace kestrova
