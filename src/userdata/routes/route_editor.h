/// Changes a route in its buffer and in the user database together.
#pragma once

#include <functional>

#include "userdata/routes/route_store.h"

namespace kestrova {

/// Drawing and inserting stop at this many waypoints.
inline constexpr int kMaxDrawnWaypoints = 499;

/// Indexes are those of the buffer, whichever way the route is loaded. Each change is one transaction and leaves the
/// route laid; one that gives false has changed nothing. Waypoints of a temporary or merged route are added and
/// deleted in the buffer only.
class RouteEditor {
public:
    RouteEditor(UserDatabase& database, const Settings& settings, const Clock& clock);

    /// Appends a waypoint. The first waypoint of a route without an id creates the stored route, with the buffer's name
    /// and defaults.
    bool BeginUserObject(R_typ& route, GeoPoint position);
    bool InsertWaypointAfter(R_typ& route, int index, GeoPoint position);
    bool DeleteWaypoint(R_typ& route, int index);
    bool MoveWaypoint(R_typ& route, int index, GeoPoint position);
    /// Pass a copy of the waypoint with other planned values or another note. A warning on the first stored waypoint
    /// lasts only while the route is loaded.
    bool ChangeWaypoint(R_typ& route, int index, const WP_typ& changed);

    bool SetDefaults(R_typ& route, const RouteDefaults& defaults);
    bool Rename(R_typ& route, const QString& name);
    bool SetTags(R_typ& route, const RouteTags& tags);
    /// A waypoint's or critical point's picture and text. To read them, parse UserDatabase::Note.
    bool SetWaypointInfo(R_typ& route, int index, const QString& picture, const QString& text);
    bool SetCriticalPointInfo(R_typ& route, int index, const QString& picture, const QString& text);

    /// Adds a critical point, as the last of the route's, on the leg that leaves waypoint `leg`.
    bool AddCriticalPoint(R_typ& route, int leg, GeoPoint position, ApproachWarning warning);
    /// Without a warning the critical point is deleted.
    bool SetCriticalPointWarning(R_typ& route, int index, ApproachWarning warning);

    /// Adds an index line beside the leg that leaves waypoint `leg`, or moves one that has an id.
    bool SetIndexLine(R_typ& route, int leg, IndexLine line);
    bool DeleteIndexLine(R_typ& route, std::int32_t id);

    /// Keeps the waypoints' CheckFlags, stamped with the present safety settings.
    bool StoreCheckFindings(const R_typ& route);
    /// Dates the route now, at the end of an edit.
    bool Touch(R_typ& route);

private:
    /// Gives false to refuse the change.
    using Change = std::function<bool(StoredRoute&)>;

    /// For id 0, which marks what is not stored, there is nothing to do.
    bool Rewrite(std::int32_t id, const Change& change);
    /// `change` also gets the stored index of waypoint `index`, and whether stored order is sailing order.
    bool Restructure(R_typ& route, int index, const std::function<bool(StoredRoute&, int, bool)>& change);
    bool BeginRoute(R_typ& route, GeoPoint position);
    bool RewriteCriticalPoint(const CriticalPoint& point, const std::function<void(StoredCriticalPoint&)>& change);
    void RefreshIndexMarks(R_typ& route) const;

    UserDatabase& database_;
    const Settings& settings_;
    const Clock& clock_;
};

}  // namespace kestrova
