/// The weather window over a chart view, with a register of files, prompts that say Yes and a quiet data centre.
#pragma once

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

// Paths are relative to the test data folder; TestDataPath() completes them.
constexpr char kGfs[] = "grib/gfs-20130214-east-atlantic.grb";
constexpr char kWaves[] = "grib/gfswave.t18z.atlocn.0p16.f001.grib2";

/// The register of downloaded files, as the download manager would keep it.
class FakeDownloads : public WeatherDownloads {
public:
    bool IsInitialized() const override { return initialised; }
    const std::vector<WeatherFileInfo>& Files() const override { return files; }
    bool RequestPending() const override { return false; }
    QString LastError() const override { return error; }
    void ClearLastError() override { error.clear(); }
    // index has to name an existing entry of files.
    int DeleteWeatherFile(int index) override {
        files.erase(files.begin() + index);
        return 0;
    }
    int DeleteOldWeatherFiles(double days, int& deleted) override {
        // The comparison is strict, so a file exactly as old as the limit stays. The test has to
        // set now, which starts at 0.
        deleted =
            static_cast<int>(std::erase_if(files, [&](const WeatherFileInfo& f) { return f.SendTime < now - days; }));
        return 0;
    }

    bool initialised = true;
    std::vector<WeatherFileInfo> files;
    QString error;
    DayCount now = 0;
};

/// Answers every question with Yes.
class YesPrompts : public Prompts {
public:
    void Show(const Prompt& prompt, Continuation then) override {
        // Recorded before the answer, so a question raised by the continuation is listed after
        // this one.
        asked << prompt.title;
        // The answer is given inside Show(), so a test need not wait for it.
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
    // Returns 1 where the other calls return 0: no response is waiting.
    int PeekResponse(std::string&) override { return 1; }
    int GetResponse(std::string&, const std::optional<QString>&) override { return 0; }
    int ContinueWithFile(const QString&) override { return 0; }
    int Continue() override { return 0; }
    QString ErrorDescription() const override { return {}; }
};

// Holds what the window works on, in an order that matters: members are built from the top down
// and destroyed in reverse. window_ comes last because it is given references and pointers to
// members above it, and its callbacks read others through this.
class WeatherWindowTest : public testing::Test {
protected:
    WeatherWindowTest() {
        view_.SetSize({400, 300});
        TMapViewInitialValues start;
        start.position = {.scale = 3'000'000, .centre = ToGeoPoint(LatLon{40, -20})};
        charts_.AddView(view_, start);
        // isVisible() is true for a widget when its parents are shown as well, so the surface has
        // to be on show before page visibility can be tested.
        surface_.resize(1400, 900);
        surface_.show();
    }

    // The manager gets its view before the window is shown; a window shown over an uninitialised
    // manager has just an error message to offer.
    void Init() {
        manager_.Init(&view_);
        window_.show();
    }

    /// Through the window, on the load thread.
    void Load(const QString& path) {
        bool finished = false;
        QObject::connect(&manager_, &WeatherManager2::ForecastLoadFinished, [&] { finished = true; });
        window_.LoadWeatherFile(path);
        // ASSERT ends Load() alone, not the test that called it, so a test that needs the data
        // asks IsDataLoaded() itself.
        ASSERT_TRUE(WaitUntil([&] { return finished; }));
    }

    template <typename Widget = QPushButton>
    Widget* Find(const QString& name) const {
        auto* widget = window_.findChild<Widget*>(name);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the message
        // names the widget before null goes back to the caller.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Message() const { return Find<QLabel>("StaticTextMessage")->text(); }
    bool OnMessagePage() const { return Find<QWidget>("TabSheetMessage")->isVisible(); }
    // Also false when a parent is disabled, as isEnabled() takes the parents into account.
    bool Enabled(const QString& name) const { return Find<QWidget>(name)->isEnabled(); }
    DayCount Current() const {
        DayCount t = 0;
        manager_.GetCurrentTime(t);
        return t;
    }

    // A new folder for each test, deleted with the fixture, keeps the settings in Weather.ini from
    // reaching the next test.
    QTemporaryDir folder_;
    TempFolder chart_folder_;
    MapManager charts_{chart_folder_.Folder()};
    MapView view_{ViewId::kMain};
    WeatherManager2 manager_{folder_.filePath("Weather.ini")};
    QWidget surface_;
    PlainHost host_{&surface_};
    // This is 30 hours into the kGfs forecast, which starts on 14 February at 06:00.
    QDateTime now_{QDate(2013, 2, 15), QTime(12, 0), QTimeZone::utc()};
    FakeDownloads downloads_;
    YesPrompts prompts_;
    WeatherFrames frames_;
    int redraws_ = 0;
    // Handed out through a callback, so a test changes the scheme by assigning to it.
    Palette palette_ = StandardPalette(ColourScheme::kDay);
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

}  // namespace kestrova
