/*
 * Checks the weather graph of the routing window in two stages. The free functions that build
 * legend rows, time scale, readout texts, file name and plotted series are called on small
 * hand-made values. The window tests then write an answer to a temporary folder, load it into the
 * manager, and open the graph with its button. There a test places the cursor with SetCursorTime
 * and calls CMapWeatherGraphMouseAction, after which the legend texts, the exceeded flags and the
 * route markers follow that time. The fixture and the window share state through the links, so
 * marker_time and other_video can be read or set from the test body.
 */
#include "dialogs/routing/route_graph_page.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include "dialogs/routing/sw_routing_dlg.h"
#include "userdata/user_data_fixture.h"
#include "weatherrouting/routing_fixture.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

std::vector<TWParam> Parameters(std::initializer_list<int> classes) {
    std::vector<TWParam> list;
    for (const int cls : classes) list.push_back({.Type = cls});
    return list;
}

// A ticked row gets a "+" after its name, so one list comparison covers the order, the names and
// the ticks together.
QStringList Names(const std::vector<TWGraphParam>& rows) {
    QStringList names;
    for (const TWGraphParam& row : rows) names << row.name + (row.shown ? "+" : "");
    return names;
}

TEST(RouteGraphRows, FollowTheServicesParametersWithTheOptionRowsLast) {
    // Gives the class number back as its unit, so the "4" expected below proves that the Wind row
    // asked for the unit of class 4.
    const auto unit = [](int cls) { return QString::number(cls); };
    // Sea temperature, wind waves and the alarm zone get no row; Wind and Total Waves are ticked at first.
    const auto rows = BuildRouteGraphParams(Parameters({1, 13, 4, 9, 10, 15}), {}, true, false, unit);
    EXPECT_EQ(Names(rows), QStringList({"Pressure", "Wind+", "Total Waves+", "(Rel.Dir)+", "(Periods)"}));
    EXPECT_EQ(rows[1].count, 2);
    EXPECT_EQ(rows[1].unit_text, "4");
    // The third attribute of Total Waves is the period, quantity 28; the readout test further down
    // uses the same order of height 25, direction 24, period 28.
    EXPECT_EQ(rows[2].attributes[2].quantity, 28);

    // Both options are on, yet neither option row appears: (Rel.Dir) comes with wind or waves and
    // (Periods) with waves, and here there is only pressure and current. With no drawable class at
    // all the list is empty.
    EXPECT_EQ(Names(BuildRouteGraphParams(Parameters({1, 5}), {}, true, true, unit)),
              QStringList({"Pressure", "Current"}));
    EXPECT_TRUE(BuildRouteGraphParams(Parameters({13, 9}), {}, true, true, unit).empty());

    // A tick carries over to the next answer by class.
    auto ticked = rows;
    // Pressure moves from first to second place and keeps its tick. (Rel.Dir) was ticked in the
    // old rows but comes back unticked, because the option rows follow the arguments and not the
    // previous list.
    ticked[0].shown = true;
    EXPECT_EQ(Names(BuildRouteGraphParams(Parameters({4, 1}), ticked, false, false, unit)),
              QStringList({"Wind+", "Pressure+", "(Rel.Dir)"}));
}

TEST(RouteGraphDays, StepFormatAndFit) {
    struct Case {
        int days;
        int width;
        int step;
        const char* format;
    };
    // The cases sit on both sides of a switch. At a width of 700, going from 12 to 13 days keeps
    // the step of 12 but cuts the date to the day alone. For 8 days, narrowing from 1000 to 700
    // doubles the step from 3 to 6 and drops the weekday. A long span is not simply shorter: 40
    // days show day and month again.
    for (const Case& c : {Case{12, 700, 12, "%d/%m"}, Case{13, 700, 12, "%d."}, Case{8, 1000, 3, "%a %d/%m"},
                          Case{8, 700, 6, "%d/%m"}, Case{3, 800, 2, "%a %d/%m"}, Case{40, 1000, 8, "%d/%m"}}) {
        EXPECT_EQ(RouteGraphStep(c.days, c.width), c.step) << c.days << " " << c.width;
        EXPECT_EQ(RouteGraphDateFormat(c.days, c.width), c.format) << c.days << " " << c.width;
    }
    // A part of a day counts as a whole one, so 3.2 needs 4, while an exact 3.0 stays 3. The
    // result is held between 1 and 15, which is why 20 gives 15 and 0 gives 1.
    EXPECT_EQ(RouteGraphFitDays(3.2), 4);
    EXPECT_EQ(RouteGraphFitDays(3.0), 3);
    EXPECT_EQ(RouteGraphFitDays(20), 15);
    EXPECT_EQ(RouteGraphFitDays(0), 1);
}

TEST(RouteGraphReadout, DirectionsByMode) {
    // The last argument picks the style. Style 2 names the side, so 200 becomes 360 - 200 = 160 on
    // P, with the number padded to three places; style 1 gives the signed angle 200 - 360 = -160;
    // style 0 gives the plain angle.
    EXPECT_EQ(RouteDirectionText(200, 10, 2), "160\u00B0 P");
    EXPECT_EQ(RouteDirectionText(30, 10, 2), " 30\u00B0 S");
    EXPECT_EQ(RouteDirectionText(200, 10, 1), "-160\u00B0");
    EXPECT_EQ(RouteDirectionText(200, 10, 0), "200\u00B0");
    // The graph draws wind towards where it blows; the readout says where it comes from.
    EXPECT_EQ(RouteDirectionText(90, 4, 0), "270\u00B0");
    // A negative angle is brought back into the circle: -20 + 360 = 340.
    EXPECT_EQ(RouteDirectionText(-20, 8, 0), "340\u00B0");
}

TEST(RouteGraphReadout, ValuePeriodAndDirection) {
    TWGraphParam waves{.attributes = {TWAttribute{10, 25}, TWAttribute{10, 24}, TWAttribute{10, 28}},
                       .name = "Total Waves",
                       .unit_text = "m",
                       .count = 3};
    std::map<int, std::optional<double>> values{{25, 3.25}, {24, 200.0}, {28, 7.5}};
    // Captures the map by reference, so the changes made to values further down are seen by the
    // next call.
    const auto value = [&values](const TWAttribute& a) { return values[a.quantity]; };
    const auto decimals = [](const TWAttribute&) { return 1; };
    // The text runs value, period, direction, although the attributes hold the direction before
    // the period. 3.25 lies exactly between two tenths and comes out as 3.2.
    EXPECT_EQ(RouteCursorText(waves, true, true, 2, value, decimals)->text, "3.2 m  7.5 s  160\u00B0 P");
    EXPECT_EQ(RouteCursorText(waves, false, false, 2, value, decimals)->text, "3.2 m");
    // A direction that cannot be read keeps what was made so far; a first value that cannot, nothing.
    values[24] = std::nullopt;
    EXPECT_EQ(RouteCursorText(waves, true, true, 0, value, decimals)->text, "3.2 m  7.5 s");
    // An absurd period empties the whole text but a text is still returned, whereas an unreadable
    // first value returns none. A caller therefore has to test the optional before it uses the
    // text.
    values[28] = 1e12;
    EXPECT_EQ(RouteCursorText(waves, true, false, 0, value, decimals)->text, "");
    values[25] = std::nullopt;
    EXPECT_FALSE(RouteCursorText(waves, true, true, 0, value, decimals));
}

TEST(RouteGraphSave, TheProposedNameStaysInTheFolder) {
    // The default locale belongs to the whole process. It is fixed here so that "Mar" does not
    // depend on the machine, and set to C at the end for the tests that follow; EXPECT rather than
    // ASSERT lets a failed check still reach that line.
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(RouteGraphImageName("Route A", QDate(2026, 3, 5)), "Route A weather graph 5.Mar.jpg");
    // Both kinds of slash turn into hyphens. The leading dots stay, but with no separator after
    // them they are just part of one file name.
    EXPECT_EQ(RouteGraphImageName("../a/b\\c", QDate(2026, 3, 5)), "..-a-b-c weather graph 5.Mar.jpg");
    QLocale::setDefault(QLocale::c());
}

TEST(RouteGraphData, ConvertsToTheDisplayUnitsOnOneTimeAxis) {
    const std::vector<TWAttribute> attributes{{1, 5}, {4, 15}, {4, 14}, {15, 38}};
    // Each series belongs to the attribute at the same index. The largest double stands for a
    // missing value, and the last series has a time, 101, that must not reach the common axis
    // because its class is not drawn.
    const std::vector<std::vector<s_TimeSeriesPoint>> series{
        {{100, 101300}, {100.5, std::numeric_limits<double>::max()}},
        {{100, 20 * 0.5144}, {100.5, 10 * 0.5144}},
        {{100, 90}, {100.5, 95}},
        {{100, 1.1}, {101, 2.1}},
    };
    const auto units = RouteGraphUnits([](int cls) { return SWRoutingManager::GetParameterUnit(cls); });
    const WeatherGraphData data = RoutingGraphData(attributes, series, units);
    ASSERT_EQ(data.times, (std::vector<DayCount>{100, 100.5}));
    ASSERT_EQ(data.series.size(), 3U);  // the alarm zone is never drawn here
    // 101300 Pa divided by 100 is 1013 hPa. The missing value becomes NaN, which keeps its place
    // at 100.5 on the axis that the wind needs as well.
    EXPECT_NEAR(data.series[0].values[0], 1013, 1e-6);
    EXPECT_TRUE(std::isnan(data.series[0].values[1]));
    EXPECT_EQ(data.series[0].unit, "hPa");
    EXPECT_NEAR(data.series[1].values[1], 10, 1e-9);
    EXPECT_EQ(data.series[2].kind, WeatherGraphSeries::Kind::kDirection);
}

// Gives a test everything the window is built on. The window's links capture the fixture, so the
// window has to be destroyed first; the tests see to that by holding it in a local pointer.
struct RouteGraphWindowTest : UserDataTest {
    RouteGraphWindowTest() {
        // The surface has to be shown, since isVisible() of a child is true only while its
        // ancestors are visible too.
        surface.resize(1400, 900);
        surface.show();
    }
    std::unique_ptr<TSWRoutingDlg> Open(const std::vector<LegWeather>& weather) {
        auto response = MakeResponse(weather);
        WritePair(folder.Path("Routing"), kAnswerId, *response);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns the window.
        EXPECT_TRUE(manager.LoadResponse(folder.Path(QString("Routing/") + kAnswerId + ".rsp"), 1));
        // The return type of current_route is spelled out because a lambda would otherwise return
        // a copy of the route instead of a reference to the fixture's own.
        RoutingWindowLinks links{
            .now = [] { return QDateTime(QDate(2026, 3, 4), QTime(8, 30)); },
            .current_route = [this]() -> const R_typ& { return route; },
            .list_defaults = [] { return RouteListDefaults{}; },
            .show_message = [this](const RoutingNotice& notice) { notices.push_back(notice); },
            .free_route_slot = [] { return 1; },
            .select_route = [](int, std::int32_t, const QString&) {},
            .time_markers = [this](std::optional<DayCount> time) { marker_time = time; },
            .video_return =
                [this] {
                    // Answers true once and then clears the flag, so a key that brought the chart
                    // back is used up and the next one does its normal work.
                    if (!other_video) return false;
                    other_video = false;
                    return true;
                },
        };
        auto window = std::make_unique<TSWRoutingDlg>(host, manager, exchange,
                                                      RoutingPlaces{.settings_file = folder.Path("SWRouting.ini"),
                                                                    .screens_folder = folder.Path("Screens"),
                                                                    .local_exchange = folder.Path("x")},
                                                      links);
        window->ShowRouteTables();
        window->findChild<QPushButton*>("btnGraph")->click();
        return window;
    }

    QWidget surface;
    PlainHost host{&surface};
    SWRoutingManager manager;
    RoutingExchange exchange{{.exchange = folder.Path("x"), .routing = folder.Path("Routing")}, data.importer};
    R_typ route = StoredRoute();
    std::vector<RoutingNotice> notices;
    // The time last handed to the markers link; empty again once the window is hidden.
    std::optional<DayCount> marker_time;
    bool other_video = false;  ///< The bridge display shows another source.
};

TEST_F(RouteGraphWindowTest, TheGraphShowsTheAnswerAndTheCursorReadsIt) {
    const auto window = Open(StormWeather());
    RouteGraphPage& page = window->GraphPage();
    ASSERT_TRUE(page.isVisible());
    // In the manager's order of parameters.
    EXPECT_EQ(Names(page.GraphParams()), QStringList({"Total Waves+", "Wind+", "(Rel.Dir)+", "(Periods)"}));
    EXPECT_EQ(page.Grid().rowCount(), 4);
    // The grid's own helpers take the column before the row, while index() takes the row first as
    // Qt does. Here column 0 holds the tick and row 1 is Wind.
    EXPECT_TRUE(WeatherGridIsChecked(page.Grid(), 0, 1));
    EXPECT_FALSE(WeatherGridIsChecked(page.Grid(), 0, 3));
    constexpr int kWind = 1;
    WeatherGraph& graph = page.Graph();
    EXPECT_TRUE(graph.IsSeriesShown(4, 15));
    EXPECT_TRUE(graph.IsSeriesShown(10, 25));
    EXPECT_FALSE(graph.IsSeriesShown(10, 28));  // periods only with their row ticked
    ASSERT_EQ(graph.Data().times.size(), 3U);
    EXPECT_EQ(page.Days().value(), 1);

    // On the stormy leg: the wind passes 40 kn, and both routes' markers go to the cursor's time.
    const DayCount storm = manager.GetWaypointTime(1);
    // Setting the cursor alone does not stand in for a mouse move: the page is told by the call
    // that follows, so the two are made as a pair throughout.
    graph.SetCursorTime(storm);
    page.CMapWeatherGraphMouseAction(true);
    EXPECT_TRUE(page.Grid().Text(2, kWind).startsWith("45.0 kn")) << page.Grid().Text(2, kWind).toStdString();
    EXPECT_TRUE(page.Grid().Text(2, 0).startsWith("3.0 m ")) << page.Grid().Text(2, 0).toStdString();
    EXPECT_TRUE(page.WindExceeded());
    EXPECT_FALSE(page.WaveExceeded());
    // The waves stay under their limit, so their row supplies the ordinary text colour to compare
    // with.
    EXPECT_NE(page.Grid().data(page.Grid().index(kWind, 0), Qt::ForegroundRole),
              page.Grid().data(page.Grid().index(0, 0), Qt::ForegroundRole));
    ASSERT_TRUE(marker_time);
    EXPECT_NEAR(*marker_time, storm, 1e-9);
    EXPECT_FALSE(page.Title().text().isEmpty());

    // Past the end of the series there is no value: the row empties and is not red, rather than keep the storm's.
    graph.SetCursorTime(graph.Data().times.back() + 0.25);
    page.CMapWeatherGraphMouseAction(true);
    EXPECT_EQ(page.Grid().Text(2, kWind), "");
    EXPECT_EQ(page.Grid().Text(2, 0), "");
    EXPECT_FALSE(page.WindExceeded());

    // The step before has already cleared the flag, so the storm is visited again. Only then does
    // waypoint 2 show that a lower wind, and not just a missing one, clears it.
    graph.SetCursorTime(storm);
    page.CMapWeatherGraphMouseAction(true);
    ASSERT_TRUE(page.WindExceeded());
    graph.SetCursorTime(manager.GetWaypointTime(2));
    page.CMapWeatherGraphMouseAction(true);
    EXPECT_FALSE(page.WindExceeded());

    // Off the graph the values go; the title and the markers stay.
    const QString title = page.Title().text();
    graph.SetCursorTime(std::nullopt);
    page.CMapWeatherGraphMouseAction(false);
    EXPECT_EQ(page.Grid().Text(2, kWind), "");
    EXPECT_EQ(page.Title().text(), title);
    EXPECT_TRUE(marker_time);

    // Periods widen the legend and show their curves; directions off loads absolute directions.
    const int width = page.Legend().width();
    EXPECT_GE(width, 237 + 25);
    page.ToggleRow(3);
    EXPECT_TRUE(page.WavePeriods());
    EXPECT_TRUE(graph.IsSeriesShown(10, 28));
    // The first width was taken with directions on and periods off. Periods add at least 20, and
    // unticking directions brings the width back below that, so each option has its own share.
    EXPECT_GE(page.Legend().width(), width + 20);
    page.ToggleRow(2);
    EXPECT_FALSE(page.RelativeDirections());
    EXPECT_LT(page.Legend().width(), width + 20);
    graph.SetCursorTime(storm);
    page.CMapWeatherGraphMouseAction(true);
    // Compared as a whole and no longer by its start, since no direction follows the speed once
    // (Rel.Dir) is unticked.
    EXPECT_EQ(page.Grid().Text(2, kWind), "45.0 kn");

    // While the bridge display shows another source, Space only brings the chart back. Then it unticks Wind on the
    // current row and hides its curves; "Tables" goes back.
    QTableView& grid = page.GridView();
    grid.setCurrentIndex(page.Grid().index(kWind, 2));
    // sendEvent() leaves the event with the caller, so one event on the stack can be sent twice.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    other_video = true;
    QCoreApplication::sendEvent(&grid, &space);
    EXPECT_FALSE(other_video);
    EXPECT_TRUE(WeatherGridIsChecked(page.Grid(), 0, kWind));
    EXPECT_TRUE(graph.IsSeriesShown(4, 15));
    QCoreApplication::sendEvent(&grid, &space);
    EXPECT_FALSE(WeatherGridIsChecked(page.Grid(), 0, kWind));
    EXPECT_FALSE(graph.IsSeriesShown(4, 15));
    window->findChild<QPushButton*>("btnTables")->click();
    EXPECT_FALSE(page.isVisible());
}

TEST_F(RouteGraphWindowTest, TheGraphLimitsAreTheTablesAndThePictureIsSaved) {
    // 39.98 would read 40.0 with one decimal but must not count, while exactly 40.0 must: the
    // limit is met on equality and against the unrounded value.
    const auto window = Open({{39.98, 2}, {40.0, 3}, {12.5, 2}, {15, 1}});
    RouteGraphPage& page = window->GraphPage();
    page.Graph().SetCursorTime(manager.GetWaypointTime(0));
    page.CMapWeatherGraphMouseAction(true);
    EXPECT_FALSE(page.WindExceeded());
    page.Graph().SetCursorTime(manager.GetWaypointTime(1));
    page.CMapWeatherGraphMouseAction(true);
    EXPECT_TRUE(page.WindExceeded());

    // The limits button and the limit itself are shared by both pages, so a change on the graph
    // goes to the manager and shows up in the table's control as well.
    window->findChild<QPushButton*>("sbGraphLimits")->click();
    EXPECT_TRUE(window->findChild<QPushButton*>("sbTableLimits")->isChecked());
    window->findChild<QSpinBox*>("udGWindAlarm")->setValue(30);
    EXPECT_EQ(manager.GetWindLimit(), 30);
    EXPECT_EQ(window->findChild<QSpinBox*>("udWindAlarm")->value(), 30);

    QDir().mkpath(folder.Path("Screens"));
    const QString picture = folder.Path("Screens/graph.jpg");
    ASSERT_TRUE(page.SaveGraphImage(picture));
    EXPECT_EQ(QImageReader(picture).format(), "jpeg");
    // A hidden window refuses to save a picture, and hiding also takes the markers off the routes.
    window->hide();
    EXPECT_FALSE(page.SaveGraphImage(picture));
    EXPECT_FALSE(marker_time);
}

}  // namespace
}  // namespace kestrova
