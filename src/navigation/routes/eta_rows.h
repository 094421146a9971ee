/// The rows of the ETA list: when, how soon or how far each remaining waypoint of the monitored route is.
#pragma once

#include <vector>

#include "core/state/route_buffers.h"

namespace kestrova {

struct Settings;

enum class EtaValueKind { kEta, kTimeToGo, kDistanceToGo };
enum class EtaRowFilter { kAll, kTexts, kStops };

struct EtaListChoice {
    EtaValueKind ValueKind = EtaValueKind::kEta;
    EtaRowFilter RowFilter = EtaRowFilter::kAll;
};

struct EtaRow {
    int waypoint = 0;
    QString label;
    QString value;
    bool marked = false;  ///< One of the ETA tool's two waypoints.
};

inline bool EtaToolIsSet(const RouteBuffers& routes) {
    return routes.EtaCheckFirst >= 0 && routes.EtaCheckLast >= 0;
}

/// None unless a route is monitored. `now` is UTC, in seconds since 1970.
std::vector<EtaRow> EtaRows(const RouteBuffers& routes, const Settings& settings, EtaListChoice choice,
                            double own_speed, std::int64_t now);

/// What the ETA tool says of the stretch between its two waypoints, at its own speed.
struct LegCheck {
    QString distance;
    QString time;
    QString first_eta;
    QString last_eta;
};

/// The tool must be set, on waypoints of the primary route.
LegCheck CheckLegs(const RouteBuffers& routes, const Settings& settings, std::int64_t now);

/// Makes the waypoint one end of the ETA tool's stretch, or clears the tool when it is one already.
void PickEtaToolWaypoint(RouteBuffers& routes, int waypoint);

}  // namespace kestrova
