/*
 * Gives each weather parameter its starting presentation settings and translates a unit or symbol
 * style into the key and index of a view property. The constructor copies the defaults into the
 * entries, which the two lookups by parameter number then search. The two property methods read
 * only the constant tables here, so their answers do not depend on what an entry currently holds.
 */
#include "weather/weather_objects.h"

#include <algorithm>
#include <span>
#include <utility>

#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

struct EntryDefault {
    std::int32_t point_symbol;
    std::uint32_t units;
    std::int32_t flag;
};
// Position decides the parameter: the row at index n belongs to number n + 1, so reordering rows
// would give parameters each other's defaults.
constexpr std::array<EntryDefault, cWeatherObjects::kParameterCount> kDefaults{{
    {1, kUnitHectoPascal, 1},      // Pressure
    {2, kUnitHectoPascal, 0},      // Pressure H L
    {1, kUnitCelsius, 1},          // Temperature
    {2, kUnitMetresPerSecond, 1},  // Wind
    {2, kUnitMetresPerSecond, 1},  // Current
    {1, kUnitMillimetres, 1},      // Rain/Snow
    {1, kUnitPercent, 1},          // Ice Consentr.
    {2, kUnitMetres, 1},           // Swell Waves
    {2, kUnitMetres, 0},           // Wind Waves
    {2, kUnitMetres, 1},           // Total Waves
    {1, kUnitCelsius, 0},          // Dew Point
    {1, kUnitPercent, 1},          // Cloud Cover
    {1, kUnitCelsius, 1},          // Sea Temp.
    {1, kUnitMetres, 1},           // Water Level
    {2, kUnitNone, 1},             // Alarm Zone
    {2, kUnitMetresPerSecond, 1},  // Cyclone Track
    {2, kUnitMetresPerSecond, 0},  // Cyclone
}};

struct UnitKey {
    std::initializer_list<int> parameters;
    int key;
    std::initializer_list<std::uint32_t> units;  ///< In index order.
};
// The order of units within a row is the index reported to callers, so it must not be rearranged
// alone. Parameters 7, 12 and 15 have no row.
const std::array<UnitKey, 8> kUnitKeys{{
    {{1, 2}, 1023, {kUnitHectoPascal, kUnitMmHg}},
    {{3, 11, 13}, 1021, {kUnitCelsius, kUnitFahrenheit, kUnitKelvin}},
    {{4}, 1020, {kUnitKnots, kUnitMph, kUnitMetresPerSecond, kUnitBeaufort}},
    {{5}, 1022, {kUnitKnots, kUnitMetresPerSecond, kUnitCmPerSecond}},
    {{6}, 1025, {kUnitMillimetres, kUnitInches}},
    {{8, 9, 10}, 1024, {kUnitMetres, kUnitFeet}},
    {{14}, 1026, {kUnitMetres, kUnitFeet}},
    {{16, 17}, 1027, {kUnitKnots, kUnitMph, kUnitMetresPerSecond}},
}};

// Searched by the first number, so row order is free. Parameters 15 and 16 are absent.
constexpr std::array<std::pair<int, int>, 15> kPointSymbolKeys{{
    {4, 1000},
    {5, 1001},
    {8, 1002},
    {10, 1003},
    {1, 1004},
    {2, 1005},
    {3, 1006},
    {6, 1007},
    {9, 1008},
    {11, 1009},
    {13, 1010},
    {14, 1011},
    {7, 1012},
    {12, 1013},
    {17, 1014},
}};

}  // namespace

cWeatherObjects::cWeatherObjects() {
    for (int n = 0; n < kParameterCount; ++n) {
        // Numbers start at 1: n = 3 takes the fourth default row and becomes parameter 4, Wind.
        entries_[n] = {.Class = n + 1,
                       .PointSymbol = kDefaults[n].point_symbol,
                       .Units = kDefaults[n].units,
                       .Flag = kDefaults[n].flag};
    }
}

WeatherParamEntry* cWeatherObjects::Find(int parameter) {
    // Without as_const this would call itself forever. Casting const away is sound because this
    // overload runs only on a non-const object.
    return const_cast<WeatherParamEntry*>(std::as_const(*this).Find(parameter));
}

// Null for a number that no entry carries, so callers must check.
const WeatherParamEntry* cWeatherObjects::Find(int parameter) const {
    const auto found = std::ranges::find(entries_, parameter, &WeatherParamEntry::Class);
    return found == entries_.end() ? nullptr : &*found;
}

// Parameter 4 in metres per second gives key 1020, index 2; parameter 5 in the same unit gives key
// 1022, index 1.
WeatherResult cWeatherObjects::GetUnitsProperty(int parameter, std::uint32_t unit, ViewProperty& property) {
    property = {};
    for (const UnitKey& row : kUnitKeys) {
        if (std::ranges::find(row.parameters, parameter) == row.parameters.end()) continue;
        property.key = row.key;
        const auto found = std::ranges::find(row.units, unit);
        // The key is already set here, so a unit foreign to the parameter differs from kFalse,
        // which leaves the property at its defaults.
        if (found == row.units.end()) return WeatherResult::kFail;
        property.index = static_cast<int>(found - row.units.begin());
        return WeatherResult::kOk;
    }
    return WeatherResult::kFalse;
}

WeatherResult cWeatherObjects::GetPointSymbolProperty(int parameter, std::int32_t style, ViewProperty& property) {
    property = {};
    const auto found = std::ranges::find(kPointSymbolKeys, parameter, &std::pair<int, int>::first);
    if (found == kPointSymbolKeys.end()) return WeatherResult::kFalse;
    // Any style other than kPointSymbols gets index 1, without a range check.
    property = {.key = found->second, .index = style == kPointSymbols ? 0 : 1};
    return WeatherResult::kOk;
}

}  // namespace kestrova
