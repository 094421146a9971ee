/// The weather at one place and time, one value per parameter of the forecast, as the pointer tip shows it.
#pragma once

#include <vector>

#include "weather/forecast_store.h"
#include "weather/weather_parameters.h"

namespace kestrova {

/// `time` in UTC seconds. Parameters without a value there are left out, and so are those the tip never shows.
std::vector<TWValue> ForecastValuesAt(const ForecastStore& store, const WeatherParameters& parameters, double time,
                                      double latitude, double longitude);

}  // namespace kestrova
