/// What the object information window says of a user object or a part of a route, and the storing of its edits.
#pragma once

#include <QTime>

#include "userdata/routes/stored_route.h"

namespace kestrova {

class UserData;
struct OwnTrackPoint;
struct Settings;
class Clock;

enum class RoutePart { kWaypoint, kLeg, kCriticalPoint };

struct DetailSubject {
    std::int32_t id = 0;
    int index = 0;  ///< Of a track's point, a waypoint, the waypoint that a leg leaves, or a critical point.
    std::optional<RouteSlot> slot{};  ///< Set for a route.
    RoutePart part = RoutePart::kWaypoint;
    GeoPoint position{};  ///< Of that waypoint or critical point: its index may shift while the window is open.
};

/// What can be edited. What the object does not have is empty.
struct ObjectDetails {
    QString name;
    TaggedInfo info;  ///< Lines of its text end in LF.
    std::optional<ApproachWarning> warning;
    std::optional<bool> filled;
    std::optional<QTime> time;  ///< Of a position line, in zone time.
};

struct DetailSheet {
    QString caption;
    QString data;
    ObjectDetails details;
};

class DetailStore {
public:
    DetailStore(UserData& data, RouteBuffers& routes, const Settings& settings, const Clock& clock)
        : data_(data), routes_(routes), settings_(settings), clock_(clock) {}

    /// Nothing when it is gone.
    std::optional<DetailSheet> Describe(const DetailSubject& subject) const;
    /// Stores what differs; true when anything did. A warning on a leg makes a critical point at `click`, which takes
    /// the new note; a critical point without a warning is deleted.
    bool Store(const DetailSubject& subject, const ObjectDetails& before, const ObjectDetails& after, GeoPoint click);

private:
    std::optional<DetailSheet> DescribeRoute(const DetailSubject& subject) const;
    bool StoreObject(std::int32_t id, const ObjectDetails& before, const ObjectDetails& after);
    bool StoreRoutePart(R_typ& route, const DetailSubject& subject, const ObjectDetails& before,
                        const ObjectDetails& after, GeoPoint click);

    UserData& data_;
    RouteBuffers& routes_;
    const Settings& settings_;
    const Clock& clock_;
};

QString TrackPointText(const OwnTrackPoint& point, int index, int time_zone);

/// Takes a leading "<path>" out of the text and makes it the picture, unless there is one. True when it did.
bool TakeInlinePicture(TaggedInfo& info);

}  // namespace kestrova
