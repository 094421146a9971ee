/*
 * Works out which buttons may be used and applies the answer to a bar. The functions that decide
 * take plain facts, return a map from objectName to enabled, touch no widget and keep no state, so
 * equal facts give equal maps. UpdateToolStates then carries such a map over to the widgets. A
 * button that the map does not name keeps the state it had.
 */
#include "mainwindow/commands/tool_states.h"

#include <QWidget>

namespace kestrova {
namespace {

constexpr int kFirstFixedColourSymbol = 50;

void SetAll(ToolStates& states, std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names) states[name] = enabled;
}

}  // namespace

ToolStates RouteBarStates(const RouteBarFacts& f) {
    using Route = RouteBarFacts::Route;
    using Tool = RouteBarFacts::Tool;
    // Relies on the order of the enumerators: kNone and kShown come before kBeingDrawn,
    // kBeingEdited after it. No route at all also counts as settled, which is why can_list asks
    // for has_id as well.
    const bool settled = f.route < Route::kBeingDrawn;
    const bool shown = f.route == Route::kShown;
    const bool drawing = f.route == Route::kBeingDrawn;
    const bool free = !f.selection_window_shown;
    // The selection window leaves only the button that opened it.
    const auto free_for = [&](Tool tool) { return free || f.tool == tool; };

    const bool can_switch = settled && !f.route_window_shown && !f.RouteCheckDone;
    const bool can_list = free && f.has_id && settled;
    // A route being generated goes into the current buffer: nothing else may take or delete it meanwhile.
    const bool generating = f.generation_shown;
    const bool picking_route = f.tool == Tool::kPick || f.tool == Tool::kAdd || f.tool == Tool::kDelete;
    // Picking stays enabled while its own tool is down, even under the selection window, so that
    // the button can be released.
    const bool can_pick = free_for(Tool::kPick) && settled && !f.picking_second_object && !f.RouteCheckDone &&
                          f.tool != Tool::kAdd && !generating;
    // An object edit blocks drawing unless it is the drawing itself. With has_id and
    // ObjectEditActive set and kDraw down, a route in kBeingDrawn is not busy, but one in kShown
    // is.
    const bool busy_with_line = f.has_id && f.ObjectEditActive && (f.tool != Tool::kDraw || !drawing);
    // A route in use blocks a new drawing, but not the Draw button that is already down.
    const bool can_draw =
        free && !busy_with_line && !f.picking_second_object && (!f.in_use || f.tool == Tool::kDraw) && !generating;
    const bool can_change = free && shown && !f.stored;

    // The keys must match the objectName of the buttons letter for letter, since UpdateToolStates
    // finds them by nothing else.
    return {
        {"btnR1", can_switch},
        {"btnR2", can_switch},
        {"btnRx", can_switch && !f.track_steering},
        {"btnPrintRt", can_list},
        {"btnRtDng", can_list},
        {"btnDelRt", free_for(Tool::kDelete) && !f.stored && !f.in_use && settled && !f.temporary && !generating},
        {"btnCopyRt", can_list && !f.temporary},
        {"btnAddRt",
         free_for(Tool::kAdd) && (can_list || (f.tool == Tool::kAdd && f.adding_by_clicks)) && !f.track_steering},
        {"btnDrawPlusRt",
         free && (can_list || (f.tool == Tool::kDrawOn && drawing)) && f.forward && !f.stored && !f.temporary},
        {"btnPickRt", can_pick},
        {"btnRtUndo", free && can_pick && f.tool != Tool::kPick && f.can_undo},
        {"btnRtBack", free && f.has_id && shown},
        {"btnCalcRt", free && (f.has_id || drawing)},
        {"btnRtIndex", can_change},
        {"btnChangeRt", can_change || f.route == Route::kBeingEdited},
        {"btnDrawRt", can_draw},
        {"btnActivate", free && f.is_primary && shown && !f.RouteMonitoringOn},
        {"btnSar", can_draw && f.tool != Tool::kDraw},
        {"btnCRoutes",
         free && !(f.has_id && f.ObjectEditActive) && !picking_route && !f.in_use && f.generation_available},
    };
}

// The two groups are independent: code 49 leaves the colour buttons enabled and code 50 disables
// them, whether or not an object is being edited.
ToolStates SymbolBarStates(bool ObjectEditActive, int symbol_code) {
    ToolStates states;
    SetAll(states, {"btnSyDel", "btnSyDraw", "btnSyEdit"}, !ObjectEditActive);
    SetAll(states, {"SymbSelBtn", "btnSyRed", "btnSyBlue", "btnSyGreen", "btnSyMagenta", "btnSyBlack"},
           symbol_code < kFirstFixedColourSymbol);
    return states;
}

// The list button depends on the chosen line alone, so it stays usable during an edit.
ToolStates LineBarStates(const LineBarFacts& facts) {
    ToolStates states{{"btnLiList", facts.line_chosen}, {"btnLiEdit", !facts.ObjectEditActive && facts.editable_kind}};
    SetAll(states, {"btnLiDel", "btnLiDraw", "btnLine", "btnPoly", "btnCircle", "btnRect"}, !facts.ObjectEditActive);
    SetAll(states, {"btnLiRed", "btnLiBlue", "btnLiGreen", "btnLiMagenta", "btnLiBlack"}, !facts.fixed_colour);
    return states;
}

void UpdateToolStates(QWidget& bar, const ToolStates& states) {
    for (const auto& [name, enabled] : states) {
        // The search goes through all levels below the bar. A name without a widget there is
        // skipped.
        if (auto* control = bar.findChild<QWidget*>(name)) control->setEnabled(enabled);
    }
}

}  // namespace kestrova
