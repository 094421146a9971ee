/// A route as the user database holds it: in stored order, with everything that belongs to it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/state/route_buffers.h"
#include "userdata/store/tagged_info.h"
#include "userdata/store/user_records.h"

namespace kestrova {

class UserDatabase;

/// No settings match this stamp, so a route that is stored with it is checked when it is next loaded.
inline constexpr int kUncheckedStamp = -1;

/// The values of a leg. They are kept with the leg's first waypoint in stored order, whichever way it is sailed.
struct LegValues {
    std::uint16_t speed = 0;
    std::uint16_t lane = 0;
    bool great_circle = false;
    std::uint8_t findings = 0;

    bool operator==(const LegValues&) const = default;

    static LegValues Of(const WP_typ& waypoint);
    void ApplyTo(WP_typ& waypoint) const;
};

struct ApproachWarning {
    WarningMode mode = WarningMode::kNone;
    std::uint16_t value = 0;

    bool operator==(const ApproachWarning&) const = default;
};

struct StoredWaypoint {
    MinutePoint position;
    LegValues leg;
    std::uint16_t turn_radius = 0;
    std::int16_t delay = 0;
    ApproachWarning warning;  ///< Like the radius, it is not kept for the first waypoint.
    QString picture;
    QString note;

    bool operator==(const StoredWaypoint&) const = default;
};

struct StoredCriticalPoint {
    int point_number = kFirstCriticalPointNumber;
    int waypoint = 0;            ///< It lies before this one.
    std::uint16_t distance = 0;  ///< 0.01 NM.
    ApproachWarning warning;
    QString picture;
    QString note;

    bool operator==(const StoredCriticalPoint&) const = default;
};

struct StoredRoute {
    UserObjectRecord header{.kind = ObjectKind::kRoute, .type = route_type::kPlain};
    RouteDefaults defaults;             ///< A 0 stands for the console's setting.
    int check_stamp = kUncheckedStamp;  ///< The safety settings under which the legs' findings were made.
    RouteTags tags;
    QString object_note;
    std::vector<StoredWaypoint> waypoints;
    std::vector<StoredCriticalPoint> critical_points;
    std::vector<IndexLine> index_lines;
    /// Set when the stored numbers have a gap, so that a waypoint may be missing: the number of the one after it.
    std::optional<int> first_gap;

    int Count() const { return static_cast<int>(waypoints.size()); }
    double LengthMiles() const;

    // Critical points and index lines follow their waypoints. An index line goes when its leg changes.
    void InsertWaypoint(int index, const StoredWaypoint& waypoint);
    void MoveWaypoint(int index, MinutePoint position);
    void DeleteWaypoint(int index);
    /// The first number that no critical point has; nothing when all are in use.
    std::optional<int> NewPointNumber() const;
};

/// The waypoint, or critical point, as a record. The first waypoint's record also holds the defaults and the stamp.
UserPointRecord ToPointRecord(const StoredWaypoint& waypoint, int number);
UserPointRecord ToPointRecord(const StoredCriticalPoint& point);
void PutRouteValues(UserPointRecord& first_point, const RouteDefaults& defaults, int check_stamp);
/// Whether the leg from this waypoint to the next is sailed on a great circle.
bool StartsGreatCircleLeg(const UserPointRecord& waypoint);

StoredRoute AssembleRoute(const UserObjectRecord& header, const std::vector<UserPointRecord>& points,
                          const std::map<int, QString>& notes, std::vector<IndexLine> index_lines);

/// Nothing when there is no such route, or any of it cannot be read.
std::optional<StoredRoute> ReadRoute(const UserDatabase& database, std::int32_t id);
/// Stores all of it in one transaction, with its length measured anew. A route without an id is given one.
RecordResult WriteRoute(UserDatabase& database, StoredRoute& route);

}  // namespace kestrova
