/*
 * Tests the alarm, graph and grid pages of the weather window against a real forecast file, and
 * the small functions behind them without one. The fixture sets up a chart view, a manager and the
 * window over a plain host; a test loads the forecast, opens a page by its button and compares
 * what is shown with the model or with values asked of the forecast directly. Alarm sets reach the
 * model through the editor row or, where the page is not the subject, through AddWindAlarm.
 * Settings and pictures go to a temporary folder, and tests that need the forecast are skipped
 * without it.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cmath>

#include <gtest/gtest.h>

#include "chartengine/portrayal/palette.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "dialogs/weather/weather_alarm_page.h"
#include "dialogs/weather/weather_dlg2.h"
#include "dialogs/weather/weather_graph.h"
#include "dialogs/weather/weather_graph_page.h"
#include "dialogs/weather/weather_graph_source.h"
#include "support/test_support.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";

/// The weather window over a chart of the east Atlantic, with its alarm and graph pages.
class WeatherAlarmsTest : public testing::Test {
protected:
    // The view gets its size and start position before the manager is attached to it. The graph
    // page takes its first place from this centre, which is why a later test expects a mark at
    // latitude 40.
    WeatherAlarmsTest() {
        view_.SetSize({400, 300});
        TMapViewInitialValues start;
        start.position = {.scale = 3'000'000, .centre = ToGeoPoint(LatLon{40, -20})};
        charts_.AddView(view_, start);
        surface_.resize(1600, 900);
        surface_.show();
        manager_.Init(&view_);
        window_.show();
    }

    // False stands for a load that failed as well as for a load that left no data, so tests wrap
    // the call in ASSERT_TRUE.
    bool LoadGfs() {
        if (manager_.LoadForecastFile(TestDataPath(kGfs)) != WeatherResult::kOk) return false;
        // Loading by way of the manager does not pass through the window's own controls, so its
        // status is refreshed here.
        window_.RefreshStatus();
        return manager_.IsDataLoaded();
    }

    // A wrong name or type is reported with the name, and the null is returned all the same,
    // because ASSERT needs a void function.
    template <typename Widget = QPushButton>
    Widget* Find(const QString& name) const {
        auto* widget = window_.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QListWidget* Sets() const { return Find<QListWidget>("WAclbSets"); }
    QListWidget* Terms() const { return Find<QListWidget>("WAlstTerms"); }
    // Reads the texts in list order, so an expected list checks order and number of sets together
    // with the wording.
    QStringList SetTexts() const {
        QStringList texts;
        for (int i = 0; i < Sets()->count(); ++i) texts << Sets()->item(i)->text();
        return texts;
    }

    /// Fills the editor row and presses its button, as the officer does.
    void Commit(const QString& parameter, bool above, const QString& value, const QString& unit = {}) {
        auto* params = Find<QComboBox>("WAcmbCondParam");
        const int index = params->findText(parameter);
        ASSERT_GE(index, 0) << parameter.toStdString();
        params->setCurrentIndex(index);
        // The page hears of a choice through activated, which Qt emits for the user's choice and
        // not for setCurrentIndex.
        Q_EMIT params->activated(index);
        Find<QRadioButton>(above ? "WArbtCondAbove" : "WArbtCondBelow")->click();
        Find<QLineEdit>("WAedtCondValue")->setText(value);
        if (!unit.isEmpty()) {
            auto* units = Find<QComboBox>("WAcmbCondUnit");
            const int at = units->findText(unit);
            ASSERT_GE(at, 0) << unit.toStdString();
            units->setCurrentIndex(at);
            Q_EMIT units->activated(at);
        }
        ASSERT_TRUE(Find("WAbtnCondOk")->isEnabled());
        Find("WAbtnCondOk")->click();
    }

    /// A new set of one term, left in the browsing state.
    void AddSet(const QString& parameter, bool above, const QString& value, const QString& unit = {}) {
        if (!Find("WAsbtAddSet")->isChecked()) Find("WAsbtAddSet")->click();
        Commit(parameter, above, value, unit);
        Find("WAsbtAddSet")->click();
    }

    /// One set in force: wind above the force.
    void AddWindAlarm(double force) {
        // The reference is into the manager's own model, so the back pointers in the set and its
        // term outlive this function.
        TWAlarmCondition& model = manager_.GetAlarmCondition();
        model.sets.push_back({.condition = &model});
        model.sets.back().terms.push_back({.condition = &model,
                                           .parameter = 4,
                                           .quantity = quantity::kSpeed,
                                           .name = "Wind Speed",
                                           .relation = kAbove,
                                           .value = force,
                                           .unit = kUnitBeaufort});
        model.ValidateSets();
    }

    /// A click on the item.
    static void Choose(QListWidget* list, int row) {
        // ClearAndSelect makes the row the one selected, whatever was selected before.
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        Q_EMIT list->itemClicked(list->item(row));
    }

    void Tick(int row, bool ticked) { Sets()->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked); }

    QString Settings() const {
        QFile file(folder_.filePath("Weather.ini"));
        // If the file cannot be opened, the text is empty and contains() is false for any name
        // looked for.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir folder_;
    TempFolder chart_folder_;
    MapManager charts_{chart_folder_.Folder()};
    MapView view_{ViewId::kMain};
    WeatherManager2 manager_{folder_.filePath("Weather.ini")};
    // Parent of the host and so of the dialogs that open over the window; the picture test
    // searches it for the file chooser.
    QWidget surface_;
    PlainHost host_{&surface_};
    QDateTime now_{QDate(2013, 2, 15), QTime(12, 0), QTimeZone::utc()};
    WeatherFrames frames_;
    // Handed out for the primary slot; the other slots report that they have no route.
    std::optional<std::vector<TWRoutePoint>> route_;
    std::optional<GeoPoint> mark_;
    QString screens_ = folder_.filePath("Screens");
    // Holds pointers and callbacks into the members above, so it has to stay the last one: it is
    // then destroyed while they still exist.
    TWeatherDlg2 window_{
        host_,
        manager_,
        nullptr,
        {.now = [this] { return now_; },
         .weather_folder = folder_.path(),
         .frames = &frames_,
         .chart_redraw = [] {},
         .route_schedule = [this](RouteSlot slot,
                                  TimeSpan) { return slot == RouteSlot::kPrimary ? route_ : std::nullopt; },
         .chart_mark = [this](std::optional<GeoPoint> place) { mark_ = place; },
         .screens_folder = screens_}};
};

// The checks go from the list text to the model, from there to the settings file and finally to a
// new manager built on that file.
TEST_F(WeatherAlarmsTest, ASetMadeOnThePageIsSavedWhenThePageClosesAndReadAtTheNextStart) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Wind Speed", true, "25", "Knots");
    EXPECT_EQ(SetTexts(), QStringList{"Wind Speed above 25 kn"});
    EXPECT_EQ(Sets()->item(0)->checkState(), Qt::Unchecked) << "a new set starts switched off";
    Tick(0, true);
    ASSERT_TRUE(manager_.GetAlarmCondition().sets.front().enabled);
    EXPECT_FALSE(manager_.GetAlarmText().isEmpty()) << "ticking applies the conditions";

    // Leaving for another page does not save; closing the page does.
    Find("sbtUnits")->click();
    // Also passes if the file does not exist yet, as Settings() then gives an empty text.
    EXPECT_FALSE(Settings().contains("Set0")) << Settings().toStdString();
    Find("sbtAlarms")->click();
    Find("sbtAlarms")->click();
    EXPECT_TRUE(Settings().contains("NumSets=1")) << Settings().toStdString();
    // The value is stored as typed, 25 knots, with no conversion, and the 4 is the parameter
    // number that AddWindAlarm uses for Wind Speed.
    EXPECT_TRUE(Settings().contains("Set0=1;4,15,1,25.000000,32;")) << Settings().toStdString();

    WeatherManager2 restarted(folder_.filePath("Weather.ini"));
    ASSERT_EQ(restarted.GetAlarmCondition().sets.size(), 1U);
    EXPECT_TRUE(restarted.GetAlarmCondition().sets.front().enabled);
}

// Two joins are shown in two ways: OR as a prefix in the set list, AND at the end of a term that
// has another after it.
TEST_F(WeatherAlarmsTest, SetsAreJoinedByOrAndTermsByAnd) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Pressure", false, "990", "HectoPascal");
    AddSet("Temperature", true, "30", "Celsius");
    // Cloud cover has no unit to choose, so the argument is left out and Commit skips the unit
    // box.
    AddSet("Cloud Cover", true, "150");
    EXPECT_EQ(SetTexts(),
              (QStringList{"Pressure below 990 hPa", "Temperature above 30 \u00B0C", "Cloud Cover above 100 %"}))
        << "cloud cover is held to 100";
    Tick(1, true);
    EXPECT_EQ(SetTexts(), (QStringList{"OR: Pressure below 990 hPa", "Temperature above 30 \u00B0C",
                                       "OR: Cloud Cover above 100 %"}));
    Tick(1, false);
    EXPECT_EQ(SetTexts()[0], "Pressure below 990 hPa") << "with none ticked no item has the prefix";

    // A second term of the first set, by editing it.
    Choose(Sets(), 0);
    Find("WAsbtEditSet")->click();
    Find("WAsbtAddTerm")->click();
    // Two rules meet here: a comma counts as the decimal sign, and a Beaufort value loses its
    // fraction, so 7.8 becomes 7.
    Commit("Wind Speed", true, "7,8", "Beaufort");
    ASSERT_EQ(Terms()->count(), 2);
    EXPECT_EQ(Terms()->item(0)->text(), "Pressure below 990 hPa AND");
    EXPECT_EQ(Terms()->item(1)->text(), "Wind Speed above 7 bft") << "Beaufort is a whole force";
    EXPECT_EQ(SetTexts()[0], "Pressure below 990 hPa  AND  Wind Speed above 7 bft");

    // Deleting the first term selects none; deleting the last one takes the set with it.
    Choose(Terms(), 0);
    Find("WAbtnDeleteTerm")->click();
    EXPECT_FALSE(Find("WAbtnDeleteTerm")->isEnabled());
    Choose(Terms(), 0);
    Find("WAbtnDeleteTerm")->click();
    // Three sets were made; the first went with its last term, and Temperature and Cloud Cover are
    // left.
    EXPECT_EQ(manager_.GetAlarmCondition().sets.size(), 2U);
    EXPECT_FALSE(Find("WAsbtEditSet")->isChecked()) << "the set mode ends with its set";
    EXPECT_TRUE(Find<QWidget>("WApnlRight")->isHidden());

    // Deleting a later set selects the one before it.
    Choose(Sets(), 1);
    Find("WAbtnDeleteSet")->click();
    EXPECT_EQ(SetTexts(), QStringList{"Temperature above 30 \u00B0C"});
    EXPECT_EQ(Sets()->currentRow(), 0);
}

// The added term is valid input for a parameter the file does not hold. The consequence falls on
// the whole set, though its wind term could still be judged.
TEST_F(WeatherAlarmsTest, ATermOnAParameterTheForecastLacksSwitchesItsSetOff) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Wind Speed", true, "20", "Knots");
    Tick(0, true);
    Choose(Sets(), 0);
    Find("WAsbtEditSet")->click();
    Find("WAsbtAddTerm")->click();
    auto* missing = Find<QCheckBox>("WAchbCondAllParams");
    EXPECT_FALSE(missing->isChecked());
    EXPECT_EQ(Find<QComboBox>("WAcmbCondParam")->findText("Swell Waves Height"), -1) << "only what the file holds";
    missing->click();
    Commit("Swell Waves Height", true, "3", "Meters");
    // Commit may have stopped at one of its own ASSERTs without ending this test, so the count is
    // checked before item 1 is used.
    ASSERT_EQ(Terms()->count(), 2) << SetTexts().join("|").toStdString();
    EXPECT_EQ(Terms()->item(1)->text(), "Swell Waves Height (MISSING) above 3 m");
    const TWAlarmSet& set = manager_.GetAlarmCondition().sets.front();
    EXPECT_FALSE(set.valid);
    EXPECT_FALSE(set.enabled);
    EXPECT_EQ(Sets()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Sets()->item(0)->flags() & Qt::ItemIsUserCheckable) << "an invalid set cannot be ticked";
    // The alarm text was there while the wind set was ticked; it must be empty now that no set is
    // in force.
    EXPECT_TRUE(manager_.GetAlarmText().isEmpty()) << "the conditions were applied";
}

// Runs without a forecast and so without test data: the parameters are then offered in full, and a
// term made from them counts as missing.
TEST_F(WeatherAlarmsTest, TheEditorRowOffersWhatTheParameterAllows) {
    Find("sbtAlarms")->click();
    auto* title = Find<QLabel>("LabelAlarmsTitle");
    EXPECT_EQ(title->text(), "Alarm Conditions");
    Find("WAsbtAddSet")->click();
    // The set list is shut while the set is made: the title says what opens it.
    EXPECT_FALSE(Sets()->isEnabled());
    EXPECT_EQ(title->text(), "Release Add to tick the set");
    auto* missing = Find<QCheckBox>("WAchbCondAllParams");
    EXPECT_TRUE(missing->isChecked() && !missing->isEnabled()) << "without a forecast every parameter is offered";
    EXPECT_EQ(Find<QComboBox>("WAcmbCondParam")->count(), 18);
    auto* params = Find<QComboBox>("WAcmbCondParam");
    const int direction = params->findText("Current Direction");
    params->setCurrentIndex(direction);
    // A direction has one unit, so a fixed label takes the place of the unit box.
    Q_EMIT params->activated(direction);
    EXPECT_EQ(Find<QLabel>("WAlblCondUnit")->text(), "degrees");
    EXPECT_TRUE(Find<QComboBox>("WAcmbCondUnit")->isHidden());
    Find<QRadioButton>("WArbtCondAbove")->click();
    auto* value = Find<QLineEdit>("WAedtCondValue");
    // The button follows the text as it changes, so a value that cannot be read is stopped before
    // it can be pressed.
    for (const char* text : {"", "abc", "1.2.3"}) {
        value->setText(text);
        EXPECT_FALSE(Find("WAbtnCondOk")->isEnabled()) << text;
    }
    // Two full turns are taken off: 725 - 720 = 5. Both the model and the list text hold the
    // reduced value.
    value->setText("725");
    Find("WAbtnCondOk")->click();
    EXPECT_EQ(manager_.GetAlarmCondition().sets.front().terms.front().value, 5);
    EXPECT_EQ(Terms()->item(0)->text(), "Current Direction (MISSING) above 5 \u00B0");
    EXPECT_FALSE(Sets()->item(0)->flags() & Qt::ItemIsUserCheckable) << "no forecast: greyed, kept as it is";
    Find("WAsbtAddSet")->click();
    EXPECT_TRUE(Sets()->isEnabled());
    EXPECT_EQ(title->text(), "Alarm Conditions");
}

TEST(TermValues, AreReadAndHeldWithinTheirQuantity) {
    using namespace quantity;
    // Directions are wrapped within ten turns: 3599 - 9 × 360 = 359 and -30 + 360 = 330. Beyond
    // that range they are held at an end, so 3600 gives 359.9 and -3241 gives 0, where wrapping
    // would give 0 and 359. Cover stays within 0 to 100 and a wave height does not go below 0,
    // while a temperature may be negative.
    const struct {
        int quantity;
        double typed;
        double stored;
    } cases[] = {
        {kDirection, 725, 5},   {kDirection, -30, 330},       {kWaveDirection, 3599, 359}, {kDirection, 3600, 359.9},
        {kDirection, -3240, 0}, {kDirection, -3241, 0},       {kCover, 150, 100},          {kCover, -5, 0},
        {kWaveHeight, -1, 0},   {kTemperature, -12.5, -12.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LimitTermValue(c.quantity, c.typed), c.stored, 1e-9) << c.quantity << " " << c.typed;
    }
    EXPECT_EQ(ReadTermValue("12.5"), 12.5);
    EXPECT_EQ(ReadTermValue("12,5"), 12.5);
    EXPECT_EQ(ReadTermValue(" -3 "), -3);
    // The result is an optional, so an unreadable text differs from a value of 0. An exponent is
    // refused although it would be a number elsewhere.
    for (const char* text : {"", "abc", "1.2.3", "1e3", "--1"}) EXPECT_FALSE(ReadTermValue(text)) << text;
}

// Goes through the life of the graph page: opening, reading at the cursor, moving by a click,
// ticking rows, closing and opening again.
TEST_F(WeatherAlarmsTest, TheGraphPageListsTheForecastsRowsAndReadsTheChartCursor) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    // Set before the page opens, so that the wind cell further down reads in knots.
    manager_.Parameters().SetParamUnits(4, kUnitKnots);
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    ASSERT_TRUE(page.IsOpen());
    ASSERT_TRUE(mark_) << "the chart centre's graph is marked on the chart";
    EXPECT_NEAR(ToLatLon(*mark_).lat, 40, 1e-6);
    QStringList names;
    for (const TWGraphParam& row : page.GraphRows()) names << row.name;
    // The names follow the loaded file. The last one is an option and not a parameter; it is there
    // because the rows include wind.
    EXPECT_EQ(names, (QStringList{"Pressure", "Temp.", "Wind", "Rain/Snow", "Cloud Cover", "(Rel.Dir)"}));
    WeatherGridModel& grid = page.Grid();
    const int wind = static_cast<int>(names.indexOf("Wind"));
    EXPECT_EQ(grid.data(grid.index(wind, 0), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::CheckStateRole), Qt::Unchecked);
    // One row can stand for more than one series: the ticked Wind row shows both of these, while
    // the unticked Pressure row has its series 1, 5 off.
    EXPECT_TRUE(page.Graph().IsSeriesShown(4, 15));
    EXPECT_TRUE(page.Graph().IsSeriesShown(4, 14));
    EXPECT_FALSE(page.Graph().IsSeriesShown(1, 5));

    page.ShowWeatherAtCursor(ToGeoPoint(LatLon{48, -30}));
    // Text takes column before row, whereas index takes row before column: Text(2, wind) and
    // index(wind, 2) are the same cell. Column 2 holds the reading at the cursor.
    EXPECT_TRUE(grid.Text(2, 0).startsWith("1011.9 hPa")) << grid.Text(2, 0).toStdString();
    EXPECT_TRUE(grid.Text(2, wind).startsWith("17.7 kn")) << grid.Text(2, wind).toStdString();
    EXPECT_EQ(grid.data(grid.index(wind, 2), Qt::ForegroundRole).value<QColor>().green(), 128) << "values in green";

    // A click on the chart moves the graph and its mark to the place clicked.
    const GeoPoint clicked = ToGeoPoint(LatLon{45, -25});
    page.ChartClicked(clicked);
    EXPECT_EQ(mark_, clicked);

    // Ticking Pressure shows its curve; a second opening keeps it ticked and ticks Wind again.
    page.ToggleRow(0);
    // Wind was ticked from the start, so this call takes its tick away. That makes the last check
    // of the test meaningful.
    page.ToggleRow(wind);
    EXPECT_TRUE(page.Graph().IsSeriesShown(1, 5));
    // The same button closes the page, and the next click opens it with rows built anew.
    Find("sbtTimeline")->click();
    EXPECT_FALSE(page.IsOpen());
    EXPECT_FALSE(mark_) << "the mark goes with the page";
    Find("sbtTimeline")->click();
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(grid.data(grid.index(wind, 0), Qt::CheckStateRole), Qt::Checked);
}

// Compares the window's verdict for each analysed route point with the wind asked of the forecast
// at the same time and place, then looks at the graph of that route.
TEST_F(WeatherAlarmsTest, AWindAlarmMarksTheRouteWhereTheForecastHasIt) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    AddWindAlarm(5);
    // Along 40 N from 30 W to 12 E, one point an hour, and on past the forecast's end.
    const double start = manager_.GetForecastDataObject().grids->StartTime();
    std::vector<TWRoutePoint> points;
    // 101 points, one each 3600 seconds, moving 0.42 degrees east an hour: -30 + 100 × 0.42 = 12.
    // The forecast ends at 72 hours, so the last 28 points lie past it.
    for (int hour = 0; hour <= 100; ++hour) {
        points.push_back({.time = static_cast<std::int64_t>(start) + std::int64_t{hour} * 3600,
                          .position = ToGeoPoint(LatLon{40, -30 + hour * 0.42}),
                          .speed = 20,
                          .course = 90});
    }
    // The route has to be there before the page opens and the set is ticked, since those steps
    // lead to the analysis read below.
    route_ = points;
    Find("sbtAlarms")->click();
    Tick(0, true);
    const auto& analysed = window_.RoutePoints(0);
    ASSERT_FALSE(analysed.empty());
    int alarms = 0;
    for (const WeatherSchedulePoint& point : analysed) {
        const LatLon place = ToLatLon(point.point.position);
        const auto u = manager_.GetForecastDataObject().grids->Value(
            4, quantity::kSpeed, static_cast<double>(point.point.time), place.lat, place.lon);
        // Points past the forecast's end or outside its area have no wind to compare with.
        if (!u) continue;
        // Above force 5 means above its upper end of 10.75 m/s: 10.7 gives state 1, no alarm, and
        // 10.8 gives state 2.
        EXPECT_EQ(point.AlarmResult, *u > 10.75 ? 2 : 1) << point.point.time << " " << *u;
        alarms += point.AlarmResult == 2;
    }
    // Without this the loop would also pass on a route that meets no strong wind.
    EXPECT_GT(alarms, 0) << "the route meets wind above force 5";

    // The graph of that route: the alarm state as bands, and nothing past the forecast's end.
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    EXPECT_EQ(page.GraphType(), WeatherGraphPage::kRoute1) << "a scheduled route is graphed at once";
    const WeatherGraph& graph = page.Graph();
    ASSERT_NE(graph.Series(kAlarmZoneParameter, kAlarmZoneQuantity), nullptr);
    EXPECT_TRUE(graph.IsSeriesShown(kAlarmZoneParameter, kAlarmZoneQuantity));
    const WeatherGraphSeries* wind = graph.Series(4, quantity::kSpeed);
    ASSERT_NE(wind, nullptr);
    ASSERT_EQ(wind->values.size(), graph.Data().times.size());
    // The graph keeps one value for each time, with NaN where the forecast has none, so values and
    // times stay in step.
    EXPECT_TRUE(std::isnan(wind->values.back())) << "the forecast ends at 72 h";
    EXPECT_FALSE(std::isnan(wind->values.front()));
    const DayCount last = graph.Data().times.back();
    // 1/48 of a day is half an hour. Between two times without values the graph has to answer with
    // nothing, not with the last known wind.
    EXPECT_FALSE(graph.ValueAt(4, quantity::kSpeed, last - 1.0 / 48)) << "no value is made up past the end";
}

// Paints the alarm zones into an image and judges them node by node against the wind itself, then
// reads the same state from the grid's row.
TEST_F(WeatherAlarmsTest, AlarmZonesLieWhereTheForecastMeetsTheSetAndTheGridReadsThem) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    AddWindAlarm(5);
    // Done on the model, not through the page, so the text has to be updated by a call as well.
    manager_.GetAlarmCondition().sets.front().enabled = true;
    manager_.UpdateAlarmText(false);
    manager_.Parameters().SetParamActive(15, 1);
    manager_.Parameters().SetParamMetrics(15, kShowArea);
    // The items are built after the settings are made, because the picture below is given the
    // finished list.
    manager_.BuildDrawingItems();
    const auto& grids = manager_.GetForecastDataObject().grids;
    const double time = manager_.GetCurrentVariantTime();
    const WeatherPicture picture(WeatherPictureInput{
        .grids = grids, .items = manager_.GetItemList(), .table = manager_.Parameters().Table(), .time = time});
    const Viewport viewport{.centre = ToGeoPoint(LatLon{40, -10}), .scale = 10'000'000, .size = {800, 600}};
    QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground, a pixel whose alpha is not 0 has been painted, so the colour of the
    // zone does not matter.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        picture.Paint(painter, viewport, BuiltInPalette(Presentation::kS52, PaletteIndex::kDay));
    }

    // Force 5 ends at 10.75 m/s. Each node whose neighbours agree with it is judged on its own pixel.
    const ForecastGrid& grid = grids->Fields().front().grid;
    // Asks for the wind at a node by its latitude and longitude; the result is empty where the
    // forecast has no value.
    const auto wind = [&](int row, int column) {
        return grids->Value(4, quantity::kSpeed, time, grid.first_latitude + row * grid.latitude_step,
                            grid.first_longitude + column * grid.longitude_step);
    };
    const Projection projection(viewport);
    int zones = 0;
    int calm = 0;
    // Rows and columns at the rim are left out, so that row + dr and column + dc below stay inside
    // the grid.
    for (int row = 1; row + 1 < grid.rows; ++row) {
        for (int column = 1; column + 1 < grid.columns; ++column) {
            const auto here = wind(row, column);
            // Within 0.1 m/s of the limit a small difference in interpolation could tip the
            // result, so such nodes are not judged.
            if (!here || std::abs(*here - 10.75) < 0.1) continue;
            const bool alarm = *here > 10.75;
            bool alike = true;
            for (int dr = -1; dr <= 1 && alike; ++dr) {
                for (int dc = -1; dc <= 1 && alike; ++dc) {
                    const auto next = wind(row + dr, column + dc);
                    // A neighbour without a value counts as different, which keeps the test away
                    // from the edge of the data.
                    alike = next && (*next > 10.75) == alarm;
                }
            }
            const QPoint pixel = projection
                                     .ToPixel(ToGeoPoint(LatLon{grid.first_latitude + row * grid.latitude_step,
                                                                grid.first_longitude + column * grid.longitude_step}))
                                     .toPoint();
            // Ten pixels of margin keep nodes off the image border, and also keep pixel() within
            // the image.
            if (!alike || !image.rect().adjusted(10, 10, -10, -10).contains(pixel)) continue;
            EXPECT_EQ(qAlpha(image.pixel(pixel)) != 0, alarm) << row << " " << column << " " << *here;
            (alarm ? zones : calm) += 1;
        }
    }
    // The loop skips many nodes. These two floors make sure that painted and unpainted places were
    // both really tested.
    EXPECT_GT(zones, 3);
    EXPECT_GT(calm, 10);

    // The grid's Alarm Zone row at the chart cursor: an alarm in the warning colour, any other state plainly.
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    WeatherGridModel& cells = page.Grid();
    int alarm_row = -1;
    for (int r = 0; r < std::ssize(page.GraphRows()); ++r) {
        if (page.GraphRows()[static_cast<std::size_t>(r)].name == "Alarm Zone") alarm_row = r;
    }
    // The search leaves -1 if the row is missing, which must not reach the model as an index.
    ASSERT_GE(alarm_row, 0);
    page.ShowWeatherAtCursor(ToGeoPoint(LatLon{kDefaultGraphLatitude, kDefaultGraphLongitude}));
    EXPECT_EQ(cells.Text(2, alarm_row), "Unknown") << "outside the forecast";
    EXPECT_FALSE(cells.data(cells.index(alarm_row, 2), Qt::ForegroundRole).isValid()) << "not in green";
    // The first node above 12 m/s will do: that is well over 10.75, so the cell must read as an
    // alarm.
    std::optional<LatLon> stormy;
    for (int row = 0; row < grid.rows && !stormy; ++row) {
        for (int column = 0; column < grid.columns && !stormy; ++column) {
            if (const auto here = wind(row, column); here && *here > 12) {
                stormy = LatLon{grid.first_latitude + row * grid.latitude_step,
                                grid.first_longitude + column * grid.longitude_step};
            }
        }
    }
    // The place is dereferenced in the next step, so a forecast without such wind has to end the
    // test here.
    ASSERT_TRUE(stormy);
    page.ShowWeatherAtCursor(ToGeoPoint(*stormy));
    EXPECT_EQ(cells.Text(2, alarm_row), "Alarm");
    EXPECT_TRUE(cells.data(cells.index(alarm_row, 2), Qt::ForegroundRole).isValid()) << "in the warning colour";
    EXPECT_FALSE(cells.data(cells.index(alarm_row, 1), Qt::BackgroundRole).isValid()) << "on the grid's own ground";
}

// Up to 180 the angle is turned to 180 - value on the port side: 10 gives 170 P. Beyond it the
// angle is value - 180 to starboard: 300 gives 120 S. The number is padded to three places, hence
// the blank before 90.
TEST(GraphReadout, TurnsRelativeDirectionsToPortAndStarboard) {
    EXPECT_EQ(RelativeDirectionText(90), " 90\u00B0 P");
    EXPECT_EQ(RelativeDirectionText(10), "170\u00B0 P");
    EXPECT_EQ(RelativeDirectionText(300), "120\u00B0 S");
    // The whole part picks the state, so 2.5 reads as 2. State 1 has an empty text, which is not
    // the same as the missing text for 4.
    EXPECT_EQ(AlarmStateText(0.5), "Unknown");
    EXPECT_EQ(AlarmStateText(1.5), "");
    EXPECT_EQ(AlarmStateText(2.5), "Alarm");
    EXPECT_EQ(AlarmStateText(3), "Cyclone!");
    EXPECT_FALSE(AlarmStateText(4));
}

// The kind of cell and its tick share one stored number, so changing one must leave the other
// alone.
TEST(GridCells, KeepTheirKindAndTickInTheObjectValue) {
    WeatherGridModel grid;
    grid.Reset(1);
    grid.setData(grid.index(0, 0), 0xFF010001U, kWeatherCellRole);
    EXPECT_TRUE(WeatherGridIsCheckCell(grid, 0, 0));
    EXPECT_TRUE(WeatherGridIsChecked(grid, 0, 0));
    // Of 0xFF010001 the 01 in bits 16 to 23 is the tick and the lowest bit the kind. Clearing the
    // tick leaves the kind, so the cell is still a check cell.
    WeatherGridSetChecked(grid, 0, 0, 0);
    EXPECT_EQ(grid.data(grid.index(0, 0), kWeatherCellRole).toUInt(), 0x00000001U) << "bits 24..31 are cleared";
    EXPECT_FALSE(WeatherGridIsChecked(grid, 0, 0));
    WeatherGridSetRowChecked(grid, 0, 0, 0, 0);
    EXPECT_FALSE(WeatherGridIsCheckCell(grid, 0, 0));
    EXPECT_FALSE(grid.data(grid.index(0, 0), Qt::CheckStateRole).isValid()) << "a plain cell has no check box";
}

// Builds the rows twice, the second time with the first result as the previous rows. Parameter
// rows take their tick from there, except Wind, which comes up ticked, and the options, which come
// up unticked.
TEST(GraphRows, KeepTicksOfThePreviousRowsButNotOfTheOptions) {
    const auto unit = [](int) { return QString("u"); };
    std::vector<TWGraphParam> rows = BuildGraphRows({1, 4, 8}, {}, unit);
    QStringList names;
    for (const TWGraphParam& row : rows) names << row.name;
    // The two options depend on the parameters: with wind and swell both appear, and with the pair
    // 1 and 3 further down neither does.
    EXPECT_EQ(names, (QStringList{"Pressure", "Wind", "Swell Waves", "(Rel.Dir)", "(Periods)"}));
    EXPECT_FALSE(rows[0].shown);
    EXPECT_TRUE(rows[1].shown);
    rows[0].shown = true;
    rows[1].shown = false;
    rows[4].shown = true;
    // The new rows are complete before the assignment replaces the old ones, so passing rows as
    // its own source is in order.
    rows = BuildGraphRows({1, 4, 8}, rows, unit);
    EXPECT_TRUE(rows[0].shown) << "Pressure stays ticked";
    EXPECT_TRUE(rows[1].shown) << "Wind is always ticked";
    EXPECT_FALSE(rows[4].shown) << "the options start unticked";
    EXPECT_EQ(BuildGraphRows({1, 3}, {}, unit).size(), 2U) << "no options without wind or waves";
}

// The test is that painting comes to an end. A loop that adds the step to the tick would stay at
// 1e17, because 1e17 + 5 is stored as 1e17 again.
TEST(GraphAxes, AreDrawnForFiguresTooLargeForTheirTickStep) {
    // At 1e17 a double moves in steps of 16, so a tick 5 further on is the same figure again.
    WeatherGraph graph;
    graph.resize(800, 400);
    // The two values are neighbouring doubles, the smallest range other than zero that is possible
    // at this size.
    WeatherGraphSeries huge{.parameter = 1, .quantity = 0, .unit = "hPa", .values = {1e17, 1e17 + 16}};
    graph.SetData({.times = {46000, 46001}, .series = {huge}});
    graph.SetSeriesShown(1, 0, true);
    // grab() paints the widget at once, so this line returns only after the axes have been drawn.
    const QImage picture = graph.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(800, 400));
}

// Sends the same key twice, with the page closed and then open, and follows the second one through
// the file chooser to the saved picture.
TEST_F(WeatherAlarmsTest, CtrlSKeepsAPictureOfTheGraphOnlyWhileItsPageIsOpen) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    // The window asks for the time through its callback, so this later value decides the file
    // name: 7 March 2024, 09:05 becomes 240307-0905.
    now_ = QDateTime(QDate(2024, 3, 7), QTime(9, 5), QTimeZone::utc());
    // Looks the field up afresh at each call, because the chooser comes into being during the
    // test.
    const auto chooser_name = [this]() -> QLineEdit* { return surface_.findChild<QLineEdit*>("edName"); };
    QTest::keyClick(&window_.GraphPage().GridView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(chooser_name(), nullptr) << "no graph, no picture";

    Find("sbtTimeline")->click();
    QTest::keyClick(&window_.GraphPage().GridView(), Qt::Key_S, Qt::ControlModifier);
    QLineEdit* name = chooser_name();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Weather Graph 240307-0905.jpg");
    surface_.findChild<QPushButton*>("btnOK")->click();
    // The fixture names this folder but does not create it, so the picture can be read here only
    // if it was made on the way to saving.
    const QImage saved(QDir(screens_).filePath("Weather Graph 240307-0905.jpg"));
    EXPECT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), window_.GraphPage().Graph().size());
}

}  // namespace
}  // namespace kestrova
