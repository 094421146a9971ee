/// The weather parameters as the weather window and the pointer tip see them: their names and possible
/// presentations, the mariner's choices and display units, kept in section [Weather Params] of "Weather.ini" and
/// passed on to the chart view, and the display texts of forecast values.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "weather/weather_objects.h"
#include "weather/weather_result.h"

namespace kestrova {

/// One parameter as the weather window edits it.
struct TWParam {
    std::int32_t Type = 0;  ///< The parameter id.
    QString Name;
    std::uint32_t Units = 0;
    bool Visible = false;
    bool ShowArea = false;
    bool ShowLines = false;
    bool ShowValues = false;
    bool PointSymbols = false;
    bool Present = false;
    bool CanArea = false;
    bool CanLines = false;
    bool CanValues = false;
    bool CanPointSymbols = false;
};

/// One weather value at a place, with the texts that the pointer tip shows.
struct TWValue {
    std::int32_t Type = 0;  ///< The parameter id.
    QString Name;
    QString ShortName;
    QString ValueText;  ///< In the display unit.
    QString Text;       ///< With direction and period where the parameter has them.
    double Value = 0;
    double Direction = 0;
    double Period = 0;
    bool HasDirection = false;  ///< Whether the forecast gave the direction, and the period, at that place.
    bool HasPeriod = false;
    std::uint32_t Units = 0;
    bool Active = false;
};

/// The quantities that a value at a place is asked for, in order; empty for parameters that are not asked.
std::span<const int> ValueQuantities(int parameter);

class WeatherParameters {
public:
    /// Hands a chart-view property (a key and the index of the choice) to the bound view.
    using ViewSink = std::function<void(int key, int index)>;

    /// `settings_path` is "Weather.ini" in the program folder.
    explicit WeatherParameters(QString settings_path);

    /// Until a view is bound, unit and symbol changes are refused and the settings are not read.
    void BindView(ViewSink sink) { view_ = std::move(sink); }
    const cWeatherObjects& Table() const { return table_; }

    /// Zero, with index 17, for an id without an entry.
    std::int32_t GetParamActive(int parameter, int* index = nullptr) const;
    void SetParamActive(int parameter, std::int32_t value);
    std::int32_t GetParamMetrics(int parameter) const;
    void SetParamMetrics(int parameter, std::int32_t bits);
    std::int32_t GetParamPointSymbol(int parameter) const;
    WeatherResult SetParamPointSymbol(int parameter, std::int32_t style);
    std::uint32_t GetParamUnits(int parameter) const;
    WeatherResult SetParamUnits(int parameter, std::uint32_t unit);
    bool GetWindInKnots() const { return wind_in_knots_; }
    void SetWindInKnots(bool on) { wind_in_knots_ = on; }

    /// Fills the record whose Type is set. The manager refuses both before a forecast is loaded.
    WeatherResult GetParamInfo(TWParam& param) const;
    WeatherResult SetParamInfo(const TWParam& param);

    /// Writes one quantity of the record's parameter (its Type) in the record's Units; the value is in the base
    /// unit, and none when the forecast has no value there.
    WeatherResult FormatValue(int quantity, std::optional<double> value, TWValue& record) const;

    WeatherResult SaveParams() const;
    WeatherResult LoadParams();

private:
    void PassPointSymbol(int parameter, std::int32_t style) const;
    void PassUnits(int parameter, std::uint32_t unit) const;

    QString settings_path_;
    cWeatherObjects table_;
    bool wind_in_knots_ = false;
    ViewSink view_;
};

}  // namespace kestrova
