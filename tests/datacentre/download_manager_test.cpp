/*
 * Drives a WeatherDLManager against a scripted link, a temporary folder and a hand-set clock, and
 * checks return codes, error texts and files on disk. The fixture first writes a configuration and
 * a subscription; Make then builds a manager whose links share the fixture's script. A typical
 * test calls Init, places a request, queues answers in the script and polls with TimerMethod,
 * which has the files fetched and described once a state reaches 100 percent. Further tests cover
 * cancelling, requests kept across a restart, the link's events and the deletion of listed
 * forecasts.
 */
#include <QDir>
#include <QFile>
#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datacentre/download_files.h"
#include "datacentre/weather_dl_manager.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace download_result;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The declaration names UTF-16, so the fixture passes this through EncodeUnicodeText before
// writing it, while the link returns it as a narrow string.
constexpr char kConfiguration[] =
    R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?><Saved_Configuration>)"
    R"(<field ID="ProtocolType" caption="Protocol" value="1"/>)"
    R"(<group ID="HTTPGroup" caption="Internet" filter="1"><field ID="HttpHost" caption="Host" value="x"/></group>)"
    R"(</Saved_Configuration>)";

/// A link that answers as the test tells it and counts what it was asked.
class ScriptedLink final : public DataCentreLink {
public:
    // Kept outside the link because the manager owns the link: the test can change the answers
    // during a run and read the record afterwards.
    struct Script {
        std::deque<std::pair<int, std::string>> peeks;  ///< Each poll takes the front; 1 when empty.
        int send_result = 0;
        int get_result = 0;
        // Counts sending, peeking and fetching, but not the configuration calls, so it is still 0
        // after Init.
        int calls = 0;
        std::vector<std::string> sent;
        // One entry for each GetResponse call, failed ones included. An entry of nullopt means
        // that no folder was given, which is how a request is dropped without storing its files.
        std::vector<std::optional<QString>> fetched_into;
        // Holds the handler the manager installed; it becomes empty when the manager withdraws it.
        DataCentreEventHandler events;
    };
    explicit ScriptedLink(Script& script) : script_(script) {}

    void SetEventHandler(DataCentreEventHandler handler) override { script_.events = std::move(handler); }
    int Initialize(const QString&, const QString&, const QString&, const QString&) override { return kOk; }
    int SetConfiguration(const std::string&) override { return kOk; }
    int GetConfiguration(std::string& text) override {
        // The text starts with a "#" ahead of the XML, as peeked states do, so the manager has to
        // get past it before parsing.
        text = std::string("#") + kConfiguration;
        return kOk;
    }
    int SendRequest(const std::string& text) override {
        ++script_.calls;
        script_.sent.push_back(text);
        return script_.send_result;
    }
    int PeekResponse(std::string& text) override {
        ++script_.calls;
        if (script_.peeks.empty()) return kNothingNew;
        // The pair is copied here, not bound by reference, because pop_front destroys the front
        // element while code and state are still needed.
        auto [code, state] = script_.peeks.front();
        script_.peeks.pop_front();
        text = "#" + state;
        return code;
    }
    // Writes no files and leaves the text alone. A test that expects forecasts must put them in
    // the folder before the poll that fetches them.
    int GetResponse(std::string&, const std::optional<QString>& folder) override {
        ++script_.calls;
        script_.fetched_into.push_back(folder);
        return script_.get_result;
    }
    int ContinueWithFile(const QString&) override { return kOk; }
    int Continue() override { return kOk; }
    QString ErrorDescription() const override { return {}; }

private:
    // A reference, so the script must outlive the links. Managers made inside a test are destroyed
    // before the fixture's members, which ensures this.
    Script& script_;
};

/// Sets the file's last-write time back; a file's times are set only while it is open.
bool WrittenAMinuteAgo(const QString& path) {
    QFile file(path);
    // ReadWrite leaves the contents as they are, but it would create an empty file at a path that
    // does not exist, so write the forecast first.
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}

/// A state document of the request, at the given progress.
std::string StateOf(const WeatherRequest& sent, int percentage, const QString& id = {}) {
    // Works on a copy, so the state carries the request's own Id unless another is passed in to
    // imitate an answer to a different request.
    WeatherRequest state = sent;
    state.Percentage = percentage;
    state.State = 2;
    if (!id.isEmpty()) state.Id = id;
    std::string text;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be
    // used in a function that returns a string.
    EXPECT_TRUE(state.MakeXml(text));
    return text;
}

// Each test runs on a new fixture object, so neither files nor script entries carry over from one
// test to the next.
class DownloadManager : public ::testing::Test {
protected:
    DownloadManager() {
        // Written in the constructor, before a manager exists, so a test can still remove or
        // replace the files ahead of Init.
        folder.Write("Weather/DCAM/configuration.xml", EncodeUnicodeText(kConfiguration));
        // One product, id 3, with objects 2 and 1. GfsRequest refers to these ids, so the two must
        // be changed together.
        folder.Write(
            "Weather/Subscription/Subscription.xml",
            EncodeUnicodeText(R"(<Saved_Weather_Download_Subscription><Weather_Subscription>)"
                              R"(<Product Description="Global" Name="GFS" Scheduled="1" Valid="55000.0" id="3">)"
                              R"(<Coverage Area="400.0" Name="World"/>)"
                              R"(<Object Description="Wind" HeaderWeight="1.0" Name="WIND" Weight="1.0" id="2"/>)"
                              R"(<Object Description="Pressure" HeaderWeight="1.0" Name="PRMSL" Weight="1.0" id="1"/>)"
                              R"(<TimeStep Value="6"/><Period Value="3"/></Product>)"
                              R"(</Weather_Subscription></Saved_Weather_Download_Subscription>)"));
    }

    // Init is left to the caller, since some tests prepare files first or check a manager that was
    // never initialised. The factory captures the fixture and gives each new link the same script.
    std::unique_ptr<WeatherDLManager> Make(QString system_id = "SHIP-1") {
        return std::make_unique<WeatherDLManager>(clock, folder.Path(), system_id,
                                                  [this] { return std::make_unique<ScriptedLink>(script); });
    }

    // Asks for objects 1, 2 and 99 of product 3. The subscription knows the first two, so 99 shows
    // what happens to an unknown id.
    static WeatherRequest GfsRequest() {
        WeatherRequest request;
        request.Products = {{.Period = 3,
                             .TimeStep = 6,
                             .ProductId = 3,
                             .North = 60,
                             .South = 50,
                             .West = -20,
                             .East = 0,
                             .ObjectIds = {1, 2, 99}}};
        return request;
    }

    // HandleEvent takes the bare number of an event. Tests for numbers outside the enumeration
    // call it directly instead.
    int Event(WeatherDLManager& manager, DataCentreEvent event, std::vector<DataCentreEventArgument> arguments) {
        return manager.HandleEvent(static_cast<int>(event), arguments);
    }

    ManualClock clock;
    TempFolder folder;
    ScriptedLink::Script script;
};

TEST_F(DownloadManager, InitialisesOnceAndNeedsASystemId) {
    auto manager = Make();
    EXPECT_EQ(manager->Init(), kOk);
    EXPECT_TRUE(manager->Initialized);
    EXPECT_TRUE(manager->Config.Loaded);
    EXPECT_TRUE(manager->Subscription.Loaded);
    // A repeated Init reports success again and is no error.
    EXPECT_EQ(manager->Init(), kOk);

    // Without a system id Init fails with its own text; the calls that need an initialised manager
    // then answer kNotReady.
    auto anonymous = Make("");
    EXPECT_EQ(anonymous->Init(), kFail);
    EXPECT_EQ(anonymous->LastError, "C-Map System ID could not be located!");
    EXPECT_EQ(anonymous->SetConfig(), kNotReady);
    EXPECT_EQ(anonymous->LastError, "The device is not ready (HR=0x000015)");
    bool pending = true;
    EXPECT_EQ(anonymous->TimerMethod(pending), kNotReady);
}

TEST_F(DownloadManager, TakesTheLinksConfigurationWhenThereIsNoFile) {
    // The fixture wrote this file, so it has to go before Init for the link's configuration to be
    // used.
    QFile::remove(folder.Path("Weather/DCAM/configuration.xml"));
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    EXPECT_TRUE(manager->Config.Loaded);
    // Init holds the link's configuration in memory only. The file appears when SetConfig is
    // called.
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/configuration.xml")));
    EXPECT_EQ(manager->SetConfig(), kOk);
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/DCAM/configuration.xml")));
}

TEST_F(DownloadManager, FollowsADataRequestToItsFiles) {
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    // Starts as true, so the false expected below must have been written by TimerMethod.
    bool pending = true;
    EXPECT_EQ(manager->TimerMethod(pending), kOk);  // nothing pending: the link is not asked
    EXPECT_FALSE(pending);
    EXPECT_EQ(script.calls, 0);

    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    // A copy, because the answers are built from it and it is put back at the end, after the
    // request has finished.
    const WeatherRequest sent = manager->SentRequest;
    ASSERT_FALSE(sent.Id.isEmpty());
    // One request at a time: the refused subscription request must leave the pending data request
    // and its Id untouched.
    EXPECT_EQ(manager->RequestSubscription(), kBusy);
    EXPECT_EQ(manager->LastError, "The requested resource is in use (HR=0x0000aa)");
    EXPECT_EQ(manager->SentRequest.Id, sent.Id);

    // Each poll takes one entry: nothing new, a state with a foreign Id at 50, then the request's
    // own states at 99 and 100.
    script.peeks = {{kNothingNew, ""},
                    {kOk, StateOf(sent, 50, "{00000000-0000-0000-0000-000000000001}")},
                    {kOk, StateOf(sent, 99)},
                    {kOk, StateOf(sent, 100)}};
    EXPECT_EQ(manager->TimerMethod(pending), kNothingNew);
    EXPECT_TRUE(pending);
    // Still -1, as no state has been read yet.
    EXPECT_EQ(manager->ResponseState.Percentage, -1);
    EXPECT_EQ(manager->TimerMethod(pending), kNothingNew);  // another request's state
    EXPECT_TRUE(pending);
    // The foreign state is stored in ResponseState even though the poll reports nothing new, so a
    // percentage alone does not prove that this request has advanced.
    EXPECT_EQ(manager->ResponseState.Percentage, 50);
    EXPECT_EQ(manager->TimerMethod(pending), kOk);
    EXPECT_TRUE(pending);
    // 99 percent is not the end; nothing is fetched before 100.
    EXPECT_TRUE(script.fetched_into.empty());

    // The link stores the files when it is asked for the response: here, two of the model and one of no request.
    folder.Write("Weather/2026-12-29_09-00-00_GFS.prognosis.grb", "older");
    folder.Write("Weather/2026-12-29_10-00-00_GFS.prognosis.grb", "newer");
    // Both files are written within moments of each other, so without this their last-write times
    // could be equal and neither would be clearly the newer.
    ASSERT_TRUE(WrittenAMinuteAgo(folder.Path("Weather/2026-12-29_09-00-00_GFS.prognosis.grb")));
    folder.Write("Weather/2026-12-29_10-00-00_ECMWF.prognosis.grb", "other");
    folder.Write("Weather/x.products.xml", "list");
    EXPECT_EQ(manager->TimerMethod(pending), kOk);
    EXPECT_FALSE(pending);
    // Exactly one fetch, into the weather folder. A nullopt here would mean that the request was
    // dropped.
    ASSERT_THAT(script.fetched_into, ElementsAre(folder.Path("Weather")));
    // The product list that came with the download is removed by the same poll.
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/x.products.xml")));
    // One product in the request takes one file, the newest of its model. The older GFS file stays
    // undescribed and the ECMWF file is passed over.
    ASSERT_EQ(manager->NewWeatherFiles.size(), 1U);
    const WeatherFileInfo& file = manager->NewWeatherFiles[0];
    EXPECT_EQ(file.FileName, folder.Path("Weather/2026-12-29_10-00-00_GFS.prognosis.grb"));
    EXPECT_EQ(file.Name, "GFS");
    EXPECT_EQ(file.Period, 3);
    ASSERT_EQ(file.Objects.size(), 2U);  // object 99 is not in the subscription
    // Object 1 comes first although the subscription lists object 2 before it.
    EXPECT_EQ(file.Objects[0].Name, "PRMSL");
    // The description keeps the forecast's stem: "…_GFS.prognosis.grb" gives "…_GFS.winfo" in the
    // winfo folder.
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/winfo/2026-12-29_10-00-00_GFS.winfo")));

    // Polling the folder again registers nothing twice.
    manager->SentRequest = sent;
    EXPECT_EQ(manager->CreateInfoFromRequest45(), kOk);  // the older file is taken now
    // Both GFS files now have descriptions, so there is no candidate left and the call fails; the
    // list stays at two.
    EXPECT_EQ(manager->CreateInfoFromRequest45(), kFail);
    EXPECT_EQ(manager->WeatherFiles.size(), 2U);
}

TEST_F(DownloadManager, AForecastThatCannotBeDescribedFailsThePoll) {
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    WeatherRequest request = GfsRequest();
    request.Products.push_back(request.Products[0]);  // two products of one model take the two newest files
    ASSERT_EQ(manager->RequestData(request), kOk);
    folder.Write("Weather/2026-12-29_10-00-00_GFS.prognosis.grb", "newer");
    folder.Write("Weather/2026-12-29_09-00-00_GFS.prognosis.grb", "older");
    ASSERT_TRUE(WrittenAMinuteAgo(folder.Path("Weather/2026-12-29_09-00-00_GFS.prognosis.grb")));
    // Nothing can be saved where a folder stands in the way.
    ASSERT_TRUE(QDir().mkpath(folder.Path("Weather/winfo/2026-12-29_09-00-00_GFS.winfo")));
    // A single state at 100 is enough; no earlier progress is needed for the poll to start
    // describing files.
    script.peeks = {{kOk, StateOf(manager->SentRequest, 100)}};
    bool pending = true;
    // The 10-00-00 file is described, then the 09-00-00 file cannot be saved, and that one failure
    // decides the result of the whole poll.
    EXPECT_EQ(manager->TimerMethod(pending), kFail);
    EXPECT_EQ(manager->LastError, "Error creating .winfo for downloaded weather files.");
    ASSERT_EQ(manager->NewWeatherFiles.size(), 1U);  // what was described stays listed
    EXPECT_TRUE(manager->NewWeatherFiles[0].FileName.contains("10-00-00"));
}

TEST_F(DownloadManager, AnErrorAtTheEndRegistersNoFile) {
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    // A forecast of the model from an earlier download that was never described.
    folder.Write("Weather/2026-12-28_10-00-00_GFS.prognosis.grb", "earlier");
    // Put together by hand because StateOf does not set an error text.
    WeatherRequest state = manager->SentRequest;
    state.Percentage = 100;
    state.State = 2;
    state.Error = "The subscription of GFS has expired.";
    std::string text;
    ASSERT_TRUE(state.MakeXml(text));
    script.peeks = {{kOk, text}};
    bool pending = true;
    // An error text outweighs the 100 percent: the request ends as failed and the text becomes
    // LastError.
    EXPECT_EQ(manager->TimerMethod(pending), kFail);
    EXPECT_FALSE(pending);
    EXPECT_EQ(manager->LastError, "The subscription of GFS has expired.");
    // The earlier GFS file would match the requested product, so describing files here would
    // wrongly list it as the result of this request.
    EXPECT_THAT(manager->NewWeatherFiles, IsEmpty());
    EXPECT_THAT(manager->WeatherFiles, IsEmpty());
    EXPECT_FALSE(QDir(folder.Path("Weather/winfo")).exists());
}

TEST_F(DownloadManager, UnreadableStatesEndTheRequestWithTheirTexts) {
    // Each row gives the peeked answer, the kind of request, the expected code and text, and
    // whether the link is told to drop the request. Texts are compared letter by letter, and the
    // two parsing texts differ by kind of request.
    const struct {
        std::pair<int, std::string> peek;
        bool subscription;
        int result;
        const char* text;
        bool dropped;
    } cases[] = {
        {{kOk, "<DCAM_Requests"}, false, kFail, "Error parsing respone peek.", true},
        {{kOk, "garbage"}, true, kFail, "Error parsing response peek.", true},
        {{kFail, ""}, false, kFail, "Unspecified error (HR=0x80004005)", false},
        {{kTransport, ""}, false, kTransport, "The operation timed out (HR=0x80072ee2)", false},
    };
    for (const auto& c : cases) {
        // Clears the fetch record so that the counts below belong to one case. The previous
        // manager is already destroyed, so no link is using the script.
        script = {};
        // Each round ends with a pending request, which the manager stores when it is destroyed.
        // Left in place, it would be restored by the next Init and the new request would be
        // refused as busy.
        QFile::remove(folder.Path("Weather/DCAM/Stored_Req.xml"));
        QFile::remove(folder.Path("Weather/DCAM/Stored_SubReq.xml"));
        auto manager = Make();
        ASSERT_EQ(manager->Init(), kOk);
        ASSERT_EQ(c.subscription ? manager->RequestSubscription() : manager->RequestData(GfsRequest()), kOk);
        script.peeks = {c.peek};
        bool pending = true;
        EXPECT_EQ(manager->TimerMethod(pending), c.result) << c.text;
        EXPECT_EQ(manager->LastError, c.text);
        // Only a failed transport keeps the order: the window then offers to continue it.
        EXPECT_EQ(pending, c.result == kTransport) << c.text;
        // An unreadable state makes the manager drop the request at the link; a peek that itself
        // failed does not.
        EXPECT_EQ(script.fetched_into.size(), c.dropped ? 1U : 0U) << c.text;
        if (c.dropped) {
            EXPECT_EQ(script.fetched_into[0], std::nullopt);
        }
        // Continuing works after all four outcomes, including those that had cleared the pending
        // flag.
        EXPECT_EQ(manager->ContinueRequest(), kOk);
        // A reply file that does not exist is refused, and the request resumed just before stays
        // pending.
        EXPECT_EQ(manager->ContinueRequest(folder.Path("no-reply.jwp")), kInvalidArg);
        EXPECT_TRUE(manager->RequestPending);
    }
}

TEST_F(DownloadManager, CancelDropsTheRequestUnlessTheLinkFails) {
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    // With nothing pending the link is not asked, as the count of two fetches at the end confirms.
    EXPECT_EQ(manager->CancelRequest(), kNothingNew);
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    script.get_result = kFail;
    // If the link fails, the request stays pending so that cancelling can be tried again.
    EXPECT_EQ(manager->CancelRequest(), kFail);
    EXPECT_TRUE(manager->RequestPending);
    script.get_result = kOk;
    EXPECT_EQ(manager->CancelRequest(), kOk);
    EXPECT_FALSE(manager->RequestPending);
    ASSERT_EQ(script.fetched_into.size(), 2U);
    EXPECT_EQ(script.fetched_into[1], std::nullopt);
}

TEST_F(DownloadManager, APendingRequestOutlivesTheProgram) {
    QString id;
    {
        auto manager = Make();
        ASSERT_EQ(manager->Init(), kOk);
        WeatherRequest request = GfsRequest();
        // Quotes and angle brackets have a meaning in XML, so this text survives only if it is
        // escaped on saving and restored on loading.
        request.Error = R"(quote " and <tag>)";
        ASSERT_EQ(manager->RequestData(request), kOk);
        id = manager->SentRequest.Id;
        manager->SavePendingRequests();  // Exit, then the destructor finds nothing to do
        // Clearing Initialized is what keeps the destructor from storing the request a second
        // time.
        EXPECT_FALSE(manager->Initialized);
    }
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/DCAM/Stored_Req.xml")));
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    EXPECT_TRUE(manager->RequestPending);
    EXPECT_FALSE(manager->IsSubscriptionRequest);
    EXPECT_EQ(manager->SentRequest.Id, id);
    // The response state takes over the Id as well, before the link has been polled.
    EXPECT_EQ(manager->ResponseState.Id, id);
    EXPECT_EQ(manager->SentRequest.Error, R"(quote " and <tag>)");
    // Init consumes the stored file, so a further start does not bring back the same request.
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/Stored_Req.xml")));
}

TEST_F(DownloadManager, ClosingStoresTheSubscriptionRequestAloneAndNothingWithoutInit) {
    {
        auto manager = Make();
        ASSERT_EQ(manager->Init(), kOk);
        ASSERT_EQ(manager->RequestSubscription(), kOk);
        // Assigned directly, because RequestData would answer kBusy while the subscription request
        // is pending.
        manager->SentRequest = GfsRequest();  // a data request as well: the subscription goes first
    }
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/DCAM/Stored_SubReq.xml")));
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/Stored_Req.xml")));

    QFile::remove(folder.Path("Weather/DCAM/Stored_SubReq.xml"));
    {
        auto manager = Make();
        // The flags alone claim a pending request. Without Init the destructor must not write it
        // out.
        manager->RequestPending = manager->IsSubscriptionRequest = true;
    }
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/Stored_SubReq.xml")));
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/Stored_Req.xml")));
}

TEST_F(DownloadManager, AStoredSubscriptionRequestGoesFirst) {
    WeatherSubRequest sub;
    // Both files are written without a manager, as if two requests had been left behind.
    ASSERT_TRUE(sub.SaveToFile(folder.Path("Weather/DCAM/Stored_SubReq.xml")));
    WeatherRequest data = GfsRequest();
    ASSERT_TRUE(data.SaveToFile(folder.Path("Weather/DCAM/Stored_Req.xml")));
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    EXPECT_TRUE(manager->IsSubscriptionRequest);
    EXPECT_EQ(manager->SubRequest.Id, sub.Id);
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/Stored_SubReq.xml")));
    // One request is restored per start; the data request remains on disk for a later one.
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/DCAM/Stored_Req.xml")));

    folder.Write("Weather/DCAM/Stored_SubReq.xml", "not a request");
    // Removed so that no valid request can be restored in place of the unreadable one.
    QFile::remove(folder.Path("Weather/DCAM/Stored_Req.xml"));
    auto again = Make();
    ASSERT_EQ(again->Init(), kOk);
    // An unreadable file does not make Init fail and is not deleted. The first manager is still
    // alive and stores its own request only on destruction, after these checks.
    EXPECT_FALSE(again->RequestPending);
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/DCAM/Stored_SubReq.xml")));
}

// Supplies a folder chosen by the test and remembers the name and folder from the latest saved
// notice.
class FakeDialog final : public WeatherDownloadDialog {
public:
    QString RequestFolder() const override { return folder; }
    void RequestFileSaved(const QString& n, const QString& f) override { saved = {n, f}; }
    QString folder;
    std::pair<QString, QString> saved;
};

TEST_F(DownloadManager, AnswersTheLinksEvents) {
    auto manager = Make();
    ASSERT_EQ(manager->Init(), kOk);
    QString path;
    // The address of path goes in as the argument, and the handler answers by writing through it.
    // With no dialog set, the file goes into the base folder as Request.xml.
    EXPECT_EQ(Event(*manager, DataCentreEvent::kRequestFileName, {&path}), kOk);
    EXPECT_EQ(path, folder.Path() + "/Request.xml");
    FakeDialog dialog;
    dialog.folder = folder.Path("Weather") + "/";
    manager->Dialog = &dialog;
    // Only the file name of the incoming path is kept: "/elsewhere/Order.xml" becomes "Order.xml"
    // in the dialog's folder, with a single slash although that folder already ends in one.
    path = "/elsewhere/Order.xml";
    EXPECT_EQ(Event(*manager, DataCentreEvent::kRequestFileName, {&path}), kOk);
    EXPECT_EQ(path, folder.Path("Weather") + "/Order.xml");
    EXPECT_EQ(Event(*manager, DataCentreEvent::kSendFolder, {&path}), kOk);
    EXPECT_EQ(path, folder.Path("Weather/Send"));
    EXPECT_EQ(Event(*manager, DataCentreEvent::kReceivedFolder, {&path}), kOk);
    EXPECT_EQ(path, folder.Path("Weather/Received"));
    EXPECT_EQ(Event(*manager, DataCentreEvent::kRequestFileSaved, {QString("/tmp/out/Request.xml"), QString()}), kOk);
    // The path is split after its last slash, so the folder part keeps the slash at its end.
    EXPECT_EQ(dialog.saved, std::make_pair(QString("Request.xml"), QString("/tmp/out/")));
    EXPECT_EQ(Event(*manager, DataCentreEvent::kNotice, {}), kOk);

    // These are the COM dispatch error codes. They exceed the range of a signed int, so they are
    // written unsigned and cast.
    const int kMemberNotFound = static_cast<int>(0x80020003U);
    const int kParamNotFound = static_cast<int>(0x80020004U);
    const int kTypeMismatch = static_cast<int>(0x80020005U);
    std::vector<DataCentreEventArgument> one{1};
    // 0 and 6 are not event numbers; they are refused even though an argument was supplied.
    EXPECT_EQ(manager->HandleEvent(0, one), kMemberNotFound);
    EXPECT_EQ(manager->HandleEvent(6, one), kMemberNotFound);
    EXPECT_EQ(Event(*manager, DataCentreEvent::kRequestFileName, {}), kParamNotFound);
    // The wrong type is rejected both ways: a number where text is expected, and plain text where
    // the handler needs a reference to write to.
    EXPECT_EQ(Event(*manager, DataCentreEvent::kRequestFileSaved, {5, QString()}), kTypeMismatch);
    EXPECT_EQ(Event(*manager, DataCentreEvent::kSendFolder, {QString("not a reference")}), kTypeMismatch);

    manager->SavePendingRequests();
    EXPECT_FALSE(script.events);  // later events reach no one
}

// Starts each test with two described forecasts, dated 1 and 28 December 2026, already in the
// list.
class Register : public DownloadManager {
protected:
    // In SetUp and not in a constructor, because ASSERT macros return from the function and cannot
    // be used in constructors.
    void SetUp() override {
        manager = Make();
        ASSERT_EQ(manager->Init(), kOk);
        ASSERT_TRUE(QDir().mkpath(folder.Path("Weather/winfo")));
        for (const char* stamp : {"2026-12-01_00-00-00", "2026-12-28_00-00-00"}) {
            WeatherFileInfo info;
            info.FileName = folder.Write(QString("Weather/%1_GFS.prognosis.grb").arg(stamp), "grib");
            info.Name = "GFS";
            info.SendTime = ToDayCount(QDateTime::fromString(stamp, "yyyy-MM-dd_HH-mm-ss"));
            ASSERT_TRUE(info.SaveToFile(folder.Path(QString("Weather/winfo/%1_GFS.winfo").arg(stamp))));
        }
        // Emptied so that the count of two comes from LoadInfoFiles reading the descriptions
        // alone.
        manager->WeatherFiles.clear();
        ASSERT_EQ(manager->LoadInfoFiles(), kOk);
        ASSERT_EQ(manager->WeatherFiles.size(), 2U);
    }
    // A member of the derived class, so it is destroyed before the folder and the script it works
    // with.
    std::unique_ptr<WeatherDLManager> manager;
};

TEST_F(Register, ListsTheLatestFirstAndDeletesByIndex) {
    EXPECT_TRUE(manager->WeatherFiles[0].FileName.contains("2026-12-28"));
    // Two entries make 0 and 1 the valid indexes, so 2 is just out of range.
    EXPECT_EQ(manager->DeleteWeatherFile(2), kInvalidArg);
    EXPECT_EQ(manager->DeleteWeatherFile(0), kOk);
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/2026-12-28_00-00-00_GFS.prognosis.grb")));
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/winfo/2026-12-28_00-00-00_GFS.winfo")));
    QFile::remove(folder.Path("Weather/2026-12-01_00-00-00_GFS.prognosis.grb"));
    // The December 1 entry has moved up to index 0. Its missing data makes the call fail, yet the
    // entry and its description are still removed.
    EXPECT_EQ(manager->DeleteWeatherFile(0), kFail);  // its data was gone already
    EXPECT_EQ(manager->LastError, "Failed to erase weather data file!");
    EXPECT_THAT(manager->WeatherFiles, IsEmpty());
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/winfo/2026-12-01_00-00-00_GFS.winfo")));
    // An empty list has its own result, kAbort, distinct from the one for a bad index.
    EXPECT_EQ(manager->DeleteWeatherFile(0), kAbort);
    EXPECT_EQ(manager->LastError, "No weather files are present!");
}

TEST_F(Register, DeletesOnlyFilesOfTheWeatherFolder) {
    // An edited description that names another file.
    const QString precious = folder.Write("Charts/ENC/cell.000", "cell");
    manager->WeatherFiles[0].FileName = precious;
    EXPECT_EQ(manager->DeleteWeatherFile(0), kFail);
    EXPECT_EQ(manager->LastError, "Failed to erase weather data file!");
    EXPECT_TRUE(QFile::exists(precious));
    // This path begins with the weather folder but leads out of it through "..", so comparing the
    // start of the text would not be enough to keep the file.
    manager->WeatherFiles[0].FileName = folder.Path("Weather/../Charts/ENC/cell.000");
    // Makes both forecasts older than the limit of 0 days, so the clean-up does reach the altered
    // entry.
    clock.SetUtc(QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC));
    int deleted = -1;
    EXPECT_EQ(manager->DeleteOldWeatherFiles(0, deleted), kFail);
    EXPECT_TRUE(QFile::exists(precious));
}

TEST_F(Register, DeletesWhatIsOlderThanTheLimit) {
    // The forecasts are now about 28 days and 1 day old: a limit of 100 removes neither, a limit
    // of 14 only the first.
    clock.SetUtc(QDateTime(QDate(2026, 12, 29), QTime(0, 0), Qt::UTC));
    int deleted = -1;
    EXPECT_EQ(manager->DeleteOldWeatherFiles(100, deleted), kOk);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(manager->DeleteOldWeatherFiles(14, deleted), kOk);
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(manager->WeatherFiles.size(), 1U);
    EXPECT_TRUE(manager->WeatherFiles[0].FileName.contains("2026-12-28"));
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/2026-12-01_00-00-00_GFS.prognosis.grb")));
}

TEST_F(Register, TheForecastOnTheChartIsNeverDeleted) {
    // A copy, so the path stays valid when the newer entry is deleted and the list moves up.
    const QString shown = manager->WeatherFiles[1].FileName;  // the older of the two
    manager->LoadedForecast = [&shown] { return shown; };
    // Unlike a forecast whose data has gone, the one in use keeps its entry, its data and its
    // place in the list.
    EXPECT_EQ(manager->DeleteWeatherFile(1), kFail);
    EXPECT_EQ(manager->LastError, "Cannot delete the currently loaded weather data file.");
    EXPECT_EQ(manager->WeatherFiles.size(), 2U) << "its entry stays";
    EXPECT_TRUE(QFile::exists(shown));
    // By June 2027 both forecasts are past the 14 days, so only being loaded saves the older one.
    clock.SetUtc(QDateTime(QDate(2027, 6, 1), QTime(0, 0), Qt::UTC));
    int deleted = -1;
    EXPECT_EQ(manager->DeleteOldWeatherFiles(14, deleted), kOk) << "passing it over is no failure";
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(manager->WeatherFiles.size(), 1U);
    EXPECT_EQ(manager->WeatherFiles[0].FileName, shown);
    EXPECT_TRUE(QFile::exists(shown));
}

}  // namespace
}  // namespace kestrova
