/// The download pages over a download manager whose data-centre link the test scripts.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "datacentre/download_results.h"
#include "datacentre/weather_dl_manager.h"
#include "dialogs/weather/download_area.h"
#include "dialogs/weather/weather_download_pages.h"
#include "dialogs/weather/weather_request_page.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {

/// The data-centre link as the pages see it through the manager: it takes every request and reports what the test
/// scripts.
class ScriptedLink : public DataCentreLink {
public:
    // The handler is dropped, so this link raises no events; a scripted state gets through when
    // the manager asks for a response.
    void SetEventHandler(DataCentreEventHandler) override {}
    int Initialize(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    int SetConfiguration(const std::string& text) override {
        configurations.push_back(text);
        return 0;
    }
    // The answer is fixed and does not reflect what SetConfiguration was given. One character
    // stands ahead of the XML, as in the responses below.
    int GetConfiguration(std::string& text) override {
        text =
            "X<Saved_Configuration><field ID=\"ProtocolType\" caption=\"c\" value=\"1\"/><group ID=\"HTTPGroup\" "
            "caption=\"c\" filter=\"0\"><field ID=\"HttpTimeout\" caption=\"c\" value=\"30\"/></group>"
            "</Saved_Configuration>";
        return 0;
    }
    // Sending is only recorded. The request stays unanswered until the test calls Report.
    int SendRequest(const std::string& text) override {
        sent.push_back(text);
        return 0;
    }
    int PeekResponse(std::string& text) override {
        // A result other than 0 leaves the text untouched, as there is no state to hand over.
        if (peek_result != 0) return peek_result;
        text = "X" + state;
        return 0;
    }
    // Hands over the current state whatever peek_result says, and ignores the file argument.
    int GetResponse(std::string& text, const std::optional<QString>&) override {
        text = "X" + state;
        return 0;
    }
    int ContinueWithFile(const QString&) override { return 0; }
    int Continue() override { return 0; }
    QString ErrorDescription() const override { return peek_result == download_result::kTransport ? "No route" : ""; }

    /// The state of the last data request sent, as the data centre would report it.
    void Report(int percentage, const QString& error) {
        // Starts from the request that was really sent, so that what the test does not set matches
        // it. At least one request must have been sent before.
        WeatherRequest request;
        std::string text = sent.back();
        ASSERT_TRUE(request.ReadXml(text));
        request.Percentage = percentage;
        request.Error = error;
        request.State = 2;
        ASSERT_TRUE(request.MakeXml(state));
        // Set last, so that a state that could not be written is not announced. It stays 0 until
        // the test changes it, and further peeks return the same state.
        peek_result = 0;
    }

    std::vector<std::string> sent;
    std::vector<std::string> configurations;
    // XML without the leading character, which is added when it is handed over.
    std::string state;
    int peek_result = download_result::kNothingNew;
};

// The objects go in as ready XML and the name is not escaped. The default validity of 60000 lies
// after the fixture's present day of 50000.
inline std::string Product(int id, const char* name, const char* objects, double valid = 60000) {
    return fmt::format(
        R"(<Product Name="{}" Description="{} model" Scheduled="1" Valid="{}" id="{}"><Coverage Area="400" Name="Atlantic" North="70" South="-20" West="-80" East="20"/>{}<TimeStep Value="6"/><TimeStep Value="3"/><Period Value="1"/><Period Value="3"/></Product>)",
        name, name, valid, id, objects);
}

constexpr char kTwoObjects[] = R"(<Object Description="10 m" HeaderWeight="2000" Name="Wind" Weight="100" id="4"/>
<Object Description="MSL" HeaderWeight="0" Name="Pressure" Weight="50" id="2"/>)";
constexpr char kOneObject[] = R"(<Object Description="cyclones" HeaderWeight="0" Name="Cyclones" Weight="1" id="13"/>)";

class DownloadPagesTest : public testing::Test {
protected:
    // Call this first in a test: manager_, pages_ and link_ are null until then. The files are
    // written before the manager is created over the folder, and a failed assertion leaves Start
    // without building the pages.
    void Start(bool with_subscription, int protocol = kProtocolInternet, const char* proxy_type = "0") {
        folder_.Write(
            "Weather/DCAM/configuration.xml",
            QByteArray::fromStdString(fmt::format(
                R"(<?xml version="1.0"?><Saved_Configuration><field ID="ProtocolType" caption="c" value="{}"/><group ID="HTTPGroup" caption="c" filter="0"><field ID="HttpTimeout" caption="c" value="30"/><field ID="HTTPProxyType" caption="c" value="{}"/><group ID="HTTPProxy" caption="c" filter="0"><field ID="HTTPProxyServer" caption="c" value=""/><field ID="HTTPProxyPort" caption="c" value="3128"/></group></group><group ID="Unknown" caption="kept" filter="7"><field ID="Other" caption="c" mask="##" value="x"/></group></Saved_Configuration>)",
                protocol, proxy_type)));
        // Without this file the manager starts with no subscription. "Old" ended at 40000, before
        // the fixture's present day, so it is the expired one of the three.
        if (with_subscription) {
            folder_.Write(
                "Weather/Subscription/Subscription.xml",
                QByteArray::fromStdString("<Saved_Weather_Download_Subscription><Weather_Subscription>" +
                                          Product(1, "GFS", kTwoObjects) + Product(10, "Cyclones", kOneObject) +
                                          Product(5, "Old", kTwoObjects, 40000) +
                                          "</Weather_Subscription></Saved_Weather_Download_Subscription>"));
        }
        manager_ = std::make_unique<WeatherDLManager>(clock_, folder_.Path(), "KESTROVA-TEST", [this] {
            auto link = std::make_unique<ScriptedLink>();
            // The manager takes ownership of the link, so the plain pointer is kept for scripting
            // before the link is handed over. It is valid as long as the manager keeps that link.
            link_ = link.get();
            return link;
        });
        ASSERT_EQ(manager_->Init(), 0) << manager_->LastError.toStdString();
        // The callbacks read the fixture's members when they are called, so a test may change
        // screen_ or scale_ after Start and the pages see the new value on their next call.
        pages_ = std::make_unique<WeatherDownloadPages>(
            data_pages_,
            WeatherDownloadLinks{.manager = manager_.get(),
                                 .frames = &frames_,
                                 .chart_redraw = [] {},
                                 .visible_area = [this] { return screen_; },
                                 .chart_scale = [this] { return scale_; },
                                 .chart_centre = [] { return GeoPoint{.La = deg2nrm(-20), .Fi = deg2nrm(20)}; },
                                 .now = [] { return DayCount{50000}; },
                                 .show_message = [this](const QString& text) { messages_ << text; },
                                 .show_file_list = [this] { file_list_shown_ = true; },
                                 .load_file = [this](const QString& path) { loaded_ << path; }});
        // Child widgets do not count as visible until their window is shown, which matters to
        // tests that ask isVisible.
        data_pages_.show();
        pages_->OpenDownload();
    }

    // Searches the whole widget tree by type and object name. A missing control is reported by
    // name and comes back as null, since ASSERT cannot be used in a function that returns a value.
    template <class Control>
    Control* Find(const char* name) {
        auto* control = data_pages_.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Text(const char* name) { return Find<QLabel>(name)->text(); }
    QWidget* Page() { return data_pages_.currentWidget(); }

    // Setting the index in code does not send the signal that a user's choice does, so the click
    // handler is called by hand. An unknown name gives index -1, which clears the choice.
    void ChooseModel(const char* name) {
        auto* model = Find<QComboBox>("WDScmbModel");
        model->setCurrentIndex(model->findText(name));
        pages_->RequestPage().WDScmbModelClick();
    }
    // The text must match exactly. Rows already ticked stay so, which lets a test call this
    // several times to gather objects; a name that is not listed ticks nothing.
    void Tick(const char* object) {
        auto* params = Find<QListWidget>("WDSclbParams");
        for (int row = 0; row < params->count(); ++row) {
            if (params->item(row)->text() == object) params->item(row)->setCheckState(Qt::Checked);
        }
    }

    // Members are destroyed from the last to the first: pages_ goes before manager_, whose plain
    // pointer it was given, and both go before the widgets, frames, folder and clock they were
    // built on.
    ManualClock clock_;
    TempFolder folder_;
    QStackedWidget data_pages_;
    WeatherFrames frames_;
    // 40 by 20 degrees is 800 square degrees, twice the 400 the products allow, so the screen as
    // it stands is over the limit.
    GeoRect screen_{deg2nrm(-40), deg2nrm(10), deg2nrm(0), deg2nrm(30)};
    int scale_ = 3'000'000;
    QStringList messages_;
    bool file_list_shown_ = false;
    QStringList loaded_;
    ScriptedLink* link_ = nullptr;
    std::unique_ptr<WeatherDLManager> manager_;
    std::unique_ptr<WeatherDownloadPages> pages_;
};

}  // namespace kestrova
