/*
 * Tests the time controls of a loaded forecast: where it opens, how the step buttons and the
 * slider move the time, and which controls go off at the ends of the span. Times are day counts,
 * so one day is 1.0, while the slider counts hours from the start. On loading, the window takes
 * its opening time from now_, held between the first and last forecast time.
 */
#include "weather_window_fixture.h"

namespace kestrova {
namespace {

// Whenever it is loaded, and whatever time the last one showed, a forecast opens at the time nearest now.
TEST_F(WeatherWindowTest, AForecastOpensAtTheTimeNearestNowWithinItsSpan) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    const QDateTime first(QDate(2013, 2, 14), QTime(6, 0), QTimeZone::utc());
    // A clock before the span opens the forecast at its start, one after it at its end three days
    // on. Inside, the time is taken as it is: 29 hours and 10 minutes after the start is not
    // rounded to a step.
    const struct {
        QDateTime now;
        QDateTime opens;
    } cases[] = {
        {first.addDays(-3), first},
        {first.addSecs(29 * 3600 + 600), first.addSecs(29 * 3600 + 600)},
        {first.addDays(30), first.addDays(3)},
    };
    for (const auto& [now, opens] : cases) {
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        // Set before Load(), since the window asks for the time through a callback.
        now_ = now;
        Load(TestDataPath(kGfs));
        ASSERT_TRUE(manager_.IsDataLoaded());
        EXPECT_NEAR(Current(), ToDayCount(opens), 1e-6);
        EXPECT_EQ(Find<QDateEdit>("WdtpDate")->date(), opens.date());
    }
}

TEST_F(WeatherWindowTest, TheGfsForecastOffersItsThemesAndThreeDaysOfTime) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    ASSERT_TRUE(manager_.IsDataLoaded()) << manager_.GetForecastError().toStdString();
    EXPECT_FALSE(OnMessagePage()) << Message().toStdString();
    EXPECT_TRUE(manager_.IsOverlayVisible());
    for (const char* name : {"sbtEasyPres", "sbtEasyTemp", "sbtEasyWind", "sbtEasyRain", "sbtEasyClouds"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_FALSE(Enabled("sbtEasyWaves"));
    EXPECT_FALSE(Enabled("sbtEasyCyclones"));
    EXPECT_FALSE(Enabled("chbCustomCyclones"));

    auto* track = Find<QSlider>("WtbTime");
    // Three days of 24 hours.
    EXPECT_EQ(track->maximum(), 72);
    DayCount start = 0, end = 0;
    manager_.GetStartTime(start);
    manager_.GetEndTime(end);
    EXPECT_NEAR(Current(), ToDayCount(now_), 1e-9) << "a forecast opens at now";
    // From 14 February 06:00 to now_, 15 February 12:00, are 30 hours.
    EXPECT_EQ(track->value(), 30);
    EXPECT_TRUE(Enabled("WbtnTimeNow")) << "the clock stands inside the forecast";
    window_.TimeStrip().SetForecastTime(false, start);
    EXPECT_FALSE(Enabled("WbtnTimeStepPrevDay"));

    Find("WbtnTimeStepNextDay")->click();
    EXPECT_NEAR(Current(), start + 1, 1e-9);
    EXPECT_EQ(track->value(), 24);
    Find("WbtnTimeStepPrev")->click();
    // One step is three hours here: 24 - 3 = 21.
    EXPECT_EQ(track->value(), 21);
    // setValue() emits valueChanged(), so the strip follows as it would for a dragged slider.
    track->setValue(72);
    EXPECT_NEAR(Current(), end, 1e-9);
    EXPECT_FALSE(Enabled("WbtnTimeStepNext"));
    // From half a day after the start, a day back lands on the start.
    window_.TimeStrip().SetForecastTime(false, start + 0.5);
    Find("WbtnTimeStepPrevDay")->click();
    // Half a day less one day would lie before the start; the time is held to the start exactly,
    // so no tolerance is needed.
    EXPECT_EQ(Current(), start);
    EXPECT_FALSE(Enabled("WbtnTimeStepPrevDay"));
    EXPECT_FALSE(Enabled("WbtnTimeStepPrev"));
    EXPECT_TRUE(Enabled("WbtnTimeStepNext"));
    // A time outside is held to the forecast.
    window_.TimeStrip().SetForecastTime(false, end + 3);
    EXPECT_NEAR(Current(), end, 1e-9);

    // Pressure alone: isobars with their fill, and the highs and lows.
    for (const char* name : {"sbtEasyTemp", "sbtEasyWind", "sbtEasyRain", "sbtEasyClouds"}) {
        // The theme buttons toggle, so a button is clicked when its state is not the one wanted.
        if (Find(name)->isChecked()) Find(name)->click();
    }
    if (!Find("sbtEasyPres")->isChecked()) Find("sbtEasyPres")->click();
    TWParam pressure{.Type = 1};
    manager_.Parameters().GetParamInfo(pressure);
    EXPECT_TRUE(pressure.Visible && pressure.ShowLines && pressure.ShowArea);
    EXPECT_NE(manager_.Parameters().GetParamActive(2), 0);
    // Pressing Clouds while Pressure and Rain are down releases Rain.
    Find("sbtEasyRain")->click();
    Find("sbtEasyClouds")->click();
    EXPECT_FALSE(Find("sbtEasyRain")->isChecked());
    EXPECT_TRUE(Find("sbtEasyClouds")->isChecked());
}

TEST_F(WeatherWindowTest, AForecastOfOneTimeLeavesTheTimeControlsOff) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kWaves));
    ASSERT_TRUE(manager_.IsDataLoaded()) << manager_.GetForecastError().toStdString();
    for (const char* name : {"WbtnTimeStepPrevDay", "WbtnTimeStepPrev", "WbtnTimeStepNext", "WbtnTimeStepNextDay",
                             "WdtpDate", "WdtpTime", "WbtnTimeNow", "WtbTime"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    // The label of the start stays on, as there is still one time to show.
    EXPECT_TRUE(Enabled("WlblStartTime"));
    EXPECT_TRUE(Enabled("sbtEasyWaves"));
}

}  // namespace
}  // namespace kestrova
