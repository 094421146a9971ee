/*
 * Turns a route's weather series into a graph with a legend beside it, and shows the values under
 * the cursor in that legend. Plain functions do the reckoning (rows, day steps, texts, units,
 * merged series), and the page feeds them from the routing manager and passes the results to the
 * table and the graph. `Refresh` runs the whole chain in a fixed order, as its later steps read
 * what the earlier ones stored. `rows_` is the shared state: its index is the row number in the
 * table, and its ticks decide which series are drawn. Cursor moves, ticks and resizing then redo
 * just the part they affect.
 */
#include "dialogs/routing/route_graph_page.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <cmath>
#include <limits>

#include <fmt/printf.h>

#include "platform/files.h"
#include "weather/alarm_condition.h"
#include "weatherrouting/service_time.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

constexpr int kLegendWidth = 237;
constexpr int kValueColumnWidth = 88;
// The two widenings are added to the value column and to the panel alike, so that the column grows
// without taking room from the names.
constexpr int kPeriodsWidening = 20;
constexpr int kDirectionsWidening = 25;
constexpr int kRowHeight = 26;
constexpr int kLegendMargin = 12;  ///< Of the panel's layout, each side.
constexpr int kInfoSeconds = 60;
// Both limits are inclusive: a graph 960 wide counts as wide and one 710 wide as medium, while 709
// is narrow.
constexpr int kWideGraph = 960;
constexpr int kMediumGraph = 710;
/// Beyond this a value under the cursor is the service's "no value".
constexpr double kNoValue = 1e10;

struct RowKind {
    int cls;
    const char* name;
    // Pairs of parameter and quantity whose order matters: the first is the value that is read out
    // and held against a limit, the second a direction, the third a wave period. `RouteCursorText`
    // and `UpdateSeriesVisibility` pick them by position.
    std::vector<std::pair<int, int>> series;
    // Such a row comes back ticked whenever the rows are rebuilt, even if it had been unticked;
    // the others keep their earlier state.
    bool always;
};

// The table is built once and handed out by reference, so that a search result and a later
// `RowTable().end()` belong to the same container and may be compared.
const std::vector<RowKind>& RowTable() {
    static const std::vector<RowKind> table{
        {1, "Pressure", {{1, 5}}, false},
        {4, "Wind", {{4, 15}, {4, 14}}, true},
        {5, "Current", {{5, 15}, {5, 14}}, false},
        {6, "Rain/Snow", {{6, 18}}, false},
        {8, "Swell Waves", {{8, 25}, {8, 24}, {8, 28}}, false},
        {10, "Total Waves", {{10, 25}, {10, 24}, {10, 28}}, true},
    };
    return table;
}

/// The unit that the service's values of an attribute are in.
std::uint32_t ServiceUnit(std::int32_t quantity) {
    switch (quantity) {
        case 5: return kUnitPascal;
        case 11: return kUnitCelsius;
        case 15: return kUnitMetresPerSecond;
        case 18: return kUnitMillimetres;
        case 25:
        case 35: return kUnitMetres;
        // No unit means no conversion: directions and periods pass through `RoutingGraphData` with
        // their numbers unchanged.
        default: return kUnitNone;
    }
}

bool IsWaveClass(int cls) {
    return cls == 8 || cls == 9 || cls == 10;
}

/// The grid, with the Wind and Total Waves rows in red while the cursor finds them past their limit.
class RouteGridModel : public WeatherGridModel {
public:
    std::function<bool(int row)> red;

    QVariant data(const QModelIndex& index, int role) const override {
        // An empty `red` would throw when called, so it is tested first. The middle column keeps
        // its own colour, and roles other than the foreground go straight to the base model.
        if (role == Qt::ForegroundRole && index.isValid() && index.column() != 1 && red && red(index.row())) {
            return Legible(AppliedColours()[ColourRole::kRed], QApplication::palette().color(QPalette::Base));
        }
        return WeatherGridModel::data(index, role);
    }
};

}  // namespace

// Rows come in the order of `parameters`, and a type without an entry in the row table is dropped.
// Types 4, 2 and 10 give Wind, Total Waves, then the relative directions row and the periods row;
// 2 leaves no trace, as the table does not know it.
std::vector<TWGraphParam> BuildRouteGraphParams(const std::vector<TWParam>& parameters,
                                                const std::vector<TWGraphParam>& old, bool relative_directions,
                                                bool wave_periods, const std::function<QString(int cls)>& unit_of) {
    std::vector<int> remembered;
    for (const TWGraphParam& row : old) {
        // A row is remembered by the class of its first series. Pseudo rows are passed over
        // because their ticks arrive separately, as the two bool arguments.
        if (row.shown && row.count > 0 && !IsPseudoRow(row)) remembered.push_back(row.attributes[0].parameter);
    }
    std::vector<TWGraphParam> rows;
    bool wind = false;
    bool waves = false;
    for (const TWParam& parameter : parameters) {
        const int cls = parameter.Type;
        const auto entry = std::ranges::find(RowTable(), cls, &RowKind::cls);
        if (entry == RowTable().end()) continue;
        TWGraphParam row;
        row.unit_text = unit_of ? unit_of(cls) : QString();
        row.shown = entry->always || std::ranges::find(remembered, cls) != remembered.end();
        row.name = entry->name;
        row.count = static_cast<std::int32_t>(entry->series.size());
        for (std::size_t i = 0; i < entry->series.size(); ++i) {
            row.attributes[i] = {.parameter = entry->series[i].first, .quantity = entry->series[i].second};
        }
        wind = wind || cls == 4;
        waves = waves || cls == 8 || cls == 10;
        rows.push_back(std::move(row));
    }
    if (wind) rows.push_back({.name = kRelativeDirectionsRow, .shown = relative_directions});
    // This row must stay the last one: `PeriodsTicked` looks at the back of the list and nowhere
    // else.
    if (waves) rows.push_back({.name = kPeriodsRow, .shown = wave_periods});
    return rows;
}

// Looks the step up by day count and width class. Five days on a graph 800 wide take the fifth
// entry, {2, 4, 4}, and its medium column, which gives 4.
int RouteGraphStep(int days, int width) {
    // Wide, medium and narrow graphs, by day count.
    static constexpr int kSteps[kRouteGraphMaxDays][3] = {
        {1, 1, 1}, {1, 2, 2}, {2, 2, 3}, {2, 3, 4},  {2, 4, 4},  {3, 4, 6},   {3, 6, 6},   {3, 6, 6},
        {4, 6, 8}, {4, 6, 8}, {6, 8, 8}, {6, 8, 12}, {6, 8, 12}, {8, 12, 12}, {8, 12, 12},
    };
    const int column = width >= kWideGraph ? 0 : width >= kMediumGraph ? 1 : 2;
    // The clamp keeps the index inside the table; a day count of 0 reads the entry for one day.
    return kSteps[std::clamp(days, 1, kRouteGraphMaxDays) - 1][column];
}

QString RouteGraphDateFormat(int days, int width) {
    days = std::clamp(days, 1, kRouteGraphMaxDays);
    const bool narrow = width < kMediumGraph;
    // The shortest form is tested first, since 13 days on a narrow graph would also satisfy the
    // next test. Eight days read "%d/%m" on a narrow graph but still have room for the weekday on
    // a wider one.
    if (narrow && days > 12) return "%d.";
    if (days > 10 || (narrow && days > 7)) return "%d/%m";
    return "%a %d/%m";
}

int RouteGraphFitDays(double extent) {
    // NaN would pass through the clamp, and casting it to int is undefined, so it is turned away
    // here; an infinite extent also gives one day.
    if (!std::isfinite(extent)) return 1;
    // The small allowance absorbs rounding in the times: an extent of 3.0000000001 stays at 3
    // days, while 3.01 becomes 4. An extent of 0 gives 1. The clamp comes before the cast, so a
    // huge extent cannot overflow the int.
    return static_cast<int>(std::clamp(std::ceil(extent - 1e-9), 1.0, static_cast<double>(kRouteGraphMaxDays)));
}

QString RouteDirectionText(double direction, int parameter_class, int mode) {
    double d = direction;
    if (parameter_class == 4) {
        // Class 4 is turned to the opposite direction: 350 becomes 530, then 170. One wrap is made
        // each way, so the input is expected to lie within a turn of the normal range.
        d += 180;
        if (d >= 360) d -= 360;
    }
    if (d < 0) d += 360;
    std::string text;
    // With d at 270, mode 1 writes -90, mode 2 writes 90 P, and other modes write 270. Exactly 180
    // stays positive in mode 1 and counts as S in mode 2.
    if (mode == 1) {
        text = fmt::sprintf("%3.0f\u00B0", d > 180 ? d - 360 : d);
    } else if (mode == 2) {
        text = d > 180 ? fmt::sprintf("%3.0f\u00B0 P", 360 - d) : fmt::sprintf("%3.0f\u00B0 S", d);
    } else {
        text = fmt::sprintf("%3.0f\u00B0", d);
    }
    return QString::fromStdString(text);
}

std::map<std::int32_t, std::uint32_t> RouteGraphUnits(const std::function<std::uint32_t(int cls)>& unit_of) {
    // Without a `unit_of` the code is 0 for each class, and the choices below then settle on their
    // fallbacks.
    const auto code = [&unit_of](int cls) { return unit_of ? unit_of(cls) : 0U; };
    const std::uint32_t pressure = code(1);
    const std::uint32_t temperature = code(3);
    const std::uint32_t speed = code(4);
    const std::uint32_t rain = code(6);
    const std::uint32_t waves = code(8);
    const std::uint32_t level = code(14);
    // The keys are quantities, the same numbers that `ServiceUnit` takes. Each entry lets through
    // the codes it names and replaces others by its fallback, so a pressure code other than
    // hectopascal gives mmHg.
    return {
        {5, pressure == kUnitHectoPascal ? kUnitHectoPascal : kUnitMmHg},
        {11, temperature == kUnitKelvin || temperature == kUnitFahrenheit ? temperature : kUnitCelsius},
        {15, speed == kUnitKnots || speed == kUnitMph || speed == kUnitMetresPerSecond ? speed : kUnitBeaufort},
        {18, rain == kUnitInches ? kUnitInches : kUnitMillimetres},
        {25, waves == kUnitFeet ? kUnitFeet : kUnitMetres},
        {35, level == kUnitFeet ? kUnitFeet : kUnitMetres},
    };
}

// Works in two passes: the first gathers the times of all series into one sorted list, the second
// lays each series out along it. With A at times 1 and 2 and B at 2 and 3, the list is 1, 2, 3; A
// ends in a gap and B begins with one.
WeatherGraphData RoutingGraphData(const std::vector<TWAttribute>& attributes,
                                  const std::vector<std::vector<s_TimeSeriesPoint>>& series,
                                  const std::map<std::int32_t, std::uint32_t>& units) {
    WeatherGraphData data;
    std::vector<DayCount> times;
    for (std::size_t a = 0; a < attributes.size() && a < series.size(); ++a) {
        // The alarm zone is skipped in both passes; otherwise its times would add columns that no
        // drawn series has a value for.
        if (attributes[a].parameter == kAlarmZoneParameter) continue;
        for (const s_TimeSeriesPoint& point : series[a]) {
            if (point.Time > 0) times.push_back(point.Time);
        }
    }
    std::ranges::sort(times);
    // Each time must occur once, since the index that the search below finds is also the index
    // into every series' values.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    data.times = times;
    for (std::size_t a = 0; a < attributes.size() && a < series.size(); ++a) {
        const TWAttribute& attribute = attributes[a];
        if (attribute.parameter == kAlarmZoneParameter || series[a].empty()) continue;
        WeatherGraphSeries out{.parameter = attribute.parameter, .quantity = attribute.quantity, .decimals = 1};
        std::uint32_t from = ServiceUnit(attribute.quantity);
        // Equal units mean that nothing is converted; `to` changes only where the caller's map has
        // an entry for the quantity.
        std::uint32_t to = from;
        if (attribute.quantity == quantity::kDirection || attribute.quantity == quantity::kWaveDirection) {
            out.kind = WeatherGraphSeries::Kind::kDirection;
            out.unit = "\u00B0";
            out.decimals = 0;
        } else if (attribute.quantity == quantity::kWavePeriod) {
            out.unit = "s";
        } else if (const auto unit = units.find(attribute.quantity); unit != units.end()) {
            to = unit->second;
            out.unit = GetUnitText(to, true);
            if (to == kUnitBeaufort) out.decimals = 0;
        }
        // NaN marks a gap. Points skipped below for a bad time or a "no value" simply leave it in
        // place.
        out.values.assign(times.size(), std::numeric_limits<double>::quiet_NaN());
        for (const s_TimeSeriesPoint& point : series[a]) {
            if (point.Time <= 0 || point.Value >= kNoValue || point.Value <= -kNoValue) continue;
            const auto at = std::ranges::lower_bound(times, point.Time);
            if (at == times.end()) continue;
            double value = point.Value;
            // Back to the service's knots by the factor that made the m/s, so that 40 kn reads 40.0.
            if (from == kUnitMetresPerSecond && to != from) {
                value /= SWRoutingManager::kMetresPerSecondPerKnot;
                // Speeds other than knots take two steps: m/s is first brought back to knots, then
                // knots are converted, for example to Beaufort.
                if (to != kUnitKnots) value = TWAlarmCondition::ConvertValue(kUnitKnots, value, to, 0);
            } else if (from != kUnitNone && to != from)
                value = TWAlarmCondition::ConvertValue(from, value, to, 0);
            out.values[static_cast<std::size_t>(at - times.begin())] = value;
        }
        data.series.push_back(std::move(out));
    }
    return data;
}

std::optional<RoutingCursorReadout> RouteCursorText(
    const TWGraphParam& row, bool periods, bool relative_directions, int direction_mode,
    const std::function<std::optional<double>(const TWAttribute&)>& value,
    const std::function<int(const TWAttribute&)>& decimals) {
    const TWAttribute& first = row.attributes[0];
    // Nothing is returned when the first series is not there at all, and the caller then leaves
    // the row's text as it was. A "no value" is still a number here and goes on to `finish`.
    const std::optional<double> x = value(first);
    if (!x) return std::nullopt;
    const int cls = first.parameter;
    const int places = cls == 4 || cls == 5 || cls == 8 || cls == 10 ? 1 : decimals(first);
    RoutingCursorReadout out{.text = QString::fromStdString(fmt::format("{:.{}f} ", *x, places)) + row.unit_text,
                             .first = x};
    double last = *x;
    // The value read most recently decides whether the text is emptied. `first` is kept even then,
    // so that the caller can still judge the limit from it.
    const auto finish = [&out, &last] {
        if (last >= kNoValue || last <= -kNoValue) out.text.clear();
        return out;
    };
    if ((cls == 8 || cls == 10) && periods && row.count >= 3) {
        const std::optional<double> period = value(row.attributes[2]);
        // A missing period or direction series ends the text early, but what has been written so
        // far stands: "2.1 m" without its period.
        if (!period) return finish();
        out.text += QString::fromStdString(fmt::format("  {:.{}f} s", *period, decimals(first)));
        last = *period;
    }
    if (relative_directions && row.count >= 2 &&
        (row.attributes[1].quantity == quantity::kDirection ||
         row.attributes[1].quantity == quantity::kWaveDirection)) {
        const std::optional<double> direction = value(row.attributes[1]);
        if (!direction) return finish();
        last = *direction;
        if (*direction > -kNoValue && *direction < kNoValue) {
            out.text += "  " + RouteDirectionText(*direction, cls, direction_mode);
        }
    }
    return finish();
}

QString RouteGraphImageName(const QString& route_name, QDate today) {
    const QString date = QString::number(today.day()) + '.' + QLocale().monthName(today.month(), QLocale::ShortFormat);
    QString name = route_name + " weather graph " + date + ".jpg";
    // A slash in the route's name would be taken as a folder, so "Kiel/Oslo" is saved as
    // "Kiel-Oslo weather graph ...". The month is written in the language of the default locale.
    name.replace('/', '-').replace('\\', '-');
    return name;
}

// The page.

RouteGraphPage::RouteGraphPage(PanelHost& host, SWRoutingManager& manager, RouteGraphLinks links, QWidget* bottom)
    : host_(host), manager_(manager), links_(std::move(links)) {
    setObjectName("TabSheetGraph");
    lblGraphTitle = MakeCaption("lblGraphTitle", {});
    WGudDays = Named<QSpinBox>("WGudDays");
    WGudDays->setRange(1, kRouteGraphMaxDays);
    WGudDays->setValue(3);
    WGudDays->setWrapping(false);
    // Connected after the starting value is set, because the handler may reach for the graph,
    // which is created further down.
    connect(WGudDays, &QSpinBox::valueChanged, this, [this] { WGedtDaysChange(); });
    auto* top = Named<QWidget>("PanelGraphLeftTop");
    top->setLayout(Row({lblGraphTitle, kStretch, MakeCaption("LabelGraphDays", "Days"), WGudDays}));

    CMapWeatherGraph = new WeatherGraph;
    CMapWeatherGraph->setObjectName("CMapWeatherGraph");
    CMapWeatherGraph->SetDays(3, 2);
    connect(CMapWeatherGraph, &WeatherGraph::CursorMoved, this, &RouteGraphPage::CMapWeatherGraphMouseAction);

    auto* model = new RouteGridModel;
    model->red = [this](int row) {
        // The table can have a row that `rows_` lacks: the "No Data!" line stands at row 0 while
        // `rows_` is empty.
        if (row < 0 || row >= std::ssize(rows_)) return false;
        const int cls = rows_[static_cast<std::size_t>(row)].attributes[0].parameter;
        return (cls == 4 && WindLimitExceeded) || (cls == 10 && WaveLimitExceeded);
    };
    model->setParent(this);
    model_ = model;
    sgParams = Named<QTableView>("sgParams");
    sgParams->setModel(model_);
    sgParams->horizontalHeader()->hide();
    sgParams->verticalHeader()->hide();
    sgParams->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The current row takes Space and has the focus frame; no row is painted as selected, so that the legends and
    // the red of a passed limit read the same on every row.
    sgParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgParams->setSelectionMode(QAbstractItemView::NoSelection);
    sgParams->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgParams->setShowGrid(false);
    legend_ = new WeatherLegendDelegate(rows_, *CMapWeatherGraph, sgParams);
    sgParams->setItemDelegate(legend_);
    // Both are watched because Qt delivers mouse events to the viewport and key events to the
    // table itself.
    sgParams->viewport()->installEventFilter(this);
    sgParams->installEventFilter(this);

    btnGraphSave = MakeButton("btnGraphSave", "Save...", "Save the graph as a JPEG picture");
    connect(btnGraphSave, &QPushButton::clicked, this, [this] { btnGraphSaveClick(); });
    auto* buttons = bottom->findChild<QWidget*>("PanelGraphButtons");
    if (auto* row = qobject_cast<QBoxLayout*>(buttons ? buttons->layout() : bottom->layout())) {
        row->addWidget(btnGraphSave);
    }

    PanelGraphLegend = Named<QWidget>("PanelGraphLegend");
    PanelGraphLegend->setLayout(Column({top, sgParams, bottom}));
    PanelGraphLegend->setFixedWidth(kLegendWidth);
    QHBoxLayout* page = Row({PanelGraphLegend, CMapWeatherGraph});
    page->setStretch(1, 1);
    setLayout(page);
}

// The order matters. The grid and the visibility read the rows, loading converts with the units,
// and the day count is fitted to the times just loaded.
void RouteGraphPage::Refresh() {
    BuildGraphParams();
    FillParamGrid();
    SetGraphStartTime();
    ApplyGraphUnits();
    UpdateSeriesVisibility();
    LoadGraphData();
    FitGraphDays();
}

void RouteGraphPage::BuildGraphParams() {
    const std::vector<TWParam>* parameters = manager_.GetWeatherParameters();
    // Without a parameter list the earlier rows and their ticks stay.
    if (!parameters) return;
    rows_ = BuildRouteGraphParams(*parameters, rows_, ShowRelativeDirection, ShowWavePeriods,
                                  [](int cls) { return GetUnitText(SWRoutingManager::GetParameterUnit(cls), true); });
}

void RouteGraphPage::FillParamGrid() {
    if (rows_.empty()) {
        model_->Reset(1);
        WeatherGridSetRowChecked(*model_, 0, 0, 0, 0);
        model_->SetText(0, 0, "No Data!");
        return;
    }
    model_->Reset(static_cast<int>(rows_.size()));
    for (int r = 0; r < std::ssize(rows_); ++r) {
        const TWGraphParam& row = rows_[static_cast<std::size_t>(r)];
        WeatherGridSetRowChecked(*model_, 0, r, 1, row.shown ? 1 : 0);
        model_->SetText(0, r, row.name);
    }
    ApplyLegendWidths();
}

void RouteGraphPage::ApplyLegendWidths() {
    // With both pseudo rows ticked the widening is 20 + 25 = 45, so the value column is at least
    // 133 wide and the panel at least 282.
    int widening = 0;
    bool periods = false;
    bool directions = false;
    for (const TWGraphParam& row : rows_) {
        if (!row.shown) continue;
        if (row.name == kPeriodsRow) widening += kPeriodsWidening, periods = true;
        if (row.name == kRelativeDirectionsRow) widening += kDirectionsWidening, directions = true;
    }
    // The widths are at least the designed ones, and wide enough for the longest name and value, so that no text
    // is clipped at a large font.
    const QFontMetrics metrics(sgParams->font());
    QString longest = "1013.0 hPa";
    if (periods) longest += "  99.9 s";
    if (directions) longest += "  180\u00B0 P";
    sgParams->resizeColumnToContents(0);
    sgParams->setColumnWidth(0, std::max(sgParams->columnWidth(0) + 8, 80));
    sgParams->setColumnWidth(1, 50);
    sgParams->setColumnWidth(2, std::max(kValueColumnWidth + widening, metrics.horizontalAdvance(longest) + 12));
    // The scroll bar's width is counted in whether it shows or not, so that its appearing does not
    // cover the values.
    const int columns = sgParams->columnWidth(0) + sgParams->columnWidth(1) + sgParams->columnWidth(2) +
                        2 * sgParams->frameWidth() + sgParams->verticalScrollBar()->sizeHint().width();
    PanelGraphLegend->setFixedWidth(std::max(kLegendWidth + widening, columns + 2 * kLegendMargin));
}

void RouteGraphPage::SetGraphStartTime() {
    if (!manager_.HasRouteData(0)) return;
    if (const std::optional<DayCount> departure = manager_.GetDepartureTime()) {
        CMapWeatherGraph->SetTimeOrigin(*departure);
    }
}

void RouteGraphPage::ApplyGraphUnits() {
    if (!manager_.HasRouteData(0)) return;
    units_ = RouteGraphUnits([](int cls) { return SWRoutingManager::GetParameterUnit(cls); });
}

bool RouteGraphPage::PeriodsTicked() const {
    return !rows_.empty() && rows_.back().name == kPeriodsRow && rows_.back().shown;
}

void RouteGraphPage::UpdateSeriesVisibility() {
    if (!manager_.HasRouteData(0)) return;
    // Starting from nothing shown means that a series whose row has been unticked or has gone does
    // not linger.
    CMapWeatherGraph->HideAllSeries();
    const bool periods = PeriodsTicked();
    for (const TWGraphParam& row : rows_) {
        if (!row.shown || IsPseudoRow(row)) continue;
        for (int i = 0; i < row.count && i < 3; ++i) {
            const TWAttribute& series = row.attributes[static_cast<std::size_t>(i)];
            // With Total Waves ticked and the periods row not, 10/25 and 10/24 are shown while
            // 10/28 stays hidden.
            if (i == 2 && IsWaveClass(series.parameter) && !periods) continue;
            CMapWeatherGraph->SetSeriesShown(series.parameter, series.quantity, true);
        }
    }
    CMapWeatherGraph->update();
}

void RouteGraphPage::LoadGraphData() {
    if (!manager_.HasRouteData(0)) return;
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    if (!manager_.GetWeatherSeries(attributes, series, ShowRelativeDirection)) {
        // A failed read empties the graph rather than leave an earlier route's curves on it.
        CMapWeatherGraph->SetData({});
        return;
    }
    CMapWeatherGraph->SetData(RoutingGraphData(attributes, series, units_));
}

void RouteGraphPage::FitGraphDays() {
    if (!manager_.HasRouteData(0)) return;
    const std::vector<DayCount>& times = CMapWeatherGraph->Data().times;
    const double extent = times.empty() ? 0 : times.back() - times.front();
    const int days = RouteGraphFitDays(extent);
    // A spin box signals only a real change, so when the number is already right the handler is
    // called directly; without that the new data would not get its step and date format.
    if (WGudDays->value() == days) return WGedtDaysChange();
    WGudDays->setValue(days);
}

void RouteGraphPage::WGedtDaysChange() {
    if (manager_.HasRouteData(0)) SetGraphDays(WGudDays->value());
}

void RouteGraphPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The step and the date format depend on the graph's width, so a resize can call for others
    // with the same day count.
    WGedtDaysChange();
}

void RouteGraphPage::SetGraphDays(int days) {
    if (!manager_.HasRouteData(0)) return;
    days = std::clamp(days, 1, kRouteGraphMaxDays);
    const int width = CMapWeatherGraph->width();
    CMapWeatherGraph->SetDateFormat(RouteGraphDateFormat(days, width));
    CMapWeatherGraph->SetDays(days, RouteGraphStep(days, width));
}

bool RouteGraphPage::SaveGraphImage(const QString& path) {
    // Tested again here, since the page may have been hidden or left while the file chooser was
    // open.
    if (!isVisible() || !links_.page_active || !links_.page_active()) return false;
    const QImage picture = CMapWeatherGraph->Picture();
    if (picture.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is encoded in memory first, so a failed encoding returns before `SaveFile` is
    // reached.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG")) return false;
    return SaveFile(path, bytes);
}

void RouteGraphPage::btnGraphSaveClick() {
    if (!isVisible() || !manager_.HasRouteData(0) || !links_.page_active || !links_.page_active()) return;
    const FileRequest request{.mode = FileRequest::Mode::kSave,
                              .title = "Save weather graph image",
                              .folder = links_.screens_folder,
                              .patterns = {"*.jpg"},
                              .name = RouteGraphImageName(manager_.GetRouteName(), links_.today()),
                              .types = {{"JPEG Image (*.jpg)", "*.jpg"}}};
    FileChooser::Choose(host_, request, [this](const QString& path) {
        if (!links_.info) return;
        links_.info(SaveGraphImage(path) ? "Weather graph image has been saved successfully."
                                         : "Failed to save weather graph image!",
                    {}, kInfoSeconds);
    });
}

void RouteGraphPage::ToggleRow(int row) {
    const std::optional<bool> tick = WeatherGridInvertTick(*model_, row);
    if (!tick || row >= std::ssize(rows_)) return;
    const bool ticked = *tick;
    TWGraphParam& param = rows_[static_cast<std::size_t>(row)];
    // Stored before the calls below, which read the ticks back from `rows_`.
    param.shown = ticked;
    UpdateSeriesVisibility();
    ApplyLegendWidths();
    if (param.name == kPeriodsRow) {
        // Kept outside the rows as well, because the next rebuild makes the pseudo rows anew from
        // these flags. Periods need no reload: their series is already loaded and is merely shown
        // or hidden.
        ShowWavePeriods = ticked;
        legend_->periods_shown = ticked;
        sgParams->viewport()->update();
    } else if (param.name == kRelativeDirectionsRow) {
        ShowRelativeDirection = ticked;
        // The manager is given this flag when it supplies the series, so the data has to be
        // fetched again.
        LoadGraphData();
    }
}

bool RouteGraphPage::eventFilter(QObject* watched, QEvent* event) {
    if (WeatherGridTickEvent(
            *sgParams, watched, event, [this](int row) { ToggleRow(row); }, links_.video_return)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RouteGraphPage::CMapWeatherGraphMouseAction(bool over) {
    const std::optional<DayCount> time = CMapWeatherGraph->CursorTime();
    if (!over || !time) {
        for (int r = 0; r < model_->rowCount(); ++r) model_->SetText(2, r, {});
        return;
    }
    // The loop below indexes `rows_` by table row, so it must not run on the "No Data!" line or on
    // a table longer than `rows_`.
    if (rows_.empty() || std::ssize(rows_) < model_->rowCount()) return;
    CursorTime = *time;
    if (CursorTime > 0 && links_.time_markers) links_.time_markers(CursorTime);
    lblGraphTitle->setText(QLocale().toString(FromDayCount(CursorTime), QLocale::ShortFormat));

    // The margin makes a value that just reaches the limit count as past it: with a limit of 25
    // the threshold is 24.99, so 25.0 turns the row red and 24.9 does not.
    const double wind_threshold = manager_.GetWindLimit() - 0.01;
    const double wave_threshold = manager_.GetWaveLimit() - 0.01;
    const int mode = manager_.GetRelativeDirectionMode();
    const bool periods = PeriodsTicked();
    // A loaded series without a value at the cursor (a gap, or past its end) reads as the service's "no value",
    // so that the row empties rather than keep the value of an earlier time; only a series that is not there
    // fails the read.
    const auto value = [this](const TWAttribute& series) -> std::optional<double> {
        if (CMapWeatherGraph->Series(series.parameter, series.quantity) == nullptr) return std::nullopt;
        return CMapWeatherGraph->ValueUnderCursor(series.parameter, series.quantity).value_or(kNoValue);
    };
    const auto decimals = [this](const TWAttribute& series) {
        const WeatherGraphSeries* found = CMapWeatherGraph->Series(series.parameter, series.quantity);
        return found ? found->decimals : 1;
    };
    for (int r = 0; r < model_->rowCount(); ++r) {
        const TWGraphParam& row = rows_[static_cast<std::size_t>(r)];
        if (row.count < 1 || IsPseudoRow(row)) continue;
        const std::optional<RoutingCursorReadout> readout =
            RouteCursorText(row, periods, ShowRelativeDirection, mode, value, decimals);
        if (!readout) continue;
        const int cls = row.attributes[0].parameter;
        // No value is no excess: the row must not turn red over a gap.
        const bool known = *readout->first < kNoValue;
        if (cls == 4) WindLimitExceeded = known && *readout->first > wind_threshold;
        if (cls == 10) WaveLimitExceeded = known && *readout->first > wave_threshold;
        model_->SetText(2, r, readout->text);
    }
    // The red comes from the two flags and not from the model's texts, so the whole table is
    // repainted to bring the names into line with the values.
    sgParams->viewport()->update();
}

}  // namespace kestrova
