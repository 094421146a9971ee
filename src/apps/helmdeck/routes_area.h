/// Routes on the chart: planning them, putting them into service, and sailing them.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/panels/leg_check_panel.h"
#include "mainwindow/panels/route_panels.h"
#include "mainwindow/panels/waypoint_panel.h"
#include "mainwindow/routes/active_route_tool.h"
#include "mainwindow/routes/index_line_tool.h"
#include "mainwindow/routes/route_bar.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_monitor.h"
#include "overlays/routes/route_painter.h"
#include "userdata/routes/route_schedule.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class DataArea;
class FollowingArea;
class OutputArea;
class WatchArea;

/// The windows are connected by the areas that own them. See docs/routes.md.
class RoutesArea : public QObject {
    Console& console_;
    ChartArea& chart_;

public:
    RoutesArea(Console& console, DataArea& data, AlertsArea& alerts, ChartArea& chart, OutputArea& output,
               WatchArea& watch, FollowingArea& following);

    const EditingContext editing;
    RouteMonitor monitor;
    RouteActivation activation{console_.folder,     console_.settings, console_.routes,  console_.requests,
                               editing.data.routes, monitor,           console_.prompts, editing.texts};
    RouteCommands commands{editing, activation, console_.folder};
    RouteBar bar{console_.form, commands};
    WaypointPanel& panel = *new WaypointPanel(editing.texts);  ///< The side panel owns it.
    /// The one schedule of both routes: the departures that the weather window sets count for every question.
    RouteSchedule schedule{console_.routes, console_.clock};

private:
    void AddMonitoring(OutputArea& output, WatchArea& watch);
    void AddWaypointPanel();
    void AddCommands();
    void AddPointerPlaces();
    void AddChartTools(FollowingArea& following);
    void AddOverlays();
    /// The route panel's ETA caption steps the time base of every arrival time.
    void btnWpSpdClick();
    void txWpEtaClick();
    void ShowFigures();
    void ShowCommandState();
    void ShowTurnError();
    void ShowScale(int zoom_level);

    RoutePainter painter_{console_.routes, console_.interaction};
    RoutePickTool pick_tool_{editing, commands};
    RouteDrawTool draw_tool_{editing, commands, console_.view};
    RouteEditTool edit_tool_{editing, commands};
    IndexLineTool index_line_tool_{editing, commands};
    ActiveRouteTool active_route_tool_{editing, commands, activation, console_.ship, console_.view};
    RoutePanel& leg_panel_ = *new RoutePanel(console_.interaction, editing.texts);
    LegCheckPanel leg_check_{console_.form, console_.routes, console_.settings, console_.clock};
    WpErrPanel turn_error_{console_.form};
};

}  // namespace kestrova
