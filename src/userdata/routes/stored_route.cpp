/*
 * Translates a route between its database records and a StoredRoute, and edits the latter.
 * ReadRoute fetches header, points, notes and index lines and has AssembleRoute join them;
 * WriteRoute takes the route apart again through PointsOf, NotesOf and WriteIndexLines, within one
 * transaction. Index lines and critical points refer to waypoints by an index from 0, so inserting
 * or deleting a waypoint renumbers these references. Point numbers count from 1, and a point and
 * its note are tied together by the same number.
 */
#include "userdata/routes/stored_route.h"

#include "geo/geodesy.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

/// What the values of a route's point record hold.
enum Value {
    kLane = 0,
    kDelay = 2,
    kTurnRadius = 3,
    kFindings = 4,
    kSpeed = 5,
    kLegType = 6,
    kWarningMode = 7,
    kWarningValue = 8,
    // In the first waypoint.
    kCheckStamp = 1,
    // The first waypoint has no turn and no approach, so its slots 3, 7 and 8 can carry the
    // route's defaults. TakeFirstWaypoint and PutRouteValues both depend on this sharing.
    kDefaultTurnRadius = kTurnRadius,
    kDefaultLane = kWarningMode,
    kDefaultSpeed = kWarningValue,
    // In a critical point.
    kDistance = kLane,
    kReference = 1,
};

// Limits new numbers only: AssembleRoute also accepts critical points with higher ones.
constexpr int kLastNewCriticalPointNumber = 549;

// The slots are signed 16-bit numbers. Put stores 40000 as -25536, and reading it as unsigned
// gives 40000 again.
std::uint16_t Unsigned(const UserPointRecord& point, Value value) {
    return static_cast<std::uint16_t>(point.values[value]);
}

void Put(UserPointRecord& point, Value value, int number) {
    point.values[value] = static_cast<std::int16_t>(number);
}

ApproachWarning WarningOf(const UserPointRecord& point) {
    const auto mode = static_cast<WarningMode>(point.values[kWarningMode]);
    // A stored mode other than these two counts as no warning; its value is kept all the same.
    const bool known = mode == WarningMode::kMinutes || mode == WarningMode::kMiles;
    return {known ? mode : WarningMode::kNone, Unsigned(point, kWarningValue)};
}

void PutWarning(UserPointRecord& point, ApproachWarning warning) {
    Put(point, kWarningMode, static_cast<int>(warning.mode));
    Put(point, kWarningValue, warning.value);
}

StoredWaypoint WaypointOf(const UserPointRecord& point, const TaggedInfo& info) {
    return {.position = point.position,
            .leg = {.speed = Unsigned(point, kSpeed),
                    .lane = Unsigned(point, kLane),
                    .great_circle = StartsGreatCircleLeg(point),
                    .findings = static_cast<std::uint8_t>(point.values[kFindings])},
            .turn_radius = Unsigned(point, kTurnRadius),
            .delay = point.values[kDelay],
            .warning = WarningOf(point),
            .picture = info.picture,
            .note = info.text};
}

void TakeFirstWaypoint(StoredRoute& route, const UserPointRecord& point, const QString& note) {
    const TaggedInfo info = TaggedInfo::ParseRouteInfo(note);
    route.tags = info.route;
    route.defaults = {point.values[kDefaultSpeed], point.values[kDefaultLane], point.values[kDefaultTurnRadius]};
    route.check_stamp = point.values[kCheckStamp];
    StoredWaypoint waypoint = WaypointOf(point, info);
    // WaypointOf has read the route's defaults in these slots as a turn radius and a warning, so
    // both are cleared again.
    waypoint.turn_radius = 0;
    waypoint.warning = {};
    route.waypoints.push_back(waypoint);
}

std::vector<UserPointRecord> PointsOf(const StoredRoute& route) {
    std::vector<UserPointRecord> points;
    for (const StoredWaypoint& waypoint : route.waypoints) {
        // Numbers the waypoints by their place, 1, 2, 3 and so on, which closes any gap they had
        // when they were read.
        points.push_back(ToPointRecord(waypoint, static_cast<int>(points.size()) + 1));
    }
    // Has to follow ToPointRecord, whose values in the shared slots it overwrites, and to precede
    // the critical points, so that front() is sure to be a waypoint.
    if (!points.empty()) PutRouteValues(points.front(), route.defaults, route.check_stamp);
    for (const StoredCriticalPoint& point : route.critical_points) {
        points.push_back(ToPointRecord(point));
        // A critical point has no position of its own and takes the start of the route, so the
        // header's start must be set by now.
        points.back().position = route.header.start;
    }
    for (UserPointRecord& point : points) point.time = route.header.time;
    return points;
}

std::map<int, QString> NotesOf(const StoredRoute& route) {
    std::map<int, QString> notes{{kObjectNote, route.object_note}};
    for (int index = 0; index < route.Count(); ++index) {
        const StoredWaypoint& waypoint = route.waypoints[index];
        // The keys have to match the numbers that PointsOf gives the waypoints. The route's tags
        // go into the first note.
        notes[index + 1] = TaggedInfo{index == 0 ? route.tags : RouteTags{}, waypoint.picture, waypoint.note}.Compose();
    }
    for (const StoredCriticalPoint& point : route.critical_points) {
        notes[point.point_number] = TaggedInfo{.picture = point.picture, .text = point.note}.Compose();
    }
    return notes;
}

// Makes the stored index lines match the route's: lines that the route no longer has are deleted,
// known ones updated and new ones added. The header must already have its id, because the records
// refer to it.
void WriteIndexLines(UserDatabase& database, StoredRoute& route) {
    const std::vector<IndexLine> stored = database.IndexLines(route.header.id).value_or(std::vector<IndexLine>());
    const auto among = [](const std::vector<IndexLine>& lines, std::int32_t id) {
        return std::ranges::find(lines, id, &IndexLine::id) != lines.end();
    };
    for (const IndexLine& line : stored) {
        if (!among(route.index_lines, line.id)) database.DeleteUserObject(line.id);
    }
    for (IndexLine& line : route.index_lines) {
        UserObjectRecord record = line.ToRecord(route.header.id);
        among(stored, line.id) ? database.UpdateObject(record) : database.AddObject(record, IdRange::kSymbol);
        // Brings the id of a newly added line back into the route, so that writing the route again
        // updates the line instead of adding it twice.
        line = IndexLine::FromRecord(record);
    }
}

}  // namespace

// A piece of a great circle gives false here, so ApplyTo would make a rhumb line of it.
LegValues LegValues::Of(const WP_typ& waypoint) {
    return {waypoint.Speed, waypoint.Lane, waypoint.leg_type == LegType::kGreatCircle, waypoint.CheckFlags};
}

void LegValues::ApplyTo(WP_typ& waypoint) const {
    waypoint.Speed = speed;
    waypoint.Lane = lane;
    waypoint.leg_type = great_circle ? LegType::kGreatCircle : LegType::kRhumbLine;
    waypoint.CheckFlags = findings;
}

double StoredRoute::LengthMiles() const {
    // Stays 0 with fewer than two waypoints. Each leg is measured as it is sailed, along the great
    // circle or the rhumb line, by the flag of the waypoint it starts from.
    double miles = 0;
    for (int index = 1; index < Count(); ++index) {
        const GeoPoint from = ToGeoPoint(waypoints[index - 1].position);
        const GeoPoint to = ToGeoPoint(waypoints[index].position);
        const bool great_circle = waypoints[index - 1].leg.great_circle;
        miles += (great_circle ? InvPosComputation(from, to) : RL_InvPosComputation(from, to)).distance;
    }
    return miles;
}

void StoredRoute::InsertWaypoint(int index, const StoredWaypoint& waypoint) {
    waypoints.insert(waypoints.begin() + index, waypoint);
    // The leg that the new waypoint splits loses its index lines. Inserting at 2 drops those of
    // leg 1, while leg 2 becomes leg 3 and critical points of waypoint 2 move to 3. The
    // comparisons add 0 or 1.
    std::erase_if(index_lines, [&](const IndexLine& line) { return line.leg == index - 1; });
    for (IndexLine& line : index_lines) line.leg += line.leg >= index;
    for (StoredCriticalPoint& point : critical_points) point.waypoint += point.waypoint >= index;
}

void StoredRoute::MoveWaypoint(int index, MinutePoint position) {
    // A move to the same position keeps the index lines. Otherwise the legs before and after the
    // waypoint both change, and their lines are dropped.
    if (std::exchange(waypoints.at(index).position, position) == position) return;
    std::erase_if(index_lines, [&](const IndexLine& line) { return line.leg == index - 1 || line.leg == index; });
}

void StoredRoute::DeleteWaypoint(int index) {
    waypoints.erase(waypoints.begin() + index);
    // Erasing has to come before renumbering. Deleting waypoint 2 drops the lines of legs 1 and 2
    // and turns leg 3 into leg 2; renumbered first, the lines of leg 3 would be erased too.
    std::erase_if(index_lines, [&](const IndexLine& line) { return line.leg == index - 1 || line.leg == index; });
    for (IndexLine& line : index_lines) line.leg -= line.leg > index;
    // Without the first waypoint there is no leg before the second either.
    std::erase_if(critical_points, [&](const auto& point) { return point.waypoint == std::max(index, 1); });
    for (StoredCriticalPoint& point : critical_points) point.waypoint -= point.waypoint > index;
}

// Gives the lowest free number, so that numbers of deleted critical points are used again. Nothing
// when the whole range is taken.
std::optional<int> StoredRoute::NewPointNumber() const {
    for (int number = kFirstCriticalPointNumber; number <= kLastNewCriticalPointNumber; ++number) {
        if (std::ranges::count(critical_points, number, &StoredCriticalPoint::point_number) == 0) return number;
    }
    return std::nullopt;
}

bool StartsGreatCircleLeg(const UserPointRecord& waypoint) {
    return static_cast<LegType>(waypoint.values[kLegType]) == LegType::kGreatCircle;
}

UserPointRecord ToPointRecord(const StoredWaypoint& waypoint, int number) {
    UserPointRecord point{.number = static_cast<std::int16_t>(number), .position = waypoint.position};
    Put(point, kLane, waypoint.leg.lane);
    Put(point, kDelay, waypoint.delay);
    Put(point, kTurnRadius, waypoint.turn_radius);
    Put(point, kFindings, waypoint.leg.findings);
    Put(point, kSpeed, waypoint.leg.speed);
    // Written as 1 or 0, whereas StartsGreatCircleLeg compares the slot with
    // LegType::kGreatCircle; reading back what was written needs that enumerator to be 1.
    Put(point, kLegType, waypoint.leg.great_circle);
    PutWarning(point, waypoint.warning);
    return point;
}

// Leaves the position unset; PointsOf fills it in.
UserPointRecord ToPointRecord(const StoredCriticalPoint& critical) {
    UserPointRecord point{.number = static_cast<std::int16_t>(critical.point_number)};
    Put(point, kDistance, critical.distance);
    Put(point, kReference, critical.waypoint);
    PutWarning(point, critical.warning);
    return point;
}

// Call this after the waypoint's own values are in the record, as it replaces those in the shared
// slots.
void PutRouteValues(UserPointRecord& first_point, const RouteDefaults& defaults, int check_stamp) {
    Put(first_point, kDefaultSpeed, defaults.speed);
    Put(first_point, kDefaultLane, defaults.lane);
    Put(first_point, kDefaultTurnRadius, defaults.turn_radius);
    Put(first_point, kCheckStamp, check_stamp);
}

// Expects the points in ascending order of number: index_of searches the numbers as a sorted list,
// and a critical point is resolved as soon as it is met, when the waypoints must already be known.
StoredRoute AssembleRoute(const UserObjectRecord& header, const std::vector<UserPointRecord>& points,
                          const std::map<int, QString>& notes, std::vector<IndexLine> index_lines) {
    const auto note_of = [&](int number) { return notes.contains(number) ? notes.at(number) : QString(); };
    StoredRoute route{.header = header, .object_note = note_of(kObjectNote), .index_lines = std::move(index_lines)};

    // Critical points and index lines count the waypoints as if their numbers had no gaps.
    std::vector<int> numbers;
    // Finds the place of the waypoint numbered counted + 1. With the numbers 1, 2 and 4, a
    // reference of 3 means number 4, which is at index 2. A reference to the missing number 3
    // leads to the next waypoint, also index 2, and one past the end gives the number of
    // waypoints.
    const auto index_of = [&](int counted) {
        return static_cast<int>(std::ranges::lower_bound(numbers, counted + 1) - numbers.begin());
    };
    for (const UserPointRecord& point : points) {
        const QString note = note_of(point.number);
        if (point.number >= kFirstCriticalPointNumber) {
            // Ending the loop loses no waypoint, since the numbers after this one are those of
            // critical points too.
            if (route.critical_points.size() == kMaxCriticalPoints) break;
            const TaggedInfo info = TaggedInfo::Parse(note);
            route.critical_points.push_back({point.number, index_of(point.values[kReference]),
                                             Unsigned(point, kDistance), WarningOf(point), info.picture, info.text});
        } else if (route.Count() < kMaxWaypoints) {
            if (numbers.empty()) {
                TakeFirstWaypoint(route, point, note);
            } else {
                route.waypoints.push_back(WaypointOf(point, TaggedInfo::Parse(note)));
            }
            numbers.push_back(point.number);
            // Count() already includes this waypoint, so without gaps it equals the number. With
            // 1, 2 and 4 the third waypoint has number 4 but count 3, and first_gap becomes 3.
            if (!route.first_gap && point.number != route.Count()) route.first_gap = route.Count();
        }
    }
    // Has to wait until the loop has collected the waypoint numbers.
    for (IndexLine& line : route.index_lines) line.leg = index_of(line.leg);
    return route;
}

std::optional<StoredRoute> ReadRoute(const UserDatabase& database, std::int32_t id) {
    const auto header = database.Object(ObjectKind::kRoute, id);
    if (!header) return std::nullopt;
    const auto points = database.Points(id);
    const auto notes = database.Notes(id);
    const auto index_lines = database.IndexLines(id);
    // One failed read fails the whole route. If a route without its index lines were written back,
    // WriteIndexLines would delete the stored ones.
    if (!points || !notes || !index_lines) return std::nullopt;
    return AssembleRoute(*header, *points, *notes, *index_lines);
}

// Count and length are worked out anew from the waypoints, so callers need not keep them up to
// date. An id of 0 in the header means a new route.
RecordResult WriteRoute(UserDatabase& database, StoredRoute& route) {
    route.header.count = static_cast<std::uint16_t>(route.Count());
    route.header.SetLengthMiles(route.LengthMiles());
    route.first_gap.reset();
    return database.Transact([&] {
        if (route.header.id != 0) {
            database.UpdateObject(route.header);
        } else {
            // Set before PointsOf runs, which gives this position to the critical points.
            if (!route.waypoints.empty()) route.header.start = route.waypoints.front().position;
            database.AddObject(route.header, IdRange::kRoute);
        }
        // The header goes first because a new route has no id until AddObject has run, and points,
        // notes and index lines are stored under that id.
        database.ReplacePoints(route.header.id, PointsOf(route));
        database.ReplaceNotes(route.header.id, NotesOf(route));
        WriteIndexLines(database, route);
    });
}

}  // namespace kestrova
