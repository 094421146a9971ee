/// What the operator sees of the sensor input: its status window, and NAVTEX in its window and on the chart.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/sensors/navtex_dlg.h"
#include "dialogs/sensors/setup_port.h"
#include "mainwindow/chart/navtex_tool.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class OutputArea;
class SensorsArea;

class SensorWindowsArea : public QObject {
public:
    SensorWindowsArea(Console& console, AlertsArea& alerts, ChartArea& chart, SensorsArea& sensors, OutputArea& output);

    TSetupPort setup_port;
    TNavtexDlg navtex_dlg;

private:
    void AddSetupPort(OutputArea& output);
    /// The language's name for the window, this console's address, and whether routes are replicated.
    void RetitleSetupPort();
    void NavtexBtnMouseDown();
    void AddNavtex(ChartArea& chart, SensorsArea& sensors);

    Console& console_;
    QString setup_port_name_ = "Nmea data inputs";
    NavtexTool navtex_tool_{console_.navtex, console_.settings, console_.view};
};

}  // namespace kestrova
