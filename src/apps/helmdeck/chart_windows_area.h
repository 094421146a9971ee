/// The windows that tell about the chart: object inspector, legend, viewing groups and the symbols.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/chart/cm93_inspector.h"
#include "dialogs/chart/int1_dic.h"
#include "dialogs/chart/legend.h"
#include "dialogs/chart/view_groups_dlg.h"
#include "mainwindow/chart/chart_query_tool.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class DangersArea;
class MapView;
class NoticesArea;
class RouteWindowsArea;

/// It stands below every area with a query tool of its own, since its tool answers every query that reaches it.
class ChartWindowsArea : public QObject {
public:
    ChartWindowsArea(Console& console, AlertsArea& alerts, ChartArea& chart, RouteWindowsArea& route_windows,
                     DangersArea& dangers, NoticesArea& notices);

    TCM93Inspector inspector;
    TLegend legend;
    TViewGroupsDlg view_groups;
    TInt1Dic symbols;

private:
    void AddQuery(Console& console, ChartArea& chart, RouteWindowsArea& route_windows, NoticesArea& notices);
    void AddDangers(AlertsArea& alerts, DangersArea& dangers);
    void QueryChart(GeoPoint position);

    MapView& view_;
    ChartQueryTool query_tool_;
};

}  // namespace kestrova
