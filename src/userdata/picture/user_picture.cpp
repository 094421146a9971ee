/*
 * Mirrors the stored objects in a map of kinds, each holding its objects by id. Reload fills it
 * from nothing, Update follows the database's list of changes, and both pass records to Take,
 * which refreshes the header data, has TakePoints read the missing points and only then works out
 * the box. Changed is emitted once the whole batch has been gone through, not for each object.
 */
#include "userdata/picture/user_picture.h"

#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "userdata/objects/line_store.h"
#include "userdata/routes/stored_route.h"
#include "userdata/tracks/track_points.h"

namespace kestrova {
namespace {

GeoRect ZoneBox(GeoPoint centre, GeoPoint on_edge) {
    // A little more than the radius: a minute of latitude is not quite a mile.
    const double degrees = RL_InvPosComputation(centre, on_edge).distance / 60 * 1.02;
    // Meridians stand closest at the edge nearest the pole, so the width is worked out there. A 60
    // mile radius at latitude 60 gives 1.02 degrees of height each way and 1.02 / cos(61.02) = 2.1
    // degrees of width. The cap keeps the cosine above zero.
    const double poleward = std::min(std::abs(nrm2deg(centre.Fi)) + degrees, 89.9);
    return GeoRect::At(centre).Widened(
        Round<std::int64_t>(degrees * kChartUnitsPerDegree / std::cos(deg2rad(poleward))),
        Round<std::int64_t>(degrees * kChartUnitsPerDegree));
}

/// A great circle bows poleward of the straight line on the chart.
void ExtendByGreatCircles(GeoRect& box, const PictureObject& route) {
    constexpr double kPieceMiles = 300;
    const std::vector<GeoPoint>& points = route.line.Points();
    for (const int leg : route.great_circle_legs) {
        if (leg + 1 >= std::ssize(points)) break;
        const double miles = InvPosComputation(points[leg], points[leg + 1]).distance;
        // 750 miles gives 2 + 1 = 3 pieces, and a leg under 300 stays one.
        for (const GeoPoint point : GreatCirclePoints(points[leg], points[leg + 1], Truncate(miles / kPieceMiles) + 1))
            box.Extend(point);
    }
}

GeoRect BoxOf(const PictureObject& object) {
    if (!object.line.Points().empty()) {
        GeoRect box = object.line.Box();
        ExtendByGreatCircles(box, object);
        return box;
    }
    if (object.record.kind == ObjectKind::kZone) return ZoneBox(object.start, object.end);
    GeoRect box = GeoRect::At(object.start);
    // This rests on the order of the kinds: those after kZone span from start to end, the rest are
    // boxed as a single point.
    if (object.record.kind > ObjectKind::kZone) box.Extend(object.end);
    return box;
}

}  // namespace

UserPicture::UserPicture(const UserDatabase& database) : database_(database) {
    connect(&database, &UserDatabase::Changed, this, &UserPicture::Update);
    connect(&database, &UserDatabase::Rebuilt, this, &UserPicture::Reload);
}

bool UserPicture::Reload() {
    objects_.clear();
    const auto records = database_.ObjectsWithIds(INT32_MIN, INT32_MAX);
    bool whole = records.has_value();
    if (records) {
        // The &= still calls Take after a failure, so one unreadable object does not keep out the
        // rest.
        for (const UserObjectRecord& record : *records) whole &= Take(record, INT16_MIN);
    }
    Q_EMIT Changed();
    return whole;
}

void UserPicture::Update(const ObjectChanges& changes) {
    for (const auto& [id, first_changed_point] : changes) {
        const std::optional<UserObjectRecord> record = database_.Object(id);
        for (auto& [kind, objects] : objects_) {
            // A deleted object leaves every kind; one whose kind changed leaves the old one and is
            // then read afresh under the new.
            if (!record || kind != record->kind) objects.erase(id);
        }
        if (record) Take(*record, first_changed_point);
    }
    Q_EMIT Changed();
}

bool UserPicture::Take(const UserObjectRecord& record, int first_changed_point) {
    PictureObject& object = objects_[record.kind][record.id];
    object.record = record;
    object.start = ToGeoPoint(record.start);
    object.end = ToGeoPoint(record.end);
    object.has_note = !database_.Note(record.id).isEmpty();
    const bool whole = !record.HasPoints() || TakePoints(object, first_changed_point);
    object.box = BoxOf(object);
    return whole;
}

bool UserPicture::TakePoints(PictureObject& object, int first_changed_point) const {
    // Only points added at the end can be appended. With last_number 120, a change from 121 on
    // reads just the new ones, while a change at 80 drops all and rereads from INT16_MIN.
    if (first_changed_point <= object.last_number) {
        object.line = {};
        object.depths.clear();
        object.great_circle_legs.clear();
        object.last_number = INT16_MIN - 1;
    }
    const auto points = database_.Points(object.record.id, object.last_number + 1);
    if (!points) return false;

    const ObjectKind kind = object.record.kind;
    std::vector<GeoPoint> positions;
    for (const UserPointRecord& point : *points) {
        object.last_number = point.number;
        if (kind == ObjectKind::kRoute && point.number >= kFirstCriticalPointNumber) continue;
        // The new positions are appended only after the loop, so both sizes make up the place in
        // the whole line.
        const int index = static_cast<int>(object.line.Points().size() + positions.size());
        if (kind == ObjectKind::kRoute && StartsGreatCircleLeg(point)) object.great_circle_legs.push_back(index);
        positions.push_back(ToGeoPoint(point.position));
        if (kind == ObjectKind::kTrack) object.depths.push_back(static_cast<float>(TrackDepthMetres(point)));
    }
    // This must come before Append: an empty line marks the first batch, whose first point tells
    // whether the line is closed. Later batches leave that alone.
    if (kind == ObjectKind::kLine && object.line.Points().empty()) {
        object.closed = !points->empty() && IsPointOfClosedLine(points->front());
    }
    object.line.Append(positions);
    return true;
}

const std::map<std::int32_t, PictureObject>& UserPicture::Objects(ObjectKind kind) const {
    static const std::map<std::int32_t, PictureObject> kNone;
    const auto found = objects_.find(kind);
    return found != objects_.end() ? found->second : kNone;
}

std::vector<const PictureObject*> UserPicture::ObjectsIn(ObjectKind kind, const GeoRect& box) const {
    std::vector<const PictureObject*> found;
    for (const auto& [id, object] : Objects(kind)) {
        if (object.box.Intersects(box)) found.push_back(&object);
    }
    return found;
}

const PictureObject* UserPicture::Find(std::int32_t id) const {
    for (const auto& [kind, objects] : objects_) {
        if (const auto found = objects.find(id); found != objects.end()) return &found->second;
    }
    return nullptr;
}

}  // namespace kestrova
