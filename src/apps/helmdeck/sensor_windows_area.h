/// What the operator sees of the sensor input: its status window, and NAVTEX in its window and on the chart.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/sensors/navtex_dlg.h"
#include "dialogs/sensors/setup_port.h"
#include "mainwindow/chart/navtex_tool.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class SensorsArea;

class SensorWindowsArea : public QObject {
public:
    SensorWindowsArea(Console& console, AlertsArea& alerts, ChartArea& chart, SensorsArea& sensors);

    TSetupPort setup_port;
    TNavtexDlg navtex_dlg;

private:
    void AddSetupPort();
    void AddNavtex(ChartArea& chart, SensorsArea& sensors);

    Console& console_;
    NavtexTool navtex_tool_{console_.navtex, console_.settings, console_.view};
};

}  // namespace kestrova
