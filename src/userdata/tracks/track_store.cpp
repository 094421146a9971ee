/*
 * Carries out the operator's work on stored tracks, and keeps the list of marked ones. Saving a
 * target's history and cutting a track each change an object and its points inside one
 * transaction, so that neither is stored without the other. A route is made by unrolling the track
 * onto a plane, simplifying it there and handing the corners, back in stored units, to the route
 * store.
 */
#include "userdata/tracks/track_store.h"

#include "core/state/target_table.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "userdata/objects/path_upkeep.h"
#include "userdata/routes/route_store.h"
#include "userdata/store/user_database.h"
#include "userdata/tracks/simplification.h"
#include "userdata/tracks/track_points.h"

namespace kestrova {

void MarkedTracks::MarkTrack(std::int32_t id) {
    constexpr std::size_t kMostMarked = 100;
    // A track that is already marked returns before the limit is looked at, so marking it again
    // pushes no other track out.
    if (IsTrackMarked(id)) return;
    if (ids_.size() == kMostMarked) ids_.pop_back();
    ids_.push_back(id);
}

bool MarkedTracks::IsTrackMarked(std::int32_t id) const {
    return std::ranges::find(ids_, id) != ids_.end();
}

TrackStore::TrackStore(UserDatabase& database, RouteStore& routes, const Settings& settings, const Clock& clock)
    : database_(database), routes_(routes), settings_(settings), clock_(clock) {}

// The target's history is replaced only after the transaction has succeeded. After a failure it is
// still complete, and the call can be repeated.
std::optional<std::int32_t> TrackStore::SaveTargetTrack(Arpa_typ& target) {
    constexpr int kFewestPoints = 5;
    if (target.id < 0 || target.track_count() < kFewestPoints) return std::nullopt;
    std::vector<UserPointRecord> points;
    for (const TargetTrackPoint& past : target.track) {
        const OwnTrackPoint point{.position = past.track_pos,
                                  .course = past.track_course,
                                  .speed = past.track_speed,
                                  .time = static_cast<std::uint32_t>(past.track_time)};
        // The track has no id yet, so the points carry 0 here; ReplacePoints is given the real
        // one. Numbers run from 1.
        points.push_back(TrackPointRecord(0, static_cast<int>(points.size()) + 1, point));
    }
    UserObjectRecord track = UserObjectRecord::Path(ObjectKind::kTrack, target.track.back().track_pos,
                                                    static_cast<int>(target.track_colour), clock_.UtcSeconds());
    track.end = points.front().position;
    track.name = target.name.isEmpty() ? QStringLiteral("ARPA") : target.name;
    SetMeasures(track, points);
    const RecordResult result = database_.Transact([&] {
        database_.AddObject(track, IdRange::kTargetTrack);
        database_.ReplacePoints(track.id, points);
    });
    if (result != RecordResult::kOk) return std::nullopt;

    // One point stays as the seed of the next history: the last one's course and speed, with the
    // target's position and time of now.
    TargetTrackPoint present = target.track.back();
    present.track_pos = target.pos;
    present.track_time = clock_.UtcSeconds();
    target.track = {present};
    return track.id;
}

// With five points and index 1, the old track keeps points 0 and 1, and the new one gets the other
// three, renumbered 1 to 3.
bool TrackStore::CutTrack(std::int32_t id, int point_index) {
    return RecordResult::kOk == database_.Transact([&] {
        std::optional<UserObjectRecord> head = database_.Object(ObjectKind::kTrack, id);
        auto points = database_.Points(id);
        // The last index is refused as well: nothing would follow it, and `rest.front()` below
        // needs a point.
        if (!head || !points || id == settings_.RecordingTrackId || point_index < 0 ||
            point_index + 1 >= std::ssize(*points)) {
            return database_.Abandon(RecordResult::kNotFound);
        }
        std::vector<UserPointRecord> rest(points->begin() + point_index + 1, points->end());
        points->resize(point_index + 1);
        std::int16_t number = 0;
        for (UserPointRecord& point : rest) point.number = ++number;

        const MinutePoint cut = rest.front().position;
        UserObjectRecord tail{
            .kind = ObjectKind::kTrack, .start = cut, .end = cut, .time = head->time, .type = head->type};
        // The first part ends where the second begins, so the leg between the two points is not
        // lost from the line.
        head->end = cut;
        // The old figures covered the whole track and no longer fit the shortened one.
        head->count = head->length = 0;
        database_.UpdateObject(*head);
        database_.ReplacePoints(id, *points);
        database_.AddObject(tail, IdRange::kTrack);
        database_.ReplacePoints(tail.id, rest);
        // Tidying comes last, when both parts have their final points.
        TidyPath(database_, id);
        TidyPath(database_, tail.id);
    });
}

bool TrackStore::RecolourTrack(std::int32_t id, int colour) {
    std::optional<UserObjectRecord> track = database_.Object(ObjectKind::kTrack, id);
    if (!track) return false;
    // A track's type is its colour, which is why CutTrack hands it on to the new part. The rest of
    // the record is written back as it was read.
    track->type = static_cast<std::uint16_t>(colour);
    return database_.UpdateObject(*track) == RecordResult::kOk;
}

std::optional<std::int32_t> TrackStore::CreateRouteFromTrack(std::int32_t id) {
    const auto track = database_.Object(ObjectKind::kTrack, id);
    const auto points = database_.Points(id);
    if (!track || !points || points->size() < 2) return std::nullopt;

    // The plane is in 1/10000 minute. Its longitudes run on past 180 degrees.
    constexpr double kFullCircle = 360.0 * kMinuteUnitsPerDegree;
    // The latitude is taken in whole degrees and held within 89, so the cosine cannot reach zero
    // and the division by it stays finite.
    const double factor = std::cos(deg2rad(std::clamp(track->start.lat / kMinuteUnitsPerDegree, -89, 89)));
    std::vector<QPointF> plane;
    double longitude = points->front().position.lon;
    for (const UserPointRecord& point : *points) {
        // Adds the shorter way round from the previous point. From 179.9 to -179.9 degrees the
        // difference of -359.8 becomes 0.2, and the line goes on to 180.1 instead of jumping
        // across the plane.
        longitude += std::remainder(point.position.lon - longitude, kFullCircle);
        plane.emplace_back(longitude / factor, point.position.lat);
    }
    // Back on the sphere the work plane's reals are cut to whole units, toward zero, and the longitude is wrapped.
    // The hair keeps a corner that was not moved on its own unit, which the division and product may miss by a bit.
    const auto whole = [](double value) {
        constexpr double kHair = 1e-6;
        return static_cast<std::int64_t>(std::trunc(value + std::copysign(kHair, value)));
    };
    constexpr std::int64_t kCircleUnits = std::int64_t{360} * kMinuteUnitsPerDegree;
    constexpr std::int64_t kHalfCircleUnits = kCircleUnits / 2;
    std::vector<GeoPoint> waypoints;
    // One unit of the setting is 100 plane units, a hundredth of a minute: a setting of 5 allows
    // 0.05 minute.
    for (const QPointF& kept : SimplifyPolyline(plane, settings_.track_to_route_tolerance * 100.0)) {
        const std::int64_t lon = whole(kept.x() * factor);
        // The remainder of a negative number is negative in C++, hence the second addition and
        // remainder. 180.1 degrees comes back as -179.9, and exactly 180 as -180.
        const std::int64_t wrapped =
            ((lon + kHalfCircleUnits) % kCircleUnits + kCircleUnits) % kCircleUnits - kHalfCircleUnits;
        waypoints.push_back(ToGeoPoint(
            MinutePoint{.lon = static_cast<std::int32_t>(wrapped), .lat = static_cast<std::int32_t>(whole(kept.y()))}));
    }
    return routes_.Create(waypoints);
}

}  // namespace kestrova
