/// Builds the sentences about the primary route, for autopilots and radars.
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace kestrova {

class Countdown;
struct OutputSnapshot;
struct RouteOutputDue;
struct RouteProgress;

/// What is due in this pass; `hold` is restarted for it. At 0 the list is due, and below 0 the route is cleared.
RouteOutputDue TakeRouteOutputDue(const RouteProgress& progress, Countdown& hold);

QByteArray BuildRmb(const OutputSnapshot& state);
QByteArray BuildApb(const OutputSnapshot& state);
/// $EIWPL for up to ten waypoints from the leg's origin on, and the $EIRTE that names them.
QByteArray BuildWaypointList(const RouteProgress& progress);
/// The $EIRTE that names none.
QByteArray BuildEmptyWaypointList();

// The radars draw the route from these, and take one to a datagram.

/// Seven $PAESW, from the leg's origin on.
QByteArrayList BuildRadarWaypoints(const RouteProgress& progress);
/// $PAESC: the first two legs of a route that is not stored.
QByteArray BuildTemporaryLegs(const OutputSnapshot& state);
/// Empties both.
QByteArrayList BuildRadarClearing();

}  // namespace kestrova
