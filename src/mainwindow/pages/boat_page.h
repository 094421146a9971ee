/// The Boat page: how the chart follows own ship, how she is drawn, and how she takes up a route.
#pragma once

#include "mainwindow/pages/settings_page.h"

namespace kestrova {

class BoatPage : public SettingsPage {
public:
    explicit BoatPage(Settings& settings);

private:
    QWidget* MakeWheelOver();
};

}  // namespace kestrova
