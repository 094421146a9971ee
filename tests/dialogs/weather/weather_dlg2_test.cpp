#include "weather_window_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherWindowTest, WithoutWeatherComponentsOnlyTheErrorShows) {
    window_.show();
    EXPECT_EQ(Message(), "ERROR\n\nWeather components are not initalized");
    EXPECT_TRUE(OnMessagePage());
    EXPECT_FALSE(Find<QWidget>("PanelMessageButtons")->isVisible()) << "no OK button";
}

TEST_F(WeatherWindowTest, WithNoForecastTheDisplayControlsAreOffAndNothingIsSaid) {
    Init();
    EXPECT_FALSE(OnMessagePage());
    for (const char* name : {"btnViewMode", "cmbCursorInfo", "sbtEasyPres", "sbtEasyWind", "WtbTime", "WbtnTimeNow"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Enabled("sbtData"));
    EXPECT_EQ(Find<QDateEdit>("WdtpDate")->date(), now_.date()) << "the greyed pickers show today";
    EXPECT_EQ(Find<QTimeEdit>("WdtpTime")->time(), QTime(now_.time().hour(), 0));
}

TEST_F(WeatherWindowTest, DataIsOffWhileTheDownloadManagerIsNotSetUp) {
    downloads_.initialised = false;
    Init();
    EXPECT_FALSE(Enabled("sbtData"));
    window_.hide();
    downloads_.initialised = true;
    window_.show();
    EXPECT_TRUE(Enabled("sbtData")) << "once it is";
}

TEST_F(WeatherWindowTest, TheViewModeButtonSaysInTheLanguageWhichViewItLeadsTo) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    TempFolder home;
    home.Write("Norsk.lng", "[WeatherDlg]\r\n10c=Egen\r\n10e=Enkel\r\n");
    window_.Translate(LanguageFile(home.Folder(), "Norsk"));
    EXPECT_EQ(Find("btnViewMode")->text(), "Egen");
    Find("btnViewMode")->click();
    EXPECT_EQ(Find("btnViewMode")->text(), "Enkel");
    window_.Translate(LanguageFile(home.Folder(), "Missing"));
    EXPECT_EQ(Find("btnViewMode")->text(), "Enkel") << "a file without the keys keeps the captions";
}

TEST_F(WeatherWindowTest, AForecastThatLeftFieldsOutSaysWhichBesideIt) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath("grib/world/ecmwf-precipitation-two-grids.grib"));
    EXPECT_TRUE(manager_.IsDataLoaded());
    EXPECT_TRUE(OnMessagePage());
    EXPECT_EQ(Message(),
              "Weather Data Error: Precipitation, 2017-10-19 00:00Z: it lies on another grid than the field's other "
              "times.\n");
    // A refused file names its reason.
    Load(TestDataPath("grib/world/ecmwf-wind-on-levels.grib"));
    EXPECT_EQ(Message(),
              "No weather data has been loaded.\n\nWeather Data error: The file holds no field that the overlay shows: "
              "sea-level pressure, 2 m or surface temperature, 10 m or surface wind, cloud cover, precipitation, "
              "waves, ice, current, sea temperature or water level.\n");
}

TEST_F(WeatherWindowTest, FilesAreTakenByWhatTheyHold) {
    Init();
    const auto written = [this](const char* name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    window_.LoadWeatherFile(written("notes.grb", "nothing of the weather"));
    EXPECT_EQ(Message(), "The specified file did not have a .grb or .xml extention.");
    // A word GRIB beyond the first few kilobytes is no message either.
    window_.LoadWeatherFile(written("long.txt", QByteArray(5000, ' ') + "GRIB files follow"));
    EXPECT_EQ(Message(), "The specified file did not have a .grb or .xml extention.");

    // A message after a long transmission header goes to the decoder, which reads it wherever it begins.
    Load(written("bulletin.bin", QByteArray(5000, '\x7f') + QByteArray("GRIB\0\0\0\x01", 8)));
    EXPECT_TRUE(Message().startsWith("No weather data has been loaded.\n\nWeather Data error: "))
        << Message().toStdString();

    // GRIB in name and head only: the decoder refuses it and the window says so once it has ended.
    Load(written("broken.xml.txt", "GRIB and then nothing"));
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
    EXPECT_TRUE(Message().contains("Cyclone Data error: ")) << "read as cyclones: " << Message().toStdString();
}

/// What this process has read from files so far, all its threads together.
qint64 BytesReadSoFar() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

TEST_F(WeatherWindowTest, ALargeFileIsLookedThroughOnTheLoadThread) {
    Init();
    // Sparse files: their size costs no disk.
    const auto sized = [this](const char* name, qint64 size, const QByteArray& tail = {}) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size - tail.size()));
        EXPECT_TRUE(file.seek(size - tail.size()));
        file.write(tail);
        return path;
    };
    // Two gigabytes picked by mistake: the window reads a few megabytes of it and the watch goes on while the decoder
    // finds no forecast in the rest.
    const QString large = sized("mistake.iso", qint64{2} << 30);
    bool finished = false;
    QObject::connect(&manager_, &WeatherManager2::ForecastLoadFinished, [&] { finished = true; });
    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    window_.LoadWeatherFile(large);
    EXPECT_LT(BytesReadSoFar() - before, qint64{64} << 20) << "the window read the file through";
    EXPECT_EQ(Message(), "\n\n\nLoading weather data file...");
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_FALSE(manager_.IsDataLoaded());
    EXPECT_EQ(Message(), "No weather data has been loaded.\n\nWeather Data error: Corrupted or wrong format file.\n");

    // A message past what the window reads still goes to the decoder.
    Load(sized("late.bin", qint64{6} << 20, QByteArray("GRIB\0\0\0\x01", 8)));
    EXPECT_TRUE(Message().startsWith("No weather data has been loaded.\n\nWeather Data error: "))
        << Message().toStdString();
}

TEST_F(WeatherWindowTest, ADownloadErrorIsShownOnceAndFreesTheOptionsButNotTheThemes) {
    Init();
    downloads_.error = "Connection refused.";
    window_.RefreshStatus();
    EXPECT_EQ(Message(), "Weather Download component error:Connection refused.\n");
    EXPECT_TRUE(downloads_.error.isEmpty()) << "cleared once shown";
    for (const char* name : {"btnViewMode", "lblCursorInfo", "cmbCursorInfo"}) EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("sbtEasyPres"));
    window_.RefreshStatus();
    EXPECT_FALSE(OnMessagePage());
}

TEST_F(WeatherWindowTest, NoCyclonesInEffectIsSaidOnceOverAForecast) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    ASSERT_TRUE(manager_.IsDataLoaded());
    window_.LoadWeatherFile(SourcePath("tests/weather/cyclones/none.xml"));
    EXPECT_EQ(Message(), "No cyclones in effect at last download.\n");
    window_.RefreshStatus();
    EXPECT_FALSE(OnMessagePage()) << Message().toStdString();
    // One storm: its buttons come on.
    window_.LoadWeatherFile(SourcePath("tests/weather/cyclones/one-storm.xml"));
    EXPECT_FALSE(OnMessagePage()) << Message().toStdString();
    EXPECT_TRUE(Enabled("sbtEasyCyclones"));
}

TEST_F(WeatherWindowTest, HidingTakesTheOverlayAway) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    ASSERT_TRUE(manager_.IsOverlayVisible());
    bool closed = false;
    QObject::connect(&window_, &TWeatherDlg2::Closed, [&] { closed = true; });
    window_.hide();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(manager_.IsOverlayVisible());
}

TEST_F(WeatherWindowTest, HidingTheWindowStopsFollowingARequestAndKeepsItOrdered) {
    Init();
    ManualClock clock;
    WeatherDLManager downloads(clock, folder_.path(), "KESTROVA-TEST", [] { return std::make_unique<QuietLink>(); });
    ASSERT_EQ(downloads.Init(), 0) << downloads.LastError.toStdString();
    downloads.RequestPending = true;  // as a request taken up from the last run
    TWeatherDlg2 window{host_, manager_, &downloads_, {.now = [this] { return now_; }, .download_manager = &downloads}};
    window.show();
    const auto find = [&](const char* name) { return window.findChild<QPushButton*>(name); };
    QTimer& timer = window.DownloadPages().Timer();

    find("sbtData")->click();
    ASSERT_EQ(window.findChild<QStackedWidget*>("PageControlData")->currentWidget()->objectName(), "TabDataReqActive");
    ASSERT_TRUE(find("WDAbtnLoadContinue")->isEnabled());
    find("WDAbtnLoadContinue")->click();
    ASSERT_TRUE(timer.isActive());

    window.hide();
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(downloads.RequestPending);

    // Shown again, the request waits for "Continue Download".
    window.show();
    find("sbtData")->click();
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
