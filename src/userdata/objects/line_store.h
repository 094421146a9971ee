/// The mariner's lines and areas in the user database.
#pragma once

#include <optional>
#include <vector>

#include "userdata/store/user_records.h"

namespace kestrova {

class UserDatabase;

/// To draw or edit a line, change its points and write it.
struct StoredLine {
    UserObjectRecord header{.kind = ObjectKind::kLine, .type = user_colour::kBlack};
    std::vector<MinutePoint> points;
    bool closed = false;  ///< An area; call header.SetFilled() on a new one.
};

std::optional<StoredLine> ReadLine(const UserDatabase& database, std::int32_t id);
/// Stores all of it in one transaction, with its length measured anew. A line without an id is given one.
RecordResult WriteLine(UserDatabase& database, StoredLine& line);
/// A survey line from a streamer system, in yellow. The system repeats its lines, so a known start is passed over.
void AddStreamerLine(UserDatabase& database, GeoPoint from, GeoPoint to, std::uint32_t time);

UserPointRecord LinePointRecord(int number, MinutePoint position, std::uint32_t time, bool closed);
bool IsPointOfClosedLine(const UserPointRecord& point);

}  // namespace kestrova
