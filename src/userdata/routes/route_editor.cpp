/*
 * Edits a route in two places: its stored record and the buffer that is drawn or sailed. Rewrite
 * runs a change to an existing record as one transaction, and the edited values reach the buffer
 * only after it has succeeded. Inserting and deleting waypoints go through Restructure, which
 * rebuilds the buffer's lists from the stored form; other edits patch the buffer in place.
 * Restructure, ChangeWaypoint and SetDefaults also mark the route as unchecked when its track
 * changes, and lay it again so that its geometry fits the new values.
 */
#include "userdata/routes/route_editor.h"

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

// 0 stands for a route without a record, which Rewrite answers with true and no write. The same
// edits thus work on temporary routes in the buffer alone.
std::int32_t StoredId(const R_typ& route) {
    return route.IsStored() ? route.id : 0;
}

std::int32_t StoredId(const WP_typ& waypoint) {
    const bool stored = waypoint.leg_type != LegType::kGreatCirclePiece && waypoint.ObjectId != kTemporaryRouteId;
    return stored ? waypoint.ObjectId : 0;
}

/// The stored index of the leg that leaves a waypoint; -1 at the end of a reversed route.
int StoredLeg(const WP_typ& waypoint) {
    return waypoint.outward ? waypoint.Number : waypoint.Number - 1;
}

bool StoreValues(StoredRoute& stored, const WP_typ& waypoint) {
    if (waypoint.Number >= stored.Count()) return false;
    stored.MoveWaypoint(waypoint.Number, ToMinutePoint(waypoint.Pos));
    StoredWaypoint& target = stored.waypoints[waypoint.Number];
    target.turn_radius = waypoint.TurnRadius;
    target.delay = waypoint.Delay;
    target.warning = {waypoint.CriticalMode, waypoint.CriticalValue};
    target.note = waypoint.Info;
    // Reversed, the leg that leaves waypoint 3 is stored with waypoint 2, so the leg can go to
    // another entry than the other values; waypoint 0 then has none to store.
    if (StoredLeg(waypoint) >= 0) stored.waypoints[StoredLeg(waypoint)].leg = LegValues::Of(waypoint);
    return true;
}

bool ChangesTheTrack(const WP_typ& before, const WP_typ& after) {
    // These values count as a change that voids an earlier check; speed, delay and notes do not.
    return before.Pos != after.Pos || before.Lane != after.Lane || before.TurnRadius != after.TurnRadius ||
           before.leg_type != after.leg_type;
}

}  // namespace

RouteEditor::RouteEditor(UserDatabase& database, const Settings& settings, const Clock& clock)
    : database_(database), settings_(settings), clock_(clock) {}

// Reading, changing and writing share one transaction. A missing route or a `change` that returns
// false abandons it, and the caller gets false and must leave its buffer alone.
bool RouteEditor::Rewrite(std::int32_t id, const Change& change) {
    if (id == 0) return true;
    return RecordResult::kOk == database_.Transact([&] {
        std::optional<StoredRoute> stored = ReadRoute(database_, id);
        if (!stored || !change(*stored)) return database_.Abandon(RecordResult::kNotFound);
        WriteRoute(database_, *stored);
    });
}

// `change` gets the route in stored order, the number of the waypoint there, and whether that is
// also the sailing order. A merged or unstored route is not written: a stored form is made from
// the buffer, already in sailing order. The buffer's waypoints and critical points are replaced,
// so references into them do not survive the call.
bool RouteEditor::Restructure(R_typ& route, int index, const std::function<bool(StoredRoute&, int, bool)>& change) {
    if (!route.Has(index)) return false;
    // An inserted point has no stored number, so the planned waypoint before it stands for it.
    index = PlannedWaypointAtOrBefore(route, index);
    const bool in_database = route.IsStored() && !route.extended;
    const bool forward = route.RouteDirectionForward || !in_database;

    StoredRoute result;
    if (in_database) {
        const int number = route.waypoints[index].Number;
        const bool done = Rewrite(route.id, [&](StoredRoute& stored) {
            if (number >= stored.Count() || !change(stored, number, forward)) return false;
            stored.check_stamp = kUncheckedStamp;
            result = stored;
            return true;
        });
        if (!done) return false;
    } else {
        result = ToStoredOrder(route);
        // Inserted points do not count in the stored form: index 5 with 3 of them before it is
        // number 2.
        const auto inserted = std::count_if(route.waypoints.begin(), route.waypoints.begin() + index,
                                            [](const WP_typ& at) { return at.leg_type == LegType::kGreatCirclePiece; });
        if (!change(result, index - static_cast<int>(inserted), forward)) return false;
    }

    R_typ changed = ToSailingOrder(result, forward ? RouteDirection::kForward : RouteDirection::kReversed);
    route.waypoints = std::move(changed.waypoints);
    route.critical_points = std::move(changed.critical_points);
    // The rebuilt list has its great-circle legs whole again, so they are cut anew before the
    // route is laid.
    if (route.EditMode == RouteMode::kDefined) ExpandGreatCircles(route);
    route.length = static_cast<float>(result.LengthMiles());
    route.check_pending = true;
    LayRoute(route, settings_);
    return true;
}

// Starts the route with one waypoint. With id 0 a new record is written, and the id it gets goes
// into the buffer; otherwise the record's waypoints and defaults are replaced, while its name and
// tags are kept.
bool RouteEditor::BeginRoute(R_typ& route, GeoPoint position) {
    StoredRoute stored{.defaults = route.defaults};
    stored.waypoints.push_back({.position = ToMinutePoint(position)});
    if (route.id == 0) {
        stored.header.name = route.name;
        stored.header.time = static_cast<std::uint32_t>(clock_.UtcSeconds());
        if (WriteRoute(database_, stored) != RecordResult::kOk) return false;
        route.id = stored.header.id;
        route.date = stored.header.time;
        if (route.name.isEmpty()) route.name = Format("id: %d", route.id);
    } else {
        stored.header.id = StoredId(route);
        const auto refill = [&](StoredRoute& emptied) {
            emptied.waypoints = stored.waypoints;
            emptied.defaults = stored.defaults;
            return true;
        };
        if (!Rewrite(StoredId(route), refill)) return false;
    }
    route.RouteDirectionForward = true;
    route.waypoints = ToSailingOrder(stored, RouteDirection::kForward).waypoints;
    LayRoute(route, settings_);
    return true;
}

bool RouteEditor::BeginUserObject(R_typ& route, GeoPoint position) {
    route.provisional.reset();
    if (route.waypoints.empty()) return BeginRoute(route, position);
    return InsertWaypointAfter(route, route.Count() - 1, position);
}

bool RouteEditor::InsertWaypointAfter(R_typ& route, int index, GeoPoint position) {
    return Restructure(route, index, [&](StoredRoute& stored, int number, bool forward) {
        if (stored.Count() >= kMaxDrawnWaypoints) return false;
        // Sailed backwards, after a waypoint means before it in stored order: behind waypoint 3
        // the new point takes number 3, the old one becomes 4, and sailing gives 4, 3, 2.
        const int place = forward ? number + 1 : number;
        StoredWaypoint waypoint{.position = ToMinutePoint(position)};
        // Inside the route the new point splits a leg, and its part takes over the lane. At either
        // end there is no leg to split.
        if (place > 0 && place < stored.Count()) waypoint.leg.lane = stored.waypoints[place - 1].leg.lane;
        stored.InsertWaypoint(place, waypoint);
        return true;
    });
}

bool RouteEditor::DeleteWaypoint(R_typ& route, int index) {
    // Restructure would go back from an inserted point to the planned waypoint before it and
    // delete that one.
    if (!route.Has(index) || route.waypoints[index].leg_type == LegType::kGreatCirclePiece) return false;
    return Restructure(route, index, [](StoredRoute& stored, int number, bool) {
        stored.DeleteWaypoint(number);
        return true;
    });
}

bool RouteEditor::MoveWaypoint(R_typ& route, int index, GeoPoint position) {
    if (!route.Has(index)) return false;
    WP_typ moved = route.waypoints[index];
    moved.Pos = position;
    // The buffer may have followed the pointer already, so the move cannot be told from it.
    if (!ChangeWaypoint(route, index, moved)) return false;
    route.check_pending = true;
    return true;
}

bool RouteEditor::ChangeWaypoint(R_typ& route, int index, const WP_typ& changed) {
    if (!route.Has(index)) return false;
    WP_typ waypoint = changed;
    // Brought to the precision of the record, so that buffer and record hold the same position.
    waypoint.Pos = ToGeoPoint(ToMinutePoint(changed.Pos));
    waypoint.ChartScale = ScaleDirective(changed.Info);
    const WP_typ& before = route.waypoints[index];
    if (waypoint.CriticalValue != before.CriticalValue) waypoint.CriticalDone = false;
    // `before` refers to the entry that is overwritten below, so the comparison has to come first.
    const bool new_track = ChangesTheTrack(before, changed);

    const bool done = Rewrite(StoredId(waypoint), [&](StoredRoute& stored) {
        // Compares with the record, which still has the old position even when the buffer does
        // not.
        const bool moved = waypoint.Number < stored.Count() &&
                           stored.waypoints[waypoint.Number].position != ToMinutePoint(waypoint.Pos);
        if (new_track || moved) stored.check_stamp = kUncheckedStamp;
        return StoreValues(stored, waypoint);
    });
    if (!done) return false;

    route.waypoints[index] = waypoint;
    // The inserted points up to the next planned waypoint belong to the same leg, so they take its
    // speed and lane.
    for (int piece = index + 1; piece < PlannedWaypointAfter(route, index); ++piece) {
        route.waypoints[piece].Speed = waypoint.Speed;
        route.waypoints[piece].Lane = waypoint.Lane;
    }
    route.check_pending |= new_track;
    RefreshIndexMarks(route);
    LayRoute(route, settings_);
    return true;
}

bool RouteEditor::SetDefaults(R_typ& route, const RouteDefaults& defaults) {
    const bool new_track = defaults.lane != route.defaults.lane || defaults.turn_radius != route.defaults.turn_radius;
    const bool done = Rewrite(StoredId(route), [&](StoredRoute& stored) {
        stored.defaults = defaults;
        if (new_track) stored.check_stamp = kUncheckedStamp;
        return true;
    });
    if (!done) return false;
    route.defaults = defaults;
    route.check_pending |= new_track;
    LayRoute(route, settings_);
    return true;
}

bool RouteEditor::Rename(R_typ& route, const QString& name) {
    const bool done = Rewrite(StoredId(route), [&](StoredRoute& stored) {
        stored.header.name = name;
        stored.header.time = static_cast<std::uint32_t>(clock_.UtcSeconds());
        return true;
    });
    if (done) route.name = name.isEmpty() ? Format("id: %d", route.id) : name.left(kMaxObjectNameLength);
    return done;
}

bool RouteEditor::SetTags(R_typ& route, const RouteTags& tags) {
    return Rewrite(StoredId(route), [&](StoredRoute& stored) {
        stored.tags = tags;
        return true;
    });
}

// The picture goes to the record only, the text to both, and the chart scale is read anew from the
// text. The track is untouched, so the route is neither laid again nor marked as unchecked.
bool RouteEditor::SetWaypointInfo(R_typ& route, int index, const QString& picture, const QString& text) {
    if (!route.Has(index)) return false;
    WP_typ& waypoint = route.waypoints[index];
    const bool done = Rewrite(StoredId(waypoint), [&](StoredRoute& stored) {
        if (waypoint.Number >= stored.Count()) return false;
        stored.waypoints[waypoint.Number].picture = picture;
        stored.waypoints[waypoint.Number].note = text;
        return true;
    });
    if (!done) return false;
    waypoint.Info = text;
    waypoint.ChartScale = ScaleDirective(text);
    return true;
}

bool RouteEditor::RewriteCriticalPoint(const CriticalPoint& point,
                                       const std::function<void(StoredCriticalPoint&)>& change) {
    return Rewrite(point.ObjectId, [&](StoredRoute& stored) {
        // The point is found by its number, as its place in the stored list can differ from that
        // in the buffer.
        const auto found =
            std::ranges::find(stored.critical_points, point.point_number, &StoredCriticalPoint::point_number);
        if (found == stored.critical_points.end()) return false;
        change(*found);
        if (found->warning.mode == WarningMode::kNone) stored.critical_points.erase(found);
        return true;
    });
}

bool RouteEditor::SetCriticalPointInfo(R_typ& route, int index, const QString& picture, const QString& text) {
    // `at` throws for an index out of range, unlike the waypoint edits, which return false.
    CriticalPoint& point = route.critical_points.at(index);
    const bool done = RewriteCriticalPoint(point, [&](StoredCriticalPoint& stored) {
        stored.picture = picture;
        stored.note = text;
    });
    if (done) point.Info = text;
    return done;
}

bool RouteEditor::SetCriticalPointWarning(R_typ& route, int index, ApproachWarning warning) {
    CriticalPoint& point = route.critical_points.at(index);
    if (!RewriteCriticalPoint(point, [&](StoredCriticalPoint& stored) { stored.warning = warning; })) return false;
    point.CriticalMode = warning.mode;
    point.CriticalValue = warning.value;
    point.CriticalDone = false;
    // Later points move down by one here, so indexes held by the caller shift.
    if (warning.mode == WarningMode::kNone) route.critical_points.erase(route.critical_points.begin() + index);
    return true;
}

bool RouteEditor::AddCriticalPoint(R_typ& route, int leg, GeoPoint position, ApproachWarning warning) {
    if (!route.Has(leg) || route.extended || warning.mode == WarningMode::kNone) return false;
    const bool outward = route.waypoints[leg].outward;
    // `leg` may be an inserted point, but the distance is measured from a planned waypoint: the
    // one ahead when outward, the one behind when reversed, which matches what ToSailingOrder
    // builds.
    const int reference = outward ? PlannedWaypointAfter(route, leg) : PlannedWaypointAtOrBefore(route, leg);
    if (!route.Has(reference) || route.critical_points.size() >= kMaxCriticalPoints) return false;

    const WP_typ& waypoint = route.waypoints[reference];
    const double miles = InvPosComputation(waypoint.Pos, position).distance;
    // The distance is kept in hundredths in 16 bits: 12.5 NM is 1250, and beyond 655.35 NM there
    // is no room.
    if (miles * 100 > UINT16_MAX) return false;
    CriticalPoint point{.waypoint = reference,
                        .distance = Round<std::uint16_t>(miles * 100),
                        .outward = outward,
                        .CriticalMode = warning.mode,
                        .CriticalValue = warning.value,
                        .ObjectId = StoredId(waypoint)};
    const bool done = Rewrite(point.ObjectId, [&](StoredRoute& stored) {
        const std::optional<int> number = stored.NewPointNumber();
        if (!number) return false;
        point.point_number = *number;
        stored.critical_points.push_back({*number, waypoint.Number, point.distance, warning});
        return true;
    });
    if (!done) return false;
    route.critical_points.push_back(point);
    LayRoute(route, settings_);
    return true;
}

// Replaces the line with the same id, or adds it. StoredId is 0 for an inserted point, so the leg
// must be named by the planned waypoint that it leaves.
bool RouteEditor::SetIndexLine(R_typ& route, int leg, IndexLine line) {
    if (!route.Has(leg) || !route.Has(leg + 1) || StoredId(route.waypoints[leg]) == 0) return false;
    const WP_typ& waypoint = route.waypoints[leg];
    line.leg = StoredLeg(waypoint);
    const bool done =
        line.leg >= 0 && Rewrite(waypoint.ObjectId, [&](StoredRoute& stored) {
            std::erase_if(stored.index_lines, [&](const IndexLine& other) { return other.id == line.id; });
            stored.index_lines.push_back(line);
            return true;
        });
    RefreshIndexMarks(route);
    return done;
}

bool RouteEditor::DeleteIndexLine(R_typ& route, std::int32_t id) {
    const auto line = database_.Object(ObjectKind::kIndexLine, id);
    const bool done =
        line && Rewrite(line->RouteId(), [&](StoredRoute& stored) {
            return std::erase_if(stored.index_lines, [&](const IndexLine& other) { return other.id == id; }) > 0;
        });
    RefreshIndexMarks(route);
    return done;
}

void RouteEditor::RefreshIndexMarks(R_typ& route) const {
    const auto lines = database_.Objects(ObjectKind::kIndexLine);
    // If the lines cannot be read, the old marks stay.
    if (!lines) return;
    for (WP_typ& waypoint : route.waypoints) {
        waypoint.has_index_line =
            StoredId(waypoint) != 0 && std::ranges::any_of(*lines, [&](const auto& line) {
                return line.RouteId() == waypoint.ObjectId && IndexLine::FromRecord(line).leg == StoredLeg(waypoint);
            });
    }
}

bool RouteEditor::StoreCheckFindings(const R_typ& route) {
    // A merged route was checked along legs that no stored route has.
    if (route.extended) return true;
    // Of a stored route of 10 that is joined at waypoint 4, six are counted: their findings are
    // written, but the check stamp stays as it was.
    return Rewrite(StoredId(route), [&](StoredRoute& stored) {
        int planned = 0;
        for (const WP_typ& waypoint : route.waypoints) {
            // Leaves out inserted points, whose StoredId is 0, so that `planned` counts stored
            // waypoints only.
            if (StoredId(waypoint) != route.id) continue;
            ++planned;
            const int leg = StoredLeg(waypoint);
            if (leg >= 0 && leg < stored.Count()) stored.waypoints[leg].leg.findings = waypoint.CheckFlags;
        }
        // Of a route that was joined half-way, only a part has been checked.
        if (planned == stored.Count()) stored.check_stamp = RouteCheckStamp(settings_);
        return true;
    });
}

bool RouteEditor::Touch(R_typ& route) {
    // Read once, so that record and buffer get the same time.
    const std::int64_t now = clock_.UtcSeconds();
    const bool done = Rewrite(StoredId(route), [&](StoredRoute& stored) {
        stored.header.time = static_cast<std::uint32_t>(now);
        return true;
    });
    if (done) route.date = now;
    return done;
}

}  // namespace kestrova
