/*
 * Decides what lies under one click by measuring in pixels from the pointer. The constructor turns
 * the click's surroundings into a geographic box, reach_, which sorts out far objects before their
 * points are projected. HitPoint and HitSegment return a distance only for a hit; Pick and
 * HitTestLeg offer these to a Nearest, which keeps the best, while HitTestWaypoint simply takes
 * the first hit.
 */
#include "userdata/picture/object_picker.h"

#include "geo/geodesy.h"

namespace kestrova {
namespace {

/// Ten pixels, and the half that is still drawn on the tenth.
constexpr double kReach = 10.5;
/// Radians. Close to its start, a segment is hit only near its line, so that it is told from its neighbour.
constexpr double kWidestAngle = 0.4;

}  // namespace

/// The best hit so far. A point is better than any segment.
class ObjectPicker::Nearest {
public:
    // A point hit ranks by its distance, below 10.5, and a segment hit by its distance plus 10.5,
    // so a point 9 pixels away beats a segment right under the pointer. On a tie the earlier offer
    // stays.
    void Offer(std::optional<double> distance, const UserObjectRecord& object, int index, bool on_point) {
        if (!distance) return;
        const double rank = *distance + (on_point ? 0 : kReach);
        if (hit_ && rank >= rank_) return;
        rank_ = rank;
        hit_ = {object, index, on_point};
    }
    const std::optional<ObjectHit>& Hit() const { return hit_; }

private:
    std::optional<ObjectHit> hit_;
    double rank_ = 0;
};

ObjectPicker::ObjectPicker(const Projection& projection, QPointF pointer)
    : projection_(projection), pointer_(pointer), reach_(GeoRect::At(projection.ToGeo(pointer))) {
    for (const double x : {-kReach, kReach}) {
        for (const double y : {-kReach, kReach}) reach_.Extend(projection.ToGeo(pointer + QPointF(x, y)));
    }
}

std::optional<double> ObjectPicker::HitPoint(GeoPoint position) const {
    const QPointF offset = projection_.ToPixel(position) - pointer_;
    // The larger of the two offsets counts, so the reach is a square: 6 across and 9 down gives 9.
    const double distance = std::max(std::abs(offset.x()), std::abs(offset.y()));
    return distance < kReach ? std::optional(distance) : std::nullopt;
}

std::optional<double> ObjectPicker::HitSegment(GeoPoint from, GeoPoint to) const {
    // Without this, a segment on the far side of the earth would seem to run right across the window.
    GeoRect box = GeoRect::At(from);
    box.Extend(to);
    if (!box.Intersects(reach_)) return std::nullopt;

    const QPointF start = projection_.ToPixel(from);
    const QPointF way = projection_.ToPixel(to) - start;
    const QPointF offset = pointer_ - start;
    const double length = std::hypot(way.x(), way.y());
    // Two ends on one pixel give no direction, and the divisions below would be by zero.
    if (length == 0) return std::nullopt;
    const double along = QPointF::dotProduct(offset, way) / length;
    const double sideways = std::abs(way.x() * offset.y() - way.y() * offset.x()) / length;
    // Behind the start, along is negative and the angle is more than a quarter turn, so there is
    // no hit. Ten pixels along, sideways must stay under about 4.2; from about 25 on, kReach is
    // the tighter limit.
    const bool hit = sideways < kReach && along <= length && std::atan2(sideways, along) < kWidestAngle;
    return hit ? std::optional(sideways) : std::nullopt;
}

void ObjectPicker::TryPath(const PictureObject& object, Nearest& nearest) const {
    const std::vector<GeoPoint>& points = object.line.Points();
    object.line.ForEachStretch(reach_, 0, [&](std::span<const int> indexes) {
        for (const int index : indexes) {
            nearest.Offer(HitPoint(points[index]), object.record, index, true);
            // The segment after the last index lies outside this stretch.
            if (index == indexes.back()) break;
            nearest.Offer(HitSegment(points[index], points[index + 1]), object.record, index, false);
        }
    });
    // Two points would only give the same segment again, backwards. The closing segment is
    // reported under the last point's index.
    if (object.closed && points.size() > 2) {
        const int last = static_cast<int>(points.size()) - 1;
        nearest.Offer(HitSegment(points.back(), points.front()), object.record, last, false);
    }
}

std::optional<ObjectHit> ObjectPicker::Pick(const UserPicture& picture, ObjectKind kind, const Accept& accept) const {
    Nearest nearest;
    for (const PictureObject* object : picture.ObjectsIn(kind, reach_)) {
        if (accept && !accept(object->record)) continue;
        if (object->record.HasPoints()) {
            TryPath(*object, nearest);
            continue;
        }
        nearest.Offer(HitPoint(object->start), object->record, 0, true);
        if (kind == ObjectKind::kIndexLine) nearest.Offer(HitPoint(object->end), object->record, 1, true);
    }
    return nearest.Hit();
}

std::optional<WaypointHit> ObjectPicker::HitTestWaypoint(const R_typ& route) const {
    for (int index = 0; index < std::ssize(route.critical_points); ++index) {
        if (HitPoint(route.critical_points[index].Pos)) return WaypointHit{index, true};
    }
    for (int index = 0; index < route.Count(); ++index) {
        if (HitPoint(route.waypoints[index].Pos)) return WaypointHit{index, false};
    }
    return std::nullopt;
}

std::optional<int> ObjectPicker::HitTestLeg(const R_typ& route) const {
    Nearest nearest;
    for (int leg = 0; leg + 1 < route.Count(); ++leg) {
        const WP_typ& from = route.waypoints[leg];
        const GeoPoint to = route.waypoints[leg + 1].Pos;
        // A great circle that is not yet cut into pieces is drawn as a curve.
        constexpr int kCurvePieces = 32;
        const bool curved = from.leg_type == LegType::kGreatCircle && route.EditMode != RouteMode::kDefined;
        const std::vector<GeoPoint> points = GreatCirclePoints(from.Pos, to, curved ? kCurvePieces : 1);
        for (std::size_t piece = 1; piece < points.size(); ++piece) {
            // All pieces of a curve carry the index of their leg, the only part of the hit that is
            // returned, so the record stays empty.
            nearest.Offer(HitSegment(points[piece - 1], points[piece]), {}, leg, false);
        }
    }
    return nearest.Hit() ? std::optional(nearest.Hit()->point_index) : std::nullopt;
}

}  // namespace kestrova
