/// Own ship's track: the ring of its last positions, and the stored track that is being recorded.
#pragma once

#include <optional>
#include <vector>

#include "core/settings/settings.h"
#include "userdata/store/user_database.h"

namespace kestrova {

class Clock;

/// Its state is in the settings, which keep it across a restart. When a point is due is for the caller to say.
class OwnTrack {
public:
    OwnTrack(UserDatabase& database, Settings& settings, const Clock& clock);

    bool IsRecording() const { return settings_.RecordingTrackId != 0; }
    /// False when it could not be stored, or another track starts at that very position.
    bool StartTrack(GeoPoint own_position);
    /// Takes a point, `step_miles` from the one before, into the recorded track or else into the ring. A track that is
    /// full is closed, and goes on in a new one.
    void AddPoint(const OwnTrackPoint& point, double step_miles);
    /// Ends the recording, if there is one, and empties the ring.
    void CloseTrack(GeoPoint own_position);

    /// Stores the ring as a track of its own and empties it. Nothing for fewer than two points, or on failure.
    std::optional<std::int32_t> StoreTrackBuffer();
    void ClearTrackBuffer();

    /// After the database is opened: the settings may be older than the last stored point, name a track that is gone
    /// or closed, or not yet know of the one that was started last.
    void ResumeRecording();

    /// Where own ship was last seen: the newest point of the recording, or else of the ring. An emptied ring keeps
    /// where the next start begins in its first slot.
    GeoPoint LastPosition() const;

private:
    RecordResult BeginRecord(GeoPoint start, OnClash on_clash);
    void FinishRecord(GeoPoint end);
    void SavePoint(const OwnTrackPoint& point);
    void ContinueInNewTrack();
    void Recover(RecordResult failure);

    UserDatabase& database_;
    Settings& settings_;
    const Clock& clock_;
};

/// The ring's points, oldest first.
std::vector<OwnTrackPoint> TrackBufferPoints(const Settings& settings);

}  // namespace kestrova
