/// The weather overlay's owner: the loaded forecast and cyclones, the forecast time shown, the parameters and their
/// presentation, the alarm model, and the overlay layer of the main chart view.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geo/position.h"
#include "platform/date_time.h"
#include "userdata/routes/route_schedule.h"
#include "weather/alarm_condition.h"
#include "weather/weather_parameters.h"
#include "weather/weather_picture.h"
#include "weather/weather_result.h"

namespace kestrova {

class MapView;
class ForecastStore;
class CycloneSet;
class TGribLoadThread;
class WeatherPicture;
struct CycloneAt;
struct ForecastLoad;
enum class WeatherAlarmState : std::int32_t;

/// A forecast and the cyclones as they were loaded; immutable, so any thread may keep and read one.
struct WeatherForecast {
    std::shared_ptr<const ForecastStore> grids;  ///< None when no forecast file is loaded.
    std::shared_ptr<const CycloneSet> cyclones;  ///< None when no cyclone file is loaded.
};

/// One entry of the drawing item list: what the overlay draws and with which parameter.
struct WeatherDrawingItem {
    enum class Kind : std::int32_t {
        kCurrentTime = 1,
        kAlarmText = 6,
        kValues = 100,
        kLines = 101,
        kArea = 102,
    };
    Kind kind = Kind::kCurrentTime;
    std::int32_t parameter = 0;  ///< For values, lines and area.
    double time = 0;             ///< For the current time: UTC seconds.
    QString alarm_text;          ///< For the alarm text.
};

/// One row of the weather window's parameter grid: up to three quantities and their values at a place.
struct TWGraphParam {
    std::array<TWAttribute, 3> attributes;
    QString name;
    QString unit_text;
    std::int32_t count = 0;  ///< Attribute slots in use, 0 for an option row.
    bool shown = false;
    /// Written by GetGridValuesAtPosition; the largest double where the forecast has no value.
    std::array<double, 3> values{};
};

/// A timed point of a route, with the weather alarm found there.
struct WeatherSchedulePoint {
    TWRoutePoint point;  ///< Its time in UTC seconds.
    /// 0 unknown, 1 no alarm, 2 alarm, 3 cyclone.
    std::int32_t AlarmResult = 0;
};

/// One point of a weather time series along a route.
struct s_TimeSeriesPoint {
    DayCount Time = 0;  ///< As the forecast times are shown (see SetTimeOffset).
    double Value = 0;   ///< The largest double where the forecast has no value.
};

/// Lives on the main thread; only the load thread's decoding runs elsewhere, and what it makes is handed over whole.
///
/// Times that the window reads and sets (start, end and current time, the points of a series) are day counts as the
/// forecast is shown: UTC moved by the time offset. Inside, and for route points, times are UTC.
class WeatherManager2 : public QObject {
    Q_OBJECT

public:
    /// `settings_path` is "Weather.ini" in the program folder; the alarm sets are read from it at once.
    explicit WeatherManager2(const QString& settings_path);
    /// Stops a load that runs, then saves the parameters and the alarm sets.
    ~WeatherManager2() override;
    WeatherManager2(const WeatherManager2&) = delete;
    WeatherManager2& operator=(const WeatherManager2&) = delete;

    /// Binds the main chart view, on which the overlay is drawn, and reads the parameter settings. Without a view the
    /// overlay cannot start: kAbort.
    WeatherResult Init(MapView* view);
    /// For the tools that draw into a picture of their own: reads the parameter settings and binds no view; the
    /// manager then loads and answers values, but draws on no chart.
    WeatherResult InitWithoutView();
    bool IsInitialized() const { return initialized_; }
    bool IsDataLoaded() const { return initialized_ && data_loaded_; }
    bool IsOverlayVisible() const { return IsDataLoaded() && overlay_visible_; }
    /// A forecast load is under way.
    bool IsLoading() const { return busy_; }
    /// Whether the last cyclone load found no cyclone in effect; the notice is cleared.
    bool TakeNoCyclonesFlag();
    void ShowOverlay();
    void HideOverlay();

    // Loading.
    /// Decodes the forecast file on the load thread and takes it in on this thread; ForecastLoadFinished follows
    /// whatever the outcome. A load that runs already is stopped first.
    void StartForecastLoad(const QString& path);
    /// The same, here and now; for tools and tests.
    WeatherResult LoadForecastFile(const QString& path);
    WeatherResult LoadCycloneFile(const QString& path);
    QString GetForecastError() const { return forecast_error_; }
    QString GetCycloneError() const { return cyclone_error_; }
    void ClearLoadErrors();
    /// Of the last successful load of each kind; empty when none.
    const QString& ForecastFileName() const { return forecast_file_name_; }
    const QString& CycloneFileName() const { return cyclone_file_name_; }
    /// Items are the parameters of the loaded data, one each, forecast first.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    /// kInvalidArg unless 0 <= index < ItemCount.
    WeatherResult GetItemParameter(int index, int& parameter) const;
    /// What is loaded; any thread may keep it. The weather graph reads the forecast through it.
    const WeatherForecast& GetForecastDataObject() const { return forecast_; }

    // The forecast time.
    WeatherResult GetStartTime(DayCount& time) const;
    WeatherResult GetEndTime(DayCount& time) const;
    WeatherResult GetCurrentTime(DayCount& time) const;
    /// UTC seconds of the time shown.
    double GetCurrentVariantTime() const { return current_time_; }
    /// kInvalidArg, and nothing changes, for a time outside the loaded range.
    WeatherResult SetCurrentTime(DayCount time, bool redraw);
    /// The ship's zone: the times that the window reads and sets are moved by it. The weather button passes the
    /// settings' zone, negated, in days.
    WeatherResult SetTimeOffset(double offset_days, bool redraw);

    // The parameters.
    WeatherParameters& Parameters() { return parameters_; }
    const WeatherParameters& Parameters() const { return parameters_; }
    /// One entry per item of the loaded data, in item order, Wind Waves left out.
    WeatherResult GetParamList(std::vector<TWParam>& list) const;
    /// Applies each entry, stopping at the first failure; then redraws when asked and the overlay is shown.
    WeatherResult SetParamList(const std::vector<TWParam>& list, bool redraw);

    // The alarm model.
    TWAlarmCondition& GetAlarmCondition() { return alarm_condition_; }
    const TWAlarmCondition& GetAlarmCondition() const { return alarm_condition_; }
    const QString& GetAlarmText() const { return alarm_text_; }
    /// Takes the alarm model's expression of its enabled, valid sets; redraws when asked and the overlay is shown.
    /// While sets are in force the loaded forecast has the Alarm Zone among its items.
    void UpdateAlarmText(bool redraw);

    // Values.
    /// At the current time, one value per parameter that has one there; a cyclone there gives its label alone.
    WeatherResult GetValuesAtPosition(GeoPoint position, std::vector<TWValue>& values) const;
    /// Writes the values of each row; an Alarm Zone row gets the alarm state (0 unknown, 1 no alarm, 2 alarm,
    /// 3 cyclone).
    WeatherResult GetGridValuesAtPosition(GeoPoint position, std::vector<TWGraphParam>& rows) const;
    /// From the forecast's base unit of the parameter into its display unit.
    WeatherResult ConvertToDisplayUnits(int parameter, double& value) const;
    /// Sets each point's AlarmResult.
    WeatherResult AnalyzeRouteAlarms(std::vector<WeatherSchedulePoint>& points) const;
    /// One series per quantity of the loaded parameters, one point per route point. With `relative_directions`,
    /// directions are given from the point's course, 0 to below 360.
    WeatherResult GetRouteTimeSeries(const std::vector<WeatherSchedulePoint>& points,
                                     std::vector<TWAttribute>& attributes,
                                     std::vector<std::vector<s_TimeSeriesPoint>>& series,
                                     bool relative_directions) const;

    // The chart view.
    /// False, `centre` untouched, unless the view is bound and ready.
    bool GetMapCentre(GeoPoint& centre) const;
    /// False, `position` untouched, unless the view is ready and holds own ship's position.
    bool GetVesselPosition(GeoPoint& position) const;
    /// What the overlay draws, rebuilt after every change that shows on it.
    const std::vector<WeatherDrawingItem>& GetItemList() const { return drawing_items_; }
    void BuildDrawingItems();
    void ClearItemList() { drawing_items_.clear(); }

Q_SIGNALS:
    /// A forecast load that StartForecastLoad began has ended; read the outcome from the manager.
    void ForecastLoadFinished();

private:
    struct Item {
        std::int32_t parameter = 0;
        double start = 0;  ///< UTC seconds.
        double end = 0;
    };

    void TakeForecast(const QString& path, ForecastLoad load);
    void RebuildItems();
    /// The Alarm Zone item is there exactly while a forecast is loaded and alarm sets are in force.
    void KeepAlarmZoneItem();
    void ComputeTimeRange();
    void RebuildAvailableAttributes();
    TWValue CycloneValue(const CycloneAt& storm) const;
    std::optional<double> SampleAt(int parameter, int quantity, double time, double latitude, double longitude) const;
    /// Of every quantity of the loaded parameters there and then; a storm near it is a cyclone.
    WeatherAlarmState AlarmStateAt(double time, double latitude, double longitude) const;
    std::shared_ptr<const WeatherPicture> MakePicture() const;
    void Redraw(bool redraw);
    /// Gives the view a picture of the overlay as it now is, or takes it away when the overlay is hidden.
    void PublishLayer();

    WeatherParameters parameters_;
    TWAlarmCondition alarm_condition_;
    MapView* view_ = nullptr;
    bool initialized_ = false;
    bool data_loaded_ = false;
    bool overlay_visible_ = false;
    bool no_cyclones_ = false;
    bool busy_ = false;
    /// The parameter settings were read: only then are they saved over the file.
    bool params_read_ = false;
    WeatherForecast forecast_;
    std::vector<Item> items_;
    QString alarm_text_;
    QString forecast_error_;
    QString cyclone_error_;
    QString forecast_file_name_;
    QString cyclone_file_name_;
    double current_time_ = 0;  ///< UTC seconds.
    std::optional<double> start_time_;
    std::optional<double> end_time_;
    double time_offset_ = 0;  ///< Days.
    std::vector<WeatherDrawingItem> drawing_items_;
    /// Declared last, so that it stops before the rest goes.
    std::unique_ptr<TGribLoadThread> load_thread_;
};

}  // namespace kestrova
