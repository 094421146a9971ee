/*
 * Keeps the loaded forecast grids and cyclones and turns them into what the chart and the windows
 * show. A load replaces its half of forecast_ and rebuilds items_, the list of parameters with
 * their periods; from it follow the time range, the attributes open to alarms and the drawing
 * items. PublishLayer then hands the chart a picture of that state, so a change shows only once it
 * is published again. Inside, times are UTC seconds, while the time getters and SetCurrentTime
 * deal in day counts shifted by time_offset_.
 */
#include "weather/weather_manager.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stop_token>

#include <fmt/printf.h>

#include "chartview/map_view.h"
#include "weather/alarm_evaluator.h"
#include "weather/cyclone_set.h"
#include "weather/forecast_loader.h"
#include "weather/forecast_store.h"
#include "weather/forecast_values.h"
#include "weather/grib_load_thread.h"
#include "weather/weather_picture.h"

namespace kestrova {
namespace {

constexpr int kPressure = 1;
constexpr int kPressureCentres = 2;
constexpr int kWindWaves = 9;
constexpr int kAlarmZone = 15;
constexpr int kCycloneTrack = 16;
constexpr int kCyclone = 17;
constexpr double kSecondsPerDay = 86400;
constexpr double kMissing = std::numeric_limits<double>::max();
/// Degrees: how near the pointer a storm must be for its label to show.
constexpr double kCursorTolerance = 0.7;

bool IsCycloneParameter(int parameter) {
    return parameter == kCycloneTrack || parameter == kCyclone;
}

// The whole seconds go through the calendar, and the fraction is added as part of a day. Rounding
// down rather than towards zero keeps the fraction positive before 1970: -0.5 splits into -1 and
// 0.5.
DayCount ToDays(double utc_seconds) {
    return ToDayCount(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(utc_seconds)), Qt::UTC)) +
           (utc_seconds - std::floor(utc_seconds)) / kSecondsPerDay;
}

double ToSeconds(DayCount days) {
    const QDateTime moment = FromDayCount(days);
    // FromDayCount keeps the milliseconds; a second's fraction below that is of no weather.
    return static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
}

/// The quantities that a route is asked for, per parameter; the position query's, without the cyclone's.
std::span<const int> RouteQuantities(int parameter) {
    // Cyclone items stand in items_ beside the gridded ones but are not sampled from the grids, so
    // they give an empty span and loops over it do nothing.
    return IsCycloneParameter(parameter) ? std::span<const int>() : ValueQuantities(parameter);
}

/// The forecast's base unit of a parameter; none for parameters that are shown as they are given.
std::uint32_t BaseUnit(int parameter) {
    // ConvertToDisplayUnits starts from this unit, so it must match the one in which the store
    // holds the parameter's values; with none, a value is left as it is.
    switch (parameter) {
        case 1: return kUnitPascal;
        case 4:
        case 5: return kUnitMetresPerSecond;
        case 6: return kUnitMillimetres;
        case 8:
        case 10:
        case 14: return kUnitMetres;
        case 3:
        case 11:
        case 13: return kUnitKelvin;
        default: return kUnitNone;
    }
}

QString CycloneSpeedLine(const char* what, double metres_per_second, std::uint32_t units) {
    if (units == kUnitMetresPerSecond)
        return QString::fromStdString(fmt::sprintf("%s: %3.1f m/s", what, metres_per_second));
    if (units == kUnitMph)
        return QString::fromStdString(fmt::sprintf("%s: %3.1f mph", what, metres_per_second * 2.23694));
    return QString::fromStdString(fmt::sprintf("%s: %3.1f kn", what, metres_per_second * 1.94254));
}

// The words end in a space because the storm's name is joined straight on. No category gives no
// word, while a number outside the cases reads as a depression.
QString CategoryWord(std::optional<std::int16_t> category) {
    if (!category) return {};
    switch (static_cast<CycloneCategory>(*category)) {
        case CycloneCategory::kTropicalStorm: return "Tropical Storm ";
        case CycloneCategory::kHurricane: return "Hurricane ";
        case CycloneCategory::kTyphoon: return "Typhoon ";
        case CycloneCategory::kTropicalCyclone: return "Tropical Cyclone ";
    }
    return "Tropical Depression ";
}

QString KindWord(std::optional<std::int16_t> kind) {
    if (!kind) return {};
    if (*kind == static_cast<std::int16_t>(CyclonePointKind::kForecast)) return "Forecasted ";
    if (*kind == static_cast<std::int16_t>(CyclonePointKind::kInterpolated)) return "Interpolated ";
    return "Observed ";
}

}  // namespace

// With the lowest possible time as its start value, current_time_ is clamped by ComputeTimeRange
// to the start of the first range it finds, so a first load opens at its beginning.
WeatherManager2::WeatherManager2(const QString& settings_path)
    : parameters_(settings_path),
      alarm_condition_(settings_path),
      current_time_(std::numeric_limits<double>::lowest()) {
    alarm_condition_.LoadSettings();
}

WeatherManager2::~WeatherManager2() {
    // A load still running would hand its forecast to a manager that is gone.
    load_thread_.reset();
    // Written back only after LoadParams succeeded, so that a table which could not be read does
    // not replace the stored one.
    if (params_read_) parameters_.SaveParams();
    alarm_condition_.SaveSettings();
    if (view_ != nullptr) view_->SetLayer(ChartLayer::kWeather, {});
}

// A null view is refused before anything is set, so the manager stays uninitialised and later
// loads are turned away.
WeatherResult WeatherManager2::Init(MapView* view) {
    if (view == nullptr) return WeatherResult::kAbort;
    view_ = view;
    return InitWithoutView();
}

WeatherResult WeatherManager2::InitWithoutView() {
    // The chart view's properties are the table itself: each picture of the overlay takes a copy of it.
    parameters_.BindView([](int, int) {});
    params_read_ = parameters_.LoadParams() == WeatherResult::kOk;
    initialized_ = true;
    return WeatherResult::kOk;
}

bool WeatherManager2::TakeNoCyclonesFlag() {
    return std::exchange(no_cyclones_, false);
}

void WeatherManager2::ShowOverlay() {
    if (overlay_visible_) return;
    overlay_visible_ = true;
    PublishLayer();
}

void WeatherManager2::HideOverlay() {
    if (!overlay_visible_) return;
    overlay_visible_ = false;
    PublishLayer();
}

void WeatherManager2::StartForecastLoad(const QString& path) {
    // Dropping the old thread stops its decoder and waits for the worker. Its callback is then not
    // run, so a load that is replaced while it runs raises no ForecastLoadFinished.
    load_thread_.reset();
    // The signal is queued, so it arrives after this call has returned, as the signal of a real
    // load does.
    if (!initialized_) {
        // Nothing to load into: the window still hears that the load has ended.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT ForecastLoadFinished(); }, Qt::QueuedConnection);
        return;
    }
    forecast_file_name_.clear();
    busy_ = true;
    // The old forecast stays in use until the callback runs, on the thread that started the load.
    // busy_ falls first, so those who hear the signal find the manager idle.
    load_thread_ = std::make_unique<TGribLoadThread>(FindWeatherDecoder(), path, [this, path](ForecastLoad load) {
        busy_ = false;
        TakeForecast(path, std::move(load));
        Q_EMIT ForecastLoadFinished();
    });
}

// Decodes while the caller waits, with a stop token that nothing can trigger. A forecast with some
// messages left out still counts as kOk, since it has grids; the text on what is missing lands in
// forecast_error_.
WeatherResult WeatherManager2::LoadForecastFile(const QString& path) {
    if (!initialized_) return WeatherResult::kAbort;
    forecast_file_name_.clear();
    TakeForecast(path, kestrova::LoadForecastFile(FindWeatherDecoder(), path, std::stop_token()));
    return forecast_.grids ? WeatherResult::kOk : WeatherResult::kFail;
}

// Both ways of loading end here. The message is made while the load is whole, before its store is
// moved out.
void WeatherManager2::TakeForecast(const QString& path, ForecastLoad load) {
    // A load that left fields out says which, beside the forecast it did load.
    forecast_error_ = ForecastLoadMessage(load);
    // A failed load leaves no forecast, as a new one would have replaced the old; the cyclones stay.
    forecast_.grids = std::move(load.store);
    // RebuildItems starts from an empty list, so UpdateAlarmText has to come after it to put the
    // alarm zone back. The sets are validated in between, so that the text is taken from them
    // afterwards. No redraw is asked for there, as the layer is published once, at the end.
    RebuildItems();
    alarm_condition_.ValidateSets();
    UpdateAlarmText(false);
    BuildDrawingItems();
    data_loaded_ = !items_.empty();
    if (forecast_.grids) forecast_file_name_ = path;
    PublishLayer();
}

WeatherResult WeatherManager2::LoadCycloneFile(const QString& path) {
    if (!initialized_) return WeatherResult::kAbort;
    if (path.isEmpty()) return WeatherResult::kInvalidArg;
    cyclone_file_name_.clear();
    CycloneSet::Read read = CycloneSet::ReadFile(path);
    using enum CycloneSet::ReadResult;
    if (read.result == kLoaded || read.result == kNoCyclones) {
        cyclone_error_.clear();
        no_cyclones_ = read.result == kNoCyclones;
    } else if (read.result == kWrongFormat) {
        cyclone_error_ = "Wrong format of cyclones data.";
    } else if (read.result == kWrongPoints) {
        cyclone_error_ = "Wrong point values in cyclones.";
    } else {
        cyclone_error_ = "File is not found.";
    }
    // A failed read drops the earlier cyclones and leaves the grids alone. Moving the set out does
    // not empty the optional, so the tests of read.cyclones below still tell whether there was
    // one.
    forecast_.cyclones = read.cyclones ? std::make_shared<const CycloneSet>(std::move(*read.cyclones)) : nullptr;
    RebuildItems();
    BuildDrawingItems();
    data_loaded_ = !items_.empty();
    if (read.cyclones) cyclone_file_name_ = path;
    PublishLayer();
    return read.cyclones ? WeatherResult::kOk : WeatherResult::kFail;
}

void WeatherManager2::ClearLoadErrors() {
    forecast_error_.clear();
    cyclone_error_.clear();
}

WeatherResult WeatherManager2::GetItemParameter(int index, int& parameter) const {
    if (index < 0 || index >= ItemCount()) return WeatherResult::kInvalidArg;
    parameter = items_[static_cast<std::size_t>(index)].parameter;
    return WeatherResult::kOk;
}

// Derives the list afresh from forecast_, grids first and then cyclones, so it must run after
// either of them is replaced.
void WeatherManager2::RebuildItems() {
    items_.clear();
    if (forecast_.grids) {
        for (const ForecastStore::Item& item : forecast_.grids->Items()) {
            items_.push_back({item.parameter, item.start, item.end});
            // The highs and lows are found in the pressure field.
            if (item.parameter == kPressure) items_.push_back({kPressureCentres, item.start, item.end});
        }
    }
    if (forecast_.cyclones) {
        const auto start = forecast_.cyclones->StartTime();
        const auto end = forecast_.cyclones->EndTime();
        if (start && end) {
            items_.push_back({kCycloneTrack, *start, *end});
            items_.push_back({kCyclone, *start, *end});
        }
    }
    ComputeTimeRange();
    RebuildAvailableAttributes();
}

void WeatherManager2::KeepAlarmZoneItem() {
    // The old entry goes before a new one is added, so repeated calls do not pile up zones. The
    // zone depends on the alarm text, so alarm_text_ must be up to date before the call.
    std::erase_if(items_, [](const Item& item) { return item.parameter == kAlarmZone; });
    if (!forecast_.grids || alarm_text_.isEmpty() || forecast_.grids->Items().empty()) return;
    items_.push_back({kAlarmZone, forecast_.grids->StartTime(), forecast_.grids->EndTime()});
}

// Gathers cyclones and gridded parameters as two periods. Where they overlap, the range spans
// both: 100 to 200 and 150 to 300 give 100 to 300. Cyclones at 0 to 50 beside a forecast of 100 to
// 200 leave 100 to 200.
void WeatherManager2::ComputeTimeRange() {
    std::optional<double> cyclone_start;
    std::optional<double> cyclone_end;
    std::optional<double> forecast_start;
    std::optional<double> forecast_end;
    for (const Item& item : items_) {
        auto& start = IsCycloneParameter(item.parameter) ? cyclone_start : forecast_start;
        auto& end = IsCycloneParameter(item.parameter) ? cyclone_end : forecast_end;
        start = std::min(start.value_or(item.start), item.start);
        end = std::max(end.value_or(item.end), item.end);
    }
    // Either alone, or of two periods apart the later one.
    if (!cyclone_start || (forecast_start && *cyclone_end < *forecast_start)) {
        // With neither period loaded, both ends become empty here, and the time getters then
        // return kAbort.
        start_time_ = forecast_start;
        end_time_ = forecast_end;
    } else if (!forecast_start || *forecast_end < *cyclone_start) {
        start_time_ = cyclone_start;
        end_time_ = cyclone_end;
    } else {
        start_time_ = std::min(*forecast_start, *cyclone_start);
        end_time_ = std::max(*forecast_end, *cyclone_end);
    }
    // Keeps the moment shown when the new range still holds it, and otherwise moves it to the
    // nearer end.
    if (start_time_) current_time_ = std::clamp(current_time_, *start_time_, *end_time_);
}

// Runs while items_ holds what was loaded and not yet the alarm zone, so the zone brings in no
// attributes. Their order follows items_ first and the alarm condition's own list second.
void WeatherManager2::RebuildAvailableAttributes() {
    auto& available = alarm_condition_.available_attributes;
    available.clear();
    for (const Item& item : items_) {
        for (const TWAttribute& attribute : alarm_condition_.Attributes()) {
            if (attribute.parameter == item.parameter) available.push_back(attribute);
        }
    }
}

WeatherResult WeatherManager2::GetStartTime(DayCount& time) const {
    if (!IsDataLoaded() || !start_time_) return WeatherResult::kAbort;
    // The offset is added on the way out and taken off again in SetCurrentTime, so the stored
    // times stay in UTC.
    time = ToDays(*start_time_) + time_offset_;
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::GetEndTime(DayCount& time) const {
    if (!IsDataLoaded() || !end_time_) return WeatherResult::kAbort;
    time = ToDays(*end_time_) + time_offset_;
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::GetCurrentTime(DayCount& time) const {
    if (!IsDataLoaded() || !start_time_) return WeatherResult::kAbort;
    time = ToDays(current_time_) + time_offset_;
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::SetCurrentTime(DayCount time, bool redraw) {
    if (!IsDataLoaded() || !start_time_) return WeatherResult::kAbort;
    const double seconds = ToSeconds(time - time_offset_);
    // Within a millisecond of an end, as a day count carries it, is at that end.
    constexpr double kSlack = 0.001;
    // With a range that ends at 1000, a time of 1000.0005 passes and is clamped to 1000, while
    // 1001 is refused and the moment shown stays as it was.
    if (!std::isfinite(seconds) || seconds < *start_time_ - kSlack || seconds > *end_time_ + kSlack) {
        return WeatherResult::kInvalidArg;
    }
    current_time_ = std::clamp(seconds, *start_time_, *end_time_);
    BuildDrawingItems();
    Redraw(redraw);
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::SetTimeOffset(double offset_days, bool redraw) {
    if (!initialized_) return WeatherResult::kAbort;
    if (!std::isfinite(offset_days)) return WeatherResult::kInvalidArg;
    // The moment shown stays; only the way it reads moves.
    time_offset_ = offset_days;
    Redraw(redraw);
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::GetParamList(std::vector<TWParam>& list) const {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    list.clear();
    for (const Item& item : items_) {
        // Wind waves are kept off the list handed out but remain in items_, so a position in this
        // list can differ from the index that GetItemParameter takes.
        if (item.parameter == kWindWaves) continue;
        TWParam param{.Type = item.parameter};
        if (const WeatherResult result = parameters_.GetParamInfo(param); result != WeatherResult::kOk) return result;
        list.push_back(std::move(param));
    }
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::SetParamList(const std::vector<TWParam>& list, bool redraw) {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    WeatherResult result = WeatherResult::kOk;
    for (const TWParam& param : list) {
        result = parameters_.SetParamInfo(param);
        // kFalse does not end the loop. Another failure does, but the entries before it stay
        // applied, which is why the drawing items are rebuilt and the overlay redrawn in either
        // case.
        if (result != WeatherResult::kOk && result != WeatherResult::kFalse) break;
    }
    BuildDrawingItems();
    Redraw(redraw);
    return result;
}

// The text is fetched first, because KeepAlarmZoneItem and BuildDrawingItems both read
// alarm_text_.
void WeatherManager2::UpdateAlarmText(bool redraw) {
    alarm_text_ = alarm_condition_.GetFilterText();
    KeepAlarmZoneItem();
    BuildDrawingItems();
    Redraw(redraw);
}

WeatherResult WeatherManager2::GetValuesAtPosition(GeoPoint position, std::vector<TWValue>& values) const {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    values.clear();
    if (items_.empty()) return WeatherResult::kAbort;
    const LatLon place = ToLatLon(position);
    if (forecast_.cyclones) {
        // A storm within the tolerance takes the whole answer: its label is returned alone,
        // without the gridded values.
        const auto storm = forecast_.cyclones->StormAt(current_time_, place.lat, place.lon, kCursorTolerance);
        if (storm) {
            values.push_back(CycloneValue(*storm));
            return WeatherResult::kOk;
        }
    }
    if (forecast_.grids) values = ForecastValuesAt(*forecast_.grids, parameters_, current_time_, place.lat, place.lon);
    return WeatherResult::kOk;
}

TWValue WeatherManager2::CycloneValue(const CycloneAt& storm) const {
    const CyclonePoint& point = storm.point;
    const std::uint32_t units = parameters_.GetParamUnits(kCyclone);
    QStringList lines;
    // The category at the point wins; the one of the whole track fills in when the point has none.
    lines << CategoryWord(point.category ? point.category : storm.track->category) + storm.track->name;
    // The time is held as UTC and moved by the offset in whole seconds: 0.0625 days become 5400.
    // The offset is rounded because a part of a day such as 1/24 is not exact in binary, and a
    // plain cast could lose a second.
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(point.time), Qt::UTC)
                                .addSecs(static_cast<qint64>(std::lround(time_offset_ * kSecondsPerDay)));
    const QString kind = KindWord(point.kind);
    const QLocale locale = QLocale::system();
    lines << kind + "Date: " + locale.toString(shown.date(), QLocale::ShortFormat);
    lines << kind + "Time: " + shown.time().toString("HH:mm:ss");
    if (!storm.track->wmo_header.isEmpty()) lines << "WMO Header: " + storm.track->wmo_header;
    if (point.course) lines << QString::fromStdString(fmt::sprintf("Course: %3.0f\u00B0", *point.course));
    if (point.speed) lines << CycloneSpeedLine("Speed", *point.speed, units);
    if (point.max_wind) lines << CycloneSpeedLine("Max Wind Speed", *point.max_wind, units);
    if (point.max_gust) lines << CycloneSpeedLine("Max Gust Speed", *point.max_gust, units);
    return TWValue{.Type = kCyclone,
                   .Name = "Cyclone",
                   .ShortName = "Cycl",
                   .Text = lines.join('\n'),
                   .Value = static_cast<double>(lines.size()),
                   .Units = units,
                   .Active = parameters_.GetParamActive(kCyclone) != 0};
}

std::optional<double> WeatherManager2::SampleAt(int parameter, int quantity, double time, double latitude,
                                                double longitude) const {
    if (!forecast_.grids) return std::nullopt;
    return forecast_.grids->Value(parameter, quantity, time, latitude, longitude);
}

WeatherAlarmState WeatherManager2::AlarmStateAt(double time, double latitude, double longitude) const {
    // A storm near the place outranks the alarm sets, so it is looked for first and answers even
    // when no condition can be set.
    if (forecast_.cyclones && forecast_.cyclones->StormAt(time, latitude, longitude, kCursorTolerance)) {
        return WeatherAlarmState::kCyclone;
    }
    WeatherAlarmEvaluator evaluator;
    if (!evaluator.SetCondition(alarm_text_)) return WeatherAlarmState::kUnknown;
    // The values found all go into the same evaluator, and the state returned for the last one is
    // the answer; a place without values stays at kUnknown.
    WeatherAlarmState state = WeatherAlarmState::kUnknown;
    for (const Item& item : items_) {
        for (const int quantity : RouteQuantities(item.parameter)) {
            if (const auto value = SampleAt(item.parameter, quantity, time, latitude, longitude)) {
                state = evaluator.Evaluate(item.parameter, quantity, *value);
            }
        }
    }
    return state;
}

WeatherResult WeatherManager2::GetGridValuesAtPosition(GeoPoint position, std::vector<TWGraphParam>& rows) const {
    if (!IsDataLoaded() || items_.empty()) return WeatherResult::kAbort;
    if (rows.empty()) return WeatherResult::kInvalidArg;
    const bool any = std::ranges::any_of(rows, [](const TWGraphParam& row) { return row.count >= 1; });
    if (!any) return WeatherResult::kAbort;
    const LatLon place = ToLatLon(position);
    WeatherAlarmEvaluator evaluator;
    if (!evaluator.SetCondition(alarm_text_)) return WeatherResult::kFail;
    std::optional<std::size_t> alarm_row;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        TWGraphParam& row = rows[r];
        const int slots = std::min(row.count, 3);
        for (int slot = 0; slot < slots; ++slot) {
            const TWAttribute& attribute = row.attributes[static_cast<std::size_t>(slot)];
            const auto value = SampleAt(attribute.parameter, attribute.quantity, current_time_, place.lat, place.lon);
            double& out = row.values[static_cast<std::size_t>(slot)];
            if (!value) {
                // The alarm zone comes here when sampling finds no value for it. It gets 0 for now
                // and its row is remembered, since the rows still to come can change the
                // evaluator's state.
                const bool alarm_zone = slot == 0 && row.attributes[0].parameter == kAlarmZone;
                out = alarm_zone ? 0 : kMissing;
                if (alarm_zone) alarm_row = r;
                continue;
            }
            // Evaluated before the conversion below, so the alarm sets see the value in the
            // store's own unit, just as in AlarmStateAt.
            evaluator.Evaluate(attribute.parameter, attribute.quantity, *value);
            out = *value;
            if (slot == 0) ConvertToDisplayUnits(row.attributes[0].parameter, out);
        }
    }
    // The alarm zone's row shows what the values of the grid's rows make of the alarm sets.
    if (alarm_row) {
        const bool cyclone =
            forecast_.cyclones && forecast_.cyclones->StormAt(current_time_, place.lat, place.lon, kCursorTolerance);
        rows[*alarm_row].values[0] = static_cast<double>(cyclone ? WeatherAlarmState::kCyclone : evaluator.State());
    }
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::ConvertToDisplayUnits(int parameter, double& value) const {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    if (parameter == 0) return WeatherResult::kInvalidArg;
    const std::uint32_t base = BaseUnit(parameter);
    const std::uint32_t shown = parameters_.GetParamUnits(parameter);
    // Having nothing to convert counts as success and leaves the value untouched, as for pressure
    // shown in pascals.
    if (base == kUnitNone || shown == kUnitNone || base == shown) return WeatherResult::kOk;
    value = TWAlarmCondition::ConvertValue(base, value, shown, 0);
    return WeatherResult::kOk;
}

WeatherResult WeatherManager2::AnalyzeRouteAlarms(std::vector<WeatherSchedulePoint>& points) const {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    for (WeatherSchedulePoint& point : points) {
        const LatLon place = ToLatLon(point.point.position);
        // Each point is judged at its own time and not at the moment shown, and with a new
        // evaluator, so one point's alarm does not carry over to the next.
        point.AlarmResult =
            static_cast<std::int32_t>(AlarmStateAt(static_cast<double>(point.point.time), place.lat, place.lon));
    }
    return WeatherResult::kOk;
}

// Fills attributes and series side by side: series[a][p] is attributes[a] at points[p]. Two
// parameters of two quantities each and 5 points make 4 series of 5 entries; a point without a
// value still takes its place, so the positions keep matching.
WeatherResult WeatherManager2::GetRouteTimeSeries(const std::vector<WeatherSchedulePoint>& points,
                                                  std::vector<TWAttribute>& attributes,
                                                  std::vector<std::vector<s_TimeSeriesPoint>>& series,
                                                  bool relative_directions) const {
    if (!IsDataLoaded()) return WeatherResult::kAbort;
    if (points.empty()) return WeatherResult::kInvalidArg;
    attributes.clear();
    series.clear();
    for (const Item& item : items_) {
        for (const int quantity : RouteQuantities(item.parameter)) {
            attributes.push_back({.parameter = item.parameter, .quantity = quantity});
        }
    }
    // With cyclones alone loaded there is nothing to sample; both outputs are already cleared by
    // then.
    if (attributes.empty()) return WeatherResult::kAbort;
    series.resize(attributes.size());
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        const TWAttribute& attribute = attributes[a];
        const bool direction =
            attribute.quantity == quantity::kDirection || attribute.quantity == quantity::kWaveDirection;
        series[a].reserve(points.size());
        for (const WeatherSchedulePoint& point : points) {
            const LatLon place = ToLatLon(point.point.position);
            const auto time = static_cast<double>(point.point.time);
            auto value = SampleAt(attribute.parameter, attribute.quantity, time, place.lat, place.lon);
            // A missing value keeps its marker: it is no direction to turn.
            if (value && direction && relative_directions) {
                *value = std::fmod(*value - point.point.course, 360.0);
                // std::fmod keeps the sign: a direction of 10 on a course of 350 gives -340, and
                // so 20 relative to the course.
                if (*value < 0) *value += 360.0;
                // A tiny negative plus 360 can round to 360 itself, which is the same direction as
                // 0.
                if (*value >= 360.0) *value = 0;
            }
            series[a].push_back({.Time = ToDays(time) + time_offset_, .Value = value.value_or(kMissing)});
        }
    }
    return WeatherResult::kOk;
}

bool WeatherManager2::GetMapCentre(GeoPoint& centre) const {
    if (view_ == nullptr || !view_->IsReady()) return false;
    centre = view_->GetViewState().centre;
    return true;
}

bool WeatherManager2::GetVesselPosition(GeoPoint& position) const {
    if (view_ == nullptr || !view_->IsReady() || !view_->Reference()) return false;
    position = view_->Reference()->position;
    return true;
}

// Lists what the picture is to draw. It reads items_, the parameter table, alarm_text_ and
// current_time_, so it must run again after a change to one of them, and before PublishLayer.
void WeatherManager2::BuildDrawingItems() {
    drawing_items_.clear();
    using enum WeatherDrawingItem::Kind;
    std::vector<WeatherDrawingItem> shown;
    for (const Item& item : items_) {
        if (item.parameter == 0 || parameters_.GetParamActive(item.parameter) == 0) continue;
        const std::int32_t bits = parameters_.GetParamMetrics(item.parameter);
        if (bits & kShowValues) shown.push_back({.kind = kValues, .parameter = item.parameter});
        if (bits & kShowLines) shown.push_back({.kind = kLines, .parameter = item.parameter});
        if (bits & kShowArea) shown.push_back({.kind = kArea, .parameter = item.parameter});
    }
    if (shown.empty() && alarm_text_.isEmpty()) return;
    drawing_items_.push_back({.kind = kCurrentTime, .time = current_time_});
    drawing_items_.insert(drawing_items_.end(), shown.begin(), shown.end());
    if (alarm_text_.isEmpty()) return;
    if (parameters_.GetParamActive(kAlarmZone) != 0) {
        const std::int32_t bits = parameters_.GetParamMetrics(kAlarmZone);
        if (bits & kShowValues) drawing_items_.push_back({.kind = kValues, .parameter = kAlarmZone});
        if (bits & kShowArea) drawing_items_.push_back({.kind = kArea, .parameter = kAlarmZone});
    }
    // The alarm text is listed whenever there is one, even with the alarm zone switched off.
    drawing_items_.push_back({.kind = kAlarmText, .alarm_text = alarm_text_});
}

// Bundles the state of this moment for painting. The grids and cyclones are const and are replaced
// whole rather than edited, so a later load does not alter the data of a picture made before it.
std::shared_ptr<const WeatherPicture> WeatherManager2::MakePicture() const {
    return std::make_shared<const WeatherPicture>(WeatherPictureInput{.grids = forecast_.grids,
                                                                      .cyclones = forecast_.cyclones,
                                                                      .items = drawing_items_,
                                                                      .table = parameters_.Table(),
                                                                      .wind_in_knots = parameters_.GetWindInKnots(),
                                                                      .time = current_time_});
}

void WeatherManager2::Redraw(bool redraw) {
    if (redraw && IsOverlayVisible()) PublishLayer();
}

void WeatherManager2::PublishLayer() {
    // A manager started by InitWithoutView has no chart to draw on, and its loads and queries work
    // without one.
    if (view_ == nullptr) return;
    if (!IsOverlayVisible()) {
        view_->SetLayer(ChartLayer::kWeather, {});
        return;
    }
    // The function holds the picture and not the manager, so painting reads none of the manager's
    // members and shows the same state until the next call replaces it.
    view_->SetLayer(ChartLayer::kWeather,
                    [picture = MakePicture()](QPainter& painter, const LayerFrame& frame) -> LayerRecordPtr {
                        picture->Paint(painter, frame.viewport, frame.palette);
                        return nullptr;
                    });
}

}  // namespace kestrova
