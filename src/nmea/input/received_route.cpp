#include "nmea/input/received_route.h"

#include <QStringList>

#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/route_buffers.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {

bool AssembleReceivedRoute(const DeviceState& devices, const Settings& settings, R_typ& route) {
    // The list ends at its first number that no WPL has brought: an empty slot would put a waypoint at 0, 0.
    // A single waypoint is a route too, one to steer for.
    std::vector<GeoPoint> points;
    QStringList names;
    for (const int number : devices.RouteWaypointIds) {
        const auto waypoint = devices.received_waypoints.find(number);
        if (waypoint == devices.received_waypoints.end()) break;
        points.push_back(waypoint->second.position);
        names << waypoint->second.name;
    }
    if (points.empty()) return false;
    route = TemporaryRoute(points, settings);
    // The waypoints keep the names that the source gave them; they show where the pointer rests on one.
    for (int index = 0; index < route.Count() && index < names.size(); ++index)
        route.waypoints[index].Info = names[index];
    return true;
}

bool TickReceivedRoute(DeviceState& devices, const Settings& settings, R_typ& route) {
    int& seconds = devices.RouteReceiveCountdown;
    if (route.EditMode != RouteMode::kNone) seconds = 0;
    return seconds > 0 && --seconds == 1 && AssembleReceivedRoute(devices, settings, route);
}

}  // namespace kestrova
