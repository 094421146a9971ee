/// The chart window: databases and views, zoom, overlays, tools, pointer, keys and the overview.
#pragma once

#include <functional>
#include <vector>

#include "apps/helmdeck/console.h"
#include "chartloader/s63_manager.h"
#include "mainwindow/chart/chart_display.h"
#include "mainwindow/chart/chart_keys.h"
#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/chart_system.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/map_box.h"
#include "mainwindow/chart/mini_box.h"
#include "mainwindow/chart/name_base_link.h"
#include "mainwindow/chart/zoom_bar.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/chart/zoom_tool.h"
#include "mainwindow/panels/chart_timer_panel.h"
#include "mainwindow/panels/cursor_panel.h"
#include "mainwindow/panels/key_help_panel.h"
#include "overlays/chart/own_ship_painter.h"

namespace kestrova {

class AlertsArea;

/// Other areas add their rows to `overlays`, `tools` and `keys`. See docs/chart-window.md.
class ChartArea : public QObject {
    Console& console_;

public:
    ChartArea(Console& console, AlertsArea& alerts);

    ChartSystem system{console_.folder, console_.settings, console_.errors, console_.prompts};
    ChartDisplay display{system, console_.settings, console_.view, console_.clock};
    ZoomController zoom{system, console_.view, console_.ship, console_.choices, console_.settings, console_.requests};
    ChartOverlays overlays;
    ChartToolList tools;
    ChartWindow window{
        system,          zoom, overlays, console_.view, console_.interaction, console_.requests, console_.settings,
        console_.colours};
    ChartPointer pointer{window,
                         zoom,
                         tools,
                         console_.interaction,
                         console_.view,
                         console_.choices,
                         console_.ship,
                         console_.settings,
                         console_.requests};
    ChartKeys keys{console_.form, console_.program, console_.interaction};
    MapBox map_box{window, pointer, console_.colours};
    MiniBox mini_box{system.second_view, window,          zoom, console_.interaction, console_.view,
                     console_.settings,  console_.colours};
    /// Stands in for the side panel while that is hidden; other areas may add to its layout.
    FloatingPanel slave_panel{console_.form, "SlavePanel"};
    /// The console's chart permits: the chart loader adds to them, the notice search reads them.
    S63Manager s63{console_.folder};

    std::array<CursorPanel*, 2> CursorPanels() const { return {&cursor_panel_, &slave_cursor_panel_}; }
    /// Writes a chart position into the cursor figures, the chart pointer's or the 3D viewer's, and hands it to the
    /// readouts that follow them.
    void ShowCursorPosition(GeoPoint position);
    void FollowCursorPosition(std::function<void(GeoPoint)> readout) { cursor_readouts_.push_back(std::move(readout)); }

private:
    void AddStartUp();
    void AddViews();
    void AddSteps();
    void AddOverlays();
    void AddPointer();
    void AddKeys();
    void AddAlerts(AlertsArea& alerts);
    void AddNameBase();
    void AddCursorReadout();
    void CallOutRouteBar();
    double RightEdgeOfSimulationMark() const;

    OwnShipPainter own_ship_{console_.ship, console_.choices};
    ZoomTool zoom_tool_{zoom, window, console_.choices};
    NameBaseLink name_base_;
    ZoomBar zoom_bar_{console_.commands, console_.form,   zoom, window, system.main_view,
                      console_.view,     console_.choices};
    CursorPanel& cursor_panel_ = *new CursorPanel;
    CursorPanel& slave_cursor_panel_ = *new CursorPanel("2");
    std::vector<std::function<void(GeoPoint)>> cursor_readouts_;
    KeyHelpPanel key_help_{console_.form, console_.commands};
    ChartTimerPanel chart_timer_{console_.form};
};

}  // namespace kestrova
