/// The weather window's graph page: the weather over time at a place or along a route, and the grid that chooses the
/// curves and reads their values.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/weather/weather_grid_page.h"
#include "geo/position.h"
#include "weather/weather_manager.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace kestrova {

class WeatherGraph;

/// What the graph page needs of the window and the main window.
struct WeatherGraphLinks {
    /// The kinds of the loaded forecast's parameters, in its order.
    std::function<std::vector<int>()> parameter_kinds;
    /// The timed points of the primary (0) and the secondary (1) route; empty when there is none.
    std::function<const std::vector<WeatherSchedulePoint>&(int route)> route_points;
    /// Builds both routes' points over the forecast anew and has each analysed.
    std::function<void()> update_route_weather;
    /// Puts the cross-hair mark of the Map Center graph on the chart, or takes it away.
    std::function<void(std::optional<GeoPoint>)> chart_mark;
    std::function<void()> chart_redraw;
    /// Where the graph's picture is saved, and the name it is offered under.
    std::function<void(const QImage& picture, const QString& name)> save_picture;
    std::function<QDateTime()> now;
    /// Whether the primary (0) or secondary (1) route has waypoints to depart from.
    std::function<bool(int route)> route_present;
    /// The departures that the routes' schedules start at, by the clock of `now`; none for a route that starts now.
    std::function<void(const std::array<std::optional<QDateTime>, 2>& departures)> planned_departures;
    /// The graph takes the window's whole width (true) or leaves the left part in sight.
    std::function<void(bool full)> full_width;
    /// A key on the grid while the bridge display shows another source only brings the chart back.
    std::function<bool()> video_return;
};

/// Where the graph stands without a chart view.
inline constexpr double kDefaultGraphLatitude = 59.02663333;
inline constexpr double kDefaultGraphLongitude = 10.52441667;

class WeatherGraphPage : public QWidget {
    Q_OBJECT

public:
    enum GraphType { kMapCenter = 0, kVesselPos = 1, kCursorPos = 2, kRoute1 = 3, kRoute2 = 4 };

    WeatherGraphPage(WeatherManager2& manager, WeatherGraphLinks links);

    /// False, with nothing shown, while no forecast is loaded.
    bool ShowGraphPage();
    void HideGraphPage();
    /// The page was left for another one.
    void LeaveGraphPage();
    bool IsOpen() const { return open_; }
    int GraphType() const { return graph_type_; }

    void SetGraphDays(unsigned days);
    /// The graph takes the window's whole width, as the arrow button does.
    void SetFullWidth(bool full);
    void SetGraphTime();
    void ApplyShownSeries();
    void UpdatePointGraph(std::optional<GeoPoint> position, bool alarm_expression);
    void cmbGraphTypeChange();
    /// A route (0 primary, 1 secondary) has been planned anew: the open page shows its graph.
    void FollowRoute(int route);
    void SaveGraphImage();
    void BuildGraphRows();
    void FillParameterGrid();
    /// The grid's values column at the chart cursor, for the forecast time shown.
    void ShowWeatherAtCursor(GeoPoint position);
    /// The pointer moved over the graph (`over`), or left it.
    void CMWGraphMouseAction(bool over);
    /// The chart was clicked: a cursor graph stays where it was clicked.
    void ChartClicked(GeoPoint position);

    const std::vector<TWGraphParam>& GraphRows() const { return rows_; }
    bool RelativeDirections() const { return relative_directions_; }
    WeatherGraph& Graph() { return *graph_; }
    WeatherGridModel& Grid() { return *model_; }
    QTableView& GridView() { return *grid_; }

    /// Ticks the grid's row, as a click on its check box does.
    void ToggleRow(int row);

    /// Fills the departure pickers of the routes there are, each with its departure or, where none is set yet, the
    /// next full hour; with `recalculate`, a departure so set reschedules the routes.
    void ShowRouteDeparture(bool recalculate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GeoPoint DefaultPosition() const;
    bool ShowRouteGraph(int route);
    void ClearValues();
    bool PeriodsShown() const;
    QString ValueText(const TWGraphParam& row, double value) const;
    QWidget* MakeDeparturePanel();
    void dtpRouteChange(QObject* sender);
    /// The routes' schedules start at the departures while the page is open, and now once it has closed.
    void TellDepartures();

    /// One for each route, as the pickers give it.
    struct Departure {
        QLabel* label;
        QDateEdit* date;
        QTimeEdit* time;
        std::optional<QDateTime> when;  ///< Kept while the page is closed; none until one is set.
        int hour = 0;                   ///< Of the time picker, to tell a step across midnight.
    };

    WeatherManager2& manager_;
    WeatherGraphLinks links_;
    std::vector<TWGraphParam> rows_;
    bool open_ = false;
    bool departing_ = false;  ///< The routes start at their departures.
    bool prepared_ = false;
    bool relative_directions_ = false;
    bool cursor_values_ = false;
    int graph_type_ = kMapCenter;
    std::optional<GeoPoint> point_;  ///< Of the point graph shown.

    QWidget* left_;
    QPushButton* full_graph_;
    QComboBox* graph_type_list_;
    QSpinBox* days_;
    QTableView* grid_;
    WeatherGridModel* model_;
    WeatherLegendDelegate* legend_;
    WeatherGraph* graph_;
    QWidget* departure_panel_;
    std::array<Departure, 2> departures_;
};

}  // namespace kestrova
