/// The presentation settings of the weather parameters that the overlay can show, and the chart view's keys for
/// their display units and point symbols.
#pragma once

#include <array>
#include <cstdint>

#include "weather/weather_result.h"

namespace kestrova {

/// Presentation bits of an entry's Metrics.
enum WeatherMetrics : std::int32_t {
    kShowValues = 1,
    kShowLines = 2,
    kShowArea = 4,
};

constexpr std::int32_t kPointSymbols = 1;  ///< PointSymbol: values drawn as symbols; 2 otherwise.
constexpr std::int32_t kOtherSymbols = 2;

struct WeatherParamEntry {
    std::int32_t Class = 0;  ///< The parameter id, 1 to 17.
    std::int32_t Metrics = 0;
    std::int32_t PointSymbol = 0;
    std::uint32_t Units = 0;  ///< The display unit; 0 for a parameter without units.
    std::int32_t Active = 0;
    double first_time = 0;  ///< OLE automation dates; kept, not read by the overlay.
    double second_time = 0;
    std::int32_t Flag = 1;
};

/// A key of the chart view's weather properties and the index of a choice within it; -1 each when there is none.
struct ViewProperty {
    int key = -1;
    int index = -1;
};

class cWeatherObjects {
public:
    static constexpr int kParameterCount = 17;

    cWeatherObjects();

    /// None for an id without an entry.
    WeatherParamEntry* Find(int parameter);
    const WeatherParamEntry* Find(int parameter) const;
    const std::array<WeatherParamEntry, kParameterCount>& Entries() const { return entries_; }

    /// kOk with key and index; kFail with the key alone for a unit the parameter does not offer; kFalse for a
    /// parameter without a unit choice.
    static WeatherResult GetUnitsProperty(int parameter, std::uint32_t unit, ViewProperty& property);
    /// kOk, or kFalse for a parameter without a point-symbol choice.
    static WeatherResult GetPointSymbolProperty(int parameter, std::int32_t style, ViewProperty& property);

private:
    std::array<WeatherParamEntry, kParameterCount> entries_;
};

}  // namespace kestrova
