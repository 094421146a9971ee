/// The route exchange with the route-planning program beside the console.
#pragma once

#include "apps/helmdeck/console.h"
#include "links/kinder_manager.h"
#include "mainwindow/routes/planner_switch.h"

namespace kestrova {

class ChartArea;
class DangersArea;
class DataArea;
class RouteWindowsArea;
class RoutesArea;

class PlannerArea {
public:
    PlannerArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes, RouteWindowsArea& windows,
                DangersArea& dangers);

    KinderManager link;
    PlannerSwitch planner_switch;
};

}  // namespace kestrova
