#include "userdata/tracks/own_track.h"

#include "platform/clock.h"
#include "userdata/objects/path_upkeep.h"
#include "userdata/tracks/track_points.h"

namespace kestrova {

OwnTrack::OwnTrack(UserDatabase& database, Settings& settings, const Clock& clock)
    : database_(database), settings_(settings), clock_(clock) {}

bool OwnTrack::StartTrack(GeoPoint own_position) {
    if (IsRecording()) FinishRecord(own_position);
    return BeginRecord(own_position, OnClash::kFail) == RecordResult::kOk;
}

RecordResult OwnTrack::BeginRecord(GeoPoint start, OnClash on_clash) {
    UserObjectRecord track = UserObjectRecord::Path(ObjectKind::kTrack, start, user_colour::kRed, clock_.UtcSeconds());
    track.end = track.start;
    const RecordResult result = database_.Transact([&] { database_.AddObject(track, IdRange::kTrack, on_clash); },
                                                   "StartTrack ERROR, Database will be rebuilt!");
    if (result != RecordResult::kOk) {
        Recover(result);
        return result;
    }
    settings_.RecordingTrackId = track.id;
    settings_.recorded_points = settings_.track_steps = 0;
    settings_.track_distance = 0;
    return result;
}

void OwnTrack::FinishRecord(GeoPoint end) {
    const std::int32_t id = std::exchange(settings_.RecordingTrackId, 0);
    database_.Transact([&] {
        std::optional<UserObjectRecord> track = database_.Object(ObjectKind::kTrack, id);
        if (!track) return;
        track->end = ToMinutePoint(end);
        track->type = static_cast<std::uint16_t>(settings_.OwnTrackColour);
        database_.UpdateObject(*track);
        TidyPath(database_, id);
    });
}

void OwnTrack::AddPoint(const OwnTrackPoint& point, double step_miles) {
    const bool first_of_recording = IsRecording() && settings_.recorded_points == 0;
    if (IsRecording() && settings_.recorded_points >= kMaxPointNumber) ContinueInNewTrack();
    if (IsRecording()) SavePoint(point);
    if (!IsRecording() || first_of_recording) {
        OwnTrackPoint& slot = settings_.OwnTrackRing.at(settings_.OwnTrackHead);
        slot = point;
        slot.used = true;
        settings_.OwnTrackHead = (settings_.OwnTrackHead + 1) % kOwnTrackSlots;
    }
    if (step_miles < kPositionJumpMiles) {
        settings_.track_distance += step_miles;
        ++settings_.track_steps;
    }
}

void OwnTrack::SavePoint(const OwnTrackPoint& point) {
    // The tick must not wait for the disk. The number is taken now, so that the points that follow keep their order.
    const UserPointRecord record = TrackPointRecord(settings_.RecordingTrackId, settings_.recorded_points++, point);
    database_.SavePointInBackground(record, "SavePoint ERROR, Database will be rebuilt!", [this](RecordResult result) {
        if (result != RecordResult::kOk) Recover(result);
    });
}

void OwnTrack::ContinueInNewTrack() {
    const auto last = database_.Point(settings_.RecordingTrackId, settings_.recorded_points - 1);
    const OwnTrackPoint joint = ToTrackPoint(last.value_or(UserPointRecord{}));
    FinishRecord(joint.position);
    // The last point is also the first of the new track, so that no stretch is missing between them.
    if (BeginRecord(joint.position, OnClash::kMoveEast) == RecordResult::kOk && last) SavePoint(joint);
}

void OwnTrack::Recover(RecordResult failure) {
    // A rebuild cannot mend a full disk, and its failure would end the program.
    if (failure != RecordResult::kDuplicate && failure != RecordResult::kDiskFull) database_.RebuildUserDatabase();
}

void OwnTrack::CloseTrack(GeoPoint own_position) {
    if (IsRecording()) FinishRecord(own_position);
    ClearTrackBuffer();
}

std::optional<std::int32_t> OwnTrack::StoreTrackBuffer() {
    const std::vector<OwnTrackPoint> ring = TrackBufferPoints(settings_);
    if (ring.size() < 2) return std::nullopt;
    std::vector<UserPointRecord> points;
    points.reserve(ring.size());
    for (const OwnTrackPoint& point : ring)
        points.push_back(TrackPointRecord(0, static_cast<int>(points.size()), point));

    // Such a track is filed under its newest position.
    UserObjectRecord track =
        UserObjectRecord::Path(ObjectKind::kTrack, ring.back().position, settings_.OwnTrackColour, clock_.UtcSeconds());
    track.end = points.front().position;
    SetMeasures(track, points);
    const RecordResult result = database_.Transact([&] {
        database_.AddObject(track, IdRange::kTrack, OnClash::kMoveNorth);
        database_.ReplacePoints(track.id, points);
    });
    if (result != RecordResult::kOk) return std::nullopt;
    ClearTrackBuffer();
    return track.id;
}

void OwnTrack::ClearTrackBuffer() {
    for (OwnTrackPoint& slot : settings_.OwnTrackRing) slot.used = false;
    settings_.OwnTrackHead = 0;
    if (IsRecording()) return;
    settings_.track_distance = 0;
    settings_.track_steps = 0;
}

void OwnTrack::ResumeRecording() {
    // The settings are saved a moment after a recording starts, so a stop in between leaves a track that they do not
    // name. A track gets its count when it is closed: the newest one without is the recording that was going on.
    settings_.RecordingTrackId = 0;
    const auto tracks = database_.Objects(ObjectKind::kTrack);
    if (!tracks) return;
    const UserObjectRecord* open = nullptr;
    for (const UserObjectRecord& track : *tracks) {
        if (track.count != 0 || !IsOwnRecordingId(track.id)) continue;
        if (!open || std::pair(track.time, track.id) > std::pair(open->time, open->id)) open = &track;
    }
    const auto points = open ? database_.Points(open->id) : std::nullopt;
    if (!points) return;
    UserObjectRecord measured = *open;
    settings_.RecordingTrackId = open->id;
    settings_.recorded_points = points->empty() ? 0 : points->back().number + 1;
    settings_.track_steps = static_cast<int>(points->size());
    settings_.track_distance = SetMeasures(measured, *points);
}

GeoPoint OwnTrack::LastPosition() const {
    // While a track is recorded the ring keeps only its first point; the points that follow are in the database.
    if (IsRecording() && settings_.recorded_points > 0) {
        if (const auto last = database_.Point(settings_.RecordingTrackId, settings_.recorded_points - 1))
            return ToTrackPoint(*last).position;
    }
    const auto newest = static_cast<std::size_t>((settings_.OwnTrackHead + kOwnTrackSlots - 1) % kOwnTrackSlots);
    return settings_.OwnTrackRing[settings_.OwnTrackRing[newest].used ? newest : 0].position;
}

std::vector<OwnTrackPoint> TrackBufferPoints(const Settings& settings) {
    std::vector<OwnTrackPoint> points;
    for (int step = 0; step < kOwnTrackSlots; ++step) {
        const OwnTrackPoint& slot = settings.OwnTrackRing.at((settings.OwnTrackHead + step) % kOwnTrackSlots);
        if (slot.used) points.push_back(slot);
    }
    return points;
}

}  // namespace kestrova
