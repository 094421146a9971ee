/*
 * Shows forecast curves for a place or a route beside a grid whose ticks choose the curves and
 * whose last column reads out values. Opening the page builds `rows_`, fills the grid from it and
 * then loads data through `cmbGraphTypeChange`, which goes to `UpdatePointGraph` for a place or
 * `ShowRouteGraph` for a route. `rows_` is the shared state: grid row r stands for `rows_[r]`, and
 * ticks are stored there before the graph is told which series to show. Planned departures go out
 * through `links_` while the page is open and are withdrawn when it closes. The links are
 * callbacks that may be empty, so they are tested before a call.
 */
#include "dialogs/weather/weather_graph_page.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <array>
#include <limits>

#include <fmt/format.h>
#include <fmt/printf.h>

#include "dialogs/weather/weather_graph.h"
#include "dialogs/weather/weather_graph_source.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

constexpr int kLeftWidth = 235;
constexpr int kRowHeight = 21;
constexpr std::array<int, 3> kColumnWidths{80, 50, 88};
constexpr int kScrollBarAllowance = 17;
// A value at or above 99 % of the largest double means "no value", so the tests compare with >=
// and do not depend on exact equality.
constexpr double kNoValue = std::numeric_limits<double>::max() * 0.99;
constexpr int kMostDays = 10;

// The time axis's label spacing by the days shown, with the graph at full width and beside the left part.
constexpr std::array<int, kMostDays> kFullSpacing{1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
// Indexed by days minus one, in steps of six hours: seven days give 6, a label every 36 hours,
// where the full-width table gives 3, one every 18 hours.
constexpr std::array<int, kMostDays> kNormalSpacing{1, 2, 2, 3, 4, 4, 6, 6, 6, 6};

// For these kinds the third attribute of a row is a period, held back until the periods row is
// ticked, and values are shown with one decimal.
bool IsWaves(int kind) {
    return kind == 8 || kind == 10;
}

}  // namespace

// The graph must exist before the legend delegate, which is given `*graph_`, and the signals are
// connected last, so setting the initial values here calls none of the page's slots.
WeatherGraphPage::WeatherGraphPage(WeatherManager2& manager, WeatherGraphLinks links)
    : manager_(manager), links_(std::move(links)) {
    setObjectName("TabSheetGraph");
    full_graph_ = MakeToggle("sbtFullGraph", "\u2194", "Full Width");
    graph_type_list_ = MakeComboBox("cmbGraphType", {"Map Center", "Vessel Pos", "Cursor Pos", "Route 1", "Route 2"});
    days_ = Named<QSpinBox>("WGudDays");
    days_->setRange(1, kMostDays);
    days_->setValue(3);
    days_->setWrapping(false);

    model_ = new WeatherGridModel;
    model_->setParent(this);
    grid_ = Named<QTableView>("sgParams");
    grid_->setModel(model_);
    StyleTable(grid_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The filter goes on both objects because Qt delivers mouse events of a table to its viewport
    // but key events to the table itself.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);

    graph_ = new WeatherGraph;
    legend_ = new WeatherLegendDelegate(rows_, *graph_, this);
    grid_->setItemDelegateForColumn(1, legend_);

    left_ = Named<QWidget>("PanelGraphLeft");
    auto* top = Named<QWidget>("PanelGraphLeftTop");
    top->setLayout(Row({full_graph_, MakeCaption("LabelGraphFor", "For"), graph_type_list_,
                        MakeCaption("LabelGraphDays", "Days"), days_}));
    top->layout()->setContentsMargins(0, 0, 0, 0);
    left_->setLayout(Column({top, grid_, MakeDeparturePanel()}));
    left_->layout()->setContentsMargins(0, 0, 0, 0);
    // The left part may grow from 235 to 355 pixels; beyond that the graph takes the extra width.
    left_->setMinimumWidth(kLeftWidth);
    left_->setMaximumWidth(kLeftWidth + 120);

    auto* client = Named<QWidget>("PanelGraphClient");
    client->setLayout(Column({graph_}));
    client->layout()->setContentsMargins(0, 0, 0, 0);
    auto* layout = Row({left_, client});
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setStretch(1, 1);
    setLayout(layout);

    // `activated` fires for a choice by the user only, not for `setCurrentIndex`. Code that
    // changes the list itself must therefore call `cmbGraphTypeChange` afterwards.
    connect(graph_type_list_, &QComboBox::activated, this, &WeatherGraphPage::cmbGraphTypeChange);
    connect(days_, &QSpinBox::valueChanged, this, [this](int days) {
        if (manager_.IsDataLoaded()) SetGraphDays(static_cast<unsigned>(days));
    });
    // `clicked` is not emitted by `setChecked`, so `SetFullWidth` can set the button without
    // calling itself again.
    connect(full_graph_, &QPushButton::clicked, this, &WeatherGraphPage::SetFullWidth);
    connect(graph_, &WeatherGraph::CursorMoved, this, &WeatherGraphPage::CMWGraphMouseAction);
}

// Fills `departures_` with the editors of both routes, so it has to run before anything that reads
// or shows a departure. The panel stays hidden until the page is opened.
QWidget* WeatherGraphPage::MakeDeparturePanel() {
    departure_panel_ = Named<QWidget>("pnlRouteTime");
    QHBoxLayout* row = Row({});
    for (int route = 0; route < 2; ++route) {
        const QString number = QString::number(route + 1);
        Departure& departure = departures_[route];
        departure.label = MakeCaption("lblRoute" + number + "Time", route == 0 ? "Depart Rt.1" : "Rt.2");
        departure.date = Named<QDateEdit>("dtpRoute" + number + "Date");
        departure.date->setDisplayFormat("dd.MM.yy");
        departure.time = Named<QTimeEdit>("dtpRoute" + number + "Time");
        departure.time->setDisplayFormat("HH:mm");
        for (QWidget* control : std::initializer_list<QWidget*>{departure.label, departure.date, departure.time})
            row->addWidget(control);
        // The route number is captured by value and the editor looked up when the signal fires.
        // The editor is passed on so that `dtpRouteChange` can tell a change of time from one of
        // date.
        connect(departure.date, &QDateEdit::dateChanged, this,
                [this, route] { dtpRouteChange(departures_[route].date); });
        connect(departure.time, &QTimeEdit::timeChanged, this,
                [this, route] { dtpRouteChange(departures_[route].time); });
    }
    row->addStretch();
    row->setContentsMargins(0, 0, 0, 0);
    departure_panel_->setLayout(row);
    departure_panel_->hide();
    return departure_panel_;
}

// The starting value for the position queries, whose results are not checked: it is what gets used
// if a query leaves its argument untouched.
GeoPoint WeatherGraphPage::DefaultPosition() const {
    return ToGeoPoint(LatLon{kDefaultGraphLatitude, kDefaultGraphLongitude});
}

// Opening and closing.

bool WeatherGraphPage::ShowGraphPage() {
    // With no forecast loaded the page changes nothing and reports that it did not open.
    if (!manager_.IsDataLoaded()) return false;
    if (links_.chart_redraw) links_.chart_redraw();
    full_graph_->setChecked(false);
    if (links_.full_width) links_.full_width(false);
    if (!prepared_) {
        SetGraphDays(static_cast<unsigned>(days_->value()));
        prepared_ = true;
    }
    GeoPoint position = DefaultPosition();
    manager_.GetMapCentre(position);
    UpdatePointGraph(position, true);
    // The order matters: the grid is filled from `rows_`, and `ApplyShownSeries` reads the ticks
    // stored there.
    BuildGraphRows();
    FillParameterGrid();
    SetGraphTime();
    ApplyShownSeries();
    // Set before `TellDepartures`, which hands out departures only while this flag holds.
    departing_ = true;
    departure_panel_->show();
    // Passing false keeps this call from announcing defaults, since the two calls below announce
    // the departures in any case. It must come first because it fills in missing departure times.
    ShowRouteDeparture(false);
    TellDepartures();
    if (links_.update_route_weather) links_.update_route_weather();
    // Must precede `cmbGraphTypeChange` below, which places the chart mark only while the page is
    // open.
    open_ = true;
    // A route with a schedule is what the officer most likely wants to see.
    const auto has_points = [this](int route) { return links_.route_points && !links_.route_points(route).empty(); };
    // A route already chosen is kept. Otherwise Route 1 goes before Route 2 when both have points,
    // and the type stays as it was when neither has.
    if (graph_type_ < kRoute1 && has_points(0)) {
        graph_type_list_->setCurrentIndex(kRoute1);
    } else if (graph_type_ < kRoute1 && has_points(1)) {
        graph_type_list_->setCurrentIndex(kRoute2);
    }
    cmbGraphTypeChange();
    return true;
}

void WeatherGraphPage::HideGraphPage() {
    LeaveGraphPage();
}

// Does nothing when the page is already closed. `departing_` is cleared before `TellDepartures`,
// so both departures go out empty and the route weather is then updated without them.
void WeatherGraphPage::LeaveGraphPage() {
    if (!open_) return;
    open_ = false;
    departing_ = false;
    departure_panel_->hide();
    TellDepartures();
    if (links_.update_route_weather) links_.update_route_weather();
    // The mark is placed only for the map centre type, so only then is there one to take off the
    // chart.
    if (graph_type_ == kMapCenter) {
        if (links_.chart_mark) links_.chart_mark(std::nullopt);
        if (links_.chart_redraw) links_.chart_redraw();
    }
}

// The routes' departures.

void WeatherGraphPage::ShowRouteDeparture(bool recalculate) {
    if (!links_.now) return;
    const QDateTime now = links_.now();
    // The next full hour, even when now is a full hour: 14:25 and 14:00 both give 15:00. Going
    // through `addSecs` carries the date, so 23:10 gives 00:00 of the next day.
    const QDateTime next_hour = QDateTime(now.date(), QTime(now.time().hour(), 0), now.timeSpec()).addSecs(3600);
    bool defaulted = false;
    for (int route = 0; route < 2; ++route) {
        Departure& departure = departures_[route];
        const bool present = links_.route_present && links_.route_present(route);
        // Only a missing departure gets the default; one set earlier is kept when the page is
        // opened again.
        if (present && !departure.when) {
            departure.when = next_hour;
            defaulted = true;
        }
        if (present) {
            // Without the blockers, setting the date would run `dtpRouteChange` while the time
            // editor still held its old value, and that mixture would be stored as the departure.
            const QSignalBlocker quiet_date(departure.date);
            const QSignalBlocker quiet_time(departure.time);
            departure.date->setDate(departure.when->date());
            departure.time->setTime(departure.when->time());
            // `dtpRouteChange` compares the next time change with this hour, and with the signals
            // blocked it has to be brought up to date here.
            departure.hour = departure.when->time().hour();
        }
        departure.date->setVisible(present);
        departure.time->setVisible(present);
        departure.label->setVisible(present);
    }
    // `isHidden` tells whether the editor itself was hidden. `isVisible` would also be false
    // whenever a parent is not on screen.
    const bool first_shown = !departures_[0].date->isHidden();
    departures_[1].label->setText(first_shown ? "Rt.2" : "Depart Rt.2");
    if (!defaulted || !recalculate) return;
    TellDepartures();
    if (links_.update_route_weather) links_.update_route_weather();
}

/// A step of the hour across midnight, by one or by five, takes the date with it.
void WeatherGraphPage::dtpRouteChange(QObject* sender) {
    // When the sender is a date editor no departure matches, so the midnight step is skipped and
    // the loop below just stores the new values.
    for (Departure& departure : departures_) {
        if (sender != departure.time) continue;
        const int before = departure.hour;
        const int after = departure.time->time().hour();
        // A step of five past midnight always leaves a difference of 19: from 22 it goes to 3, and
        // back from 3 to 22. A change from 23 to 3 differs by 20 and leaves the date alone.
        const bool forward = (before == 23 && after == 0) || (before >= 19 && after <= 4 && before - after == 19);
        const bool back = (before == 0 && after == 23) || (before <= 4 && after >= 19 && after - before == 19);
        departure.hour = after;
        if (forward || back) {
            // Keeps the corrected date from calling this method again before the departure has
            // been stored.
            const QSignalBlocker quiet(departure.date);
            departure.date->setDate(departure.date->date().addDays(forward ? 1 : -1));
        }
    }
    // The editors hold no time zone, so the departure takes the time spec of the page's clock, or
    // UTC when there is no clock.
    const Qt::TimeSpec clock = links_.now ? links_.now().timeSpec() : Qt::UTC;
    for (Departure& departure : departures_) {
        // A hidden route keeps its last departure, ready for when the route is present again.
        if (!departure.date->isHidden())
            departure.when = QDateTime(departure.date->date(), departure.time->time(), clock);
    }
    TellDepartures();
    if (links_.update_route_weather) links_.update_route_weather();
}

// Hands over both slots in one call. An empty slot means that the route is absent, has no
// departure yet, or that the page is closed.
void WeatherGraphPage::TellDepartures() {
    if (!links_.planned_departures) return;
    std::array<std::optional<QDateTime>, 2> departures;
    for (int route = 0; route < 2; ++route) {
        const bool present = links_.route_present && links_.route_present(route);
        if (departing_ && present) departures[route] = departures_[route].when;
    }
    links_.planned_departures(departures);
}

// The graph.

void WeatherGraphPage::SetFullWidth(bool full) {
    full_graph_->setChecked(full);
    if (links_.full_width) links_.full_width(full);
    // The spacing table is chosen by the button's state, so this has to follow `setChecked`.
    SetGraphDays(static_cast<unsigned>(days_->value()));
}

void WeatherGraphPage::SetGraphDays(unsigned days) {
    if (!manager_.IsDataLoaded()) return;
    // Guards the table index: 0 becomes 1 and reads entry 0, while 14 becomes 10 and reads entry
    // 9. A negative number turned unsigned is huge and also ends at 10.
    days = std::clamp(days, 1U, static_cast<unsigned>(kMostDays));
    const auto& table = full_graph_->isChecked() ? kFullSpacing : kNormalSpacing;
    graph_->SetDays(static_cast<int>(days), table[days - 1]);
}

void WeatherGraphPage::SetGraphTime() {
    if (!manager_.IsDataLoaded()) return;
    DayCount time = 0;
    // If the manager has no current time to give, the time cursor stays where it was.
    if (manager_.GetCurrentTime(time) != WeatherResult::kOk) return;
    graph_->SetCurrentTime(time);
}

bool WeatherGraphPage::PeriodsShown() const {
    return std::ranges::any_of(rows_, [](const TWGraphParam& row) { return row.name == kPeriodsRow && row.shown; });
}

void WeatherGraphPage::ApplyShownSeries() {
    if (!manager_.IsDataLoaded()) return;
    // The selection is built anew from the ticks, so a series whose row was unticked or has gone
    // does not linger.
    graph_->HideAllSeries();
    const bool periods = PeriodsShown();
    for (const TWGraphParam& row : rows_) {
        if (!row.shown || IsPseudoRow(row)) continue;
        for (int slot = 0; slot < std::min(row.count, 3); ++slot) {
            const TWAttribute& series = row.attributes[static_cast<std::size_t>(slot)];
            // The third series of a wave row is its period curve. With the periods row unticked, a
            // wave row of three series shows just the first two.
            if (slot == 2 && IsWaves(series.parameter) && !periods) continue;
            graph_->SetSeriesShown(series.parameter, series.quantity, true);
        }
    }
    graph_->update();
}

void WeatherGraphPage::UpdatePointGraph(std::optional<GeoPoint> position, bool alarm_expression) {
    // The alarm expression is the manager's own: the graph's alarm bands always follow the sets in force.
    (void)alarm_expression;
    if (!manager_.IsDataLoaded() || !position) return;
    // When no data comes back, the curves and `point_` both stay as they were, so the two keep
    // matching.
    if (auto data = PointGraphData(manager_, *position)) {
        graph_->SetData(std::move(*data));
        point_ = position;
    }
}

void WeatherGraphPage::ChartClicked(GeoPoint position) {
    if (!open_) return;
    // A click while following the cursor pins the graph: the type becomes map centre and the
    // clicked place is marked and shown. For the vessel and route types a click has no effect.
    if (graph_type_ == kCursorPos) {
        graph_type_ = kMapCenter;
        const QSignalBlocker blocker(graph_type_list_);
        graph_type_list_->setCurrentIndex(kMapCenter);
    }
    if (graph_type_ != kMapCenter) return;
    if (links_.chart_mark) links_.chart_mark(position);
    UpdatePointGraph(position, true);
}

void WeatherGraphPage::FollowRoute(int route) {
    if (!open_) return;
    const int wanted = route == 0 ? kRoute1 : kRoute2;
    if (graph_type_list_->currentIndex() != wanted) graph_type_list_->setCurrentIndex(wanted);
    // Called even if the route was already selected, so that the graph is rebuilt from the route's
    // present points.
    cmbGraphTypeChange();
}

// Takes the new type from the list and the previous one from `graph_type_`, so callers set the
// list first. Called with the list unchanged, it reloads the data of the current type.
void WeatherGraphPage::cmbGraphTypeChange() {
    const int previous = graph_type_;
    graph_type_ = graph_type_list_->currentIndex();
    if (!manager_.IsDataLoaded()) return;
    GeoPoint position = DefaultPosition();
    // The chart is redrawn on entering as well as on leaving the map centre type.
    if ((graph_type_ == kMapCenter || previous == kMapCenter) && links_.chart_redraw) links_.chart_redraw();
    if (graph_type_ != kMapCenter && links_.chart_mark) links_.chart_mark(std::nullopt);
    switch (graph_type_) {
        case kMapCenter:
            manager_.GetMapCentre(position);
            UpdatePointGraph(position, true);
            if (links_.chart_mark && open_) links_.chart_mark(position);
            return;
        case kVesselPos:
            manager_.GetVesselPosition(position);
            UpdatePointGraph(position, true);
            return;
        // The curves stay as they are; for this type the readings come through
        // `ShowWeatherAtCursor`.
        case kCursorPos: return;
        default: break;
    }
    if (ShowRouteGraph(graph_type_ == kRoute1 ? 0 : 1)) return;
    // No route to show: back to the place shown before.
    graph_type_list_->setCurrentIndex(previous < kRoute1 ? previous : kMapCenter);
    cmbGraphTypeChange();
}

bool WeatherGraphPage::ShowRouteGraph(int route) {
    if (!links_.route_points) return false;
    // An empty schedule may just not have been calculated yet, so one calculation is requested and
    // the points are read again afterwards.
    if (links_.route_points(route).empty() && links_.update_route_weather) links_.update_route_weather();
    const std::vector<WeatherSchedulePoint>& points = links_.route_points(route);
    if (points.empty()) return false;
    auto data = RouteGraphData(manager_, points, relative_directions_);
    if (!data) return false;
    graph_->SetData(std::move(*data));
    // The curves now follow a route, so there is no single place they belong to.
    point_.reset();
    return true;
}

void WeatherGraphPage::SaveGraphImage() {
    if (!open_ || !links_.save_picture || !links_.now) return;
    const QDateTime now = links_.now();
    const QDate date = now.date();
    const QTime time = now.time();
    // Two digits a field, so names sort by time within a century: 7 March 2031, 14:05 gives
    // "Weather Graph 310307-1405.jpg".
    const QString name =
        QString::fromStdString(fmt::sprintf("Weather Graph %02d%02d%02d-%02d%02d.jpg", date.year() - 2000, date.month(),
                                            date.day(), time.hour(), time.minute()));
    links_.save_picture(graph_->Picture(), name);
}

// The grid.

void WeatherGraphPage::BuildGraphRows() {
    if (!manager_.IsDataLoaded() || !links_.parameter_kinds) return;
    std::vector<int> kinds = links_.parameter_kinds();
    // With no kinds to list, the rows built before are kept.
    if (kinds.empty()) return;
    // The alarm zone is no parameter of the file: it is there while alarm sets are in force.
    if (!manager_.GetAlarmText().isEmpty() && std::ranges::find(kinds, kAlarmZoneParameter) == kinds.end()) {
        kinds.push_back(kAlarmZoneParameter);
    }
    // The namespace is spelled out because inside the class the plain name would find this method
    // instead of the free function.
    rows_ = kestrova::BuildGraphRows(kinds, rows_, [this](int kind) {
        return TWAlarmCondition::GetUnitName(manager_.Parameters().GetParamUnits(kind), true);
    });
}

void WeatherGraphPage::FillParameterGrid() {
    legend_->periods_shown = PeriodsShown();
    if (rows_.empty()) {
        // A single row carries the message. It has no counterpart in `rows_`, which is why the
        // methods that go through the grid also check against the size of `rows_`.
        model_->Reset(1);
        WeatherGridSetRowChecked(*model_, 0, 0, 0, 0);
        model_->SetText(0, 0, "No Data!");
        return;
    }
    model_->Reset(static_cast<int>(rows_.size()));
    for (std::size_t c = 0; c < kColumnWidths.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), kColumnWidths[c]);
    for (int r = 0; r < std::ssize(rows_); ++r) {
        const TWGraphParam& row = rows_[static_cast<std::size_t>(r)];
        WeatherGridSetRowChecked(*model_, 0, r, 1, row.shown ? 1 : 0);
        model_->SetText(0, r, row.name);
        if (row.name == kAlarmZoneRow) {
            model_->SetAlarmRow(r, true);
        }
    }
    // Without a scroll bar its 17 pixels go to the name column, making it 97 wide instead of 80.
    if (grid_->verticalScrollBar() == nullptr || !grid_->verticalScrollBar()->isVisible()) {
        grid_->setColumnWidth(0, kColumnWidths[0] + kScrollBarAllowance);
    }
    // No name is cut off: the column grows to the longest of them.
    const int least = grid_->columnWidth(0);
    // Fitting to the contents can also shrink the column, so the earlier width is put back as a
    // minimum: with 97 before, names needing 90 leave 97 and names needing 120 give 120.
    grid_->resizeColumnToContents(0);
    if (grid_->columnWidth(0) < least) grid_->setColumnWidth(0, least);
}

void WeatherGraphPage::ToggleRow(int row) {
    const std::optional<bool> tick = WeatherGridInvertTick(*model_, row);
    // Nothing follows if no tick was inverted, or if the row is the message row of an empty grid.
    if (!tick || row >= std::ssize(rows_)) return;
    const bool ticked = *tick;
    TWGraphParam& param = rows_[static_cast<std::size_t>(row)];
    // Stored first, because `ApplyShownSeries` and `PeriodsShown` read the ticks from `rows_` and
    // not from the grid.
    param.shown = ticked;
    ApplyShownSeries();
    if (param.name == kPeriodsRow) {
        // The delegate holds its own copy of this flag, so it is updated here and the grid
        // repainted.
        legend_->periods_shown = ticked;
        grid_->viewport()->update();
    }
    // The route graph is built again with or without relative directions.
    if (param.name == kRelativeDirectionsRow) {
        // Has to be set before the reload, since `ShowRouteGraph` passes it on when it builds the
        // route's data.
        relative_directions_ = ticked;
        cmbGraphTypeChange();
    }
}

// Returning true consumes the event, so the table does not also act on a click or key that has
// been handled as a tick.
bool WeatherGraphPage::eventFilter(QObject* watched, QEvent* event) {
    if (WeatherGridTickEvent(
            *grid_, watched, event, [this](int row) { ToggleRow(row); }, links_.video_return)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the first attribute, so callers pass only rows with at least one. The decimals come from
// the series in the graph, or are 1 for waves and for a series the graph does not have.
QString WeatherGraphPage::ValueText(const TWGraphParam& row, double value) const {
    const WeatherGraphSeries* series = graph_->Series(row.attributes[0].parameter, row.attributes[0].quantity);
    const int decimals = IsWaves(row.attributes[0].parameter) ? 1 : series != nullptr ? series->decimals : 1;
    return QString::fromStdString(fmt::format("{:.{}f} ", value, decimals)) + row.unit_text;
}

// Blanks the texts only; the ink of the rows stays as last set.
void WeatherGraphPage::ClearValues() {
    for (int r = 0; r < model_->rowCount(); ++r) model_->SetText(2, r, {});
}

void WeatherGraphPage::CMWGraphMouseAction(bool over) {
    // Notes that the value column no longer holds readings from the chart cursor.
    cursor_values_ = false;
    if (!over) {
        ClearValues();
        return;
    }
    // The grid may be at most one row longer than `rows_`; a greater difference means the two are
    // out of step, and nothing is written.
    if (rows_.empty() || std::ssize(rows_) < model_->rowCount() - 1) return;
    const bool periods = PeriodsShown();
    for (int r = 0; r < model_->rowCount() && r < std::ssize(rows_); ++r) {
        const TWGraphParam& row = rows_[static_cast<std::size_t>(r)];
        if (row.count < 1 || IsPseudoRow(row)) continue;
        const TWAttribute& first = row.attributes[0];
        const std::optional<double> x = graph_->ValueUnderCursor(first.parameter, first.quantity);
        if (first.parameter == kAlarmZoneParameter) {
            // No value counts as state 0, unknown. If the state has no text, the cell is left
            // alone.
            if (const auto text = AlarmStateText(x.value_or(0))) {
                model_->SetText(2, r, *text);
                const bool warn = *text == "Alarm" || *text == "Cyclone!";
                model_->SetValueInk(r, warn ? WeatherGridModel::Ink::kAlarm : WeatherGridModel::Ink::kPlain);
            }
            continue;
        }
        model_->SetValueInk(r, WeatherGridModel::Ink::kPlain);
        // Where the graph has no value the row says nothing rather than keep an old one.
        if (!x) {
            model_->SetText(2, r, {});
            continue;
        }
        QString text = ValueText(row, *x);
        // The period is added only if the graph has one at this time: 2.5 with unit m and a period
        // of 7 reads "2.5 m  7.0 s".
        if (periods && IsWaves(first.parameter) && row.count >= 3) {
            if (const auto p = graph_->ValueUnderCursor(row.attributes[2].parameter, row.attributes[2].quantity)) {
                text += QString::fromStdString(fmt::format("  {:.1f} s", *p));
            }
        }
        const TWAttribute& second = row.attributes[1];
        if (relative_directions_ && row.count >= 2 && (second.quantity == 14 || second.quantity == 24)) {
            if (const auto d = graph_->ValueUnderCursor(second.parameter, second.quantity)) {
                text += "  " + RelativeDirectionText(*d);
            }
        }
        model_->SetText(2, r, text);
    }
}

void WeatherGraphPage::ShowWeatherAtCursor(GeoPoint position) {
    if (!manager_.IsDataLoaded() || rows_.empty() || !prepared_ || !open_) return;
    // Set before the query, so the column counts as the chart cursor's even if the query fails.
    cursor_values_ = true;
    // The manager writes its results into the `values` of `rows_`, which the loop below reads.
    if (manager_.GetGridValuesAtPosition(position, rows_) != WeatherResult::kOk) {
        ClearValues();
        // Where the forecast says nothing, nothing is known of an alarm either.
        for (int r = 0; r < model_->rowCount() && r < std::ssize(rows_); ++r) {
            if (rows_[static_cast<std::size_t>(r)].name != kAlarmZoneRow) continue;
            model_->SetText(2, r, *AlarmStateText(0));
            model_->SetValueInk(r, WeatherGridModel::Ink::kPlain);
        }
        return;
    }
    if (std::ssize(rows_) < model_->rowCount() - 1) return;
    const bool periods = PeriodsShown();
    for (int r = 0; r < model_->rowCount() && r < std::ssize(rows_); ++r) {
        const TWGraphParam& row = rows_[static_cast<std::size_t>(r)];
        if (row.count < 1 || IsPseudoRow(row)) continue;
        const double x = row.values[0];
        // Read for any row that gets this far but used only where `count` is at least 3, so
        // `values` must have three entries whatever the count.
        const double z = row.values[2];
        if (row.attributes[0].parameter == kAlarmZoneParameter) {
            if (const auto text = AlarmStateText(x >= kNoValue ? 0 : x)) {
                model_->SetText(2, r, *text);
                const bool warn = *text == "Alarm" || *text == "Cyclone!";
                // Only an alarm stands out: the state is no value of the place, and is not shown in green.
                model_->SetValueInk(r, warn ? WeatherGridModel::Ink::kAlarm : WeatherGridModel::Ink::kPlain);
            }
            continue;
        }
        // This ink sets values of the chart cursor apart from those read off the graph, which are
        // plain.
        model_->SetValueInk(r, WeatherGridModel::Ink::kCursor);
        if (x >= kNoValue) {
            model_->SetText(2, r, {});
            continue;
        }
        QString text = ValueText(row, x);
        // A missing period drops only its own part of the text; the height is still shown.
        if (periods && IsWaves(row.attributes[0].parameter) && row.count >= 3 && z < kNoValue) {
            text += QString::fromStdString(fmt::format("  {:.1f} s", z));
        }
        model_->SetText(2, r, text);
    }
}

}  // namespace kestrova
