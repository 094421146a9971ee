#include "nmea/input/received_route.h"

#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/route_buffers.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {

bool AssembleReceivedRoute(const DeviceState& devices, const Settings& settings, R_typ& route) {
    std::vector<GeoPoint> points;
    for (const int number : devices.RouteWaypointIds) {
        const auto waypoint = devices.received_waypoints.find(number);
        if (waypoint == devices.received_waypoints.end()) break;
        points.push_back(waypoint->second);
    }
    if (points.size() < 2) return false;
    route = TemporaryRoute(points, settings);
    return true;
}

bool TickReceivedRoute(DeviceState& devices, const Settings& settings, R_typ& route) {
    int& seconds = devices.RouteReceiveCountdown;
    if (route.RouteState != RouteMode::kNone) seconds = 0;
    return seconds > 0 && --seconds == 1 && AssembleReceivedRoute(devices, settings, route);
}

}  // namespace kestrova
