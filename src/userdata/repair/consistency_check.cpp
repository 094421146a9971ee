/*
 * Checks a set of object, point and info files and reports what does not fit together.
 * CheckConsistency opens the three files, then goes through the objects by kind and id: a path has
 * its points walked and compared with its header, a circle or rectangle is measured, an index line
 * is matched with its route. After that the points and infos are searched for records without an
 * object. The tallies in Counts are filled on the way and must be complete before the summary and
 * the problems flag are made from them.
 */
#include "userdata/repair/consistency_check.h"

#include <QtEndian>
#include <cmath>
#include <cstdlib>

#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "platform/records/record_store.h"
#include "platform/text.h"
#include "userdata/repair/repair_folders.h"

namespace kestrova {
namespace {

constexpr double kShortestPath = 0.01;
constexpr int kFewestPoints = 2;
// A replicated route's id is that of its source plus a multiple of this: 20037 % 10000 leads back
// to 37.
constexpr std::int32_t kReplicaIds = 10000;
constexpr int kLeastVisibleLon = 40;
constexpr int kLeastVisibleLat = 20;
/// Of a point: the leg that starts there is a great circle.
constexpr int kGreatCircleValue = 6;

struct KindCounts {
    int total = 0;
    int empty = 0;
    int serviceable = 0;
    int Valid() const { return total - empty - serviceable; }
};

struct Counts {
    KindCounts tracks, routes, lines, circles, rectangles;
    int symbols = 0;
    int index_orphans = 0;
    int point_orphans = 0;
    int info_orphans = 0;
    // The null for other kinds is how the main loop tells paths from symbols and shapes.
    KindCounts* PathCounts(ObjectKind kind) {
        switch (kind) {
            case ObjectKind::kTrack: return &tracks;
            case ObjectKind::kRoute: return &routes;
            case ObjectKind::kLine: return &lines;
            default: return nullptr;
        }
    }
};

/// Points and notes both begin with the mark and the object's id.
std::int32_t ObjectIdOf(QByteArrayView record) {
    constexpr int kIdOffset = 2;
    // A record under 6 bytes has no room for the id, and yields 0.
    if (record.size() < kIdOffset + 4) return 0;
    return qFromLittleEndian<std::int32_t>(record.data() + kIdOffset);
}

/// -1 for a file without records; else the records whose object is gone.
int CountOrphans(const RecordFile& file, const RecordFile& objects) {
    int orphans = 0;
    bool any = false;
    std::optional<std::int32_t> previous;
    bool previous_missing = false;
    file.ForEach(0, {}, [&](QByteArrayView record) {
        any = true;
        const std::int32_t id = ObjectIdOf(record);
        // Records of one object follow each other when the file is in id order, so a track of 500
        // points costs one lookup. previous starts without a value, so that the first record is
        // looked up even if its id is 0.
        if (id != previous) {
            QByteArray object;
            // Any result but kOk counts as missing, whatever its cause.
            previous_missing = objects.Find(kById, KeyValue().Int32(id), object) != RecordResult::kOk;
            previous = id;
        }
        if (previous_missing) ++orphans;
        return true;
    });
    return any ? orphans : -1;
}

int CountPointOrphans(const RecordFile& points, const RecordFile& objects) {
    return CountOrphans(points, objects);
}

int CountInfoOrphans(const RecordFile& infos, const RecordFile& objects) {
    return CountOrphans(infos, objects);
}

}  // namespace

double RhumbLineDistance(MinutePoint previous, MinutePoint current) {
    if (previous == current) return 0;
    return RL_InvPosComputation(ToGeoPoint(current), ToGeoPoint(previous)).distance;
}

PointWalk WalkPoints(const RecordFile& points, std::int32_t id, bool route) {
    PointWalk walk;
    std::optional<UserPointRecord> previous;
    points.ForEach(0, KeyValue().Int32(id), [&](QByteArrayView record) {
        const UserPointRecord point = DecodePoint(record);
        // Returning false ends the walk, which relies on the points arriving in number order.
        if (route && point.number >= kFirstCriticalPointNumber) return false;
        if (previous) {
            // The flag belongs to the point where the leg starts, hence previous and not point.
            // The value on the last point is thus not used.
            const bool great_circle = previous->values[kGreatCircleValue] != 0;
            walk.length += great_circle
                               ? InvPosComputation(ToGeoPoint(previous->position), ToGeoPoint(point.position)).distance
                               : RhumbLineDistance(previous->position, point.position);
        }
        previous = point;
        ++walk.count;
        // count already includes this point. Numbers from 0 or from 1 both pass; 1, 2, 4 fails at
        // the third, as 4 is neither 3 nor 2.
        if (point.number != walk.count && point.number != walk.count - 1) walk.sequence_error = true;
        return true;
    });
    return walk;
}

PointWalk WalkObject(const RecordFile& points, const UserObjectRecord& object) {
    const bool route = object.kind == ObjectKind::kRoute;
    PointWalk walk = WalkPoints(points, object.id, route);
    if (!route || object.id < kReplicaIds) return walk;
    PointWalk source = WalkPoints(points, object.id % kReplicaIds, route);
    // The source is taken only if it has both more points and more length. If route 20037 keeps 3
    // points and route 37 has 8 over a longer way, the walk of 37 is returned and marked with 37.
    if (source.count > walk.count && source.length > walk.length) {
        source.replication_source = object.id % kReplicaIds;
        return source;
    }
    walk.sequence_error = source.sequence_error;  // That of the last walk.
    return walk;
}

bool ShapeHolds(const PointWalk& walk) {
    // Both limits are needed: two points on the same spot are enough in number but have length 0.
    return walk.count >= kFewestPoints && walk.length >= kShortestPath;
}

bool IsTooSmallToSee(const UserObjectRecord& object) {
    if (object.kind != ObjectKind::kZone && object.kind != ObjectKind::kField) return false;
    // Both differences must be small, so a rectangle 100 wide and 5 high passes as visible. For a
    // circle the two points are the centre and one on its edge, so the limits apply to the offset
    // between them, not to the diameter.
    return std::abs(object.start.lon - object.end.lon) < kLeastVisibleLon &&
           std::abs(object.start.lat - object.end.lat) < kLeastVisibleLat;
}

bool IsOrphanIndexLine(const RecordFile& objects, const UserObjectRecord& object) {
    if (object.kind != ObjectKind::kIndexLine) return false;
    QByteArray route;
    // The kind is part of the key, so another object with the same id is not taken for the route.
    const KeyValue key = KeyValue().Int16(static_cast<std::int16_t>(ObjectKind::kRoute)).Int32(object.RouteId());
    return objects.Find(kByKindAndId, key, route) != RecordResult::kOk;
}

ConsistencyResult CheckConsistency(int index, const QString& root, RepairLog& log, bool detailed) {
    if (root.isEmpty()) return {.error = "No path specified."};
    const QString folder = FolderName(index);
    RecordStore store;
    // The order is binding: it matches the texts in failures and the file numbers 0, 1 and 2 used
    // below.
    const std::array<std::pair<const char*, const FileDefinition& (*)()>, 3> sets{
        {{"id", ObjectFileDefinition}, {"point", PointFileDefinition}, {"info", InfoFileDefinition}}};
    const std::array<const char*, 3> failures{"%s: Open ID datafile error %d", "%s: Open POINT datafile error %d",
                                              "%s: Open INFO datafile error %d"};
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const RecordResult result = store.Open(RecordBase(index, root, sets[set].first), sets[set].second());
        if (result != RecordResult::kOk) {
            return {.error = Format(failures[set], folder, static_cast<int>(result))};
        }
    }
    const RecordFile& objects = store.File(0);
    const RecordFile& points = store.File(1);
    const RecordFile& infos = store.File(2);

    log.AddLogLine("Checking parent/children - wait !");
    if (detailed) log.AddLogLine("-----", false);
    RecordCursor cursor(objects, kByKindAndId);
    std::optional<QByteArray> record = cursor.First();
    // An empty object file ends the check here too, with ok false.
    if (!record) {
        const QString error = Format("FirstRecord error %d", static_cast<int>(cursor.Result()));
        log.AddLogLine(error);
        return {.error = error};
    }

    Counts counts;
    for (; record; record = cursor.Next()) {
        const UserObjectRecord object = DecodeObject(*record);
        const int kind = static_cast<int>(object.kind);
        bool empty = false;
        bool serviceable = false;
        if (object.HasPoints() && object.kind >= ObjectKind::kTrack) {
            const PointWalk walk = WalkObject(points, object);
            // The suffix warns that the logged figures come from the source route's points.
            const QString suffix = walk.replication_source ? "(+replication error)" : "";
            const auto detail = [&](const QString& text) {
                if (detailed) log.AddLogLine(text, false);
            };
            if (walk.sequence_error) {
                detail(Format("id#%d-%d  point sequence error %s", kind, object.id, suffix));
                serviceable = true;
            }
            if (ShapeHolds(walk)) {
                // A header that says 12 over 10 walked points makes the path serviceable, as does
                // a matching count whose points came from the source route. In the first case the
                // suffix already tells of the replication.
                if (object.count != walk.count) {
                    detail(Format("id#%d-%d  db points:%d, actual points:%d %s", kind, object.id, int{object.count},
                                  walk.count, suffix));
                    serviceable = true;
                } else if (walk.replication_source) {
                    detail(Format("id#%d-%d  point replication error", kind, object.id));
                    serviceable = true;
                }
            } else {
                // No points, a lone point and a path under 0.01 miles all end up as empty.
                detail(Format("id#%d-%d  actual points:%d actual lengt:%.1f %s", kind, object.id, walk.count,
                              walk.length, suffix));
                empty = true;
            }
        } else if (IsTooSmallToSee(object)) {
            if (detailed) log.AddLogLine(Format("id#%d-%d  is too small to be visible", kind, object.id), false);
            empty = true;
        } else if (IsOrphanIndexLine(objects, object)) {
            ++counts.index_orphans;
        }
        if (KindCounts* path = counts.PathCounts(object.kind)) {
            ++path->total;
            // A bool adds 0 or 1, so a path raises total once and the other tallies only when
            // marked.
            path->empty += empty;
            path->serviceable += serviceable;
        } else if (object.kind == ObjectKind::kSymbol) {
            ++counts.symbols;
        } else if (object.kind == ObjectKind::kZone || object.kind == ObjectKind::kField) {
            KindCounts& shapes = object.kind == ObjectKind::kZone ? counts.circles : counts.rectangles;
            ++shapes.total;
            shapes.empty += empty;
        }
    }

    if (detailed) log.AddLogLine("-----", false);
    log.AddLogLine("Checking for orphans - wait !");
    counts.point_orphans = CountPointOrphans(points, objects);
    counts.info_orphans = CountInfoOrphans(infos, objects);

    for (const char* line : {"-----", "Database contains:"}) log.AddLogLine(line, false);
    log.AddLogLine(Format("%d valid tracks", counts.tracks.Valid()), false);
    log.AddLogLine(Format("%d valid routes", counts.routes.Valid()), false);
    log.AddLogLine(Format("%d valid lines", counts.lines.Valid()), false);
    log.AddLogLine(Format("%d valid symbols", counts.symbols), false);
    log.AddLogLine(Format("%d valid circles", counts.circles.total - counts.circles.empty), false);
    log.AddLogLine(Format("%d valid rectangles", counts.rectangles.total - counts.rectangles.empty), false);
    log.AddLogLine("", false);
    const std::array<std::pair<const char*, int>, 11> findings{{
        {"%d empty tracks", counts.tracks.empty},
        {"%d serviceable tracks", counts.tracks.serviceable},
        {"%d empty routes", counts.routes.empty},
        {"%d serviceable routes", counts.routes.serviceable},
        {"%d empty lines", counts.lines.empty},
        {"%d servceable lines", counts.lines.serviceable},
        {"%d invisible circles", counts.circles.empty},
        {"%d invisible rectangles", counts.rectangles.empty},
        {"%d point orphans found", counts.point_orphans},
        {"%d info orphans found", counts.info_orphans},
        {"%d indexline orphans found", counts.index_orphans},
    }};
    for (const auto& [text, count] : findings) {
        // Zero findings are left out, and so is the -1 of a file without records.
        if (count > 0) log.AddLogLine(Format(text, count), false);
    }
    log.AddLogLine("-----", false);

    // An index line without its route is logged but does not count here, whereas the -1 for a file
    // without points or notes does.
    const bool problems = counts.tracks.empty || counts.tracks.serviceable || counts.routes.empty ||
                          counts.routes.serviceable || counts.lines.empty || counts.lines.serviceable ||
                          counts.circles.empty || counts.rectangles.empty || counts.point_orphans != 0 ||
                          counts.info_orphans != 0;
    store.Close();
    return {.ok = true, .problems = problems};
}

}  // namespace kestrova
