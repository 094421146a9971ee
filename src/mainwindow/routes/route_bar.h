/// `RouteBar`: the buttons for planning and activating routes.
#pragma once

#include "mainwindow/commands/editing_bar.h"

namespace kestrova {

class RouteCommands;
struct Requests;
struct Settings;

/// It binds the buttons that are commands. Those that open a window are bound by whoever owns the window:
/// "btnCalcRt", "btnPrintRt" and "btnRtDng".
class RouteBar : public EditingBar {
public:
    RouteBar(PanelHost& host, RouteCommands& commands);

    /// A right click on the button of the tool at work shows or hides the other stored routes.
    void BindStoredRouteSwitches(Settings& settings, Requests& requests);

    /// Shows the commands' state.
    void Refresh(bool track_steering);

private:
    const RouteCommands& commands_;
};

}  // namespace kestrova
