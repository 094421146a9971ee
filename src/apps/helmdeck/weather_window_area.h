/// The weather window, shown while the weather buttons are down.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/weather/weather_dlg2.h"
#include "userdata/routes/route_schedule.h"

namespace kestrova {

class ChartArea;
class WeatherArea;

class WeatherWindowArea : public QObject {
public:
    WeatherWindowArea(Console& console, WeatherArea& weather, ChartArea& chart);

    TWeatherDlg2 window;

private:
    void ShowPlannedPositions(std::optional<double> utc_seconds);

    Console& console_;
    RouteSchedule schedule_;
};

}  // namespace kestrova
