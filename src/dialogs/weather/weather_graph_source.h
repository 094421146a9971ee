/// Feeds the weather graph from the loaded forecast: the weather at a place over the forecast's times, or the weather
/// that the ship meets along a scheduled route.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/weather/weather_graph.h"
#include "geo/position.h"

namespace kestrova {

class WeatherManager2;
struct WeatherSchedulePoint;

/// The alarm state of the places a route passes, as a series of its own.
inline constexpr std::int32_t kAlarmZoneParameter = 15;
inline constexpr std::int32_t kAlarmZoneQuantity = 38;

/// One point per route point, in the units the weather window shows, with the alarm state found at each point.
/// `relative_directions` gives directions from the point's course. None without a forecast or points.
std::optional<WeatherGraphData> RouteGraphData(const WeatherManager2& manager,
                                               const std::vector<WeatherSchedulePoint>& points,
                                               bool relative_directions);
/// At each of the forecast's times, at one place.
std::optional<WeatherGraphData> PointGraphData(const WeatherManager2& manager, GeoPoint position);

}  // namespace kestrova
