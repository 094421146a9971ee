/// The check of a Data folder's objects after its files were rebuilt, and the rules that the worker keeps objects by.
#pragma once

#include <QString>
#include <optional>

#include "userdata/repair/repair_log.h"
#include "userdata/store/user_records.h"

namespace kestrova {

class RecordFile;

/// What the walk over a path's points found.
struct PointWalk {
    int count = 0;
    double length = 0;  ///< NM.
    bool sequence_error = false;
    /// Set when a replicated route takes the points of the route it was copied from.
    std::optional<std::int32_t> replication_source;
};

/// The points of `id` in order: each point's number must be its place counted from 1, or that place minus 1. The
/// critical points of a route, numbered from 501 after its waypoints, lie outside its path: a `route` walk ends
/// at them, so that it counts the waypoints as the route's header does.
PointWalk WalkPoints(const RecordFile& points, std::int32_t id, bool route = false);
/// Distance along a rhumb line, 0 between equal points.
double RhumbLineDistance(MinutePoint previous, MinutePoint current);

/// Walks a track, route or line, also through the route that a replicated route (id above 9999) came from.
PointWalk WalkObject(const RecordFile& points, const UserObjectRecord& object);
/// At least two points and a hundredth of a mile.
bool ShapeHolds(const PointWalk& walk);
/// A circle or rectangle too small to be seen.
bool IsTooSmallToSee(const UserObjectRecord& object);
/// An index line whose route is gone.
bool IsOrphanIndexLine(const RecordFile& objects, const UserObjectRecord& object);

struct ConsistencyResult {
    bool ok = false;
    bool problems = false;
    QString error;
};

/// Checks Data folder `index` below `root`, logging what it finds, detail lines only when `detailed`.
ConsistencyResult CheckConsistency(int index, const QString& root, RepairLog& log, bool detailed);

}  // namespace kestrova
