/*
 * Drives the weather download pages from request to completion, with a real WeatherDLManager
 * underneath and a scripted link in place of the data centre. Start writes the configuration and,
 * if asked, a subscription into a temporary folder, then builds the manager and the pages, so a
 * test calls it before touching a control. Tests work controls by object name or call a handler
 * directly, and read the outcome from labels, the manager's request and the texts the callbacks
 * collect. What a poll returns is set through link_, and DLTimerTimer is called by hand, so no
 * test waits for a timer.
 */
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
namespace {

/// The data-centre link as the pages see it through the manager: it takes every request and reports what the test
/// scripts.
class ScriptedLink : public DataCentreLink {
public:
    void SetEventHandler(DataCentreEventHandler) override {}
    int Initialize(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    // Texts are kept in order of arrival, so a test can see that a configuration got as far as the
    // link.
    int SetConfiguration(const std::string& text) override {
        configurations.push_back(text);
        return 0;
    }
    // The answer is a fixed configuration with one extra character ahead of the XML. The two
    // response methods build their texts the same way, so the three have to stay alike.
    int GetConfiguration(std::string& text) override {
        text =
            "X<Saved_Configuration><field ID=\"ProtocolType\" caption=\"c\" value=\"1\"/><group ID=\"HTTPGroup\" "
            "caption=\"c\" filter=\"0\"><field ID=\"HttpTimeout\" caption=\"c\" value=\"30\"/></group>"
            "</Saved_Configuration>";
        return 0;
    }
    int SendRequest(const std::string& text) override {
        sent.push_back(text);
        return 0;
    }
    // A nonzero peek_result is returned before text is touched, so the caller gets a code and no
    // new state. With 0 the reported state is handed out, and again on the next call, since
    // nothing is used up.
    int PeekResponse(std::string& text) override {
        if (peek_result != 0) return peek_result;
        text = "X" + state;
        return 0;
    }
    // Unlike the peek this ignores peek_result: the last state is handed out even when a peek
    // would report a failure.
    int GetResponse(std::string& text, const std::optional<QString>&) override {
        text = "X" + state;
        return 0;
    }
    int ContinueWithFile(const QString&) override { return 0; }
    int Continue() override { return 0; }
    // A transport failure has a reason to show and other results have an empty one. The failed
    // poll test looks for this text inside the message the page puts up.
    QString ErrorDescription() const override { return peek_result == download_result::kTransport ? "No route" : ""; }

    /// The state of the last data request sent, as the data centre would report it.
    void Report(int percentage, const QString& error) {
        // The state is made from the request that was really sent: it is parsed, progress and
        // error are filled in, and it is written back as XML, so its products match the pending
        // order. At least one request must have gone out, because back() on an empty vector is
        // undefined.
        WeatherRequest request;
        // ReadXml works on a copy, which leaves the record in sent as it went out.
        std::string text = sent.back();
        ASSERT_TRUE(request.ReadXml(text));
        request.Percentage = percentage;
        request.Error = error;
        request.State = 2;
        ASSERT_TRUE(request.MakeXml(state));
        // This comes last because a failed ASSERT leaves the function: if the state could not be
        // made, the earlier poll result stays in force.
        peek_result = 0;
    }

    std::vector<std::string> sent;
    std::vector<std::string> configurations;
    // The reported state as plain XML, without the leading character; empty until Report has run.
    std::string state;
    // Until a test changes this, a poll finds nothing new and a fresh request goes on waiting.
    int peek_result = download_result::kNothingNew;
};

// One product as subscription XML. The name goes in twice, so the subscription page reads "GFS"
// and then "GFS model". The valid figure is a day count to set against the 50000 that the now
// callback returns: the default 60000 is still good, 40000 has expired.
std::string Product(int id, const char* name, const char* objects, double valid = 60000) {
    return fmt::format(
        R"(<Product Name="{}" Description="{} model" Scheduled="1" Valid="{}" id="{}"><Coverage Area="400" Name="Atlantic" North="70" South="-20" West="-80" East="20"/>{}<TimeStep Value="6"/><TimeStep Value="3"/><Period Value="1"/><Period Value="3"/></Product>)",
        name, name, valid, id, objects);
}

// Wind stands ahead of Pressure here while the page lists Pressure first, which is why Tick looks
// a row up by its text and not by its position.
constexpr char kTwoObjects[] = R"(<Object Description="10 m" HeaderWeight="2000" Name="Wind" Weight="100" id="4"/>
<Object Description="MSL" HeaderWeight="0" Name="Pressure" Weight="50" id="2"/>)";
// A product with a single parameter, for which the page hides the parameter list and needs no tick
// from the user.
constexpr char kOneObject[] = R"(<Object Description="cyclones" HeaderWeight="0" Name="Cyclones" Weight="1" id="13"/>)";

class DownloadPagesTest : public testing::Test {
protected:
    // The files must be in place before the manager is initialised on the folder. An ASSERT in
    // here ends Start but not the test that called it, so a failed start is followed by further
    // failures in the test.
    void Start(bool with_subscription, int protocol = kProtocolInternet, const char* proxy_type = "0") {
        // The group named Unknown has a filter and a mask of its own, so that the connection page
        // test can tell whether a save carries it through unchanged.
        folder_.Write(
            "Weather/DCAM/configuration.xml",
            QByteArray::fromStdString(fmt::format(
                R"(<?xml version="1.0"?><Saved_Configuration><field ID="ProtocolType" caption="c" value="{}"/><group ID="HTTPGroup" caption="c" filter="0"><field ID="HttpTimeout" caption="c" value="30"/><field ID="HTTPProxyType" caption="c" value="{}"/><group ID="HTTPProxy" caption="c" filter="0"><field ID="HTTPProxyServer" caption="c" value=""/><field ID="HTTPProxyPort" caption="c" value="3128"/></group></group><group ID="Unknown" caption="kept" filter="7"><field ID="Other" caption="c" mask="##" value="x"/></group></Saved_Configuration>)",
                protocol, proxy_type)));
        if (with_subscription) {
            // Three products are written but two are on offer, since Old expired at day 40000. It
            // still shows on the subscription page.
            folder_.Write(
                "Weather/Subscription/Subscription.xml",
                QByteArray::fromStdString("<Saved_Weather_Download_Subscription><Weather_Subscription>" +
                                          Product(1, "GFS", kTwoObjects) + Product(10, "Cyclones", kOneObject) +
                                          Product(5, "Old", kTwoObjects, 40000) +
                                          "</Weather_Subscription></Saved_Weather_Download_Subscription>"));
        }
        // The manager owns the link it asks for. link_ is a plain pointer to the same object, set
        // when the factory runs, and good for as long as the manager keeps that link.
        manager_ = std::make_unique<WeatherDLManager>(clock_, folder_.Path(), "KESTROVA-TEST", [this] {
            auto link = std::make_unique<ScriptedLink>();
            link_ = link.get();
            return link;
        });
        ASSERT_EQ(manager_->Init(), 0) << manager_->LastError.toStdString();
        // The callbacks read the fixture's members at the time of the call, so a test can change
        // scale_ and have the new value seen without building the pages again.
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
        data_pages_.show();
        pages_->OpenDownload();
    }

    // findChild searches the whole tree below the stack, so controls on pages that are not current
    // are found too. ASSERT cannot stand in a function that returns a value, hence EXPECT: a wrong
    // name is reported and the null is still returned.
    template <class Control>
    Control* Find(const char* name) {
        auto* control = data_pages_.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Text(const char* name) { return Find<QLabel>(name)->text(); }
    QWidget* Page() { return data_pages_.currentWidget(); }

    // setCurrentIndex does not emit activated as a choice by the user does, so the page's handler
    // is called by hand after it.
    void ChooseModel(const char* name) {
        auto* model = Find<QComboBox>("WDScmbModel");
        model->setCurrentIndex(model->findText(name));
        pages_->RequestPage().WDScmbModelClick();
    }
    // Setting the check state makes the list emit itemChanged, which is how the page can hear of
    // it. A text that matches no row changes nothing and reports nothing.
    void Tick(const char* object) {
        auto* params = Find<QListWidget>("WDSclbParams");
        for (int row = 0; row < params->count(); ++row) {
            if (params->item(row)->text() == object) params->item(row)->setCheckState(Qt::Checked);
        }
    }

    ManualClock clock_;
    TempFolder folder_;
    QStackedWidget data_pages_;
    WeatherFrames frames_;
    // 40 by 20 degrees make 800 square degrees, twice the product's limit of 400, so a request for
    // this screen has to be cut down. The chart centre callback gives the middle of it.
    GeoRect screen_{deg2nrm(-40), deg2nrm(10), deg2nrm(0), deg2nrm(30)};
    int scale_ = 3'000'000;
    QStringList messages_;
    bool file_list_shown_ = false;
    QStringList loaded_;
    ScriptedLink* link_ = nullptr;
    // Declared before pages_ and so destroyed after it, because the pages hold a plain pointer to
    // the manager.
    std::unique_ptr<WeatherDLManager> manager_;
    std::unique_ptr<WeatherDownloadPages> pages_;
};

// With no subscription file there are no products, so the one thing to order is the subscription
// itself. The test follows that order from the request page to the waiting page and then cancels
// it.
TEST_F(DownloadPagesTest, WithoutASubscriptionOnlyTheSubscriptionIsOffered) {
    Start(false);
    auto* model = Find<QComboBox>("WDScmbModel");
    ASSERT_EQ(model->count(), 1);
    EXPECT_EQ(model->currentText(), "Subscription");
    EXPECT_EQ(Text("WDSlblModelDesc"), "Download weather subscription data");
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 27 kb");
    EXPECT_FALSE(Find<QPushButton>("WDSbtnShowSub")->isEnabled());
    ASSERT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());

    Find<QPushButton>("WDSbtnStart")->click();
    EXPECT_TRUE(manager_->RequestPending && manager_->IsSubscriptionRequest);
    EXPECT_EQ(Page()->objectName(), "TabDataReqActive");
    EXPECT_EQ(Text("WDAlblCaption"), "Subscription request sent to server, waiting for response...");
    EXPECT_FALSE(Find<QPushButton>("WDAbtnLoadContinue")->isEnabled());
    EXPECT_TRUE(pages_->Timer().isActive());

    // Cancelling has to undo three things together: the pending request, the poll timer and the
    // page, which gives way to the file list.
    Find<QPushButton>("WDAbtnCancel")->click();
    EXPECT_FALSE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
    EXPECT_TRUE(file_list_shown_);
}

// Follows one model request through its stages: the area is cut to the limit, the size estimate
// follows the ticks, the scale can block the start, and the request sent becomes the proposal for
// the next one.
TEST_F(DownloadPagesTest, AModelRequestIsLimitedEstimatedSentAndOfferedAgain) {
    Start(true);
    auto* model = Find<QComboBox>("WDScmbModel");
    ASSERT_EQ(model->count(), 3);  // the expired product is not offered
    EXPECT_EQ(model->itemText(0), "GFS");
    EXPECT_EQ(model->itemText(2), "Subscription");

    ChooseModel("GFS");
    EXPECT_EQ(Find<QComboBox>("WDScmbPeriod")->currentText(), "3 days");
    EXPECT_EQ(Find<QComboBox>("WDScmbTimeStep")->currentText(), "6 hours");
    EXPECT_EQ(Text("WDSlblAreaDegrees"), "400 sq.deg (Max 400)");
    EXPECT_NEAR(RectAreaSquareDegrees(pages_->RequestPage().DownloadArea()), 400, 0.01);
    EXPECT_TRUE(frames_.model_coverage.shown);
    EXPECT_TRUE(frames_.download_area.shown);
    EXPECT_FALSE(Find<QPushButton>("WDSbtnStart")->isEnabled());  // nothing ticked yet

    // click() does nothing on a disabled button, so the handler is called directly to reach its
    // own check for an empty selection.
    pages_->WDSbtnStartClick();
    EXPECT_EQ(messages_.value(0), "No parameters were selected!");

    Tick("Wind");
    EXPECT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    // The figure fits weight 100 × 400 square degrees × 12 steps (3 days at 6 hours) plus the
    // header of 2000: 482000 / 1024 = 470.7.
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 471 kb");
    Find<QCheckBox>("WDSchbCyclones")->click();
    // The cyclones add 56 kb, which fits weight 1 over the band of 160 by 360 degrees: 57600 more
    // makes 539600 / 1024 = 526.95.
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Estimated Size: 527 kb");

    scale_ = 499'999;
    // Changing scale_ tells nobody, so the page is made to look at the view again. The limit
    // itself is allowed: 499 999 is refused and 500 000 accepted.
    pages_->RequestPage().UpdateDownloadAreaFromView(screen_);
    EXPECT_FALSE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    EXPECT_EQ(Text("WDSlblEstimatedSize"), "Zoom out to a minimum of 1:500 000 to download weather data");
    scale_ = 500'000;
    pages_->RequestPage().UpdateDownloadAreaFromView(screen_);
    ASSERT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());

    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_TRUE(manager_->RequestPending);
    // The cyclone box adds a second product to the order, behind the chosen model.
    ASSERT_EQ(manager_->SentRequest.Products.size(), 2u);
    const WeatherRequestProduct& gfs = manager_->SentRequest.Products[0];
    EXPECT_EQ(gfs.ProductId, 1);
    EXPECT_EQ(gfs.Period, 3);
    EXPECT_EQ(gfs.TimeStep, 6);
    EXPECT_EQ(gfs.ObjectIds, std::vector<int>{4});
    EXPECT_NEAR((gfs.North - gfs.South) * (gfs.East - gfs.West), 400, 0.01);
    // The cyclone product goes out with its own wide area, 80 to -80 and -180 to 180, and not with
    // the area cut from the screen.
    EXPECT_EQ(manager_->SentRequest.Products[1], (WeatherRequestProduct{3, 1, 10, 80, -80, -180, 180, {13}}));
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request sent to server, waiting for response...");
    // Once the request is sent neither frame may stay on the chart.
    EXPECT_FALSE(frames_.download_area.shown || frames_.model_coverage.shown);

    // The next request starts from this one.
    manager_->CancelRequest();
    pages_->OpenDownload();
    EXPECT_EQ(model->currentText(), "GFS");
    EXPECT_EQ(Find<QComboBox>("WDScmbPeriod")->currentText(), "3 days");
    EXPECT_TRUE(Find<QCheckBox>("WDSchbCyclones")->isChecked());
    EXPECT_EQ(Find<QListWidget>("WDSclbParams")->item(1)->checkState(), Qt::Checked);  // Wind, after Pressure
}

// Choosing the cyclone product as the model differs from the check box: it is then the one product
// in the order, and neither the area panel nor the parameter list is shown.
TEST_F(DownloadPagesTest, TheCycloneModelNeedsNoAreaAndItsOneParameterIsTicked) {
    Start(true);
    ChooseModel("Cyclones");
    EXPECT_TRUE(Find<QListWidget>("WDSclbParams")->isHidden());
    EXPECT_TRUE(Find<QWidget>("WDSpnlArea")->isHidden());
    EXPECT_TRUE(Find<QPushButton>("WDSbtnStart")->isEnabled());
    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_EQ(manager_->SentRequest.Products.size(), 1u);
    // The second figure is 6 here, against 1 when the cyclones ride along with another model; area
    // and object are the same in both.
    EXPECT_EQ(manager_->SentRequest.Products[0], (WeatherRequestProduct{3, 6, 10, 80, -80, -180, 180, {13}}));
}

// Separates two kinds of failure. A poll that cannot reach the data centre stops the timer but
// keeps the order for a later try, while an error reported with the finished state ends the order.
TEST_F(DownloadPagesTest, AFailedPollKeepsTheOrderAndAnErrorIsNoSuccess) {
    Start(true);
    ChooseModel("GFS");
    Tick("Pressure");
    Find<QPushButton>("WDSbtnStart")->click();
    ASSERT_TRUE(manager_->RequestPending);

    // The data centre cannot be reached: the request stays, "Continue Download" takes it up again.
    link_->peek_result = download_result::kTransport;
    pages_->DLTimerTimer();
    EXPECT_TRUE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
    EXPECT_TRUE(Find<QPushButton>("WDAbtnLoadContinue")->isEnabled());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("No route"));
    // The failure has been shown as a message, so it must not linger in the manager as well.
    EXPECT_TRUE(manager_->LastError.isEmpty());

    // The link is repaired before the button is pressed, so that the poll after it finds a state
    // at 50 percent.
    link_->Report(50, {});
    Find<QPushButton>("WDAbtnLoadContinue")->click();
    EXPECT_TRUE(pages_->Timer().isActive());
    pages_->DLTimerTimer();
    EXPECT_EQ(Find<QProgressBar>("WDAprbProgress")->value(), 50);
    EXPECT_EQ(Text("WDAlblCaption"), "Response received from server, downloading...");

    // An error at the end is shown, and no page says the download succeeded.
    link_->Report(100, "Area too large for the subscription");
    pages_->DLTimerTimer();
    EXPECT_TRUE(messages_.contains("Area too large for the subscription")) << messages_.join("|").toStdString();
    EXPECT_NE(Page()->objectName(), "TabDataReqComplete");
    EXPECT_FALSE(manager_->RequestPending);
    EXPECT_FALSE(pages_->Timer().isActive());
}

// With the email protocol the start button leads to a page for saving a file. The request counts
// as pending from the moment the file is saved, and since replies come in as files the poll timer
// stays off.
TEST_F(DownloadPagesTest, TheEmailPathSavesARequestFileAndWaitsForReplies) {
    Start(true, kProtocolEmail);
    EXPECT_EQ(Find<QPushButton>("WDSbtnStart")->text(), "Save Request File");
    ChooseModel("GFS");
    Tick("Wind");
    Find<QPushButton>("WDSbtnStart")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSaveReq");
    EXPECT_FALSE(manager_->RequestPending);
    pages_->SetRequestDirectory(folder_.Path());
    Find<QPushButton>("WDSVbtnSelect")->click();
    ASSERT_TRUE(manager_->RequestPending);
    // The folder goes in without a closing slash and comes back with one.
    EXPECT_EQ(pages_->RequestFolder(), folder_.Path() + "/");
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request genererated, waiting for response file(s)...");
    EXPECT_EQ(Find<QPushButton>("WDAbtnLoadContinue")->text(), "Load Reply Files");
    EXPECT_TRUE(Text("WDAlblInstructions").startsWith("Send the request file by email to  '"));
    EXPECT_FALSE(pages_->Timer().isActive());

    // Reply files: every .jwp before every .dat, whatever is selected.
    Find<QPushButton>("WDAbtnLoadContinue")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataLoadResponse");
    // Four files are written and three are listed, as notes.txt has neither extension. Within an
    // extension the order is by name: a.jwp and c.jwp, then b.dat.
    for (const char* name : {"b.dat", "c.jwp", "a.jwp", "notes.txt"}) folder_.Write(QString("replies/") + name, "x");
    pages_->SetReplyDirectory(folder_.Path("replies"));
    auto* files = Find<QListWidget>("WDLRlsbFiles");
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->item(0)->text(), "a.jwp");
    EXPECT_EQ(files->item(1)->text(), "c.jwp");
    EXPECT_EQ(files->item(2)->text(), "b.dat");

    pages_->OpenDownload();  // found pending later: the second text
    EXPECT_EQ(Text("WDAlblCaption"), "Weather forecast request in progress, waiting for response file(s)...");
    EXPECT_TRUE(Text("WDAlblInstructions").startsWith("Send the previously generated request file by email to  '"));
}

// Types good and bad values, saves, and reads the file back with a separate WeatherDLConfig, so
// the checks rest on what is on disk and not on what the page remembers.
TEST_F(DownloadPagesTest, TheConnectionPageEditsWhatItSupportsAndKeepsTheRest) {
    Start(true);
    Find<QPushButton>("WDSbtnConfig")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataConfig");
    EXPECT_FALSE(Find<QWidget>("WDCpnlCommon")->isHidden());
    EXPECT_TRUE(Find<QRadioButton>("WDCrgpProtocol0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("WDCrgpHost1")->isHidden());  // one region from this kit level on
    // A text that is no number does not get into the file: after the save the timeout is still 30
    // and, with "x" typed below, the port still 3128.
    Find<QLineEdit>("WDCledTimeout")->setText("abc");
    // Button index and stored code differ: button 2 is saved as proxy type 3.
    Find<QRadioButton>("WDCrgpProxyType2")->click();
    Find<QLineEdit>("WDCledProxyServer")->setText("127.0.0.1");
    Find<QLineEdit>("WDCledProxyPort")->setText("x");
    Find<QCheckBox>("WDCchbProxyManual")->click();
    Find<QLineEdit>("WDCledProxyUser")->setText("mate");
    // The quote in the password would end an XML attribute early if it were written as it is, so
    // the reload further down also proves the escaping.
    Find<QLineEdit>("WDCledProxyPassword")->setText("se\"cret");
    Find<QPushButton>("WDCbtnSave")->click();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Page()->objectName(), "TabDataSetupReq");

    WeatherDLConfig saved;
    ASSERT_TRUE(saved.LoadFromFile(folder_.Path("Weather/DCAM/configuration.xml")));
    EXPECT_EQ(saved.Timeout, 30);
    EXPECT_EQ(saved.HTTPProxyType, 3);
    EXPECT_EQ(saved.HTTPProxyServer, "127.0.0.1");
    EXPECT_EQ(saved.HTTPProxyPort, 3128);
    std::string text;
    ASSERT_TRUE(saved.SaveToXml(text));
    EXPECT_NE(text.find("<group ID=\"Unknown\" caption=\"kept\" filter=\"7\">\r\n<field ID=\"Other\" caption=\"c\" "
                        "mask=\"##\" value=\"x\"/>"),
              std::string::npos);
    ASSERT_FALSE(link_->configurations.empty());
}

// The proxy code 2 has no button, so saving from this page would lose it. The fields are hidden, a
// label takes their place and the save button is off.
TEST_F(DownloadPagesTest, AProxyCodeTheWindowDoesNotOfferMakesThePageUnsupported) {
    Start(true, kProtocolEmail, "2");
    pages_->WDSbtnConfigClick();
    EXPECT_TRUE(Find<QWidget>("WDCpnlCommon")->isHidden());
    EXPECT_FALSE(Find<QLabel>("WDClblEditManually")->isHidden());
    EXPECT_FALSE(Find<QPushButton>("WDCbtnSave")->isEnabled());
}

// Three new files arrive, two have a line on the page, and the load button passes on exactly two:
// the cyclone file first, although it is second in the list.
TEST_F(DownloadPagesTest, TheCompletionListsTwoFilesAndLoadsTheCyclonesFirst) {
    Start(true);
    const auto file = [](const char* name, const char* model, int days) {
        WeatherFileInfo info;
        info.FileName = QString("/ship/Weather/") + name;
        info.Name = model;
        info.StartDate = 41319.25;
        info.Period = days;
        return info;
    };
    manager_->NewWeatherFiles = {file("a.prognosis.grb", "GFS", 3), file("a.cyclones.xml", "Cyclones", 1),
                                 file("b.prognosis.grb", "WAVEWATCH", 2)};
    pages_->ShowDownloadComplete();
    // Start and end of the text are compared and the formatted date between them is left open. The
    // ending also covers the plural, "3 days" against "1 day".
    EXPECT_TRUE(Text("WDRClblFile1").startsWith("GFS  (Start Date ")) << Text("WDRClblFile1").toStdString();
    EXPECT_TRUE(Text("WDRClblFile1").endsWith(", 3 days)"));
    EXPECT_TRUE(Text("WDRClblFile2").endsWith(", 1 day)"));
    EXPECT_FALSE(Find<QPushButton>("WDRCbtnLoadReturn")->isHidden());
    Find<QPushButton>("WDRCbtnLoadReturn")->click();
    EXPECT_EQ(loaded_, (QStringList{"/ship/Weather/a.cyclones.xml", "/ship/Weather/a.prognosis.grb"}));

    // A subscription download lists no files.
    manager_->NewWeatherFiles.clear();
    pages_->ShowDownloadComplete();
    EXPECT_EQ(Text("WDRClblFilesCaption"), "The subscription data was successfully downloaded.");
    EXPECT_TRUE(Find<QPushButton>("WDRCbtnLoadReturn")->isHidden());
}

// This page lists expired products as well, unlike the model box: Old appears here with "Expired"
// in place of "Valid until".
TEST_F(DownloadPagesTest, TheSubscriptionPageListsTheProducts) {
    Start(true);
    Find<QPushButton>("WDSbtnShowSub")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSubscription");
    const QString text = Find<QPlainTextEdit>("WDSSmemSub")->toPlainText();
    EXPECT_TRUE(text.startsWith("GFS\nGFS model\nValid until ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Expired ")) << text.toStdString();
    Find<QPushButton>("WDSSbtnBack")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataSetupReq");
}

}  // namespace
}  // namespace kestrova
