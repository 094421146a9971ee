/*
 * Builds the bar of route buttons from tables and keeps it in step with RouteCommands. The first
 * tables give the buttons by group; kBindings ties a button's name to a command and, where there
 * is one, to the tool that holds it down. A click only runs the command. Whether the bar is shown
 * and which buttons are down is read back from RouteCommands in Refresh, so the bar keeps no route
 * state of its own.
 */
#include "mainwindow/routes/route_bar.h"

#include "core/settings/settings.h"
#include "core/state/requests.h"
#include "mainwindow/routes/route_commands.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Stands in the last field of the buttons that do their work at once and have no pressed state to
// keep.
constexpr bool kPush = false;

constexpr BarButton kBuffers[] = {
    {"btnR1", "route-1", "", "Work on the primary route"},
    {"btnR2", "route-2", "", "Work on the secondary route"},
    {"btnRx", "swap", "Swap", "Exchange the primary and the secondary route", kPush},
};
constexpr BarButton kPlanning[] = {
    {"btnPickRt", "folder", "Select", "Select a stored route"},
    {"btnDrawRt", "draw", "New", "Draw a new route"},
    {"btnDrawPlusRt", "draw-on", "Continue", "Go on drawing from the last waypoint"},
    {"btnCRoutes", "route", "Generate", "Create new route with C-Routes"},
    {"btnChangeRt", "move-point", "Edit", "Move, insert and delete waypoints"},
    {"btnRtIndex", "index-lines", "Index", "Parallel index lines"},
    {"btnSar", "search", "S.A.R.", "Search and rescue patterns"},
    {"btnRtOk", "check", "OK", "Finish; again to close the bar", kPush},
};
constexpr BarButton kStored[] = {
    {"btnAddRt", "route-add", "Append", "Add a stored route to this one"},
    {"btnRtBack", "reverse", "Reverse", "Sail the route the other way", kPush},
    {"btnCopyRt", "copy", "Copy", "Store a copy of the route", kPush},
    {"btnDelRt", "delete", "Delete", "Delete the route"},
    {"btnRtUndo", "undo", "Undo", "Undo the last edit or deletion", kPush},
};
constexpr BarButton kSailing[] = {
    {"btnCalcRt", "table", "Table", "Waypoints, speeds and times"},
    {"btnPrintRt", "file", "Listing", "List and print the route"},
    {"btnRtDng", "route-check", "Check", "Check the route for dangers"},
    {"btnActivate", "activate", "Activate", "Start monitoring the route", kPush},
};

struct Binding {
    // Must match the name in the button tables, since Bind and SetDown are given nothing else to
    // find the button by.
    const char* button;
    void (RouteCommands::*command)();
    RouteTool tool = RouteTool::kNone;  ///< The button is down while this is at work.
};
// A button without a row here, such as btnSar or btnCalcRt, gets no command from the constructor,
// and Refresh does not set it down.
constexpr Binding kBindings[] = {
    {"btnR1", &RouteCommands::Rt1Execute},
    {"btnR2", &RouteCommands::Rt2Execute},
    {"btnRx", &RouteCommands::RtSwapExecute},
    {"btnPickRt", &RouteCommands::RtSelectExecute, RouteTool::kPick},
    {"btnDrawRt", &RouteCommands::RtDrawExecute, RouteTool::kDraw},
    {"btnDrawPlusRt", &RouteCommands::RtDrawPlusExecute, RouteTool::kDrawOn},
    {"btnChangeRt", &RouteCommands::RtEditExecute, RouteTool::kEdit},
    {"btnRtIndex", &RouteCommands::btnRtIndexExecute, RouteTool::kIndexLines},
    {"btnRtOk", &RouteCommands::RtOkExecute},
    {"btnAddRt", &RouteCommands::RtAddExecute, RouteTool::kAdd},
    {"btnRtBack", &RouteCommands::btnRtBackExecute},
    {"btnCopyRt", &RouteCommands::RtCopyExecute},
    {"btnDelRt", &RouteCommands::RtDelExecute, RouteTool::kDelete},
    {"btnRtUndo", &RouteCommands::btnRtUndoClick},
    {"btnActivate", &RouteCommands::btnActivateClick},
};

}  // namespace

RouteBar::RouteBar(PanelHost& host, RouteCommands& commands) : EditingBar(host, "RouteBar"), commands_(commands) {
    AddButtons(kBuffers);
    AddRule();
    AddButtons(kPlanning);
    AddRule();
    AddButtons(kStored);
    AddRule();
    AddButtons(kSailing);

    // The lambda may keep a reference to the row because kBindings lasts as long as the program;
    // rows copied into a local would be gone by the first click. The button's checked state is
    // ignored, as Refresh sets it from the tool at work.
    for (const Binding& binding : kBindings)
        Bind(binding.button, [&commands, &binding](bool) { (commands.*binding.command)(); });
    // The pointer at the edge of the screen brings the bar out too.
    connect(this, &FloatingPanel::Shown, this, [&commands] {
        // Refresh can show the panel as well, and IsBarShown() is then already true. The test
        // keeps that from calling ShowBar again, and lets through only a panel that came up by
        // itself.
        if (!commands.IsBarShown()) commands.ShowBar();
    });
}

void RouteBar::BindStoredRouteSwitches(Settings& settings, Requests& requests) {
    // Only the addresses are kept, so both objects must outlive the bar. Until this has been
    // called the pointers are null and ToggleStoredRoutes does nothing.
    settings_ = &settings;
    requests_ = &requests;
    static constexpr std::pair<const char*, void (RouteBar::*)()> kSwitches[] = {
        {"btnPickRt", &RouteBar::btnPickRtMouseDown},     {"btnAddRt", &RouteBar::btnAddRtMouseDown},
        {"btnDrawRt", &RouteBar::btnDrawRtMouseDown},     {"btnDrawPlusRt", &RouteBar::btnDrawPlusRtMouseDown},
        {"btnChangeRt", &RouteBar::btnChangeRtMouseDown},
    };
    // These switches are on the right button, so they do not get in the way of the left click
    // bound in the constructor.
    for (const auto& [name, handler] : kSwitches)
        OnClick(
            Button(name), [this, handler] { (this->*handler)(); }, Qt::RightButton);
}

void RouteBar::ToggleStoredRoutes(const char* button, bool Settings::*shown) {
    // The switch works only while its button is down. A right click on btnDrawRt, for one, changes
    // nothing until drawing is at work. Testing settings_ covers requests_ too, as the two are set
    // together.
    if (!settings_ || !Button(button)->isChecked()) return;
    // The member pointer picks the setting, so one method serves all the buttons; the redraw is
    // asked for after the flip and therefore shows the new value.
    settings_->*shown = !(settings_->*shown);
    requests_->RedrawPending.Set();
}

void RouteBar::Refresh(bool track_steering) {
    // Hidden while it should be shown, or the reverse: only then is the visibility changed.
    if (isHidden() == commands_.IsBarShown()) setVisible(commands_.IsBarShown());
    const RouteBarFacts facts = commands_.Facts(track_steering);
    UpdateToolStates(*this, RouteBarStates(facts));
    // Either btnR1 or btnR2 is down, never both, and a click on the one already down is put right
    // here.
    SetDown("btnR1", facts.is_primary);
    SetDown("btnR2", !facts.is_primary);
    for (const Binding& binding : kBindings) {
        // Rows without a tool are left out. With no tool at work Tool() is kNone, and the
        // comparison would otherwise set down btnRx, btnRtOk and the other plain buttons, and
        // btnR1 and btnR2 together.
        if (binding.tool != RouteTool::kNone) SetDown(binding.button, commands_.Tool() == binding.tool);
    }
}

}  // namespace kestrova
