/// The weather window, shown while the weather buttons are down.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/weather/weather_dlg2.h"
#include "mainwindow/chart/weather_area_tool.h"
#include "userdata/routes/route_schedule.h"

namespace kestrova {

class ChartArea;
class OutputArea;
class RoutesArea;
class WeatherArea;
class WeatherDownloadArea;

class WeatherWindowArea : public QObject {
public:
    WeatherWindowArea(Console& console, WeatherArea& weather, WeatherDownloadArea& downloads, ChartArea& chart,
                      RoutesArea& routes, OutputArea& output);

    TWeatherDlg2 window;

private:
    void ShowPlannedPositions(std::optional<double> utc_seconds);
    /// The routes' schedules start at these departures (by the bulkhead clock), or now where there is none.
    void Depart(const std::array<std::optional<QDateTime>, 2>& departures);
    /// The chart pointer moved: the grid reads the weather under it, and a cursor graph follows it.
    void FollowPointer();

    Console& console_;
    WeatherArea& weather_;
    RouteSchedule& schedule_;
    /// "Select on Map": the download area drawn on the chart.
    WeatherAreaTool area_tool_;
};

}  // namespace kestrova
