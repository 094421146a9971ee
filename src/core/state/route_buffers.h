/// The two routes held in memory, and the state of sailing along the primary one.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "geo/position.h"

namespace kestrova {

inline constexpr int kMaxWaypoints = 500;
inline constexpr int kMaxCriticalPoints = 50;
/// Stored points and alerts number the critical points of a route from here.
inline constexpr int kFirstCriticalPointNumber = 501;
/// The id of a route that is not in the user database.
inline constexpr std::int32_t kTemporaryRouteId = 0xFFFF;

enum class LegType : std::uint8_t {
    kRhumbLine = 0,
    kGreatCircle = 1,
    kGreatCirclePiece = 2,  ///< Starts at a point that loading inserted on a great-circle leg.
};

/// The unit of the warning that is given on approaching a point.
enum class WarningMode : std::int16_t { kNone = 0, kMinutes = 1, kMiles = 2 };

/// The bits of WP_typ::CheckFlags: what the route check found on a leg, and in the turn at its start.
enum CheckFinding : std::uint8_t {
    kLegDanger = 0x01,
    kTurnDanger = 0x02,
    kLegUnchecked = 0x04,
    kTurnUnchecked = 0x08,
    kLegCaution = 0x10,
    kTurnCaution = 0x20,
};

/// A waypoint and the leg that leaves it.
struct WP_typ {
    GeoPoint Pos;

    // Planned values. A speed, lane or radius of 0 stands for the route's default.
    std::uint16_t Speed = 0;       ///< 0.1 kn.
    std::uint16_t Lane = 0;        ///< 0.01 NM to either side.
    std::uint16_t TurnRadius = 0;  ///< 0.01 NM.
    std::int16_t Delay = 0;        ///< Minutes to wait here.
    LegType leg_type = LegType::kRhumbLine;
    WarningMode CriticalMode = WarningMode::kNone;
    std::uint16_t CriticalValue = 0;
    std::int32_t ChartScale = 0;  ///< Scale to show on passing, 0 for none.
    QString Info;                 ///< The note, without its tag lines.

    // Derived from the above.
    GeoPoint WheelOver;  ///< Where the turn begins on the incoming leg.
    GeoPoint TurnEnd;
    GeoPoint TurnCentre;
    float LegDistance = 0;          ///< NM to the next waypoint.
    float Course = 0;               ///< Degrees to the next waypoint.
    float TurnDistance = 0;         ///< NM along the arc.
    float LegRest = 0;              ///< NM from TurnEnd to the next WheelOver.
    std::int32_t TurnRate = 0;      ///< 0.1 degree per minute.
    std::int32_t planned_time = 0;  ///< Seconds after the last calculation of the schedule.
    bool TurnInvalid = false;       ///< Also set at a stop, where no turn is laid.

    std::uint8_t CheckFlags = 0;  ///< CheckFinding bits.
    bool CriticalDone = false;    ///< The approach warning has been given.
    bool has_index_line = false;  ///< A parallel index line refers to this waypoint.

    // Where it is stored.
    bool outward = true;        ///< False when it was loaded in reverse order.
    std::int32_t ObjectId = 0;  ///< In a merged route this differs between waypoints.
    std::uint16_t Number = 0;   ///< The stored point number less one; 0 for an inserted great-circle point.
};

/// A point on a leg, between the waypoints, whose approach raises a warning.
struct CriticalPoint {
    GeoPoint Pos;
    int waypoint = 0;            ///< Index in R_typ::waypoints of the waypoint it is measured from.
    std::uint16_t distance = 0;  ///< 0.01 NM from that waypoint.
    bool outward = true;         ///< True: it lies before that waypoint. False: after it.
    WarningMode CriticalMode = WarningMode::kNone;
    std::uint16_t CriticalValue = 0;
    bool CriticalDone = false;
    std::int32_t ObjectId = 0;
    int point_number = kFirstCriticalPointNumber;  ///< Of its stored point and its note.
    QString Info;
};

enum class RouteMode { kNone = 0, kDefined = 1, kDrawing = 2, kEditing = 3 };

/// The values that a waypoint takes where it has none of its own.
struct RouteDefaults {
    std::int16_t speed = 0;        ///< 0.1 kn.
    std::int16_t lane = 0;         ///< 0.01 NM.
    std::int16_t turn_radius = 0;  ///< 0.01 NM.

    bool operator==(const RouteDefaults&) const = default;
    /// With 8 kn, 0.1 NM and 0.1 NM in place of what is missing.
    constexpr RouteDefaults Completed() const { return {Or(speed, 80), Or(lane, 10), Or(turn_radius, 10)}; }

private:
    static constexpr std::int16_t Or(std::int16_t value, std::int16_t fallback) { return value > 0 ? value : fallback; }
};

/// A route.
struct R_typ {
    std::vector<WP_typ> waypoints;  ///< In sailing order, at most kMaxWaypoints.
    std::vector<CriticalPoint> critical_points;
    std::optional<WP_typ> provisional;  ///< While drawing: the point being placed, after the last waypoint.

    std::int32_t id = 0;  ///< In the user database; 0 for no route.
    /// For the copy that is sailed on after its stored route was deleted: that route's id.
    std::int32_t detached_from = 0;
    QString name;
    QString name_suffix;  ///< The name of a second route that was merged in.
    RouteMode EditMode = RouteMode::kNone;
    RouteDefaults defaults;
    bool RouteDirectionForward = true;  ///< False when the stored route is sailed from its end.
    bool Modified = false;              ///< Being changed, or waiting to be loaded.
    bool check_pending = false;         ///< The geometry changed since the last route check.
    bool extended = false;              ///< Another stored route was merged in.
    int CheckCountdown = 0;
    int zoom_index = 0;
    std::int64_t date = 0;  ///< Seconds since 1970.
    float length = 0;       ///< NM, as stored.

    int Count() const { return static_cast<int>(waypoints.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    bool IsStored() const { return id != 0 && id != kTemporaryRouteId; }

    double SpeedKnots(const WP_typ& from) const {
        return (from.Speed ? from.Speed : defaults.Completed().speed) / 10.0;
    }
    double LaneMiles(const WP_typ& from) const { return (from.Lane ? from.Lane : defaults.Completed().lane) / 100.0; }
    double RadiusMiles(const WP_typ& at) const {
        return (at.TurnRadius ? at.TurnRadius : defaults.Completed().turn_radius) / 100.0;
    }
};

enum class RouteSlot { kPrimary = 1, kSecondary = 2 };

/// What route monitoring has measured in its last step.
struct RouteMonitorData {
    double CrossTrack = 0;          ///< NM; positive means steer to starboard.
    float DistanceToWheelOver = 0;  ///< NM.
    float BearingToWheelOver = 0;
    float CourseToSteer = 0;
    float TurnCourse = 0;        ///< The tangent of the turn being sailed.
    float TurnDistanceLeft = 0;  ///< NM.
    float DistanceToEta = 0;     ///< NM to EtaWaypoint.
};

/// What the track-control sentences report.
struct TrackControlOutput {
    float ShownCourse = 0;
    float NextCourse = 0;    ///< -1 at the last waypoint.
    float DistanceToGo = 0;  ///< NM.
    double TimeToGo = 0;     ///< Hours; -1 for a ship that makes no way.
    float CrossTrack = 0;    ///< NM.
    float Lane = 0;          ///< NM.
    float Deviation = 0;     ///< Degrees off the leg's course.
};

/// Own ship's progress along the primary route.
struct RouteMonitoring {
    bool RouteMonitoringOn = false;
    int ActiveWaypoint = 0;         ///< Index of the waypoint steered for.
    int EtaWaypoint = -1;           ///< Index of the waypoint that the totals run to; -1 for none.
    bool WaypointSwitched = false;  ///< ActiveWaypoint has advanced, and the turn before it is not finished.
    bool InTurn = false;
    bool ArrivalCircleEntered = false;
    bool PerpendicularPassed = false;
    int EtaClock = -1;  ///< Time at the wheel-over line as hour * 100 + minute; -1 for none.
    /// The waypoint, or from kFirstCriticalPointNumber the critical point, whose warning blinks; 0 for none.
    int CriticalPointIndex = 0;
    int ActivationCheckTicks = 0;    ///< Monitoring steps until a new route is accepted; nobody steers by it before.
    int TrackControlResetCount = 0;  ///< Seconds for which the output still treats the route as being changed.
    bool next_waypoint_request = false;   ///< A turn has ended: the NP5500 is to be told a further waypoint.
    bool MonitoringStartRequest = false;  ///< The next activation starts monitoring even without `rt_activate`.
    bool RejoinRoutePending = false;      ///< The next click on the route joins it there.
    RouteMonitorData data;
    TrackControlOutput track_control;
};

/// An arrival time that the operator has fixed for one waypoint; the schedule is counted from it.
struct EtaAnchor {
    int waypoint = 0;
    std::int64_t EtaAnchorTime = 0;  ///< UTC, seconds since 1970.

    bool operator==(const EtaAnchor&) const = default;
};

/// The clock that the waypoint panel and the ETA list give arrival times by.
enum class EtaTimeBase { kShipTime, kUtc, kEtaZone };

/// The primary route, which is the one monitored, and the secondary route.
struct RouteBuffers {
    R_typ PrimaryRoute;
    R_typ SecondaryRoute;
    RouteSlot current = RouteSlot::kPrimary;  ///< The one that the editor and the route commands work on.

    RouteMonitoring monitoring;
    std::optional<EtaAnchor> eta_anchor;
    EtaTimeBase TimeBase = EtaTimeBase::kShipTime;
    int EtaCheckFirst = -1;  ///< With EtaCheckLast, the primary route's waypoints between which the leg check measures.
    int EtaCheckLast = -1;
    int EtaCheckSpeed = 100;  ///< 0.1 kn: the speed that the leg check counts with.
    /// Where own ship would be on each route at the time last asked for.
    std::array<std::optional<GeoPoint>, 2> PlannedOwnPosition;

    R_typ& Route(RouteSlot slot) { return slot == RouteSlot::kPrimary ? PrimaryRoute : SecondaryRoute; }
    const R_typ& Route(RouteSlot slot) const { return slot == RouteSlot::kPrimary ? PrimaryRoute : SecondaryRoute; }
    R_typ& EditRoute() { return Route(current); }
    const R_typ& EditRoute() const { return Route(current); }

    /// A route that has lost its waypoints keeps no planned position: one it gets again would be from the old route.
    void ForgetPlannedPositionsOfEmptyRoutes() {
        for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
            if (Route(slot).Count() == 0) PlannedOwnPosition[slot == RouteSlot::kPrimary ? 0 : 1].reset();
        }
    }

    /// The charts in use or the safety settings have changed, so what was found along either route is stale.
    void CheckRoutesAgain() {
        for (R_typ* route : {&PrimaryRoute, &SecondaryRoute}) route->check_pending = route->id != 0;
    }
};

}  // namespace kestrova
