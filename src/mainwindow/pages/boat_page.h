/// The Boat page: how the chart follows own ship, how she is drawn, and how she takes up a route.
#pragma once

#include "mainwindow/pages/settings_page.h"

namespace kestrova {

class BoatPage : public SettingsPage {
public:
    explicit BoatPage(Settings& settings);

    /// The Decca readout of the pointer's position is switched.
    std::function<void(bool)> decca_switched = [](bool) {};
    /// The route lanes are switched: the route window's own switch is to show it.
    std::function<void()> route_lanes_switched = [] {};

private:
    QWidget* MakeWheelOver();
    void ckRouteLaneClick() { route_lanes_switched(); }
    /// In hundredths of a mile, from the arrows or typed; below 0 there is none.
    void udWheeloverChangingEx(int distance);
};

}  // namespace kestrova
