/*
 * Converts lines between their in-memory form and the database's header and point records. Whether
 * a line is closed is kept in the last value of its point records: writing marks each point,
 * reading looks at the first alone. WriteLine stores header and points in one transaction, and
 * AddStreamerLine goes through it too.
 */
#include "userdata/objects/line_store.h"

#include "userdata/objects/path_upkeep.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

constexpr std::int16_t kClosedMark = 9999;

}  // namespace

UserPointRecord LinePointRecord(int number, MinutePoint position, std::uint32_t time, bool closed) {
    UserPointRecord point{.number = static_cast<std::int16_t>(number), .position = position, .time = time};
    if (closed) point.values.back() = kClosedMark;
    return point;
}

bool IsPointOfClosedLine(const UserPointRecord& point) {
    return point.values.back() == kClosedMark;
}

std::optional<StoredLine> ReadLine(const UserDatabase& database, std::int32_t id) {
    const auto header = database.Object(ObjectKind::kLine, id);
    const auto points = header ? database.Points(id) : std::nullopt;
    if (!points) return std::nullopt;
    // A line without points has nowhere to keep the mark and reads back as open.
    StoredLine line{.header = *header, .closed = !points->empty() && IsPointOfClosedLine(points->front())};
    for (const UserPointRecord& point : *points) line.points.push_back(point.position);
    return line;
}

RecordResult WriteLine(UserDatabase& database, StoredLine& line) {
    // Numbers start at 1, so the count is also the highest point number.
    if (line.points.size() > kMaxPointNumber) return RecordResult::kBadLength;
    std::vector<UserPointRecord> points;
    for (const MinutePoint position : line.points) {
        points.push_back(LinePointRecord(static_cast<int>(points.size()) + 1, position, line.header.time, line.closed));
    }
    // Work on a copy, so that a failed transaction leaves the caller's header, and its id, as they
    // were.
    UserObjectRecord header = line.header;
    SetMeasures(header, points);
    const RecordResult result = database.Transact([&] {
        if (header.id != 0) {
            database.UpdateObject(header);
        } else {
            if (!line.points.empty()) header.start = line.points.front();
            database.AddObject(header, IdRange::kLine);
        }
        // Comes after AddObject because the points are filed under the header's id.
        database.ReplacePoints(header.id, points);
    });
    if (result == RecordResult::kOk) line.header = header;
    return result;
}

void AddStreamerLine(UserDatabase& database, GeoPoint from, GeoPoint to, std::uint32_t time) {
    // The start alone decides: a line from the same point to another end is not added.
    if (database.ObjectStartingAt(ObjectKind::kLine, ToMinutePoint(from))) return;
    StoredLine line{.header = UserObjectRecord::Path(ObjectKind::kLine, from, user_colour::kYellow, time),
                    .points = {ToMinutePoint(from), ToMinutePoint(to)}};
    WriteLine(database, line);
}

}  // namespace kestrova
