#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

#include "core/time/ship_time.h"
#include "dialogs/weather/weather_graph_page.h"
#include "helmdeck_fixture.h"
#include "platform/date_time.h"

namespace kestrova {
namespace {

using WeatherWindowAreaTest = HelmdeckTest;

// While the graph page is open its grid lists the values at the pointer: the tip beside the pointer does not list
// them a second time, and does again once the page has closed.
TEST_F(WeatherWindowAreaTest, TheTipLeavesTheValuesToTheOpenGraphPage) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    TWeatherDlg2& window = areas.weather_window.window;
    Shared().commands.Execute(Command::kWeather, true);
    window.LoadWeatherFile(TestDataPath("grib/gfs-20130214-east-atlantic.grb"));
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    const WeatherTipMode& tip = areas.weather.tip_mode;
    ChartPointer& pointer = areas.chart.pointer;

    pointer.MapBoxMouseMove({300, 300});
    EXPECT_FALSE(tip.cyclones_only);
    auto* timeline = window.findChild<QAbstractButton*>("sbtTimeline");
    ASSERT_TRUE(timeline && timeline->isEnabled());
    timeline->click();
    ASSERT_TRUE(window.GraphPage().IsOpen());
    pointer.MapBoxMouseMove({310, 300});
    EXPECT_TRUE(tip.cyclones_only);
    timeline->click();
    pointer.MapBoxMouseMove({320, 300});
    EXPECT_FALSE(tip.cyclones_only);
}

// The download manager knows which forecast the chart shows, so that it never deletes that one.
TEST_F(WeatherWindowAreaTest, TheDownloadsKnowTheForecastOnTheChart) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    const std::function<QString()>& loaded = areas.weather_download.manager.LoadedForecast;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded(), QString());
    Shared().commands.Execute(Command::kWeather, true);
    const QString path = TestDataPath("grib/gfs-20130214-east-atlantic.grb");
    areas.weather_window.window.LoadWeatherFile(path);
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    EXPECT_EQ(loaded(), path);
}

// A graph of the chart's middle goes with the chart when it is dragged; a graph of the pointer's place does not.
TEST_F(WeatherWindowAreaTest, TheGraphOfTheChartsMiddleFollowsADrag) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(MakeDemoConsole());
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    Shared().form.resize(1280, 1024);
    Shared().form.show();
    ASSERT_TRUE(WaitUntil([&areas] { return areas.chart.window.IsReady(); }));
    Shared().commands.Execute(Command::kWeather, true);
    TWeatherDlg2& window = areas.weather_window.window;
    window.LoadWeatherFile(TestDataPath("grib/gfs-20130214-east-atlantic.grb"));
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    window.findChild<QAbstractButton*>("sbtTimeline")->click();
    ASSERT_TRUE(window.GraphPage().IsOpen());
    auto* graph_type = window.findChild<QComboBox*>("cmbGraphType");
    graph_type->setCurrentIndex(WeatherGraphPage::kMapCenter);
    Q_EMIT graph_type->activated(WeatherGraphPage::kMapCenter);

    ChartPointer& pointer = areas.chart.pointer;
    const auto drag = [&pointer](QPoint from, QPoint to) {
        pointer.MapBoxMouseDown(Qt::LeftButton, Qt::NoModifier, from);
        pointer.MapBoxMouseMove(to);
        pointer.MapBoxMouseUp(Qt::LeftButton, Qt::NoModifier, to);
    };
    const std::optional<GeoPoint> before = areas.weather.frames.graph_mark;
    drag({400, 400}, {470, 440});
    const GeoPoint centre = areas.chart.system.main_view.GetViewState().centre;
    EXPECT_NE(areas.weather.frames.graph_mark, before);
    EXPECT_EQ(areas.weather.frames.graph_mark, centre);

    graph_type->setCurrentIndex(WeatherGraphPage::kCursorPos);
    Q_EMIT graph_type->activated(WeatherGraphPage::kCursorPos);
    drag({400, 400}, {470, 440});
    EXPECT_EQ(window.GraphPage().GraphType(), WeatherGraphPage::kCursorPos);
}

// With the route shown, the mark of where own ship will be at the window's time follows each change of the route.
TEST_F(WeatherWindowAreaTest, ThePlannedPositionFollowsAChangedRoute) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    const std::vector<GeoPoint> points{ToGeoPoint(LatLon{45.0, -20.0}), ToGeoPoint(LatLon{45.0, -19.0})};
    const std::int32_t id = areas.data.user_data.routes.Create(points, "West").value_or(0);
    R_typ& route = Shared().routes.PrimaryRoute;
    ASSERT_TRUE(areas.data.user_data.routes.Load(route, id));
    Shared().commands.Execute(Command::kRoute, true);
    Shared().commands.Execute(Command::kWeather, true);
    TWeatherDlg2& window = areas.weather_window.window;
    window.LoadWeatherFile(TestDataPath("grib/gfs-20130214-east-atlantic.grb"));
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    // The forecast lies years before the voyage: own ship is still at the first waypoint.
    ASSERT_EQ(Shared().routes.PlannedOwnPosition[0], points[0]);

    route.waypoints[0].Pos = ToGeoPoint(LatLon{44.5, -20.0});
    Q_EMIT areas.routes.commands.RouteChanged();
    EXPECT_EQ(Shared().routes.PlannedOwnPosition[0], route.waypoints[0].Pos);
}

// While the graph page is open the routes start at the departures picked on it, so that a voyage can be weighed
// against a forecast before she sails; once it closes they start now again.
TEST_F(WeatherWindowAreaTest, TheGraphPageDepartsTheRoutesAtTheTimesPicked) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(Start());
    Areas& areas = Built();
    Shared().settings.time_zone = 0;
    const std::vector<GeoPoint> points{ToGeoPoint(LatLon{45.0, -20.0}), ToGeoPoint(LatLon{45.0, -19.0})};
    const std::int32_t id = areas.data.user_data.routes.Create(points, "West").value_or(0);
    ASSERT_TRUE(areas.data.user_data.routes.Load(Shared().routes.PrimaryRoute, id));
    Shared().commands.Execute(Command::kWeather, true);
    TWeatherDlg2& window = areas.weather_window.window;
    window.LoadWeatherFile(TestDataPath("grib/gfs-20130214-east-atlantic.grb"));
    ASSERT_TRUE(WaitUntil([&areas] { return areas.weather.manager.IsDataLoaded(); }));
    ASSERT_TRUE(window.RoutePoints(0).empty()) << "sailing now, she is beyond the forecast";

    auto* timeline = window.findChild<QAbstractButton*>("sbtTimeline");
    timeline->click();
    ASSERT_TRUE(window.GraphPage().IsOpen());
    auto* date = window.findChild<QDateEdit*>("dtpRoute1Date");
    auto* time = window.findChild<QTimeEdit*>("dtpRoute1Time");
    EXPECT_TRUE(window.findChild<QWidget*>("pnlRouteTime")->isVisible());
    EXPECT_TRUE(date->isVisible());
    EXPECT_FALSE(window.findChild<QWidget*>("dtpRoute2Date")->isVisible()) << "there is no route 2";
    const QDateTime next_hour = ZoneTimeNow(Shared().clock, 0).addSecs(3600);
    EXPECT_EQ(date->date(), next_hour.date()) << "until one is picked she departs at the next full hour";
    EXPECT_EQ(time->time(), QTime(next_hour.time().hour(), 0));

    DayCount start = 0;
    ASSERT_EQ(areas.weather.manager.GetStartTime(start), WeatherResult::kOk);
    const QDateTime forecast = FromDayCount(start);
    date->setDate(forecast.date());
    time->setTime(forecast.time().addSecs(3600));
    EXPECT_FALSE(window.RoutePoints(0).empty()) << "departing within the forecast";
    EXPECT_EQ(window.RoutePoints(0).front().point.time, forecast.addSecs(3600).toSecsSinceEpoch());
    // The chart's objects in force at times are chosen for the voyage as it is now planned, from that departure.
    areas.chart.display.CountSecond(Shared().requests);
    const DayCount departure = ToDayCount(forecast.addSecs(3600));
    EXPECT_NEAR(areas.chart.system.main_view.Display().mariner_settings.Get(DrawParameter::kDateWindowStart), departure,
                1e-6);

    // A change of the route turns the open page to that route's graph.
    auto* graph_type = window.findChild<QComboBox*>("cmbGraphType");
    graph_type->setCurrentIndex(WeatherGraphPage::kMapCenter);
    Q_EMIT graph_type->activated(WeatherGraphPage::kMapCenter);
    ASSERT_EQ(window.GraphPage().GraphType(), WeatherGraphPage::kMapCenter);
    Q_EMIT areas.routes.commands.RouteChanged();
    EXPECT_EQ(window.GraphPage().GraphType(), WeatherGraphPage::kRoute1);

    // A step of the hour back across midnight takes the date with it.
    time->setTime(QTime(0, 0));
    time->setTime(QTime(23, 0));
    EXPECT_EQ(date->date(), forecast.date().addDays(-1));

    timeline->click();
    ASSERT_FALSE(window.GraphPage().IsOpen());
    EXPECT_TRUE(window.RoutePoints(0).empty()) << "she sails now again";
}

/// A console on a radar network that no radar answers, on a screen large enough for the radar overlay.
class WeatherAndRadarTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(JoinQuietRadarNetwork());
        ASSERT_TRUE(Start());
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        ASSERT_NE(Built().radar.Manager(), nullptr);
    }

    bool RadarDown() { return Shared().commands.IsDown(Command::kRadar); }
    bool RadarPanelShown() { return Shared().form.findChild<QWidget*>("pnRadar")->isVisible(); }
    QString Notice() {
        MessagePanel& panel = Built().frame.message_panel;
        return panel.IsPanelMessageVisible() ? panel.findChild<QLabel*>("PanelMessageLine1")->text() : QString();
    }
};

// The two overlays do not share the chart: the radar gives way to the weather, says so, and comes back with its
// status line when the weather window closes, by the Weather button or by the window's own close button.
TEST_F(WeatherAndRadarTest, TheRadarGivesWayToTheWeatherAndComesBackWhenTheWindowCloses) {
    TWeatherDlg2& window = Built().weather_window.window;
    for (const bool by_window : {false, true}) {
        SCOPED_TRACE(by_window ? "closed by the window" : "closed by the button");
        Built().frame.message_panel.HidePanelMessage();
        Shared().commands.Execute(Command::kRadar, true);
        ASSERT_TRUE(WaitUntil([this] { return RadarPanelShown(); }));

        Shared().commands.Execute(Command::kWeather, true);
        ASSERT_TRUE(window.isVisible());
        EXPECT_FALSE(RadarDown());
        EXPECT_FALSE(Shared().settings.radar_overlay);
        EXPECT_EQ(Notice(), "Radar overlay off: it does not show with the weather overlay.");

        if (by_window) {
            window.hide();
        } else {
            Shared().commands.Execute(Command::kWeather, false);
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(Shared().commands.IsDown(Command::kWeather));
        EXPECT_TRUE(RadarDown());
        EXPECT_TRUE(Shared().settings.radar_overlay);
        EXPECT_TRUE(WaitUntil([this] { return RadarPanelShown(); })) << "the radar's status line is back";
        Shared().commands.Execute(Command::kRadar, false);
    }
}

// What the operator chose of the radar while the weather showed stands; a radar that was off stays off.
TEST_F(WeatherAndRadarTest, TheOperatorsOwnChoiceOfTheRadarStands) {
    Shared().commands.Execute(Command::kWeather, true);
    Shared().commands.Execute(Command::kWeather, false);
    EXPECT_FALSE(RadarDown()) << "it was off before";
    EXPECT_TRUE(Notice().isEmpty());

    Shared().commands.Execute(Command::kRadar, true);
    Shared().commands.Execute(Command::kWeather, true);
    ASSERT_FALSE(RadarDown());
    // Switched on by the operator while the weather shows, the radar closes the weather; then off again.
    Shared().commands.Action(Command::kRadar)->trigger();
    EXPECT_TRUE(RadarDown());
    EXPECT_FALSE(Built().weather_window.window.isVisible());
    Shared().commands.Action(Command::kRadar)->trigger();
    EXPECT_FALSE(RadarDown());
    Shared().commands.Execute(Command::kWeather, true);
    Shared().commands.Execute(Command::kWeather, false);
    EXPECT_FALSE(RadarDown()) << "switched off by the operator";
}

// Switched off while the weather shows, the console keeps the radar that the weather put aside for its next start.
TEST_F(WeatherAndRadarTest, TheRadarThatGaveWayIsSavedOnAtSwitchOff) {
    Shared().commands.Execute(Command::kRadar, true);
    Shared().commands.Execute(Command::kWeather, true);
    ASSERT_FALSE(Shared().settings.radar_overlay);
    bool finished = false;
    QObject::connect(&Shared().switch_off, &SwitchOff::Finished, [&finished] { finished = true; });
    bool saved_on = false;
    Shared().switch_off.Add(ExitStep::kSaveSettings, [&] { saved_on = Shared().settings.radar_overlay; });
    Shared().switch_off.ExitExecute(ExitKind::kForced);
    ASSERT_TRUE(WaitUntil([&finished] { return finished; }));
    EXPECT_TRUE(saved_on);
}

}  // namespace
}  // namespace kestrova
