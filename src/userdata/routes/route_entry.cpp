/*
 * Converts table entries into whole numbers in the unit a waypoint keeps and hands the change to
 * the route editor. Typed text enters through Apply, which sorts it by column; typed, stepped and
 * toggled numbers then meet in SetValue, which checks and limits them before the editor is called.
 * An ETA goes another way: it sets the anchor in the shared route buffers and calls no editor. A
 * coordinate for a row outside the route goes into new_point_, which lasts across calls until it
 * yields a position to append.
 */
#include "userdata/routes/route_entry.h"

#include "core/settings/settings.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr double kShortestGreatCircleMiles = 300;

EntryResult ResultOf(bool changed) {
    return changed ? EntryResult::kChanged : EntryResult::kUnchanged;
}

// Gives the same units as OwnValue, so either can replace the other. The 0 for other columns tells
// ToggleDefault that there is nothing to switch to, and lets Step count a delay up from 0.
int DefaultValue(const R_typ& route, RouteColumn column) {
    const RouteDefaults defaults = route.defaults.Completed();
    switch (column) {
        case RouteColumn::kSpeed: return defaults.speed;
        case RouteColumn::kLane: return defaults.lane;
        case RouteColumn::kTurnRadius: return defaults.turn_radius;
        default: return 0;
    }
}

}  // namespace

std::optional<int> OwnValue(const WP_typ& waypoint, RouteColumn column) {
    switch (column) {
        case RouteColumn::kSpeed: return waypoint.Speed;
        case RouteColumn::kLane: return waypoint.Lane;
        case RouteColumn::kTurnRadius: return waypoint.TurnRadius;
        case RouteColumn::kDelay: return waypoint.Delay;
        default: return std::nullopt;
    }
}

bool IsEntryKept(const R_typ& route, int index, RouteColumn column) {
    const bool own_point =
        column == RouteColumn::kTurnRadius || column == RouteColumn::kRateOfTurn || column == RouteColumn::kDelay;
    // An index outside the route also gives true, so callers of SetValue must test Has themselves.
    // Speed and lane pass for a piece because SetValue moves them to the waypoint that begins the
    // leg.
    return !own_point || !route.Has(index) || route.waypoints[index].leg_type != LegType::kGreatCirclePiece;
}

EntryResult RouteEntry::Apply(int index, RouteColumn column, const QString& text) {
    // Coordinates are taken before the Has test, because a row outside the route may accept them
    // while drawing.
    if (column == RouteColumn::kLatitude) return ApplyCoordinate(index, Axis::kLatitude, text);
    if (column == RouteColumn::kLongitude) return ApplyCoordinate(index, Axis::kLongitude, text);
    const R_typ& route = routes_.EditRoute();
    if (!route.Has(index)) return EntryResult::kUnchanged;

    // A decimal comma counts as a point: "12,5" is 12.5, kept as 125 for a speed and as 1250 for a
    // lane or radius.
    const double number = LeadingReal(QString(text).replace(',', '.'));
    switch (column) {
        case RouteColumn::kSpeed: return SetValue(index, column, Round(number * 10));
        case RouteColumn::kLane:
        case RouteColumn::kTurnRadius: return SetValue(index, column, Round(number * 100));
        case RouteColumn::kDelay: return SetValue(index, column, Truncate(number));
        case RouteColumn::kEta: return ApplyEta(index, text);
        // What is stored is the radius, not the rate. Waypoint 0 has no leg before it, so its own
        // speed is used.
        case RouteColumn::kRateOfTurn: {
            // The turn is entered at the speed of the leg before it, which is also what the table counts with.
            const auto radius = TurnRadiusForRate(route.SpeedKnots(route.waypoints[std::max(0, index - 1)]), number);
            return radius ? SetValue(index, RouteColumn::kTurnRadius, *radius) : EntryResult::kUnchanged;
        }
        default: return EntryResult::kUnchanged;
    }
}

EntryResult RouteEntry::ApplyCoordinate(int index, Axis axis, const QString& text) {
    R_typ& route = routes_.EditRoute();
    const std::optional<std::int32_t> value = ParseCoordinate(text, axis);
    if (!value) return EntryResult::kBadPosition;
    if (route.Has(index)) {
        // The other coordinate stays as it is in the waypoint.
        return ResultOf(editor_.MoveWaypoint(route, index, WithCoordinate(route.waypoints[index].Pos, axis, *value)));
    }
    if (route.EditMode != RouteMode::kDrawing) return EntryResult::kUnchanged;
    // Without a position from new_point_ nothing is appended and the result is kUnchanged. The row
    // number plays no part in where the point goes: it becomes the last waypoint.
    const std::optional<GeoPoint> position = new_point_.Set(axis, *value);
    return ResultOf(position && editor_.BeginUserObject(route, *position));
}

EntryResult RouteEntry::ApplyEta(int index, const QString& text) {
    const QString digits = QString(text).replace('_', '0');
    // Places left open in the entry mask count as zeros. The day is read from characters 0-1, the
    // hour from 5-6 and the minute from 8-9; the separators are not checked.
    const int zone = Round(settings_.wp_t_eta * kSecondsPerHour);
    // The zone is what must be added to local time to get UTC, so it is subtracted here and added
    // back below. With a setting of -2, 14:30 typed becomes 12:30 UTC. Month and year are those of
    // the present day in that zone.
    const QDate today = clock_.Utc().addSecs(-zone).date();
    const QDate day(today.year(), today.month(), LeadingInt(digits.left(2)));
    const QTime time(LeadingInt(digits.mid(5, 2)), LeadingInt(digits.mid(8, 2)), 1);
    // The old anchor goes first, so an entry that is no valid day and time, such as a mask left
    // blank (day 00), removes it. That too changes the schedule.
    routes_.eta_anchor.reset();
    if (day.isValid() && time.isValid()) {
        routes_.eta_anchor = EtaAnchor{index, QDateTime(day, time, Qt::UTC).toSecsSinceEpoch() + zone};
    }
    return EntryResult::kScheduleChanged;
}

EntryResult RouteEntry::SetValue(int index, RouteColumn column, int value) {
    R_typ& route = routes_.EditRoute();
    if (!IsEntryKept(route, index, column)) return EntryResult::kUnchanged;
    // The pieces of a great circle have the values of the leg that they are cut from.
    if (column == RouteColumn::kSpeed || column == RouteColumn::kLane) index = PlannedWaypointAtOrBefore(route, index);
    // Limited before the cast, which would otherwise wrap: a speed of 4000 gives 40000 and is kept
    // as 32767. A negative number becomes 0, the default.
    const auto word = static_cast<std::int16_t>(std::clamp<int>(value, 0, INT16_MAX));
    WP_typ waypoint = route.waypoints[index];
    // An equal value ends here, without a transaction in the database.
    if (OwnValue(waypoint, column) == word) return EntryResult::kUnchanged;

    if (column == RouteColumn::kSpeed) waypoint.Speed = word;
    if (column == RouteColumn::kLane) waypoint.Lane = word;
    if (column == RouteColumn::kDelay) waypoint.Delay = word;
    if (column == RouteColumn::kTurnRadius) {
        // A radius of 0 passes, since it selects the route's default and is no radius of its own.
        if (settings_.TrackControlEnabled() && word > 0 && word < settings_.tc_radius_min) {
            return EntryResult::kRadiusTooSmall;
        }
        waypoint.TurnRadius = word;
    }
    return ResultOf(editor_.ChangeWaypoint(route, index, waypoint));
}

EntryResult RouteEntry::Step(int index, RouteColumn column, bool up) {
    const R_typ& route = routes_.EditRoute();
    const std::optional<int> own = route.Has(index) ? OwnValue(route.waypoints[index], column) : std::nullopt;
    if (!own) return EntryResult::kUnchanged;
    // With no own value and a default speed of 125, a step up stores 126 as the waypoint's own. A
    // step down from 1 stores 0, which puts the default in force again.
    return SetValue(index, column, (*own != 0 ? *own : DefaultValue(route, column)) + (up ? 1 : -1));
}

EntryResult RouteEntry::ToggleDefault(int index, RouteColumn column) {
    const R_typ& route = routes_.EditRoute();
    const int standard = DefaultValue(route, column);
    if (!route.Has(index) || standard == 0) return EntryResult::kUnchanged;
    // Switching on copies the default's number into the waypoint, which then no longer follows
    // later changes of the route's default.
    return SetValue(index, column, OwnValue(route.waypoints[index], column) == 0 ? standard : 0);
}

EntryResult RouteEntry::ToggleLegType(int index) {
    R_typ& route = routes_.EditRoute();
    if (route.EditMode == RouteMode::kDefined || !route.Has(index) || !route.Has(index + 1)) {
        return EntryResult::kUnchanged;
    }
    WP_typ waypoint = route.waypoints[index];
    const bool rhumb_line = waypoint.leg_type == LegType::kRhumbLine;
    // The length matters in this direction only: a great circle can be turned back into a rhumb
    // line however short it is. A leg of exactly 300 is refused.
    if (rhumb_line && waypoint.LegDistance <= kShortestGreatCircleMiles) return EntryResult::kUnchanged;
    waypoint.leg_type = rhumb_line ? LegType::kGreatCircle : LegType::kRhumbLine;
    return ResultOf(editor_.ChangeWaypoint(route, index, waypoint));
}

EntryResult RouteEntry::InsertOrDeleteRoutePoint(int index, PointChange change) {
    R_typ& route = routes_.EditRoute();
    if (index < 1 || !route.Has(index)) return EntryResult::kUnchanged;
    if (change == PointChange::kDelete) return ResultOf(editor_.DeleteWaypoint(route, index));
    const GeoPoint position = Halfway(route.waypoints[index - 1].Pos, route.waypoints[index].Pos);
    // The new point takes this index, and the waypoint that had it moves up by one.
    return ResultOf(editor_.InsertWaypointAfter(route, index - 1, position));
}

EntryResult RouteEntry::SetDefaults(const RouteDefaults& defaults) {
    // The console's settings are touched only after the route has accepted the defaults, so a
    // refused change leaves both as they were.
    if (!editor_.SetDefaults(routes_.EditRoute(), defaults)) return EntryResult::kUnchanged;
    if (routes_.current == RouteSlot::kPrimary) {
        settings_.wp_spd_std = defaults.speed;
        settings_.wp_index_std = defaults.lane;
        settings_.wp_turn_std = defaults.turn_radius;
    }
    return EntryResult::kChanged;
}

}  // namespace kestrova
