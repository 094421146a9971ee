/// Where own ship stands on a laid route: the geometry behind waypoint switching and the steering figures.
#pragma once

#include "core/state/route_buffers.h"
#include "geo/leg.h"

namespace kestrova {

struct Settings;

/// NM by which a waypoint is switched before its wheel-over point.
double WheelOverAdvance(const Settings& settings);

/// The line at which the helm is put over for the turn at a waypoint.
struct WheelOverLine {
    GeoPoint through;
    double direction = 0;    ///< Degrees true.
    double half_length = 0;  ///< NM, as it is drawn.
    /// It lies square across the arriving leg. Otherwise it runs along the new course, so that a ship that is off the
    /// leg still comes out of the turn on the next one.
    bool ShortTurnAimPoint = false;
};
/// For any waypoint but the first. That of the last one runs through it.
WheelOverLine WheelOverLineAt(const R_typ& route, int index, const Settings& settings);

/// Whether the ship is beyond the line through `point` that lies square to `course`.
bool HasPassed(GeoPoint ship, GeoPoint point, double course);

/// The nearest waypoint whose arriving leg runs the way the ship heads; never the first.
int ChooseToWaypoint(const R_typ& route, GeoPoint ship, double heading);
/// The first waypoint from `from` on with a planned stop, or else the last.
int NextStopWaypoint(const R_typ& route, int from);

/// Degrees, positive to starboard. For any waypoint but the first.
double CourseChangeAt(const R_typ& route, int index);

struct TrackError {
    double miles = 0;   ///< Positive means steer to starboard.
    double course = 0;  ///< Of the track abreast of the ship.
};
/// From the straight part of the leg that leaves a waypoint.
TrackError ErrorOnLeg(const R_typ& route, int index, GeoPoint ship, LegPieceCache* cache = nullptr);
/// From the arc of the turn at a waypoint.
TrackError ErrorInTurn(const R_typ& route, int index, GeoPoint ship);

/// Whether the ship steers by a waypoint, or is about to, so that it must not be moved or deleted.
bool IsWaypointLocked(const RouteBuffers& routes, const Settings& settings, int index);

}  // namespace kestrova
