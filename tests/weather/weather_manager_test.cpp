/*
 * Tests the weather manager from loading to drawing: forecast and cyclone files go in, and time
 * ranges, values at a position, route series, alarms and drawing items are read back. The fixture
 * makes one demo forecast for the whole suite and gives each test its own manager, chart view and
 * settings folder. LoadForecast starts a load and waits for the manager's finished signal; a test
 * then sets times or parameters and asks for results. The WeatherPicture tests at the end need no
 * manager: they build ForecastStore grids by hand and look at the pixels painted from them.
 */
#include "weather/weather_manager.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <limits>

#include <gtest/gtest.h>

#include "chartengine/portrayal/palette.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "weather/alarm_evaluator.h"
#include "weather/forecast_loader.h"
#include "weather/weather_picture.h"

namespace kestrova {
namespace {

// Stands for "no value" in a route series. It is stored and compared exactly, never computed with,
// so == against it is sound.
constexpr double kMissing = std::numeric_limits<double>::max();
constexpr double kHour = 3600;
// A DayCount runs in days, so kFeb14 + 0.25 is 06Z and kFeb14 + 3 is the end of the forecast. The
// same midnight in Unix seconds is 1360800000, the base of the times in Point() and of
// GetCurrentVariantTime().
const DayCount kFeb14 = ToDayCount(QDateTime(QDate(2013, 2, 14), QTime(0, 0), Qt::UTC));

/// The demo forecast from 2013-02-14 00Z: three days over 46N to 66N, 36W to 4W, every six hours.
class WeatherManagerTest : public testing::Test {
protected:
    // Runs once for the suite, because making the forecast means starting a Python process. The
    // tests share the result through the static files_, so they must only read it. Exit code and
    // error output are checked here, so that a broken script is reported as such and not as a row
    // of failed loads.
    static void SetUpTestSuite() {
        files_ = new QTemporaryDir;
        SpawnedProgram maker;
        ASSERT_TRUE(maker.Start("python3", {SourcePath("tools/demoweather/make-forecast"), Forecast(), "2013-02-14"}));
        ASSERT_TRUE(maker.WaitForEnd(std::chrono::seconds(60)));
        ASSERT_EQ(maker.ExitCode(), 0) << maker.Errors().toStdString();
    }
    // Deleting the QTemporaryDir also removes the forecast from the disk, so it has to wait until
    // the last test has run.
    static void TearDownTestSuite() { delete files_; }
    static QString Forecast() { return files_->filePath("demo.grb"); }
    static QString Cyclones(const char* name) { return SourcePath(QString("tests/weather/cyclones/") + name); }

    // The view gets its size and its place among the charts before the manager is given its
    // address. Its centre, 56N 20W, lies well inside the forecast area.
    void SetUp() override {
        view_.SetSize({400, 300});
        TMapViewInitialValues start;
        start.position = {.scale = 3'000'000, .centre = ToGeoPoint(LatLon{56, -20})};
        charts_.AddView(view_, start);
        manager_->Init(&view_);
    }

    /// On the load thread, as the weather window loads.
    void LoadForecast(const QString& path) {
        // Set by a functor connected without a context object, which Qt calls directly in the
        // emitting thread. The plain bool therefore relies on the signal coming from the thread
        // that waits for it.
        bool finished = false;
        const auto connection =
            QObject::connect(manager_.get(), &WeatherManager2::ForecastLoadFinished, [&] { finished = true; });
        // The connection is made first, so that even a load that fails at once cannot signal
        // unheard. Failures end with the same signal, which is why this helper also serves the
        // tests with bad files.
        manager_->StartForecastLoad(path);
        EXPECT_TRUE(manager_->IsLoading());
        EXPECT_TRUE(WaitUntil([&] { return finished; }));
        // The functor refers to a local of this call, while the manager lives on and may load
        // again. Left connected, the next load would write to a variable that is gone.
        QObject::disconnect(connection);
        EXPECT_FALSE(manager_->IsLoading());
    }

    // Lists the parameters on offer in the manager's order. It asks for index 0, 1, 2 and so on
    // until the answer is no longer kOk, so it relies on an index past the end being refused.
    std::vector<int> Parameters() const {
        std::vector<int> parameters;
        for (int i = 0, parameter = 0; manager_->GetItemParameter(i, parameter) == WeatherResult::kOk; ++i) {
            parameters.push_back(parameter);
        }
        return parameters;
    }

    // A route point a number of hours after the forecast begins: 6 hours gives 1360800000 + 21600
    // = 1360821600. The course matters only where directions are taken relative to it; the speed
    // is the same for each point.
    static WeatherSchedulePoint Point(double latitude, double longitude, double hours, double course) {
        return {.point = {.time = static_cast<std::int64_t>(1360800000 + hours * kHour),
                          .position = ToGeoPoint(LatLon{latitude, longitude}),
                          .speed = 12,
                          .course = course}};
    }

    // Owned by the suite and not by a test: allocated in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    inline static QTemporaryDir* files_ = nullptr;
    QTemporaryDir folder_;
    TempFolder chart_folder_;
    MapManager charts_{chart_folder_.Folder()};
    MapView view_{ViewId::kMain};
    // Declared last, so it is destroyed first. It holds the address of view_ and may still have a
    // load running, so the view, the charts and the settings folder have to outlive it.
    std::unique_ptr<WeatherManager2> manager_ = std::make_unique<WeatherManager2>(folder_.filePath("Weather.ini"));
};

TEST_F(WeatherManagerTest, AForecastLoadsOnTheLoadThread) {
    LoadForecast(Forecast());
    ASSERT_TRUE(manager_->IsDataLoaded());
    EXPECT_EQ(manager_->ForecastFileName(), Forecast());
    EXPECT_EQ(manager_->GetForecastError(), "");
    // Pressure brings its highs and lows; rain and cloud begin six hours in.
    EXPECT_EQ(Parameters(), (std::vector<int>{1, 2, 3, 4, 6, 10, 12}));
    DayCount start = 0;
    DayCount end = 0;
    DayCount now = 0;
    // Start, end and current time are read through out parameters. A first load shows the start of
    // the forecast, so the current time equals it.
    ASSERT_EQ(manager_->GetStartTime(start), WeatherResult::kOk);
    manager_->GetEndTime(end);
    manager_->GetCurrentTime(now);
    EXPECT_DOUBLE_EQ(start, kFeb14);
    EXPECT_DOUBLE_EQ(end, kFeb14 + 3);
    EXPECT_DOUBLE_EQ(now, start);

    std::vector<TWValue> values;
    ASSERT_EQ(manager_->GetValuesAtPosition(ToGeoPoint(LatLon{56, -20}), values), WeatherResult::kOk);
    // Of the seven parameters, 6 and 12 have no data at the first hour and 2 marks pressure
    // centres, which leaves 1, 3, 4 and 10 in that order. Wind, parameter 4, is therefore at index
    // 2.
    ASSERT_EQ(values.size(), 4u);  // No rain or cloud yet.
    EXPECT_EQ(values[0].Type, 1);
    EXPECT_TRUE(values[0].Text.endsWith(" hPa")) << values[0].Text.toStdString();
    EXPECT_EQ(values[2].Type, 4);
    // 10N 10E is off the grid. That is no error: the call succeeds and empties the vector, which
    // still held the four values from before.
    EXPECT_EQ(manager_->GetValuesAtPosition(ToGeoPoint(LatLon{10, 10}), values), WeatherResult::kOk);
    EXPECT_TRUE(values.empty());
}

TEST_F(WeatherManagerTest, AFailedLoadNamesNoFileAndSaysWhy) {
    // A good forecast comes first, to show that a failed load also drops what was loaded before
    // it: afterwards the file name is empty and no items are left.
    LoadForecast(Forecast());
    QFile text(folder_.filePath("not-a-forecast.grb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text begins with the four letters that open a GRIB message, so a check of those letters
    // alone would let it pass. The error has to come from reading further.
    text.write("GRIB, but no more than that\n");
    text.close();
    const std::vector<std::pair<QString, QString>> cases{
        {text.fileName(), "Corrupted or wrong format file."},
        {folder_.filePath("gone.grb"), "File is not found."},
    };
    // The error text stays until ClearLoadErrors takes it away, so each round clears it and the
    // second case cannot pass on the text of the first.
    for (const auto& [path, error] : cases) {
        LoadForecast(path);
        EXPECT_EQ(manager_->ForecastFileName(), "");
        EXPECT_EQ(manager_->GetForecastError(), error);
        EXPECT_FALSE(manager_->IsDataLoaded());
        EXPECT_EQ(manager_->ItemCount(), 0);
        manager_->ClearLoadErrors();
        EXPECT_EQ(manager_->GetForecastError(), "");
    }
    // A code of no meaning here still says that the load failed.
    EXPECT_EQ(ForecastLoadErrorText(static_cast<ForecastLoadError>(0xE0000099)),
              "The weather file could not be loaded.");
}

// A manager runs one load at a time. Starting another ends the first without a signal of its own,
// so listeners hear once, and for the later file.
TEST_F(WeatherManagerTest, ALoadThatRunsIsStoppedByTheNextAndAtTheEnd) {
    int finished = 0;
    QObject::connect(manager_.get(), &WeatherManager2::ForecastLoadFinished, [&] { ++finished; });
    manager_->StartForecastLoad(folder_.filePath("gone.grb"));
    manager_->StartForecastLoad(Forecast());
    ASSERT_TRUE(WaitUntil([&] { return finished > 0; }));
    // Two loads were started, but only the second may report. A count of 2 would mean that the
    // replaced load had signalled as well.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager_->ForecastFileName(), Forecast());

    // Going while a load runs: the load is stopped and joined, and hands nothing to a manager that is gone.
    manager_->StartForecastLoad(Forecast());
    manager_.reset();
    // Runs whatever the stopped load may have queued for this thread, so that a late delivery to
    // the destroyed manager would show up within this test.
    QCoreApplication::processEvents();
}

TEST_F(WeatherManagerTest, TheTimeRangeOfForecastAndCyclones) {
    // Cyclones alone: their period.
    ASSERT_EQ(manager_->LoadCycloneFile(Cyclones("one-storm.xml")), WeatherResult::kOk);
    EXPECT_TRUE(manager_->IsDataLoaded());
    EXPECT_EQ(manager_->CycloneFileName(), Cyclones("one-storm.xml"));
    EXPECT_FALSE(manager_->TakeNoCyclonesFlag());
    // Cyclones count as data without any forecast and bring the parameters 16 and 17, which follow
    // those of a forecast in the list.
    EXPECT_EQ(Parameters(), (std::vector<int>{16, 17}));
    DayCount start = 0;
    DayCount end = 0;
    manager_->GetStartTime(start);
    manager_->GetEndTime(end);
    EXPECT_DOUBLE_EQ(start, kFeb14);
    EXPECT_DOUBLE_EQ(end, kFeb14 + 2);

    // Overlapping periods join.
    LoadForecast(Forecast());
    // The forecast joins the cyclones and does not replace them. The range now runs from the
    // earlier start to the later end: the storm ends after two days and the forecast after three,
    // so the end is kFeb14 + 3.
    EXPECT_EQ(Parameters(), (std::vector<int>{1, 2, 3, 4, 6, 10, 12, 16, 17}));
    manager_->GetEndTime(end);
    EXPECT_DOUBLE_EQ(end, kFeb14 + 3);

    // Periods apart: the later one.
    QFile old(folder_.filePath("old.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A storm of September 2012, months before the forecast. If the two periods were joined, the
    // start would move back to 1 September and the range would span months without data.
    old.write(R"(<Cyclones><Storm Name="OLD"><Point Time="2012-09-01T00:00:00Z" Lat="20" Lon="-50"/>)"
              R"(<Point Time="2012-09-02T00:00:00Z" Lat="21" Lon="-51"/></Storm></Cyclones>)");
    old.close();
    ASSERT_EQ(manager_->LoadCycloneFile(old.fileName()), WeatherResult::kOk);
    manager_->GetStartTime(start);
    EXPECT_DOUBLE_EQ(start, kFeb14);

    // A file without a storm: no cyclone in effect, said once.
    ASSERT_EQ(manager_->LoadCycloneFile(Cyclones("none.xml")), WeatherResult::kOk);
    // Taking the flag also resets it, so the second call answers false and a caller can tell the
    // user once.
    EXPECT_TRUE(manager_->TakeNoCyclonesFlag());
    EXPECT_FALSE(manager_->TakeNoCyclonesFlag());
    EXPECT_EQ(Parameters(), (std::vector<int>{1, 2, 3, 4, 6, 10, 12}));

    // A failed cyclone load reports by its return value and by an error text separate from that of
    // the forecast. It also clears the cyclone file's name.
    EXPECT_EQ(manager_->LoadCycloneFile(folder_.filePath("gone.xml")), WeatherResult::kFail);
    EXPECT_EQ(manager_->GetCycloneError(), "File is not found.");
    EXPECT_EQ(manager_->CycloneFileName(), "");
}

// Follows the shown time through its limits, a change of time offset and a second load.
// SetCurrentTime and GetCurrentTime work in the offset time, while GetCurrentVariantTime stays in
// UTC seconds, which is why the two are compared throughout.
TEST_F(WeatherManagerTest, TheTimeShownStaysWithinTheForecast) {
    DayCount now = 0;
    // With nothing loaded there is no range to test against, so both calls answer kAbort. A time
    // outside a loaded range gives kInvalidArg instead.
    EXPECT_EQ(manager_->SetCurrentTime(kFeb14, false), WeatherResult::kAbort);
    EXPECT_EQ(manager_->GetCurrentTime(now), WeatherResult::kAbort);
    LoadForecast(Forecast());
    // A quarter of a day is one six-hour forecast step, here just outside either end. A refused
    // time is not moved to the nearest end: the shown time stays as it was.
    EXPECT_EQ(manager_->SetCurrentTime(kFeb14 - 0.25, false), WeatherResult::kInvalidArg);
    EXPECT_EQ(manager_->SetCurrentTime(kFeb14 + 3.25, false), WeatherResult::kInvalidArg);
    manager_->GetCurrentTime(now);
    EXPECT_DOUBLE_EQ(now, kFeb14);
    ASSERT_EQ(manager_->SetCurrentTime(kFeb14 + 1.5, false), WeatherResult::kOk);
    EXPECT_DOUBLE_EQ(manager_->GetCurrentVariantTime(), 1360800000 + 36 * kHour);

    // Ship's time two hours ahead of UTC: the same moment reads two hours later.
    ASSERT_EQ(manager_->SetTimeOffset(2.0 / 24, false), WeatherResult::kOk);
    DayCount start = 0;
    manager_->GetStartTime(start);
    manager_->GetCurrentTime(now);
    // Compared with a tolerance because 2.0 / 24 has no exact binary form. 1e-9 of a day is less
    // than a tenth of a millisecond.
    EXPECT_NEAR(start, kFeb14 + 2.0 / 24, 1e-9);
    EXPECT_NEAR(now, kFeb14 + 1.5 + 2.0 / 24, 1e-9);
    // The time passed in is read as ship's time, so the offset is taken off again: 02:00 on board
    // is 00:00 UTC, the first moment of the forecast. Without that step the result would be 7200
    // seconds too high.
    ASSERT_EQ(manager_->SetCurrentTime(kFeb14 + 2.0 / 24, false), WeatherResult::kOk);
    EXPECT_DOUBLE_EQ(manager_->GetCurrentVariantTime(), 1360800000);

    // The next load keeps the time shown where it lies within the new range.
    manager_->SetCurrentTime(kFeb14 + 1 + 2.0 / 24, false);
    LoadForecast(Forecast());
    EXPECT_DOUBLE_EQ(manager_->GetCurrentVariantTime(), 1360800000 + 24 * kHour);
}

TEST_F(WeatherManagerTest, ALoadBeforeTheManagerIsReadyOnlySaysThatItHasEnded) {
    // Init is never called on this manager, so it has no view. A load still ends with the signal,
    // so code that waits for it does not hang, but no data is taken over.
    WeatherManager2 unready(folder_.filePath("Other.ini"));
    bool finished = false;
    QObject::connect(&unready, &WeatherManager2::ForecastLoadFinished, [&] { finished = true; });
    unready.StartForecastLoad(Forecast());
    EXPECT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_FALSE(unready.IsLoading());
    EXPECT_FALSE(unready.IsDataLoaded());
}

TEST_F(WeatherManagerTest, ItemsAreCountedFromZeroBelowTheCount) {
    LoadForecast(Forecast());
    int parameter = -1;
    // The count itself is the first index refused. The out parameter keeps its -1 on both
    // refusals, so a caller must look at the result before using it.
    EXPECT_EQ(manager_->GetItemParameter(manager_->ItemCount(), parameter), WeatherResult::kInvalidArg);
    EXPECT_EQ(manager_->GetItemParameter(-1, parameter), WeatherResult::kInvalidArg);
    EXPECT_EQ(parameter, -1);
    EXPECT_EQ(manager_->GetItemParameter(manager_->ItemCount() - 1, parameter), WeatherResult::kOk);
    EXPECT_EQ(parameter, 12);
}

// Reads the same route twice, with true directions and with directions relative to the course, and
// works out the second from the first. A series is indexed by attribute and then by route point.
TEST_F(WeatherManagerTest, DirectionsAlongARouteFromItsCourse) {
    std::vector<TWAttribute> attributes;
    std::vector<std::vector<s_TimeSeriesPoint>> series;
    // The courses 350 and 10 lie on either side of north, so subtracting them can wrap. The last
    // point, 0N 0E, is off the grid and gives missing values.
    const std::vector<WeatherSchedulePoint> route{Point(56, -20, 0, 350), Point(56, -19, 6, 10), Point(0, 0, 12, 10)};
    EXPECT_EQ(manager_->GetRouteTimeSeries(route, attributes, series, false), WeatherResult::kAbort);
    LoadForecast(Forecast());
    EXPECT_EQ(manager_->GetRouteTimeSeries({}, attributes, series, false), WeatherResult::kInvalidArg);
    ASSERT_EQ(manager_->GetRouteTimeSeries(route, attributes, series, false), WeatherResult::kOk);
    std::vector<std::vector<s_TimeSeriesPoint>> relative;
    ASSERT_EQ(manager_->GetRouteTimeSeries(route, attributes, relative, true), WeatherResult::kOk);
    ASSERT_EQ(attributes.size(), series.size());
    ASSERT_EQ(attributes.size(),
              9u);  // Pressure, temperature, wind 2, rain, waves 3 and cloud; the highs and lows none.
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        ASSERT_EQ(series[a].size(), route.size());
        // Route points carry Unix seconds but the series answers in DayCount, so 1360800000 comes
        // back as kFeb14.
        EXPECT_DOUBLE_EQ(series[a][0].Time, kFeb14);
        EXPECT_DOUBLE_EQ(series[a][2].Value, kMissing) << "off the grid";
        // A missing value is no direction, and is left as it is.
        EXPECT_DOUBLE_EQ(relative[a][2].Value, kMissing);
        // The quantities 14 and 24 are the directions of wind and waves. Only they turn with the
        // course; speeds, heights and the rest must be the same in both series.
        const bool direction = attributes[a].quantity == 14 || attributes[a].quantity == 24;
        for (std::size_t p = 0; p < 2; ++p) {
            // Rain and cloud have no data at the first point's hour, so points on the grid can
            // lack a value too.
            if (series[a][p].Value == kMissing) continue;
            double expected = series[a][p].Value;
            // Adding 720 keeps the argument of fmod positive, since fmod takes the sign of its
            // first operand. A direction of 5 on course 350 gives 5 - 350 + 720 = 375, and so 15.
            if (direction) expected = std::fmod(expected - route[p].point.course + 720, 360);
            EXPECT_NEAR(relative[a][p].Value, expected, 1e-9) << attributes[a].parameter;
            if (direction) {
                // The tolerance above would accept 360 where 359.9999999999 is expected. This
                // holds the range to below 360, so that north reads as 0.
                EXPECT_LT(relative[a][p].Value, 360);
            }
        }
    }
}

TEST_F(WeatherManagerTest, WhatTheOverlayDraws) {
    LoadForecast(Forecast());
    // A new console shows nothing until the mariner switches a parameter on.
    EXPECT_TRUE(manager_->GetItemList().empty());
    manager_->ShowOverlay();
    EXPECT_TRUE(manager_->IsOverlayVisible());
    EXPECT_TRUE(view_.Display().layers.contains(ChartLayer::kWeather));

    std::vector<TWParam> list;
    ASSERT_EQ(manager_->GetParamList(list), WeatherResult::kOk);
    // The list has one entry for each parameter the forecast offers, shown or not. The changed
    // list goes back whole.
    ASSERT_EQ(list.size(), 7u);
    list[0].Visible = true;
    list[0].ShowLines = true;
    ASSERT_EQ(manager_->SetParamList(list, true), WeatherResult::kOk);
    using enum WeatherDrawingItem::Kind;
    const auto& items = manager_->GetItemList();
    // Switching on one parameter with one way of drawing gives one item for it, preceded by the
    // item for the current time. The six parameters left off add nothing.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, kCurrentTime);
    EXPECT_EQ(items[1].kind, kLines);
    EXPECT_EQ(items[1].parameter, 1);

    manager_->HideOverlay();
    EXPECT_FALSE(view_.Display().layers.contains(ChartLayer::kWeather));
}

TEST_F(WeatherManagerTest, ACycloneAtThePointerGivesItsLabelAlone) {
    LoadForecast(Forecast());
    ASSERT_EQ(manager_->LoadCycloneFile(Cyclones("one-storm.xml")), WeatherResult::kOk);
    // A quarter of a day in is 06:00, which the label repeats as its interpolated time.
    ASSERT_EQ(manager_->SetCurrentTime(kFeb14 + 0.25, false), WeatherResult::kOk);
    std::vector<TWValue> values;
    ASSERT_EQ(manager_->GetValuesAtPosition(ToGeoPoint(LatLon{30.6, -40.4}), values), WeatherResult::kOk);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].Type, 17);
    EXPECT_EQ(values[0].Name, "Cyclone");
    const QStringList lines = values[0].Text.split('\n');
    ASSERT_EQ(lines.size(), 8);
    // For a cyclone, Value holds the number of lines in the text and not a measurement.
    EXPECT_EQ(values[0].Value, 8);
    EXPECT_EQ(lines[0], "Hurricane ALBA");
    EXPECT_TRUE(lines[1].startsWith("Interpolated Date: "));
    EXPECT_EQ(lines[2], "Interpolated Time: 06:00:00");
    EXPECT_EQ(lines[3], "WMO Header: WTNT31 KNHC");
    EXPECT_EQ(lines[4], "Course: 315\u00B0");
    // The default unit is m/s, shown as it is.
    EXPECT_EQ(lines[5], "Speed: 5.0 m/s");
    EXPECT_EQ(lines[7], "Max Gust Speed: 50.0 m/s");

    // Without a category and a name the first line is empty, and still counts.
    QFile nameless(folder_.filePath("nameless.xml"));
    ASSERT_TRUE(nameless.open(QIODevice::WriteOnly));
    // One point only, at the hour shown, so there is no track to give a course or speed and the
    // label shrinks to three lines. It lies inside the forecast area, unlike the storm at 30.6N,
    // so the single value below also shows that the cyclone displaces the grid values there.
    nameless.write(R"(<Cyclones><Storm><Point Time="2013-02-14T06:00:00Z" Lat="50" Lon="-30"/></Storm></Cyclones>)");
    nameless.close();
    ASSERT_EQ(manager_->LoadCycloneFile(nameless.fileName()), WeatherResult::kOk);
    ASSERT_EQ(manager_->GetValuesAtPosition(ToGeoPoint(LatLon{50, -30}), values), WeatherResult::kOk);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_TRUE(values[0].Text.startsWith('\n'));
    EXPECT_EQ(values[0].Value, 3);
}

TEST_F(WeatherManagerTest, GridValuesAndAlarmsAlongARoute) {
    LoadForecast(Forecast());
    // A reference to the manager's own condition, so what is added here is what the manager
    // checks. The set and its term each carry a pointer back to it.
    TWAlarmCondition& alarms = manager_->GetAlarmCondition();
    // Pressure below 1100 hPa: everywhere the forecast reaches.
    TWAlarmSet set{.condition = &alarms, .enabled = true};
    set.terms.push_back({.condition = &alarms,
                         .parameter = 1,
                         .quantity = 5,
                         .name = "Pressure",
                         .relation = kBelow,
                         .value = 1100,
                         .unit = kUnitHectoPascal});
    alarms.sets.push_back(set);
    alarms.ValidateSets();
    manager_->UpdateAlarmText(false);
    // The text carries the limit in the forecast's own unit, pascal: 1100 hPa * 100 = 110000. The
    // term is written as parameter, quantity, relation and value.
    EXPECT_EQ(manager_->GetAlarmText(), "1,5,<,110000.000000");

    // Each row names what it wants in attributes, count says how many of them are in use, and the
    // answers come back in values at the same index. Parameter 15 with quantity 0 asks for the
    // alarm state, returned as a number.
    std::vector<TWGraphParam> rows(2);
    rows[0].attributes[0] = {1, 5, "Pressure"};
    rows[0].count = 1;
    rows[1].attributes[0] = {15, 0, "Alarm Zone"};
    rows[1].count = 1;
    ASSERT_EQ(manager_->GetGridValuesAtPosition(ToGeoPoint(LatLon{56, -20}), rows), WeatherResult::kOk);
    EXPECT_GT(rows[0].values[0], 950);  // In hPa.
    EXPECT_LT(rows[0].values[0], 1050);
    EXPECT_EQ(rows[1].values[0], static_cast<double>(WeatherAlarmState::kAlarm));

    std::vector<WeatherSchedulePoint> route{Point(56, -20, 0, 90), Point(0, 0, 6, 90)};
    // The result is written into the route points themselves, so the route cannot be const. Off
    // the grid the state is kUnknown: the lack of data must not read as the lack of an alarm.
    ASSERT_EQ(manager_->AnalyzeRouteAlarms(route), WeatherResult::kOk);
    EXPECT_EQ(route[0].AlarmResult, static_cast<int>(WeatherAlarmState::kAlarm));
    EXPECT_EQ(route[1].AlarmResult, static_cast<int>(WeatherAlarmState::kUnknown));
}

TEST_F(WeatherManagerTest, TheOverlayFindsHighsAndLowsAndKeepsToSmallScales) {
    LoadForecast(Forecast());
    WeatherParameters& parameters = manager_->Parameters();
    for (const int parameter : {1, 2, 4}) parameters.SetParamActive(parameter, 1);
    parameters.SetParamMetrics(1, kShowLines);
    parameters.SetParamMetrics(2, kShowValues);
    parameters.SetParamMetrics(4, kShowValues);
    // The parameters were changed directly and not through SetParamList, so the items have to be
    // rebuilt before the picture takes them.
    manager_->BuildDrawingItems();
    const WeatherPicture picture(WeatherPictureInput{.grids = manager_->GetForecastDataObject().grids,
                                                     .items = manager_->GetItemList(),
                                                     .table = parameters.Table(),
                                                     .time = manager_->GetCurrentVariantTime()});
    // The demo's depression lies at 57.5N 30W as it begins, and its high at 49N 12W.
    const auto near = [&](double latitude, double longitude, bool high) {
        return std::ranges::any_of(picture.PressureCentres(), [&](const WeatherPicture::Centre& centre) {
            return centre.high == high && std::abs(centre.latitude - latitude) <= 1 &&
                   std::abs(centre.longitude - longitude) <= 1.5;
        });
    };
    EXPECT_TRUE(near(57.5, -30, false));
    EXPECT_TRUE(near(49, -12, true));
    // Exactly the two centres: small ripples in the pressure must not count as highs or lows.
    EXPECT_EQ(picture.PressureCentres().size(), 2u);

    const Palette palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kDay);
    // Counts the pixels that the picture touches. The image starts fully transparent, so any pixel
    // with some alpha was painted.
    const auto painted = [&](double scale) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.Paint(painter, {.centre = ToGeoPoint(LatLon{56, -20}), .scale = scale, .size = image.size()}, palette);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 0;
        }
        return count;
    };
    EXPECT_GT(painted(WeatherPicture::kLargestScale), 50);
    // Scales are denominators, so one less is a slightly larger scale. The limit itself still
    // draws, and just past it nothing does, not even the item for the time.
    EXPECT_EQ(painted(WeatherPicture::kLargestScale - 1), 0);
}

}  // namespace
TEST(WeatherPicture, AGridRoundTheWorldFillsTheMeridianWhereItCloses) {
    // Columns from 0E eastwards to 359E: between the last column and the first lies the prime meridian's degree, which
    // the overlay fills as the values at the pointer read it.
    ForecastField field{.parameter = 1, .quantity = quantity::kPressure, .kind = FieldKind::kScalar};
    field.grid = {.rows = 3,
                  .columns = 360,
                  .first_latitude = 51,
                  .latitude_step = -1,
                  .first_longitude = 0,
                  .longitude_step = 1};
    field.times = {0};
    // One pressure everywhere, so the whole area should be filled and a transparent pixel can only
    // be a gap. The size has to be rows times columns, 1080 values.
    field.values.assign(std::size_t{3} * 360, 101000);
    const auto store = std::make_shared<const ForecastStore>(std::vector<ForecastField>{field});
    // -0.5 is 359.5E, between the last column at 359E and the first at 0E. The store reads a value
    // there, so the picture has to fill it as well.
    ASSERT_TRUE(store->Value(1, quantity::kPressure, 0, 50, -0.5));
    const WeatherPicture picture({.grids = store,
                                  .items = {{.kind = WeatherDrawingItem::Kind::kArea, .parameter = 1}},
                                  .table = cWeatherObjects()});
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.Paint(painter, {.centre = ToGeoPoint(LatLon{50, 0}), .scale = 2e6, .size = image.size()},
                  BuiltInPalette(Presentation::kS52, PaletteIndex::kDay));
    painter.end();
    // Row 75 is the middle of the image, at 50N. Column 100 lies on the meridian, 20 about 0.6
    // degrees west of it in the closing cell, and 180 as far east in the first ordinary cell.
    for (const int x : {20, 100, 180}) EXPECT_NE(qAlpha(image.pixel(x, 75)), 0) << "column " << x;
}

TEST(WeatherPicture, AGridRoundTheWorldDrawsItsLinesAndSymbolsWestOfWhereItBegins) {
    // A global forecast from 0E eastwards, as GFS and ECMWF write theirs: pressure falling northwards, so that its
    // isobars are parallels, and a steady wind.
    constexpr int kColumns = 144;
    constexpr int kRows = 9;
    const ForecastGrid grid{.rows = kRows,
                            .columns = kColumns,
                            .first_latitude = 60,
                            .latitude_step = -2.5,
                            .first_longitude = 0,
                            .longitude_step = 2.5};
    ForecastField pressure{.parameter = 1, .quantity = quantity::kPressure, .grid = grid, .times = {0}};
    // Values are stored row by row from the north: 100000 Pa at 60N, rising by 300 a row to 102400
    // at 40N. Each row is constant, which makes the isobars run due east and west.
    for (int r = 0; r < kRows; ++r) pressure.values.insert(pressure.values.end(), kColumns, 100000.0f + 300.0f * r);
    ForecastField wind{.parameter = 4, .kind = FieldKind::kFlowFrom, .grid = grid, .times = {0}};
    // A flow holds two components for each grid point, one whole grid after the other, hence the
    // factor 2.
    wind.values.assign(std::size_t{2} * kRows * kColumns, 8.0f);
    const auto store = std::make_shared<const ForecastStore>(std::vector<ForecastField>{pressure, wind});
    cWeatherObjects table;
    table.Find(4)->PointSymbol = kOtherSymbols;
    // Centred on the meridian where the grid closes: its columns run on west of it as 357.5E, 355E, ...
    const auto paint = [&](WeatherDrawingItem::Kind kind, int parameter) {
        const WeatherPicture picture(
            {.grids = store, .items = {{.kind = kind, .parameter = parameter}}, .table = table});
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.Paint(painter, {.centre = ToGeoPoint(LatLon{50, 0}), .scale = 10e6, .size = image.size()},
                      BuiltInPalette(Presentation::kS52, PaletteIndex::kDay));
        return image;
    };
    const auto drawn = [](const QImage& image, int from, int to) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = from; x < to; ++x) count += qAlpha(image.pixel(x, y)) != 0;
        }
        return count;
    };
    // The west half has its wind symbols as the east half has.
    const QImage symbols = paint(WeatherDrawingItem::Kind::kValues, 4);
    // The 20 columns around the meridian are left out, so a symbol standing on it counts for
    // neither half. Half the eastern count is enough, since the symbols need not fall alike on
    // both sides, while an empty west would give 0.
    EXPECT_GT(drawn(symbols, 0, 290), drawn(symbols, 310, 600) / 2);
    // Each isobar crosses the cell between 357.5E and the meridian, some 68 pixels wide at this scale.
    const QImage isobars = paint(WeatherDrawingItem::Kind::kLines, 1);
    // The closing cell spans roughly columns 232 to 300. Sampling every fifth column within it
    // would catch lines that stop short of the meridian.
    for (int x = 240; x < 300; x += 5) EXPECT_GT(drawn(isobars, x, x + 1), 4) << "column " << x;

    // A low on that meridian is found as a low there.
    ForecastField low = pressure;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Turns the longitude into a signed distance from the meridian: column 143 is 357.5,
            // which becomes -2.5. The low is then the same on both sides of the seam, deepest at
            // row 4, column 0, with 101000 - 2000 = 99000 Pa.
            const double east = std::remainder(c * 2.5, 360.0);
            const double north = 60 - 2.5 * r - 50;
            low.values[static_cast<std::size_t>(r * kColumns + c)] =
                static_cast<float>(101000 - 2000 * std::exp(-(east * east + north * north) / 50));
        }
    }
    const WeatherPicture lows({.grids = std::make_shared<const ForecastStore>(std::vector<ForecastField>{low}),
                               .items = {{.kind = WeatherDrawingItem::Kind::kValues, .parameter = 2}},
                               .table = table});
    // The lowest point is in the first column, so its western neighbours are at the far end of
    // each row. One centre is expected: neither missed at the edge nor found twice.
    ASSERT_EQ(lows.PressureCentres().size(), 1u);
    EXPECT_FALSE(lows.PressureCentres().front().high);
    EXPECT_EQ(lows.PressureCentres().front().latitude, 50);
    // Accepts the meridian written as 0 or as 360.
    EXPECT_EQ(std::remainder(lows.PressureCentres().front().longitude, 360.0), 0);
}

TEST(WeatherPicture, FiguresAndGridsBeyondAnyWeatherDrawWhatTheyCan) {
    // A damaged forecast can hold pressures of 1e38 Pa, infinite ones, and a grid of tiny steps or far-off corners;
    // counted as whole numbers, their levels, rows and columns would overflow (which the undefined-behaviour
    // sanitizer reports). What has no place is left out, and the rest is drawn.
    struct Case {
        float wild;
        double first_latitude;
        double latitude_step;
    };
    // The first three cases put the wild figure in the values: huge, infinite and hugely negative.
    // The last two keep it at 1000 and spoil the grid instead, with a step so small that a row
    // number would be about 1e300, and with a corner far off the earth.
    for (const Case& c : {Case{2e38f, 50, -1}, Case{std::numeric_limits<float>::infinity(), 50, -1},
                          Case{-3e37f, 50, -1}, Case{1000, 50, -1e-300}, Case{1000, -4e38, 1}}) {
        // Pressure, and a wind whose east component is the wild figure.
        ForecastField field{.parameter = 1, .quantity = quantity::kPressure, .kind = FieldKind::kScalar};
        field.grid = {.rows = 2,
                      .columns = 2,
                      .first_latitude = c.first_latitude,
                      .latitude_step = c.latitude_step,
                      .first_longitude = -10,
                      .longitude_step = 1};
        field.times = {0};
        // The wild figure sits on two opposite corners of the only cell, so contours and fills
        // cannot avoid it.
        field.values = {c.wild, 101000, 100500, c.wild};
        ForecastField wind{.parameter = 4, .kind = FieldKind::kFlowFrom, .grid = field.grid, .times = {0}};
        wind.values = {c.wild, 5, c.wild, 5, 1, 1, 1, 1};
        auto store = std::make_shared<const ForecastStore>(std::vector<ForecastField>{field, wind});
        using enum WeatherDrawingItem::Kind;
        // Time, lines, values, areas and wind symbols are all asked for, so each of these ways of
        // drawing meets the wild figures. Nothing is checked afterwards: the test passes if
        // building and painting come to an end.
        const WeatherPicture picture({.grids = store,
                                      .items = {{.kind = kCurrentTime},
                                                {.kind = kLines, .parameter = 1},
                                                {.kind = kValues, .parameter = 1},
                                                {.kind = kArea, .parameter = 1},
                                                {.kind = kValues, .parameter = 4}},
                                      .table = cWeatherObjects()});
        QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.Paint(painter, {.centre = ToGeoPoint(LatLon{49.5, -9.5}), .scale = 2e6, .size = image.size()},
                      BuiltInPalette(Presentation::kS52, PaletteIndex::kNight));
    }
}

}  // namespace kestrova
