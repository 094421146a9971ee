/// The length of the targets' past tracks: so many points, so many minutes apart.
#pragma once

#include "core/settings/settings.h"

namespace kestrova {

/// Between the points of a past track, for each entry of kTargetTrackPointsChoices.
inline constexpr std::array kTrackStepMinutes{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 6, 12};
static_assert(kTrackStepMinutes.size() == kTargetTrackPointsChoices.size());

inline void ChooseTargetTrack(Settings& settings, int index) {
    settings.ais_track = index;
    settings.ais_track_del = ChoiceAt(kTrackStepMinutes, index) - 1;
}

}  // namespace kestrova
