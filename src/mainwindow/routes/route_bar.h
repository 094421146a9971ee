/// `RouteBar`: the buttons for planning and activating routes.
#pragma once

#include "mainwindow/commands/editing_bar.h"

namespace kestrova {

class RouteCommands;

/// It binds the buttons that are commands. Those that open a window are bound by whoever owns the window:
/// "btnCalcRt", "btnPrintRt" and "btnRtDng".
class RouteBar : public EditingBar {
public:
    RouteBar(PanelHost& host, RouteCommands& commands);

    /// Shows the commands' state.
    void Refresh(bool track_steering);

private:
    const RouteCommands& commands_;
};

}  // namespace kestrova
