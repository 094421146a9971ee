/// The console's route check, run on a generated route before it is handed out: a leg whose corridor is not clear at
/// the safety contour has its lane narrowed until it is, or the route fails with that leg named.
#pragma once

#include <functional>
#include <stop_token>

#include "routeservices/croutes_manager.h"

namespace kestrova {

/// Narrows lanes in `waypoints` (their deviation, marked as narrowed) where that clears a leg.
RouteCheckReport CheckGeneratedRoute(const RouteCheckRule& rule, std::vector<TCRoutesWaypoint>& waypoints,
                                     std::stop_token stop = {});

/// Makes every turn one that can be sailed with its radius (0.01 NM, the route's own): no leg shorter than what the
/// turns at its ends take of it. A turn that the legs beside it leave too little room for gets the radius that fits,
/// down to `least` (0 for 0.01 NM); a corner on a leg too short even for that is dropped where the joined leg keeps
/// within the lanes (the planner's clear water, in each waypoint's deviation) of the legs it replaces, and is
/// otherwise kept with the least radius, as a hairpin is. The stops stay.
/// `clear`, where given, judges a joined leg that leaves those lanes: it is taken where the route check finds it clear.
/// `turn_clear`, where given, judges the turn at a corner beside a joined leg with the radius it is laid with (0 for
/// the route's): where the route check finds it closed, the corner is joined away too if its joined leg may be taken.
void FitTurns(std::vector<TCRoutesWaypoint>& waypoints, std::int16_t radius, std::int16_t least = 0,
              const std::function<bool(GeoPoint, GeoPoint)>& clear = {},
              const std::function<bool(GeoPoint, GeoPoint, GeoPoint, std::int16_t)>& turn_clear = {});

/// Whether the route check finds the straight leg between the two clear at the draught, at its narrowest lane.
bool IsLegClear(const RouteCheckRule& rule, GeoPoint from, GeoPoint to, std::stop_token stop = {});

/// Whether the route check finds the turn at `at`, between the legs from `before` and to `after`, clear at the draught
/// with that radius (0.01 NM; 0 for the route's) and the narrowest lanes.
bool IsTurnClear(const RouteCheckRule& rule, GeoPoint before, GeoPoint at, GeoPoint after, std::int16_t radius,
                 std::stop_token stop = {});

/// "From <stop> to <stop>", for a leg that could not be planned, and what closes the way; `leg` counts from 1. The
/// option to ignore the draught is offered where the draught is what closes it.
QString FailedLegText(const TCRoutesStop& from, const TCRoutesStop& to, std::size_t leg, const Closure& why);
/// For the one leg from own ship's position.
QString FailedLegText(GeoPoint present, const TCRoutesStop& to, const Closure& why);

/// Which end of a leg stays short of its stop.
enum class UnreachedEnd { kStart, kInnerStop, kEnd };
/// "The route ends 2.4 NM short of <stop>: ...", for a stop that no water the ship floats in reaches, with what
/// closes the water there.
QString UnreachedStopText(UnreachedEnd end, double miles, const QString& stop, const Closure& why);
/// What closes the way, as the end of a sentence: "land", "water shallower than the draught of 5 m (Depth area 2 to
/// 5)"; empty where that is not known.
QString ClosureText(const Closure& why);
QString StopText(const TCRoutesStop& stop);
QString PositionText(GeoPoint position);

}  // namespace kestrova
