/// What the operator does with stored tracks: keeps a target's, cuts, recolours, marks, and makes routes of them.
#pragma once

#include <optional>
#include <vector>

#include "geo/position.h"

namespace kestrova {

class Clock;
class RouteStore;
class UserDatabase;
struct Arpa_typ;
struct Settings;

/// The tracks that the operator has singled out. They are shown whatever the filter says.
class MarkedTracks {
public:
    /// The hundredth gives way to each further one.
    void MarkTrack(std::int32_t id);
    bool IsTrackMarked(std::int32_t id) const;
    void Clear() { ids_.clear(); }

private:
    std::vector<std::int32_t> ids_;
};

class TrackStore {
public:
    TrackStore(UserDatabase& database, RouteStore& routes, const Settings& settings, const Clock& clock);

    /// Stores a history of more than four points, which then starts anew. Gives the track's id.
    std::optional<std::int32_t> SaveTargetTrack(Arpa_typ& target);
    /// Makes a new track of the points after the one with this index. A part too short to be seen is dropped. The
    /// track being recorded cannot be cut.
    bool CutTrack(std::int32_t id, int point_index);
    bool RecolourTrack(std::int32_t id, int colour);
    /// Stores a route that keeps within `track_to_route_tolerance` of the track. Gives its id.
    std::optional<std::int32_t> CreateRouteFromTrack(std::int32_t id);

private:
    UserDatabase& database_;
    RouteStore& routes_;
    const Settings& settings_;
    const Clock& clock_;
};

}  // namespace kestrova
