/// Which buttons of the route, symbol and line bars can be used. Asked once a second, in place of in every handler.
#pragma once

#include <QString>
#include <map>

class QWidget;

namespace kestrova {

/// Enabled or not, by objectName.
using ToolStates = std::map<QString, bool>;

struct RouteBarFacts {
    enum class Route { kNone, kShown, kBeingDrawn, kBeingEdited };
    /// The button of the bar that is down.
    enum class Tool { kNone, kDelete, kAdd, kDrawOn, kPick, kDraw };

    // The current route.
    Route route = Route::kNone;
    bool has_id = false;
    bool temporary = false;
    bool stored = false;  ///< A stored route is only being looked at.
    bool in_use = false;
    bool forward = true;
    bool is_primary = true;
    bool can_undo = false;

    Tool tool = Tool::kNone;
    bool ObjectEditActive = false;
    bool adding_by_clicks = false;
    bool picking_second_object = false;
    bool RouteCheckDone = false;
    bool RouteMonitoringOn = false;
    bool track_steering = false;  ///< Track control is on, and the autopilot is in track mode.

    bool selection_window_shown = false;
    bool route_window_shown = false;
    bool generation_shown = false;  ///< The route generator's window.
    bool generation_available = false;
};

ToolStates RouteBarStates(const RouteBarFacts& facts);
/// Symbols from code 50 up have a colour of their own.
ToolStates SymbolBarStates(bool ObjectEditActive, int symbol_code);

struct LineBarFacts {
    bool ObjectEditActive = false;
    bool line_chosen = false;    ///< There is a line whose points can be listed.
    bool editable_kind = false;  ///< The kind chosen is a line or a polygon.
    bool fixed_colour = false;   ///< The kind chosen is a line of position or a current.
};

ToolStates LineBarStates(const LineBarFacts& facts);

void UpdateToolStates(QWidget& bar, const ToolStates& states);

}  // namespace kestrova
