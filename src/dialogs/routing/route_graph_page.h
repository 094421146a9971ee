/// The routing window's graph page: the weather that the routing service reported along the active slot's route,
/// drawn as curves over one to fifteen days, with the grid that chooses the curves and reads them under the cursor.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "dialogs/weather/weather_graph.h"
#include "dialogs/weather/weather_graph_source.h"
#include "dialogs/weather/weather_grid_page.h"
#include "platform/date_time.h"
#include "weatherrouting/sw_routing_manager.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace kestrova {

class PanelHost;

/// The longest time the graph spans, in days.
inline constexpr int kRouteGraphMaxDays = 15;

/// The grid's rows for the manager's parameters, in their order, then "(Rel.Dir)" and "(Periods)". A parameter row
/// keeps its tick from `old` by class; Wind and Total Waves are always ticked.
std::vector<TWGraphParam> BuildRouteGraphParams(const std::vector<TWParam>& parameters,
                                                const std::vector<TWGraphParam>& old, bool relative_directions,
                                                bool wave_periods, const std::function<QString(int cls)>& unit_of);

/// The label spacing of the time axis (in six hours) and its date format (strftime style) for a day count on a
/// graph of that width.
int RouteGraphStep(int days, int width);
QString RouteGraphDateFormat(int days, int width);
/// The days that a span of series shows: whole days, 1 to 15.
int RouteGraphFitDays(double extent);

/// A direction under the cursor as the grid shows it: wind turned to where it blows from; `mode` 0 as it is,
/// 1 from -180 to 180, 2 to port (P) or starboard (S).
QString RouteDirectionText(double direction, int parameter_class, int mode);

/// The service's series in the graph's form, in the units that the manager gives each parameter class. The alarm
/// zone is left out: the page never shows it.
/// `units` gives the display unit of each value attribute; a missing one stays in the service's unit.
WeatherGraphData RoutingGraphData(const std::vector<TWAttribute>& attributes,
                                  const std::vector<std::vector<s_TimeSeriesPoint>>& series,
                                  const std::map<std::int32_t, std::uint32_t>& units);
/// The display units that the manager's unit codes choose, by attribute.
std::map<std::int32_t, std::uint32_t> RouteGraphUnits(const std::function<std::uint32_t(int cls)>& unit_of);

/// The readout of one grid row at the cursor. `value` answers a series' value there, or nothing. Nothing when the
/// first value cannot be read, so that the cell keeps what it showed.
struct RoutingCursorReadout {
    QString text;
    std::optional<double> first;
};
std::optional<RoutingCursorReadout> RouteCursorText(
    const TWGraphParam& row, bool periods, bool relative_directions, int direction_mode,
    const std::function<std::optional<double>(const TWAttribute&)>& value,
    const std::function<int(const TWAttribute&)>& decimals);

/// The name the graph's picture is offered under; the route's name may come from the service, so no separator
/// stays in it.
QString RouteGraphImageName(const QString& route_name, QDate today);

/// What the page needs of the window and the main window.
struct RouteGraphLinks {
    std::function<QDate()> today;
    QString screens_folder;
    /// Shows where routes 1 and 2 are at the time, or hides the markers.
    std::function<void(std::optional<DayCount> time)> time_markers;
    std::function<void(const QString& line1, const QString& line2, int seconds)> info;
    /// The window shows this page.
    std::function<bool()> page_active;
    /// A key on the grid while the bridge display shows another source only brings the chart back.
    std::function<bool()> video_return;
};

class RouteGraphPage : public QWidget {
    Q_OBJECT

public:
    /// `bottom` is the page's button panel, made by the window with its limit controls.
    RouteGraphPage(PanelHost& host, SWRoutingManager& manager, RouteGraphLinks links, QWidget* bottom);

    /// Every opening: the rows, the grid, the time origin, the units, the curves shown, the data and the days.
    void Refresh();

    void BuildGraphParams();
    void FillParamGrid();
    void SetGraphStartTime();
    void ApplyGraphUnits();
    void UpdateSeriesVisibility();
    void LoadGraphData();
    void FitGraphDays();
    void SetGraphDays(int days);
    bool SaveGraphImage(const QString& path);
    void btnGraphSaveClick();

    /// Ticks the row's box, as a press on it or Space does.
    void ToggleRow(int row);
    /// The pointer moved over the graph, or left it.
    void CMapWeatherGraphMouseAction(bool over);

    const std::vector<TWGraphParam>& GraphParams() const { return rows_; }
    bool RelativeDirections() const { return ShowRelativeDirection; }
    bool WavePeriods() const { return ShowWavePeriods; }
    bool WindExceeded() const { return WindLimitExceeded; }
    bool WaveExceeded() const { return WaveLimitExceeded; }
    WeatherGraph& Graph() { return *CMapWeatherGraph; }
    WeatherGridModel& Grid() { return *model_; }
    QTableView& GridView() { return *sgParams; }
    QSpinBox& Days() { return *WGudDays; }
    QLabel& Title() { return *lblGraphTitle; }
    QWidget& Legend() { return *PanelGraphLegend; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WGedtDaysChange();
    void ApplyLegendWidths();
    bool PeriodsTicked() const;

    PanelHost& host_;
    SWRoutingManager& manager_;
    RouteGraphLinks links_;
    std::vector<TWGraphParam> rows_;
    /// The display unit of each value attribute: pressure, temperature, speeds, rain, wave heights, water level.
    std::map<std::int32_t, std::uint32_t> units_;

    bool ShowRelativeDirection = true;
    bool ShowWavePeriods = false;
    bool WindLimitExceeded = false;
    bool WaveLimitExceeded = false;
    DayCount CursorTime = 0;

    QWidget* PanelGraphLegend;
    QLabel* lblGraphTitle;
    QSpinBox* WGudDays;
    QTableView* sgParams;
    WeatherGridModel* model_;
    WeatherLegendDelegate* legend_;
    WeatherGraph* CMapWeatherGraph;
    QPushButton* btnGraphSave;
};

}  // namespace kestrova
