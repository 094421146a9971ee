/*
 * Runs the weather window against a real WeatherManager2, with small test classes around it: a
 * register of files, prompts that answer at once and a data centre link without news. The tests
 * press widgets found by object name, then read labels, enabled states, the manager's settings or
 * the chart frames. Tests on a forecast call Init() and then Load(), which waits for the load
 * thread. Members such as now_, palette_ and downloads_ are shared with the window: a test changes
 * them, and the window sees the change the next time it asks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "core/language/language_file.h"
#include "datacentre/link_settings.h"
#include "datacentre/weather_dl_manager.h"
#include "dialogs/weather/weather_dlg2.h"
#include "dialogs/weather/weather_download_pages.h"
#include "dialogs/weather/weather_time_strip.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

// Weather files of the test data, completed by TestDataPath(): kGfs covers three days, kWaves a
// single time.
constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";
constexpr char kWaves[] = "grib/gfswave.t18z.atlocn.0p16.f001.grib2";

/// The register of downloaded files, as the download manager would keep it.
class FakeDownloads : public WeatherDownloads {
public:
    bool IsInitialized() const override { return true; }
    const std::vector<WeatherFileInfo>& Files() const override { return files; }
    bool RequestPending() const override { return false; }
    QString LastError() const override { return error; }
    void ClearLastError() override { error.clear(); }
    int DeleteWeatherFile(int index) override {
        files.erase(files.begin() + index);
        return 0;
    }
    // Removes what was sent before now - days and reports the number through deleted. With now =
    // 100 and days = 14, a file sent at 86 stays and one sent at 85.9 goes.
    int DeleteOldWeatherFiles(double days, int& deleted) override {
        deleted =
            static_cast<int>(std::erase_if(files, [&](const WeatherFileInfo& f) { return f.SendTime < now - days; }));
        return 0;
    }

    std::vector<WeatherFileInfo> files;
    QString error;
    DayCount now = 0;
};

/// Answers every question with Yes.
class YesPrompts : public Prompts {
public:
    // Notes the title, then answers on the spot, so code that waits for the user runs on inside
    // this call. A prompt without a continuation is noted and not answered.
    void Show(const Prompt& prompt, Continuation then) override {
        asked << prompt.title;
        if (then) then(PromptAnswer::Yes);
    }
    QStringList asked;
};

/// A data centre that takes every request and never has news.
class QuietLink : public DataCentreLink {
public:
    void SetEventHandler(DataCentreEventHandler) override {}
    int Initialize(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    int SetConfiguration(const std::string&) override { return 0; }
    int GetConfiguration(std::string& text) override {
        text = "X" + DefaultConfiguration();
        return 0;
    }
    int SendRequest(const std::string&) override { return 0; }
    // Gives 1, unlike the calls around it, for no response yet, so a request stays pending.
    int PeekResponse(std::string&) override { return 1; }
    int GetResponse(std::string&, const std::optional<QString>&) override { return 0; }
    int ContinueWithFile(const QString&) override { return 0; }
    int Continue() override { return 0; }
    QString ErrorDescription() const override { return {}; }
};

// Builds the window with its manager, view and host for each test. The declaration order carries
// the lifetimes: window_ is declared last and so destroyed first, while the manager, prompts,
// frames and register it was given are still there. The set-up does not initialise the manager;
// that is left to Init().
class WeatherWindowTest : public testing::Test {
protected:
    // The view joins the charts here, before Init() hands it to the manager. The surface is shown
    // so that visibility checks on the window's pages can come out true.
    WeatherWindowTest() {
        view_.SetSize({400, 300});
        TMapViewInitialValues start;
        start.position = {.scale = 3'000'000, .centre = ToGeoPoint(LatLon{40, -20})};
        charts_.AddView(view_, start);
        surface_.resize(1400, 900);
        surface_.show();
    }

    // First the manager, then the window: shown over an uninitialised manager, the window stops at
    // an error message.
    void Init() {
        manager_.Init(&view_);
        window_.show();
    }

    /// Through the window, on the load thread.
    void Load(const QString& path) {
        bool finished = false;
        QObject::connect(&manager_, &WeatherManager2::ForecastLoadFinished, [&] { finished = true; });
        window_.LoadWeatherFile(path);
        // The finish signal comes for a refused file too, so this wait says nothing about success.
        // A time-out ends this helper but not the calling test.
        ASSERT_TRUE(WaitUntil([&] { return finished; }));
    }

    template <typename Widget = QPushButton>
    Widget* Find(const QString& name) const {
        auto* widget = window_.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Message() const { return Find<QLabel>("StaticTextMessage")->text(); }
    bool OnMessagePage() const { return Find<QWidget>("TabSheetMessage")->isVisible(); }
    // Looks up a plain QWidget, so it serves buttons, labels, boxes and the slider alike.
    bool Enabled(const QString& name) const { return Find<QWidget>(name)->isEnabled(); }
    DayCount Current() const {
        DayCount t = 0;
        manager_.GetCurrentTime(t);
        return t;
    }

    QTemporaryDir folder_;
    TempFolder chart_folder_;
    MapManager charts_{chart_folder_.Folder()};
    MapView view_{ViewId::kMain};
    WeatherManager2 manager_{folder_.filePath("Weather.ini")};
    QWidget surface_;
    PlainHost host_{&surface_};
    // Noon on 15 February 2013, UTC, inside the three days of kGfs.
    QDateTime now_{QDate(2013, 2, 15), QTime(12, 0), QTimeZone::utc()};
    FakeDownloads downloads_;
    YesPrompts prompts_;
    WeatherFrames frames_;
    int redraws_ = 0;
    Palette palette_ = StandardPalette(ColourScheme::kDay);
    // The callbacks capture this and read now_ and palette_ when called, so a test may change
    // either after construction.
    TWeatherDlg2 window_{host_,
                         manager_,
                         &downloads_,
                         {.now = [this] { return now_; },
                          .weather_folder = folder_.path(),
                          .palette = [this] { return palette_; },
                          .prompts = &prompts_,
                          .frames = &frames_,
                          .chart_redraw = [this] { ++redraws_; }}};
};

TEST_F(WeatherWindowTest, WithoutWeatherComponentsOnlyTheErrorShows) {
    // Init() is not called here. The message has no OK button, as there is no working page to go
    // on to.
    window_.show();
    EXPECT_EQ(Message(), "ERROR\n\nWeather components are not initalized");
    EXPECT_TRUE(OnMessagePage());
    EXPECT_FALSE(Find<QWidget>("PanelMessageButtons")->isVisible()) << "no OK button";
}

TEST_F(WeatherWindowTest, WithNoForecastTheDisplayControlsAreOffAndNothingIsSaid) {
    Init();
    EXPECT_FALSE(OnMessagePage());
    // These controls work on a forecast; sbtData stays on below, since it is the way to get one.
    for (const char* name : {"btnViewMode", "cmbCursorInfo", "sbtEasyPres", "sbtEasyWind", "WtbTime", "WbtnTimeNow"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Enabled("sbtData"));
    EXPECT_EQ(Find<QDateEdit>("WdtpDate")->date(), now_.date()) << "the greyed pickers show today";
    EXPECT_EQ(Find<QTimeEdit>("WdtpTime")->time(), QTime(now_.time().hour(), 0));
}

// Whenever it is loaded, and whatever time the last one showed, a forecast opens at the time nearest now.
TEST_F(WeatherWindowTest, AForecastOpensAtTheTimeNearestNowWithinItsSpan) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    const QDateTime first(QDate(2013, 2, 14), QTime(6, 0), QTimeZone::utc());
    // first is the first time of kGfs. Three days early opens at first; 30 days late opens at
    // first plus three days, the last time. The middle case, 104 400 + 600 seconds or 29 h 10 min
    // in, opens at that moment and not at a forecast step.
    const struct {
        QDateTime now;
        QDateTime opens;
    } cases[] = {
        {first.addDays(-3), first},
        {first.addSecs(29 * 3600 + 600), first.addSecs(29 * 3600 + 600)},
        {first.addDays(30), first.addDays(3)},
    };
    // One window takes the three loads in turn, so the time left by one must not carry over to the
    // next.
    for (const auto& [now, opens] : cases) {
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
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
    // Theme buttons go by the fields in the file: this one has pressure, temperature, wind, rain
    // and clouds, but neither waves nor cyclones.
    for (const char* name : {"sbtEasyPres", "sbtEasyTemp", "sbtEasyWind", "sbtEasyRain", "sbtEasyClouds"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    EXPECT_FALSE(Enabled("sbtEasyWaves"));
    EXPECT_FALSE(Enabled("sbtEasyCyclones"));
    EXPECT_FALSE(Enabled("chbCustomCyclones"));

    auto* track = Find<QSlider>("WtbTime");
    EXPECT_EQ(track->maximum(), 72);
    DayCount start = 0, end = 0;
    manager_.GetStartTime(start);
    manager_.GetEndTime(end);
    EXPECT_NEAR(Current(), ToDayCount(now_), 1e-9) << "a forecast opens at now";
    // The start is at 06:00, so 18 hours of the 14th and 12 of the 15th have passed: 30 on the
    // hourly slider.
    EXPECT_EQ(track->value(), 30);
    EXPECT_TRUE(Enabled("WbtnTimeNow")) << "the clock stands inside the forecast";
    // At the start there is no earlier time, so the day-back button goes off.
    window_.TimeStrip().SetForecastTime(false, start);
    EXPECT_FALSE(Enabled("WbtnTimeStepPrevDay"));

    Find("WbtnTimeStepNextDay")->click();
    EXPECT_NEAR(Current(), start + 1, 1e-9);
    EXPECT_EQ(track->value(), 24);
    Find("WbtnTimeStepPrev")->click();
    // The short step moves three hours in this forecast: 24 - 3 = 21.
    EXPECT_EQ(track->value(), 21);
    track->setValue(72);
    EXPECT_NEAR(Current(), end, 1e-9);
    EXPECT_FALSE(Enabled("WbtnTimeStepNext"));
    // From half a day after the start, a day back lands on the start.
    window_.TimeStrip().SetForecastTime(false, start + 0.5);
    Find("WbtnTimeStepPrevDay")->click();
    EXPECT_EQ(Current(), start);
    EXPECT_FALSE(Enabled("WbtnTimeStepPrevDay"));
    EXPECT_FALSE(Enabled("WbtnTimeStepPrev"));
    EXPECT_TRUE(Enabled("WbtnTimeStepNext"));
    // A time outside is held to the forecast.
    window_.TimeStrip().SetForecastTime(false, end + 3);
    EXPECT_NEAR(Current(), end, 1e-9);

    // Pressure alone: isobars with their fill, and the highs and lows.
    for (const char* name : {"sbtEasyTemp", "sbtEasyWind", "sbtEasyRain", "sbtEasyClouds"}) {
        // Which themes are down after loading is not assumed; a click on a button already released
        // would press it.
        if (Find(name)->isChecked()) Find(name)->click();
    }
    if (!Find("sbtEasyPres")->isChecked()) Find("sbtEasyPres")->click();
    TWParam pressure{.Type = 1};
    manager_.Parameters().GetParamInfo(pressure);
    EXPECT_TRUE(pressure.Visible && pressure.ShowLines && pressure.ShowArea);
    // Type 1 carries the isobars and their fill; type 2 comes on with the same button.
    EXPECT_NE(manager_.Parameters().GetParamActive(2), 0);
    // Pressing Clouds while Pressure and Rain are down releases Rain.
    Find("sbtEasyRain")->click();
    Find("sbtEasyClouds")->click();
    EXPECT_FALSE(Find("sbtEasyRain")->isChecked());
    EXPECT_TRUE(Find("sbtEasyClouds")->isChecked());
}

TEST_F(WeatherWindowTest, TheViewModeButtonSaysInTheLanguageWhichViewItLeadsTo) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    TempFolder home;
    // 10c is the caption before the click and 10e the one after it, so the text names the view a
    // click would open.
    home.Write("Norsk.lng", "[WeatherDlg]\r\n10c=Egen\r\n10e=Enkel\r\n");
    window_.Translate(LanguageFile(home.Folder(), "Norsk"));
    EXPECT_EQ(Find("btnViewMode")->text(), "Egen");
    Find("btnViewMode")->click();
    EXPECT_EQ(Find("btnViewMode")->text(), "Enkel");
    // No language file of this name was written, so there are no keys to read and the earlier
    // texts stay.
    window_.Translate(LanguageFile(home.Folder(), "Missing"));
    EXPECT_EQ(Find("btnViewMode")->text(), "Enkel") << "a file without the keys keeps the captions";
}

TEST_F(WeatherWindowTest, CustomValuesOfWindTakeThePlaceOfItsArrows) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    Find("btnViewMode")->click();
    auto* values = Find<QComboBox>("cmbCustomValues");
    auto* wind = Find<QCheckBox>("chbCustomWind");
    // Checked first, so that the disabled box below is the work of the choice and not of the
    // forecast.
    ASSERT_TRUE(wind->isEnabled());
    const int index = values->findText("Wind");
    // findText() gives -1 for an unknown text, and entry 0 stands for no values; neither would
    // test wind.
    ASSERT_GT(index, 0);
    values->setCurrentIndex(index);
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the test sends it
    // itself.
    Q_EMIT values->activated(index);
    EXPECT_FALSE(wind->isEnabled());
    EXPECT_FALSE(wind->isChecked());
    TWParam param{.Type = 4};
    manager_.Parameters().GetParamInfo(param);
    EXPECT_TRUE(param.Visible && param.ShowValues && param.PointSymbols) << "wind as numbers";
    // The forecast has no waves: their arrow boxes stay off whatever the values show.
    EXPECT_FALSE(Enabled("chbCustomTotalWaves"));
    EXPECT_FALSE(Enabled("chbCustomSwell"));
    values->setCurrentIndex(0);
    Q_EMIT values->activated(0);
    EXPECT_TRUE(wind->isEnabled()) << "values off: wind may have its arrows again";
    // Turning values off frees the wind box but not a box whose field is absent from the forecast.
    EXPECT_FALSE(Enabled("chbCustomTotalWaves"));
}

TEST_F(WeatherWindowTest, AForecastOfOneTimeLeavesTheTimeControlsOff) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kWaves));
    ASSERT_TRUE(manager_.IsDataLoaded()) << manager_.GetForecastError().toStdString();
    // With a single time there is nowhere to step, so the pickers and the slider are off as well.
    for (const char* name : {"WbtnTimeStepPrevDay", "WbtnTimeStepPrev", "WbtnTimeStepNext", "WbtnTimeStepNextDay",
                             "WdtpDate", "WdtpTime", "WbtnTimeNow", "WtbTime"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Enabled("WlblStartTime"));
    EXPECT_TRUE(Enabled("sbtEasyWaves"));
}

TEST_F(WeatherWindowTest, AForecastThatLeftFieldsOutSaysWhichBesideIt) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath("grib/world/ecmwf-precipitation-two-grids.grib"));
    // Part of the file is usable: the forecast counts as loaded, and the message page still names
    // the field and time left out.
    EXPECT_TRUE(manager_.IsDataLoaded());
    EXPECT_TRUE(OnMessagePage());
    EXPECT_EQ(Message(),
              "Weather Data Error: Precipitation, 2017-10-19 00:00Z: it lies on another grid than the field's other "
              "times.\n");
    // A refused file names its reason.
    Load(TestDataPath("grib/world/ecmwf-wind-on-levels.grib"));
    // The second message replaces the first, so nothing about the earlier file is left in it.
    EXPECT_EQ(Message(),
              "No weather data has been loaded.\n\nWeather Data error: The file holds no field that the overlay shows: "
              "sea-level pressure, 2 m or surface temperature, 10 m or surface wind, cloud cover, precipitation, "
              "waves, ice, current, sea temperature or water level.\n");
}

TEST_F(WeatherWindowTest, FilesAreTakenByWhatTheyHold) {
    Init();
    // QFile closes in its destructor when the lambda returns, so the content is written out before
    // the window opens the path.
    const auto written = [this](const char* name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    // Called without Load(): this file is turned away within the call, so the message is there on
    // return. A name ending in .grb is not enough.
    window_.LoadWeatherFile(written("notes.grb", "nothing of the weather"));
    EXPECT_EQ(Message(), "The specified file did not have a .grb or .xml extention.");

    // GRIB in name and head only: the decoder refuses it and the window says so once it has ended.
    Load(written("broken.xml.txt", "GRIB and then nothing"));
    // Here Load() waits, since the head passes for GRIB and the failure comes from the load
    // thread.
    EXPECT_FALSE(manager_.IsDataLoaded());
    EXPECT_TRUE(Message().startsWith("No weather data has been loaded.\n\nWeather Data error: "))
        << Message().toStdString();
    EXPECT_TRUE(Find<QWidget>("PanelMessageButtons")->isVisible());

    // A file that is gone is no question of its name: the load says what failed.
    Load(folder_.filePath("gone.grb"));
    EXPECT_TRUE(Message().startsWith("No weather data has been loaded.\n\nWeather Data error: "))
        << Message().toStdString();

    // A cyclone file written with a byte-order mark is still a cyclone file.
    window_.LoadWeatherFile(written("storms.dat", "\xEF\xBB\xBF<?xml version=\"1.0\"?><nothing/>"));
    // The prefix shows which reader took the file: the ending .dat says nothing of cyclones, and
    // the three bytes before the XML head did not hide the content. The root element is no cyclone
    // data, so an error is the expected end.
    EXPECT_TRUE(Message().contains("Cyclone Data error: ")) << "read as cyclones: " << Message().toStdString();
}

TEST_F(WeatherWindowTest, ADownloadErrorIsShownOnceAndFreesTheOptionsButNotTheThemes) {
    Init();
    downloads_.error = "Connection refused.";
    // The refresh takes the text from LastError() and clears it through ClearLastError(), so the
    // second call below finds nothing to show.
    window_.RefreshStatus();
    EXPECT_EQ(Message(), "Weather Download component error:Connection refused.\n");
    EXPECT_TRUE(downloads_.error.isEmpty()) << "cleared once shown";
    for (const char* name : {"btnViewMode", "lblCursorInfo", "cmbCursorInfo"}) EXPECT_TRUE(Enabled(name)) << name;
    // Theme buttons need a forecast, which an error does not bring.
    EXPECT_FALSE(Enabled("sbtEasyPres"));
    window_.RefreshStatus();
    EXPECT_FALSE(OnMessagePage());
}

TEST_F(WeatherWindowTest, NoCyclonesInEffectIsSaidOnceOverAForecast) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    ASSERT_TRUE(manager_.IsDataLoaded());
    // Read directly and not through Load(): the cyclone message is there when the call returns.
    window_.LoadWeatherFile(SourcePath("tests/weather/cyclones/none.xml"));
    EXPECT_EQ(Message(), "No cyclones in effect at last download.\n");
    // The remark is not kept, so the next refresh takes the message page away.
    window_.RefreshStatus();
    EXPECT_FALSE(OnMessagePage()) << Message().toStdString();
    // One storm: its buttons come on.
    window_.LoadWeatherFile(SourcePath("tests/weather/cyclones/one-storm.xml"));
    EXPECT_FALSE(OnMessagePage()) << Message().toStdString();
    EXPECT_TRUE(Enabled("sbtEasyCyclones"));
}

TEST_F(WeatherWindowTest, AUnitChoiceSetsEveryKindOfItsList) {
    Init();
    Find("sbtUnits")->click();
    auto* temperature = Find<QComboBox>("WUcmbTemp");
    ASSERT_TRUE(temperature->isEnabled()) << "no forecast is needed";
    const int fahrenheit = temperature->findText("Fahrenheit");
    temperature->setCurrentIndex(fahrenheit);
    Q_EMIT temperature->activated(fahrenheit);
    // The kinds behind the one list are checked one by one, as a missed kind would keep its old
    // unit.
    for (int kind : {3, 11, 13}) EXPECT_EQ(manager_.Parameters().GetParamUnits(kind), 8u) << kind;
    auto* heights = Find<QComboBox>("WUcmbHeights");
    heights->setCurrentIndex(1);
    Q_EMIT heights->activated(1);
    for (int kind : {10, 8, 9}) EXPECT_EQ(manager_.Parameters().GetParamUnits(kind), 2048u) << kind;
    EXPECT_FALSE(Find("sbtLegend")->isChecked());
    Find("sbtLegend")->click();
    EXPECT_FALSE(Find("sbtUnits")->isChecked()) << "one page at a time";
}

TEST_F(WeatherWindowTest, TheWindLegendFollowsTheUnitUnlessTheArrowsAreInKnots) {
    Init();
    Find("sbtLegend")->click();
    auto* legend = Find<QComboBox>("cmbLegend");
    EXPECT_EQ(legend->count(), 12) << "without a forecast, the fixed list";
    auto* picture = Find<QLabel>("ImageLegend");
    EXPECT_EQ(picture->property("legendFile").toString(), "pressure.png");
    const auto choose_wind = [&] {
        const int index = legend->findText("Wind");
        legend->setCurrentIndex(index);
        Q_EMIT legend->activated(index);
        return picture->property("legendFile").toString();
    };
    // With unit 128 for kind 4 the picture is wind_ms.png; setting knots changes the picture
    // though the unit stays.
    manager_.Parameters().SetParamUnits(4, 128);
    EXPECT_EQ(choose_wind(), "wind_ms.png");
    manager_.Parameters().SetWindInKnots(true);
    EXPECT_EQ(choose_wind(), "wind_kn.png");
}

TEST_F(WeatherWindowTest, TheLegendIsDrawnAgainInTheColoursOfANewScheme) {
    Init();
    Find("sbtLegend")->click();
    auto* picture = Find<QLabel>("ImageLegend");
    const QImage day = picture->pixmap().toImage();
    ASSERT_EQ(day.size(), WeatherPicture::kLegendSize);
    // Order matters: the redraw set off by setPalette() asks the callback for colours, and would
    // draw the day again if palette_ were still the old one.
    palette_ = StandardPalette(ColourScheme::kNight);
    QApplication::setPalette(QPalette(Qt::black));
    ASSERT_TRUE(WaitUntil([&] { return picture->pixmap().toImage() != day; }));
    EXPECT_LT(qGray(picture->pixmap().toImage().pixel(5, 5)), qGray(day.pixel(5, 5))) << "a dark ground at night";
}

TEST(WeatherLegend, EveryPictureShowsItsLayerInTheSchemesColours) {
    const cWeatherObjects table;
    for (const char* name : {"pressure.png", "temp.png", "wind_kn.png", "wind_mph.png", "wind_ms.png", "wind_bft.png",
                             "current.png", "rain.png", "ice.png", "swell.png", "waves.png", "clouds.png",
                             "seatemp.png", "waterlevel.png", "cyclones.png"}) {
        const QImage day = WeatherPicture::Legend(name, table, StandardPalette(ColourScheme::kDay));
        const QImage night = WeatherPicture::Legend(name, table, StandardPalette(ColourScheme::kNight));
        ASSERT_EQ(day.size(), WeatherPicture::kLegendSize) << name;
        // The ground is the sea's colour of the scheme, and something is drawn over it.
        const QRgb ground = StandardPalette(ColourScheme::kDay)[ColourToken::DEPDW];
        EXPECT_EQ(day.pixel(5, 5) & 0xFFFFFF, ground & 0xFFFFFF) << name;
        int drawn = 0;
        // Counting starts at row 26 and keeps two pixels off the other edges, so the 500 pixels
        // have to come from the body of the picture.
        for (int y = 26; y < day.height() - 2; ++y) {
            for (int x = 2; x < day.width() - 2; ++x) drawn += (day.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF);
        }
        EXPECT_GT(drawn, 500) << name << ": a ramp, lines or symbols";
        EXPECT_LT(qGray(night.pixel(5, 5)), qGray(day.pixel(5, 5))) << name;
    }
    EXPECT_TRUE(WeatherPicture::Legend("dewpoint.png", table, StandardPalette(ColourScheme::kDay)).isNull());
    // The ramp of the fill runs as on the chart: low pressure blue at the left, high pressure warm at the right.
    const QImage pressure = WeatherPicture::Legend("pressure.png", table, StandardPalette(ColourScheme::kDay));
    // Two points on one row, 14 pixels in from the left and right edges, stand for the ends of the
    // ramp.
    const QColor low = pressure.pixel(14, 42);
    const QColor high = pressure.pixel(WeatherPicture::kLegendSize.width() - 14, 42);
    EXPECT_GT(low.blue(), low.red());
    EXPECT_GT(high.red(), high.blue());
}

TEST(WeatherFileAge, IsByTheEndOfThePeriodAndItsHalf) {
    const DayCount now = 45000;
    // The class sets the days since the start against the period: with a period of 10, an age of 5
    // still gives 0, 6 is past the half and gives 1, and 11 is past the end and gives 2.
    struct Case {
        DayCount start;
        int age;
    };
    for (const Case& c : {Case{now - 6, 1}, Case{now - 5, 0}, Case{now - 11, 2}}) {
        EXPECT_EQ(FileAgeClass({.StartDate = c.start, .Period = 10}, now), c.age) << now - c.start;
    }
    EXPECT_EQ(FileAgeClass({.SendTime = now - 11, .StartDate = -1, .Period = 10}, now), 2) << "by the send time";
}

TEST_F(WeatherWindowTest, TheFileListDeletesAndDescribes) {
    Init();
    // The register's clock is set to the same moment as the window's, so the age limit is counted
    // from now_.
    downloads_.now = ToDayCount(now_);
    // The first file is exactly 14 days old, the second one second older, 1 / 86400 of a day, so
    // the strict comparison in the register removes just the second.
    downloads_.files = {
        {.FileName = "/w/a.grb",
         .SendTime = downloads_.now - 14,
         .StartDate = downloads_.now - 14,
         .Name = "GFS",
         .Period = 3,
         .TimeStep = 3,
         .North = 48,
         .South = 25,
         .West = -30,
         .East = 12,
         .Objects = {{.Name = "Wind"}, {.Name = "Pressure"}}},
        {.FileName = "/w/b.grb",
         .SendTime = downloads_.now - 14 - 1.0 / 86400,
         .StartDate = -1,
         .Name = "Old",
         .Period = 3,
         .TimeStep = 1},
    };
    Find("sbtData")->click();
    EXPECT_TRUE(Enabled("WDLbtnLoad"));
    EXPECT_FALSE(Enabled("WDLbtnCurInfo")) << "nothing of the list is loaded";
    Find("WDLbtnSelInfo")->click();
    EXPECT_EQ(Find<QLabel>("WDDlblModel")->text(), "GFS");
    // The sign of West = -30 becomes a letter after three digits of degrees and the minutes.
    EXPECT_EQ(Find<QLabel>("WDDlblCovWest")->text(), "030 00.00W");
    EXPECT_EQ(Find<QLabel>("WDDlblParams")->text(), "Wind, Pressure");
    EXPECT_TRUE(Find<QLabel>("WDDlblPeriod")->text().endsWith("(Resolution: 3 hours)"));
    Find("WDDbtnBack")->click();

    Find("WDLbtnDelOld")->click();
    EXPECT_EQ(Message(), "1 weather forecasts were deleted.");
    ASSERT_EQ(downloads_.files.size(), 1u) << "exactly fourteen days old stays";
    Find("btnMessageOk")->click();
    // The second run asks again even though nothing is old enough, which is why WARNING is listed
    // twice at the end.
    Find("WDLbtnDelOld")->click();
    EXPECT_EQ(Message(), "No weather forecasts were deleted.");
    Find("btnMessageOk")->click();
    Find("WDLbtnDelete")->click();
    EXPECT_TRUE(downloads_.files.empty());
    EXPECT_TRUE(Find<QLabel>("WDLlblNoFiles")->isVisible());
    EXPECT_FALSE(Enabled("WDLbtnLoad"));
    EXPECT_EQ(prompts_.asked, (QStringList{"WARNING", "WARNING", "Delete weather file?"}));
}

TEST_F(WeatherWindowTest, TheChartFramesTheFileThatIsSelectedOrDescribed) {
    Init();
    downloads_.files = {
        {.FileName = "/w/a.grb", .StartDate = 1, .Name = "A", .North = 48, .South = 25, .West = -30, .East = 12},
        {.FileName = "/w/b.grb", .StartDate = 1, .Name = "B", .North = 60, .South = 50, .West = 170, .East = -170},
    };
    // Set as shown beforehand, so that its removal by opening the page can be seen.
    frames_.model_coverage = {.area = CoverageRect(-10, -10, 10, 10), .shown = true};
    Find("sbtData")->click();
    EXPECT_FALSE(frames_.model_coverage.shown) << "opening a page takes both frames away";
    ASSERT_TRUE(frames_.download_area.shown) << "the first row is selected";
    // The order is west, south, east, north.
    EXPECT_EQ(frames_.download_area.area, CoverageRect(-30, 25, 12, 48));

    auto* list = Find<QTableWidget>("WDLsgrFiles");
    list->selectRow(1);
    // East is less than west here: the box runs from 170 over 180 to -170 and is 20 degrees wide.
    // The numbers are passed on as they are.
    EXPECT_EQ(frames_.download_area.area, CoverageRect(170, 50, -170, 60)) << "across 180 degrees";
    const int before = redraws_;
    Find("WDLbtnSelInfo")->click();
    EXPECT_TRUE(frames_.download_area.shown);
    EXPECT_EQ(frames_.download_area.area, CoverageRect(170, 50, -170, 60));
    EXPECT_GT(redraws_, before);
    Find("WDDbtnBack")->click();
    EXPECT_TRUE(frames_.download_area.shown) << "back on the list, its selected row is framed again";

    // sbtData toggles: this click closes the page, the next one opens it again.
    Find("sbtData")->click();
    EXPECT_FALSE(frames_.download_area.shown) << "closing the page";
    Find("sbtData")->click();
    ASSERT_TRUE(frames_.download_area.shown);
    window_.hide();
    EXPECT_FALSE(frames_.download_area.shown) << "closing the window";
}

TEST_F(WeatherWindowTest, HidingTakesTheOverlayAway) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    ASSERT_TRUE(manager_.IsOverlayVisible());
    bool closed = false;
    QObject::connect(&window_, &TWeatherDlg2::Closed, [&] { closed = true; });
    // hide() does the closing before it returns, so the checks below need no wait.
    window_.hide();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(manager_.IsOverlayVisible());
}

TEST_F(WeatherWindowTest, HidingTheWindowStopsFollowingARequestAndKeepsItOrdered) {
    Init();
    ManualClock clock;
    // A real download manager over a link without news, so the request is still pending at the end
    // of the test.
    WeatherDLManager downloads(clock, folder_.path(), "KESTROVA-TEST", [] { return std::make_unique<QuietLink>(); });
    ASSERT_EQ(downloads.Init(), 0) << downloads.LastError.toStdString();
    downloads.RequestPending = true;  // as a request taken up from the last run
    // A second window, with this manager as its download_manager. It is declared after the manager
    // and so destroyed before it.
    TWeatherDlg2 window{host_, manager_, &downloads_, {.now = [this] { return now_; }, .download_manager = &downloads}};
    window.show();
    // Find() searches window_, so the local window needs its own lookup.
    const auto find = [&](const char* name) { return window.findChild<QPushButton*>(name); };
    QTimer& timer = window.DownloadPages().Timer();

    // With a request pending, the Data page opens on the active request.
    find("sbtData")->click();
    ASSERT_EQ(window.findChild<QStackedWidget*>("PageControlData")->currentWidget()->objectName(), "TabDataReqActive");
    ASSERT_TRUE(find("WDAbtnLoadContinue")->isEnabled());
    find("WDAbtnLoadContinue")->click();
    ASSERT_TRUE(timer.isActive());

    window.hide();
    // Hiding stops the timer alone; the request itself stays with the manager.
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(downloads.RequestPending);

    // Shown again, the request waits for "Continue Download".
    window.show();
    find("sbtData")->click();
    // Showing the window does not resume the request by itself; the timer waits for the button.
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(window.findChild<QLabel*>("WDAlblCaption")->text(),
              "Weather forecast request is pending, continue or cancel download...");
    EXPECT_TRUE(find("WDAbtnLoadContinue")->isEnabled());

    // Leaving the Data page for another page stops it too.
    find("WDAbtnLoadContinue")->click();
    ASSERT_TRUE(timer.isActive());
    find("sbtLegend")->click();
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(downloads.RequestPending);
}

}  // namespace
}  // namespace kestrova
