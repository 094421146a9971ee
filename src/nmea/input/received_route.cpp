#include "nmea/input/received_route.h"

#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/route_buffers.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/routes/route_store.h"

namespace kestrova {

bool AssembleReceivedRoute(const DeviceState& devices, const Settings& settings, R_typ& route) {
    R_typ received;
    for (const int number : devices.RouteWaypointIds) {
        const auto waypoint = devices.received_waypoints.find(number);
        if (waypoint == devices.received_waypoints.end()) break;
        received.waypoints.push_back({.Pos = waypoint->second});
    }
    if (received.Count() < 2) return false;

    received.id = kTemporaryRouteId;
    received.RouteState = RouteMode::kDefined;
    received.defaults = StandardRouteDefaults(settings);
    LayRoute(received, settings);
    route = std::move(received);
    return true;
}

bool TickReceivedRoute(DeviceState& devices, const Settings& settings, R_typ& route) {
    int& seconds = devices.RouteReceiveCountdown;
    if (route.RouteState != RouteMode::kNone) seconds = 0;
    return seconds > 0 && --seconds == 1 && AssembleReceivedRoute(devices, settings, route);
}

}  // namespace kestrova
