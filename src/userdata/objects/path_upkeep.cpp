/*
 * Measures a stored track or line from its points and brings its record into agreement with them.
 * TidyPath reads, measures and then writes or deletes within one transaction, so that the record
 * and the points it judges belong together.
 */
#include "userdata/objects/path_upkeep.h"

#include "geo/geodesy.h"
#include "userdata/store/user_database.h"

namespace kestrova {

double SetMeasures(UserObjectRecord& object, const std::vector<UserPointRecord>& points) {
    double miles = 0;
    for (std::size_t index = 1; index < points.size(); ++index) {
        const double step =
            RL_InvPosComputation(ToGeoPoint(points[index - 1].position), ToGeoPoint(points[index].position)).distance;
        // A track with steps of 2, 12 and 3 miles counts 5, since the 12 is a jump; a line counts
        // all 17.
        if (object.kind != ObjectKind::kTrack || step <= kPositionJumpMiles) miles += step;
    }
    object.count = static_cast<std::uint16_t>(points.size());
    object.SetLengthMiles(miles);
    return miles;
}

bool NeedsMeasuring(const UserObjectRecord& object, std::size_t point_count) {
    return object.count != point_count || object.count == 0 || object.length == 0;
}

RecordResult TidyPath(UserDatabase& database, std::int32_t id) {
    constexpr double kShortestTrack = 0.1;
    constexpr double kShortestLine = 0.01;
    return database.Transact([&] {
        const auto stored = database.Object(id);
        const auto points = database.Points(id);
        if (!stored || !points || (points->empty() && stored->count > 1)) return;

        UserObjectRecord measured = *stored;
        const double shortest = stored->kind == ObjectKind::kTrack ? kShortestTrack : kShortestLine;
        if (SetMeasures(measured, *points) > shortest) {
            // An unchanged record is not written again.
            if (measured != *stored) database.UpdateObject(measured);
        } else if (NeedsMeasuring(*stored, points->size())) {
            database.DeleteUserObject(id);
        }
    });
}

}  // namespace kestrova
