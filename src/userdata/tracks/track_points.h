/// A point of a past track as a stored record.
#pragma once

#include "core/settings/settings.h"
#include "userdata/store/user_records.h"

namespace kestrova {

UserPointRecord TrackPointRecord(std::int32_t track_id, int number, const OwnTrackPoint& point);
OwnTrackPoint ToTrackPoint(const UserPointRecord& record);
/// Finer than OwnTrackPoint::depth, where the record is.
double TrackDepthMetres(const UserPointRecord& record);

}  // namespace kestrova
