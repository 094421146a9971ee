/// Finds the user object, waypoint or leg under the pointer.
#pragma once

#include <QPointF>
#include <functional>
#include <optional>

#include "chartengine/view/viewport.h"
#include "core/state/route_buffers.h"
#include "userdata/picture/user_picture.h"

namespace kestrova {

struct ObjectHit {
    UserObjectRecord object;
    int point_index = 0;   ///< The point that was hit, or the first of the segment. An index line's end is point 1.
    bool on_point = true;  ///< False for a hit between two points.
};

struct WaypointHit {
    int index = 0;          ///< In the route's waypoints, or its critical points.
    bool critical = false;  ///< Which of the two.
};

/// One click. A point is under the pointer when it is at most 10 pixels away on each axis.
class ObjectPicker {
public:
    using Accept = std::function<bool(const UserObjectRecord&)>;

    ObjectPicker(const Projection& projection, QPointF pointer);
    ObjectPicker(const Viewport& viewport, QPointF pointer) : ObjectPicker(Projection(viewport), pointer) {}

    /// The nearest object of the kind that `accept` lets through. A symbol or shape is picked by its start.
    std::optional<ObjectHit> Pick(const UserPicture& picture, ObjectKind kind, const Accept& accept = {}) const;
    /// The critical points are tried first.
    std::optional<WaypointHit> HitTestWaypoint(const R_typ& route) const;
    /// The index of the waypoint that the leg leaves.
    std::optional<int> HitTestLeg(const R_typ& route) const;

private:
    /// Each gives the distance in pixels, for a hit.
    std::optional<double> HitPoint(GeoPoint position) const;
    std::optional<double> HitSegment(GeoPoint from, GeoPoint to) const;

    class Nearest;
    void TryPath(const PictureObject& object, Nearest& nearest) const;

    Projection projection_;
    QPointF pointer_;
    GeoRect reach_;
};

}  // namespace kestrova
