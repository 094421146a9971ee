/// All that one pass of the sentence output reports, copied at one moment on the main thread.
#pragma once

#include <QDateTime>
#include <algorithm>
#include <optional>

#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/route_buffers.h"

namespace kestrova {

/// The primary route, and how far own ship has come on it. Sentences number a waypoint by its index plus 1.
struct RouteProgress {
    R_typ route;
    RouteMonitoring monitoring;

    /// Indexes of the ends of the leg being sailed. While the first waypoint is steered for, both are that one.
    int Origin() const { return std::max(monitoring.ActiveWaypoint - 1, 0); }
    int Destination() const { return monitoring.ActiveWaypoint; }
    /// The waypoint of the turn being sailed, or else of the next one.
    int TurnWaypoint() const { return IsTurning() ? Origin() : Destination(); }

    bool IsMonitored() const { return monitoring.RouteMonitoringOn && route.Has(Destination()); }
    bool IsTurning() const { return IsMonitored() && monitoring.WaypointSwitched; }
    /// Monitored, accepted and not being changed: only such a route is given to an autopilot.
    bool IsSteeredBy() const {
        return IsMonitored() && route.id != 0 && route.EditMode == RouteMode::kDefined && !route.Modified &&
               monitoring.ActivationCheckTicks == 0 && monitoring.TrackControlResetCount == 0;
    }

    /// Beyond the route: a waypoint without values, which so takes the route's defaults.
    const WP_typ& At(int index) const {
        static const WP_typ kNone;
        return route.Has(index) ? route.waypoints[static_cast<std::size_t>(index)] : kNone;
    }
};

/// The route sentences that are not sent in every pass.
struct RouteOutputDue {
    bool list = false;            ///< WPL, RTE and $PAESW.
    bool temporary_legs = false;  ///< $PAESC.
    bool clearing = false;        ///< There is no route any more.
};

/// What the notice line shows.
struct NoticeReport {
    int state = 0;  ///< 0 nothing, 1 a notice, 2 an acknowledged alarm, 3 an unacknowledged one.
    int alert_number = 0;
    QString text;
};

/// A sentence for the device on one input.
struct DeviceReply {
    int input = 0;
    QByteArray sentence;
};

struct OutputSnapshot {
    Settings settings;
    OwnShipState ship;
    RouteProgress progress;
    RouteOutputDue due;
    AutopilotFeedback autopilot;
    NoticeReport notice;
    QDateTime utc;  ///< By the computer's clock.
    int station_number = 0;
    bool autopilot_panel_shown = false;
    bool simulated = false;  ///< Own ship was put in place by hand.
    std::optional<int> navtex_input;
    std::optional<GeoPoint> camera_target;
    std::optional<DeviceReply> bearing_reply;
};

}  // namespace kestrova
