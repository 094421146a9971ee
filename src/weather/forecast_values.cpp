/*
 * Asks the store for each quantity of each item at one place and time, and gathers the answers of
 * one parameter in a single record.
 */
#include "weather/forecast_values.h"

namespace kestrova {

std::vector<TWValue> ForecastValuesAt(const ForecastStore& store, const WeatherParameters& parameters, double time,
                                      double latitude, double longitude) {
    std::vector<TWValue> values;
    for (const ForecastStore::Item& item : store.Items()) {
        TWValue record{.Type = item.parameter,
                       .Units = parameters.GetParamUnits(item.parameter),
                       .Active = parameters.GetParamActive(item.parameter) != 0};
        bool found = false;
        for (const int quantity : ValueQuantities(item.parameter)) {
            const auto value = store.Value(item.parameter, quantity, time, latitude, longitude);
            found = found || value.has_value();
            parameters.FormatValue(quantity, value, record);
        }
        // One value is enough to keep the record; a parameter with no quantities never sets found
        // and is dropped.
        if (found) values.push_back(std::move(record));
    }
    return values;
}

}  // namespace kestrova
