/// Turns what is typed, clicked and stepped in the waypoint table into changes of the current route.
#pragma once

#include "userdata/routes/position_text.h"
#include "userdata/routes/route_editor.h"
#include "userdata/routes/route_texts.h"

namespace kestrova {

enum class EntryResult {
    kUnchanged,
    kChanged,
    kScheduleChanged,  ///< Only the ETA anchor, which is not stored.
    kBadPosition,
    kRadiusTooSmall,  ///< For track control.
};

/// What the table's Insert and Delete keys do to the waypoint of a row.
enum class PointChange { kInsert, kDelete };

class RouteEntry {
public:
    RouteEntry(RouteBuffers& routes, RouteEditor& editor, Settings& settings, const Clock& clock)
        : routes_(routes), editor_(editor), settings_(settings), clock_(clock) {}

    /// While a route is drawn, a position typed in the row after its last waypoint is appended.
    EntryResult Apply(int index, RouteColumn column, const QString& text);
    /// One step of the last digit of a speed, lane, radius or delay, from the value in force.
    EntryResult Step(int index, RouteColumn column, bool up);
    /// Between the waypoint's own speed, lane or radius and the route's default.
    EntryResult ToggleDefault(int index, RouteColumn column);
    /// Only a leg of more than 300 NM becomes a great circle.
    EntryResult ToggleLegType(int index);
    /// Inserts a point halfway to the waypoint before this one, or deletes this one; never the first waypoint.
    EntryResult InsertOrDeleteRoutePoint(int index, PointChange change);
    /// Those of the primary route also become the console's.
    EntryResult SetDefaults(const RouteDefaults& defaults);

    const PartialPosition& NewPoint() const { return new_point_; }
    void ForgetNewPoint() { new_point_ = {}; }

private:
    EntryResult ApplyCoordinate(int index, Axis axis, const QString& text);
    EntryResult ApplyEta(int index, const QString& text);
    /// `value` is in the unit that the waypoint keeps it in.
    EntryResult SetValue(int index, RouteColumn column, int value);

    RouteBuffers& routes_;
    RouteEditor& editor_;
    Settings& settings_;
    const Clock& clock_;
    PartialPosition new_point_;
};

/// The waypoint's own speed, lane, radius or delay, as it keeps it; 0 is the default. Nothing for other columns.
std::optional<int> OwnValue(const WP_typ& waypoint, RouteColumn column);
/// Whether the table may change this value of the waypoint. The pieces that a great circle is cut into for sailing
/// are made anew at each load: they take their leg's values, but a turn or a stop of their own could not be kept.
bool IsEntryKept(const R_typ& route, int index, RouteColumn column);

}  // namespace kestrova
