/// `RouteBar`: the buttons for planning and activating routes.
#pragma once

#include "core/settings/settings.h"
#include "mainwindow/commands/editing_bar.h"

namespace kestrova {

class RouteCommands;
struct Requests;

/// It binds the buttons that are commands. Those that open a window are bound by whoever owns the window:
/// "btnCalcRt", "btnPrintRt" and "btnRtDng".
class RouteBar : public EditingBar {
public:
    RouteBar(PanelHost& host, RouteCommands& commands);

    /// A right click on the button of the tool at work shows or hides the other stored routes.
    void BindStoredRouteSwitches(Settings& settings, Requests& requests);

    /// Shows the commands' state.
    void Refresh(bool track_steering);

    /// Right clicks on the pick and add buttons, while down: the stored routes shown for picking.
    void btnPickRtMouseDown() { ToggleStoredRoutes("btnPickRt", &Settings::show_all_routes_select); }
    void btnAddRtMouseDown() { ToggleStoredRoutes("btnAddRt", &Settings::show_all_routes_select); }
    /// Right clicks on the draw, continue and edit buttons, while down: the stored routes shown while planning.
    void btnDrawRtMouseDown() { ToggleStoredRoutes("btnDrawRt", &Settings::show_all_routes_edit); }
    void btnDrawPlusRtMouseDown() { ToggleStoredRoutes("btnDrawPlusRt", &Settings::show_all_routes_edit); }
    void btnChangeRtMouseDown() { ToggleStoredRoutes("btnChangeRt", &Settings::show_all_routes_edit); }

private:
    void ToggleStoredRoutes(const char* button, bool Settings::*shown);

    const RouteCommands& commands_;
    Settings* settings_ = nullptr;
    Requests* requests_ = nullptr;
};

}  // namespace kestrova
