/*
 * Turns forecast samples into the series that the weather graph plots. The place case is built on
 * the route case: PointGraphData makes one point for each forecast time at a single position, has
 * the manager find the alarm states and passes the points to RouteGraphData. There the manager
 * samples them, and each attribute's values are converted and labelled as LookOf decides. The
 * alarm states follow as the last series.
 */
#include "dialogs/weather/weather_graph_source.h"

#include <cmath>
#include <limits>
#include <set>

#include "weather/forecast_store.h"
#include "weather/weather_manager.h"

namespace kestrova {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::max();

struct SeriesLook {
    WeatherGraphSeries::Kind kind = WeatherGraphSeries::Kind::kValue;
    bool converted = false;  ///< Shown in the unit chosen for its parameter.
    QString unit;            ///< When it is not converted.
    int decimals = 1;
};

// Decides by quantity whether the display unit applies. Where `converted` is set, `unit` stays
// empty here and RouteGraphData fills it in.
SeriesLook LookOf(const TWAttribute& attribute) {
    using namespace quantity;
    switch (attribute.quantity) {
        case kDirection:
        case kWaveDirection: return {.kind = WeatherGraphSeries::Kind::kDirection, .unit = "\u00B0", .decimals = 0};
        case kWavePeriod: return {.unit = "s", .decimals = 1};
        case kCover:
        case kConcentration: return {.unit = "%", .decimals = 0};
        case kSeaLevelDeviation: return {.converted = true, .decimals = 2};
        default: return {.converted = true, .decimals = 1};
    }
}

}  // namespace

// The points must have been through the alarm analysis first, since the last series copies their
// AlarmResult as it stands.
std::optional<WeatherGraphData> RouteGraphData(const WeatherManager2& manager,
                                               const std::vector<WeatherSchedulePoint>& points,
                                               bool relative_directions) {
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    if (manager.GetRouteTimeSeries(points, attributes, series, relative_directions) != WeatherResult::kOk) {
        return std::nullopt;
    }
    WeatherGraphData data;
    data.times.reserve(points.size());
    // The time axis comes from the first series, so this relies on the others having the same
    // points in the same order.
    if (!series.empty()) {
        for (const s_TimeSeriesPoint& point : series.front()) data.times.push_back(point.Time);
    }
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        const TWAttribute& attribute = attributes[a];
        const SeriesLook look = LookOf(attribute);
        WeatherGraphSeries out{.parameter = attribute.parameter,
                               .quantity = attribute.quantity,
                               .kind = look.kind,
                               .unit = look.unit,
                               .decimals = look.decimals};
        if (look.converted) {
            const std::uint32_t unit = manager.Parameters().GetParamUnits(attribute.parameter);
            out.unit = TWAlarmCondition::GetUnitName(unit, true);
            // Overrides the decimals from LookOf, as Beaufort is a scale of whole steps.
            if (unit == kUnitBeaufort) out.decimals = 0;
        }
        out.values.reserve(series[a].size());
        for (const s_TimeSeriesPoint& point : series[a]) {
            double value = point.Value;
            // A missing sample must be caught before the conversion, which would treat the marker
            // as a real number. NaN keeps its slot, so value n still belongs to time n.
            if (value >= kNoValue) {
                value = std::numeric_limits<double>::quiet_NaN();
            } else if (look.converted) {
                manager.ConvertToDisplayUnits(attribute.parameter, value);
            }
            out.values.push_back(value);
        }
        data.series.push_back(std::move(out));
    }
    WeatherGraphSeries alarms{.parameter = kAlarmZoneParameter,
                              .quantity = kAlarmZoneQuantity,
                              .kind = WeatherGraphSeries::Kind::kAlarmState};
    alarms.values.reserve(points.size());
    for (const WeatherSchedulePoint& point : points) alarms.values.push_back(point.AlarmResult);
    data.series.push_back(std::move(alarms));
    return data;
}

std::optional<WeatherGraphData> PointGraphData(const WeatherManager2& manager, GeoPoint position) {
    const auto& grids = manager.GetForecastDataObject().grids;
    if (!manager.IsDataLoaded() || !grids) return std::nullopt;
    // The set merges and sorts the times of the fields: one field at 0 and 6 and another at 0 and
    // 3 give 0, 3, 6.
    std::set<double> times;
    for (const ForecastField& field : grids->Fields()) times.insert(field.times.begin(), field.times.end());
    if (times.empty()) return std::nullopt;
    // A ship that stays put at each forecast time: the same sampler answers for a place as for a route.
    std::vector<WeatherSchedulePoint> points;
    points.reserve(times.size());
    for (const double time : times) {
        points.push_back({.point = {.time = static_cast<std::int64_t>(std::llround(time)), .position = position}});
    }
    if (manager.AnalyzeRouteAlarms(points) != WeatherResult::kOk) return std::nullopt;
    // Directions stay absolute: a ship that stays put has no course to measure them from.
    return RouteGraphData(manager, points, false);
}

}  // namespace kestrova
