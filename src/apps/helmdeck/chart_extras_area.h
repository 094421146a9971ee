/// The chart data beyond the cells' own features: tide and stream stations, supplementary data sets, piracy
/// incidents and chart updates.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/chart/supplementary_dlg.h"
#include "dialogs/chart/tide_win.h"
#include "mainwindow/chart/tide_tool.h"

namespace kestrova {

class ChartArea;

class ChartExtrasArea : public QObject {
public:
    ChartExtrasArea(Console& console, ChartArea& chart);

    TTideWin tide_win;
    TSupplementaryDlg layers;

private:
    void AddTides(ChartArea& chart);
    /// The tide button: hides the window, or shows the station nearest to the chart's centre.
    void TideButtonClick();
    QDateTime Now() const;

    Console& console_;
    MapManager& manager_;
    MapView& view_;
    TideTool tide_tool_;
};

}  // namespace kestrova
