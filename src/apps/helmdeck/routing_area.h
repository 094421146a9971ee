/// Weather routing: the routing window and its button, the 10-second look for answers, the results of the routes
/// in step with route 1 and 2, and the stretches on the chart where the forecast passes the limits.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routing/sw_routing_dlg.h"
#include "weatherrouting/routing_exchange.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {

class ChartArea;
class DataArea;
class FrameArea;
class OutputArea;
class RoutesArea;
class WeatherWindowArea;

class RoutingArea : public QObject {
public:
    RoutingArea(Console& console, FrameArea& frame, DataArea& data, ChartArea& chart, RoutesArea& routes,
                OutputArea& output, WeatherWindowArea& weather_window);

    SWRoutingManager manager;
    RoutingExchange exchange;
    TSWRoutingDlg window;

    /// `TForm1::LoadRoutingResponses`: loads the answer of each route that has one, and empties the slot of a route
    /// that has gone.
    void LoadRoutingResponses();
    /// Marks where route 1 and route 2 are at the time, each that holds a route with an answer; none hides them.
    void ShowTimeMarkers(std::optional<DayCount> time);

private:
    RoutingWindowLinks Links(Console& console, FrameArea& frame, RoutesArea& routes, OutputArea& output,
                             WeatherWindowArea& weather_window);
    void AddChartLayer(ChartArea& chart);

    Console& console_;
    DataArea& data_;
    FrameArea& frame_;
    /// The stored route whose answer each slot holds, so that a swap or another route is seen.
    std::array<std::int32_t, 2> loaded_{};
};

}  // namespace kestrova
