/// Antigrounding: the checks ahead of the ship and along the routes, their marks on the chart, and their windows.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/dangers/alarm_dlg.h"
#include "dialogs/dangers/zoc_dlg.h"
#include "mainwindow/panels/check_panel.h"

class QToolButton;

namespace kestrova {

class AlertsArea;
class ChartArea;
class DataArea;
class RoutesArea;
class TWpDlg;

class DangersArea : public QObject {
public:
    DangersArea(Console& console, DataArea& data, AlertsArea& alerts, ChartArea& chart, RoutesArea& routes,
                TWpDlg& waypoints);

    AheadCheck ahead;
    RouteCheck route_check;
    TAlarmDlg window;
    TZocDlg zones;

private:
    void AddAheadCheck();
    void AddRouteCheck();
    void AddWindow(AlertsArea& alerts);
    void AddRouteButton(RoutesArea& routes, TWpDlg& waypoints);
    /// Lists the findings of a checked route, or checks the route.
    void btnRtDngClick(bool down);
    void ListRouteFindings();
    bool RouteHasFindings() const;
    QString RouteButtonHint() const;
    void ShowRouteButtonGlyph(QToolButton& button) const;

    Console& console_;
    ChartArea& chart_;
    CheckPanel check_panel_;
    bool list_when_checked_ = false;  ///< The route is being checked at the operator's press.
};

}  // namespace kestrova
