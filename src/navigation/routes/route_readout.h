/// The figures of a monitored route as the waypoint panel words them.
#pragma once

#include <QString>

#include "core/state/route_buffers.h"

namespace kestrova {

class Clock;
struct Settings;

struct RouteReadout {
    QString title;
    bool title_is_note = false;  ///< A waypoint's note stands in the place of the route's name.

    QString course_caption;
    QString course;
    QString next_course;
    QString next_course_folded;  ///< In whole degrees, for the folded figures.
    QString distance_to_go;
    QString time_to_go;

    QString cross_track;
    QString cross_track_unit;
    double lane_share = 0;  ///< The cross-track distance in lanes, from -1 to 1; positive means steer to starboard.
    QString deviation;
    double deviation_degrees = 0;

    QString eta_waypoint;  ///< Empty for the last one.
    QString distance_to_eta;
    QString eta_caption = "ETA:";  ///< Names the time base, unless that is ship's time.
    QString eta;
    bool eta_is_required = false;  ///< It is the time that the operator has fixed, with the speed that it takes.
};

/// Ship's time, UTC, the ETA zone, and round again.
EtaTimeBase NextTimeBase(EtaTimeBase base);

/// Only while the primary route is monitored and has been measured.
RouteReadout ReadOutRoute(const RouteBuffers& routes, double sog, const Settings& settings, const Clock& clock);

}  // namespace kestrova
