/// Keeps the stored length and point count of tracks and lines true, and clears away the remains of unfinished ones.
#pragma once

#include <vector>

#include "userdata/store/user_records.h"

namespace kestrova {

class UserDatabase;

/// A step of a track that is this long, in NM, is a jump of the position and not part of the distance run.
inline constexpr double kPositionJumpMiles = 10;

/// Sets the count and the length of a track or line from its points. Gives the length in NM.
double SetMeasures(UserObjectRecord& object, const std::vector<UserPointRecord>& points);

/// Whether the record lacks its measures, or disagrees with the number of points that there are.
bool NeedsMeasuring(const UserObjectRecord& object, std::size_t point_count);

/// Measures a track or line. One that needed it and proves too short to be seen is deleted. Nothing is deleted on a
/// failed read, nor when the points that the record speaks of are all missing, since their file may yet come back.
RecordResult TidyPath(UserDatabase& database, std::int32_t id);

}  // namespace kestrova
