/// The chart data beyond the cells' own features: tide and stream stations, supplementary data sets, piracy
/// incidents and chart updates.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/chart/cm93_update.h"
#include "dialogs/chart/piracy_info.h"
#include "dialogs/chart/supplementary_dlg.h"
#include "dialogs/chart/tide_win.h"
#include "mainwindow/chart/piracy_tool.h"
#include "mainwindow/chart/tide_tool.h"

namespace kestrova {

class ChartArea;

class ChartExtrasArea : public QObject {
public:
    ChartExtrasArea(Console& console, ChartArea& chart);

    /// What the main chart shows of the piracy incidents.
    PiracyFilter piracy_filter;
    TTideWin tide_win;
    TSupplementaryDlg layers;
    TPiracyInfo piracy;
    TCm93Update updates;

    /// The tide buttons: hides the window, or shows the station nearest to the chart's centre and gives its name.
    std::optional<QString> TideButtonClick();

private:
    void AddTides(ChartArea& chart);
    void AddPiracy(ChartArea& chart);
    std::vector<TMapPiracy> ShownIncidents() const;
    QDateTime Now() const;

    Console& console_;
    MapManager& manager_;
    MapView& view_;
    TideTool tide_tool_;
    PiracyTool piracy_tool_;
};

}  // namespace kestrova
