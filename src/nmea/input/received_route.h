/// Makes the primary route out of the waypoints that a route source has sent as WPL and RTE.
#pragma once

namespace kestrova {

struct DeviceState;
struct R_typ;
struct Settings;

/// The waypoints that the last RTE names, in its order, as a temporary route. The list ends at a number that is no
/// waypoint, or whose position never came. False, and the route untouched, when that leaves no leg.
bool AssembleReceivedRoute(const DeviceState& devices, const Settings& settings, R_typ& route);

/// Once a second. Assembles the route a few seconds after an RTE, unless one is in use. True when it did.
bool TickReceivedRoute(DeviceState& devices, const Settings& settings, R_typ& route);

}  // namespace kestrova
