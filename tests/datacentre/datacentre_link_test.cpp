// The download manager with the program's own link, against the local data centre of tools/datacentre.
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datacentre/download_files.h"
#include "datacentre/link_settings.h"
#include "datacentre/weather_dl_manager.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace download_result;
using ::testing::HasSubstr;

/// The data centre on a port of its own, stopped with the test.
class LocalDataCentre {
public:
    bool Start(const QStringList& faults = {}) {
        // Port 0 leaves the choice of a free port to the system. The data centre writes the port
        // it got into the port file, so Start waits for that file before anyone asks for Port().
        QStringList arguments{"serve",
                              "--port",
                              "0",
                              "--port-file",
                              files_.filePath("port"),
                              "--state",
                              files_.filePath("state"),
                              "--lifetime",
                              "120",
                              "--log",
                              files_.filePath("log")};
        for (const QString& fault : faults) arguments << "--fault" << fault;
        if (!program_.Start(SourcePath("tools/datacentre/datacentre"), arguments)) return false;
        return WaitUntil([this] { return QFile::exists(files_.filePath("port")); });
    }
    // Gives 0 when the file can't be read, so a configuration made before Start points at no
    // server.
    int Port() const { return ReadWholeFile(files_.filePath("port")).value_or("0").trimmed().toInt(); }
    QString Log() const { return QString::fromUtf8(ReadWholeFile(files_.filePath("log")).value_or("")); }
    QString Tool() const { return SourcePath("tools/datacentre/datacentre"); }

private:
    QTemporaryDir files_;
    // Declared after files_ and so destroyed before it: the program has ended when the folder with
    // its state and log is removed.
    SpawnedProgram program_;
};

void Replace(std::string& text, const std::string& from, const std::string& to) {
    // Changes the first match alone. A text that is not found fails the test here, which catches a
    // shipped configuration that has changed; ASSERT_NE returns from this function, so the caller
    // runs on with the text unchanged.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

/// The shipped configuration, pointed at the local data centre, with no pause between two looks at the state.
std::string ConfigurationFor(int port, int protocol = 1) {
    std::string text = DefaultConfiguration();
    const auto replace = [&text](const std::string& from, const std::string& to) { Replace(text, from, to); };
    replace(kDataCentreServiceUrl, "http://127.0.0.1:" + std::to_string(port) + "/datacenterx/DataCenter.asmx");
    // The search texts of the settings hold the caption and the shipped value, so that they meet
    // the one setting meant. With protocol 1 the value is replaced by itself; the email tests pass
    // 5.
    replace(R"(caption="Check for replies" value="20")", R"(caption="Check for replies" value="0")");
    replace(R"(ID="ProtocolType" caption="Protocol" type="list" value="1")",
            R"(ID="ProtocolType" caption="Protocol" type="list" value=")" + std::to_string(protocol) + "\"");
    return text;
}

WeatherRequest GfsRequest(int product = 3) {
    // The one product asks for objects 1 and 2. Product 3 is answered as "GFS", and product 20
    // serves the case of an expired subscription.
    WeatherRequest request;
    // 20 by 20 degrees: the model's largest area.
    request.Products = {{.Period = 3,
                         .TimeStep = 6,
                         .ProductId = product,
                         .North = 60,
                         .South = 40,
                         .West = -20,
                         .East = 0,
                         .ObjectIds = {1, 2}}};
    return request;
}

class LinkToDataCentre : public ::testing::Test {
protected:
    void StartConsole(int protocol = 1) {
        // The port goes into the file at this moment: a test that talks to the data centre must
        // have started it before. The tests with protocol 5 exchange files and need no server.
        folder.Write("Weather/DCAM/configuration.xml", EncodeUnicodeText(ConfigurationFor(centre.Port(), protocol)));
    }

    std::unique_ptr<WeatherDLManager> Console() {
        // The manager makes its link through the function given here, which lets another test put
        // a link of its own in that place. The subscription is loaded after Init and the result is
        // ignored, since a new folder has none yet. EXPECT_EQ is used because a function that
        // returns a value can't contain ASSERT_EQ.
        auto manager = std::make_unique<WeatherDLManager>(clock, folder.Path(), "SHIP-0042",
                                                          [this] { return MakeDataCentreLink(clock); });
        EXPECT_EQ(manager->Init(), kOk) << manager->LastError.toStdString();
        manager->Subscription.LoadFromFile(folder.Path("Weather/Subscription/Subscription.xml"));
        return manager;
    }

    /// Polls as the window's download timer does, until the request ends or a poll fails.
    int RunToEnd(WeatherDLManager& manager) {
        int result = kOk;
        results.clear();
        const bool ended = WaitUntil(
            [&] {
                bool pending = true;
                result = manager.TimerMethod(pending);
                // Each poll's code is kept, so that a test can find an answer that did not end the
                // request, such as kNothingNew.
                results.push_back(result);
                // Once a poll reports the end, the manager's own flags are cleared here. A test
                // that looks at RequestPending after such a run sees the value set by this line,
                // not one set by the manager.
                if (!pending) manager.IsSubscriptionRequest = manager.RequestPending = false;
                // A negative code ends the loop with the flags as the manager left them; other
                // codes poll again while pending holds.
                return !pending || result < 0;
            },
            std::chrono::seconds(60));
        EXPECT_TRUE(ended);
        return result;
    }

    void Subscribe(WeatherDLManager& manager) {
        // Three steps, each needed by the next: order, poll until the answer is in, then read the
        // subscription back from the file in the console's folder.
        ASSERT_EQ(manager.RequestSubscription(), kOk);
        ASSERT_EQ(RunToEnd(manager), kOk) << manager.LastError.toStdString();
        ASSERT_TRUE(manager.Subscription.LoadFromFile(folder.Path("Weather/Subscription/Subscription.xml")));
    }

    SystemClock clock;
    TempFolder folder;
    LocalDataCentre centre;
    std::vector<int> results;
};

TEST_F(LinkToDataCentre, DownloadsTheSubscriptionAndAForecastThatOutlivesARestart) {
    ASSERT_TRUE(centre.Start());
    StartConsole();
    auto manager = Console();
    Subscribe(*manager);
    ASSERT_TRUE(manager->Subscription.Products.contains(3));
    EXPECT_EQ(manager->Subscription.Products.at(3).Name, "GFS");
    EXPECT_FALSE(manager->Subscription.Products.at(3).Objects.contains(16));

    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    EXPECT_EQ(RunToEnd(*manager), kOk) << manager->LastError.toStdString();
    EXPECT_EQ(manager->ResponseState.Percentage, 100);
    ASSERT_EQ(manager->NewWeatherFiles.size(), 1U);
    const WeatherFileInfo file = manager->NewWeatherFiles[0];
    EXPECT_EQ(file.Name, "GFS");
    EXPECT_EQ(QFileInfo(file.FileName).absolutePath(), folder.Path("Weather"));
    EXPECT_TRUE(file.FileName.endsWith("_GFS.prognosis.grb"));
    EXPECT_GT(QFileInfo(file.FileName).size(), 1000);
    ASSERT_EQ(file.Objects.size(), 2U);
    EXPECT_EQ(file.Objects[1].Name, "Wind");
    // The grid file and its description share one base name: X_GFS.prognosis.grb goes with
    // winfo/X_GFS.winfo.
    const QString base = QFileInfo(file.FileName).fileName().remove(".prognosis.grb");
    EXPECT_TRUE(QFile::exists(folder.Path("Weather/winfo/" + base + ".winfo")));
    EXPECT_THAT(centre.Log().toStdString(), HasSubstr("system=SHIP-0042"));

    // The first manager is destroyed before the second opens the same folder, as in a real
    // restart; the list of files must then come from disk.
    manager.reset();
    auto restarted = Console();
    ASSERT_EQ(restarted->WeatherFiles.size(), 1U);
    EXPECT_EQ(restarted->WeatherFiles[0].FileName, file.FileName);
    EXPECT_FALSE(restarted->RequestPending);
}

TEST_F(LinkToDataCentre, ARequestPendingAtExitIsPendingAfterTheRestart) {
    ASSERT_TRUE(centre.Start());
    StartConsole();
    auto manager = Console();
    Subscribe(*manager);
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    // Copied now, because the manager it belongs to is destroyed before the comparison.
    const QString id = manager->SentRequest.Id;
    // Polling stops at the first sign of progress, not at the end, so the request is still open
    // when it is saved. SavePendingRequests must come before the manager goes.
    ASSERT_TRUE(WaitUntil([&] {
        bool pending = true;
        return manager->TimerMethod(pending) == kOk && manager->ResponseState.Percentage > 0;
    }));
    manager->SavePendingRequests();
    manager.reset();

    auto restarted = Console();
    EXPECT_TRUE(restarted->RequestPending);
    EXPECT_EQ(restarted->SentRequest.Id, id);
    EXPECT_EQ(RunToEnd(*restarted), kOk) << restarted->LastError.toStdString();
    EXPECT_EQ(restarted->NewWeatherFiles.size(), 1U);
}

TEST_F(LinkToDataCentre, EveryFaultEndsInItsMessageAndLosesNothing) {
    // An empty text is found in any message, so such a row checks nothing of LastError. A row that
    // resumes must end in an error which leaves the order standing.
    const struct {
        const char* fault;
        int product;
        int result;
        const char* text;
        bool resumes;
        const char* error;
    } cases[] = {
        {"server-error=2", 3, kTransport, "(HR=0x80072ee2)", true, ""},
        {"foreign-state=2", 3, kOk, "", false, ""},
        {"malformed-state=2", 3, kFail, "Error parsing respone peek.", false, ""},
        // The data centre's own error ends the request; no file is described for it.
        {"error-at-100=Out of credit", 3, kFail, "Out of credit", false, "Out of credit"},
        {"steps=0,100", 20, kFail, "The subscription of ECMWF has expired.", false,
         "The subscription of ECMWF has expired."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Every case has its own data centre and console folder, so no request or file of one case
        // reaches the next.
        LocalDataCentre faulty;
        ASSERT_TRUE(faulty.Start({c.fault}));
        TempFolder console;
        console.Write("Weather/DCAM/configuration.xml", EncodeUnicodeText(ConfigurationFor(faulty.Port())));
        console.Write("Weather/Subscription/Subscription.xml", folder.Read("Weather/Subscription/Subscription.xml"));
        // The tool writes the subscription straight into the folder. No download is needed for it,
        // and the fault meets the weather request and not the subscription.
        ASSERT_EQ(RunProgram(faulty.Tool(), {"subscription", console.Path("Weather/Subscription/Subscription.xml")}),
                  0);
        WeatherDLManager manager(clock, console.Path(), "SHIP-0042", [this] { return MakeDataCentreLink(clock); });
        ASSERT_EQ(manager.Init(), kOk);
        ASSERT_TRUE(manager.Subscription.Loaded);
        ASSERT_EQ(manager.RequestData(GfsRequest(c.product)), kOk);
        const int result = RunToEnd(manager);
        EXPECT_EQ(result, c.result);
        EXPECT_THAT(manager.LastError.toStdString(), HasSubstr(c.text));
        EXPECT_EQ(manager.ResponseState.Error, c.error);
        if (std::string(c.fault).starts_with("foreign")) {
            // A foreign state gives kNothingNew, which is no failure: polling goes on and the file
            // still comes.
            EXPECT_THAT(results, ::testing::Contains(kNothingNew));
            EXPECT_EQ(manager.NewWeatherFiles.size(), 1U);
        }
        if (c.resumes) {
            // The order stands: continued, it is delivered.
            EXPECT_TRUE(manager.RequestPending);
            EXPECT_EQ(manager.ContinueRequest(), kOk);
            EXPECT_EQ(RunToEnd(manager), kOk) << manager.LastError.toStdString();
            EXPECT_EQ(manager.NewWeatherFiles.size(), 1U);
        }
    }
}

TEST_F(LinkToDataCentre, ASlowDeliveryCanBeCancelled) {
    ASSERT_TRUE(centre.Start({"slow=30"}));
    StartConsole();
    ASSERT_EQ(RunProgram(centre.Tool(), {"subscription", folder.Path("Weather/Subscription/Subscription.xml")}), 0);
    auto manager = Console();
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    // Waits until the order has reached the data centre; otherwise there would be nothing there to
    // cancel.
    ASSERT_TRUE(WaitUntil([&] { return centre.Log().contains("POST"); }));
    bool pending = true;
    manager->TimerMethod(pending);
    EXPECT_TRUE(pending);
    EXPECT_EQ(manager->CancelRequest(), kOk);
    EXPECT_FALSE(manager->RequestPending);
    // The log is watched and not read just once, as the DELETE may be logged after CancelRequest
    // has returned.
    EXPECT_TRUE(WaitUntil([&] { return centre.Log().contains("DELETE"); }));
}

TEST_F(LinkToDataCentre, AConsoleWithoutSettingsOfItsOwnStartsFromTheShippedOnes) {
    const std::unique_ptr<WeatherDLManager> manager = Console();
    EXPECT_TRUE(manager->Initialized);
    EXPECT_TRUE(manager->Config.Loaded);
    EXPECT_FALSE(QFile::exists(folder.Path("Weather/DCAM/configuration.xml"))) << "until the settings are saved";
}

TEST_F(LinkToDataCentre, ItsConfigurationForTheDemoIsTheConsolesOwn) {
    const QString out = folder.Path("Weather/DCAM/configuration.xml");
    ASSERT_EQ(RunProgram(centre.Tool(), {"configuration", out, "--port", "8731", "--check-interval", "2"}), 0);
    // The tool's file must equal the shipped configuration in everything but two settings, the
    // address and the interval, 20 becoming 2. A change to the shipped text that the tool does not
    // follow fails here.
    std::string expected = DefaultConfiguration();
    Replace(expected, kDataCentreServiceUrl, "http://127.0.0.1:8731/datacenterx/DataCenter.asmx");
    Replace(expected, R"(caption="Check for replies" value="20")", R"(caption="Check for replies" value="2")");
    EXPECT_EQ(LoadUnicodeTextFile(out), expected);
}

int FreePort() {
    // Port 0 makes the system pick a free port. The server closes on return, which leaves the
    // number for the proxy, whose configuration file needs it in advance. A result of 0 means that
    // no port could be had.
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

TEST_F(LinkToDataCentre, GoesThroughAProxyWithALogin) {
    ASSERT_TRUE(centre.Start());
    const int proxy_port = FreePort();
    QTemporaryDir proxy_files;
    const QString log = proxy_files.filePath("proxy.log");
    ASSERT_TRUE(SaveFile(proxy_files.filePath("proxy.conf"),
                         QString("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 8\nAllow 127.0.0.1\n"
                                 "BasicAuth kestrova s3cret\nLogLevel Info\nLogFile \"%2\"\n")
                             .arg(proxy_port)
                             .arg(log)
                             .toUtf8()));
    SpawnedProgram proxy;
    // The option -d keeps the proxy in the foreground, so the process held by SpawnedProgram is
    // the proxy itself and not a parent that has gone.
    ASSERT_TRUE(proxy.Start("/usr/bin/tinyproxy", {"-d", "-c", proxy_files.filePath("proxy.conf")}));
    // Started is not yet listening: a connection is tried until one is accepted, and the proxy's
    // own output explains a failure.
    ASSERT_TRUE(WaitUntil([&] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(proxy_port));
        return probe.waitForConnected(100);
    })) << proxy.Errors().toStdString()
        << proxy.Output().toStdString();

    const auto console_through_proxy = [&](const std::string& password) {
        // Takes the configuration for the data centre and turns on its proxy settings, with the
        // user and port from the proxy's own file. The password alone varies between calls.
        std::string text = ConfigurationFor(centre.Port());
        Replace(text, R"(ID="HTTPProxyType" caption="Proxy" type="list" value="0")",
                R"(ID="HTTPProxyType" caption="Proxy" type="list" value="3")");
        Replace(text, R"(ID="HTTPProxyServer" caption="Server" value="")",
                R"(ID="HTTPProxyServer" caption="Server" value="127.0.0.1")");
        Replace(text, R"(ID="HTTPProxyPort" caption="Port" value="3128")",
                R"(ID="HTTPProxyPort" caption="Port" value=")" + std::to_string(proxy_port) + "\"");
        Replace(text, R"(ID="HTTPProxyAuthType" caption="Login" type="list" value="2")",
                R"(ID="HTTPProxyAuthType" caption="Login" type="list" value="1")");
        Replace(text, R"(ID="HTTPProxyUser" caption="User" value="")",
                R"(ID="HTTPProxyUser" caption="User" value="kestrova")");
        Replace(text, R"(ID="HTTPProxyPassword" caption="Password" type="password" value="")",
                R"(ID="HTTPProxyPassword" caption="Password" type="password" value=")" + password + "\"");
        folder.Write("Weather/DCAM/configuration.xml", EncodeUnicodeText(text));
        return Console();
    };

    auto manager = console_through_proxy("s3cret");
    Subscribe(*manager);
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    EXPECT_EQ(RunToEnd(*manager), kOk) << manager->LastError.toStdString();
    EXPECT_EQ(manager->NewWeatherFiles.size(), 1U);
    // The download alone would also succeed without the proxy; the proxy's log shows that the
    // request went through it.
    EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(log).value_or("")).contains("/requests"));

    // A wrong login stops the download, which stays ordered; the password is never part of the message.
    manager.reset();
    auto refused = console_through_proxy("wrong");
    // This gives kOk although the login is wrong: the refusal shows in the polls that follow. The
    // subscription is the one that the first manager left in the folder.
    ASSERT_EQ(refused->RequestData(GfsRequest()), kOk);
    EXPECT_EQ(RunToEnd(*refused), kTransport);
    EXPECT_TRUE(refused->RequestPending);
    EXPECT_FALSE(refused->LastError.contains("wrong"));
}

class RecordingDialog final : public WeatherDownloadDialog {
public:
    QString RequestFolder() const override { return folder; }
    // Folder and name are joined as they come, so the folder has to end with a separator, as the
    // test below gives it.
    void RequestFileSaved(const QString& n, const QString& f) override { saved = f + n; }
    QString folder;
    QString saved;
};

TEST_F(LinkToDataCentre, TheEmailPathCompletesWithThreeReplyFiles) {
    // Protocol 5 passes files: the request is saved through the dialog, and the replies come in as
    // files given to ContinueRequest. No data centre is started.
    StartConsole(5);
    ASSERT_EQ(RunProgram(centre.Tool(), {"subscription", folder.Path("Weather/Subscription/Subscription.xml")}), 0);
    auto manager = Console();
    RecordingDialog dialog;
    dialog.folder = folder.Path("Outbox") + "/";
    ASSERT_TRUE(QDir().mkpath(dialog.folder));
    manager->Dialog = &dialog;
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    EXPECT_EQ(dialog.saved, folder.Path("Outbox/Request.xml"));
    bool pending = true;
    EXPECT_EQ(manager->TimerMethod(pending), kOk);
    EXPECT_EQ(manager->ResponseState.State, 1);  // waiting for the reply files

    ASSERT_EQ(RunProgram(centre.Tool(),
                         {"email", "--request", dialog.saved, "--replies", "3", "--out", folder.Path("Inbox")}),
              0);
    // Sorted by name, so the replies are taken in a fixed order. Each of the three files adds a
    // third, cut to whole percents: 33, 66, 100.
    const QStringList replies = QDir(folder.Path("Inbox")).entryList({"*.jwp"}, QDir::Files, QDir::Name);
    ASSERT_EQ(replies.size(), 3);
    std::vector<int> percentages;
    for (const QString& reply : replies) {
        EXPECT_EQ(manager->ContinueRequest(folder.Path("Inbox/" + reply)), kOk) << manager->LastError.toStdString();
        percentages.push_back(manager->ResponseState.Percentage);
    }
    EXPECT_EQ(percentages, (std::vector<int>{33, 66, 100}));
    EXPECT_FALSE(manager->RequestPending);
    ASSERT_EQ(manager->NewWeatherFiles.size(), 1U);
    EXPECT_TRUE(QFile::exists(manager->NewWeatherFiles[0].FileName));

    // A reply file of another request is refused, and changes nothing.
    ASSERT_EQ(manager->RequestData(GfsRequest()), kOk);
    EXPECT_EQ(manager->ContinueRequest(folder.Path("Inbox/" + replies[0])), kInvalidArg);
    EXPECT_THAT(manager->LastError.toStdString(), HasSubstr("another request"));
    EXPECT_TRUE(manager->RequestPending);
}

/// Where a stop cuts the take-in of a delivered answer short.
enum class Cut { kBeforeThePoll, kBeforeTheMove, kAfterTheMove };

/// The console's own link, which stops the program (as a kill would) when the delivered files are to be moved:
/// before the move or just after it.
class StoppingLink final : public DataCentreLink {
public:
    // Wraps the console's real link. GetResponse is the one call that can stop; the others are
    // passed on unchanged, so the manager meets ordinary behaviour up to that point.
    StoppingLink(const Clock& clock, Cut cut) : link_(MakeDataCentreLink(clock)), cut_(cut) {}
    struct Stop {};

    void SetEventHandler(DataCentreEventHandler handler) override { link_->SetEventHandler(std::move(handler)); }
    int Initialize(const QString& id, const QString& folder, const QString& name, const QString& version) override {
        return link_->Initialize(id, folder, name, version);
    }
    int SetConfiguration(const std::string& text) override { return link_->SetConfiguration(text); }
    int GetConfiguration(std::string& text) override { return link_->GetConfiguration(text); }
    int SendRequest(const std::string& text) override { return link_->SendRequest(text); }
    int PeekResponse(std::string& text) override { return link_->PeekResponse(text); }
    int GetResponse(std::string& text, const std::optional<QString>& folder) override {
        // A folder is passed when the files are to be moved there; a call without one goes through
        // untouched. For kBeforeTheMove the throw comes with the files still where they arrived.
        // The throw after the call leaves them moved, while the manager has not learned of it.
        if (folder && cut_ == Cut::kBeforeTheMove) throw Stop{};
        const int result = link_->GetResponse(text, folder);
        if (folder) throw Stop{};
        return result;
    }
    int ContinueWithFile(const QString& path) override { return link_->ContinueWithFile(path); }
    int Continue() override { return link_->Continue(); }
    QString ErrorDescription() const override { return link_->ErrorDescription(); }

private:
    std::unique_ptr<DataCentreLink> link_;
    Cut cut_;
};

TEST_F(LinkToDataCentre, AForecastDeliveredBeforeAStopIsListedAtTheNextStart) {
    for (const auto& [cut, where] : {std::pair{Cut::kBeforeThePoll, "delivered, not yet polled"},
                                     std::pair{Cut::kBeforeTheMove, "stopped before the move"},
                                     std::pair{Cut::kAfterTheMove, "stopped after the move"}}) {
        SCOPED_TRACE(where);
        TempFolder home;
        home.Write("Weather/DCAM/configuration.xml", EncodeUnicodeText(ConfigurationFor(centre.Port(), 5)));
        ASSERT_EQ(RunProgram(centre.Tool(), {"subscription", home.Path("Weather/Subscription/Subscription.xml")}), 0);
        {
            WeatherDLManager stopped(clock, home.Path(), "SHIP-0042",
                                     [&, cut = cut] { return std::make_unique<StoppingLink>(clock, cut); });
            ASSERT_EQ(stopped.Init(), kOk);
            ASSERT_EQ(stopped.RequestData(GfsRequest()), kOk);
            // With no dialog set, the request is saved as Request.xml in the program folder.
            ASSERT_EQ(RunProgram(centre.Tool(), {"email", "--request", home.Path("Request.xml"), "--replies", "1",
                                                 "--out", home.Path("Inbox")}),
                      0);
            const QStringList replies = QDir(home.Path("Inbox")).entryList({"*.jwp"}, QDir::Files);
            ASSERT_EQ(replies.size(), 1);
            const QString reply = home.Path("Inbox/" + replies[0]);
            if (cut == Cut::kBeforeThePoll) {
                // Given to the link itself and not to the manager: the answer is delivered, but no
                // poll has taken it in.
                ASSERT_EQ(stopped.DCAMControl->ContinueWithFile(reply), kOk);
            } else {
                // The Stop thrown in the link does not reach the test: the manager turns it into
                // kFail.
                EXPECT_EQ(stopped.ContinueRequest(reply), kFail);
            }
            EXPECT_TRUE(stopped.NewWeatherFiles.empty());
            // The program ends here, saving nothing more, as after a kill.
            stopped.Initialized = false;
        }
        // A new manager with an ordinary link on the same folder. Init alone has to find the
        // delivered forecast and list it, whichever of the three points was reached.
        WeatherDLManager next(clock, home.Path(), "SHIP-0042", [this] { return MakeDataCentreLink(clock); });
        EXPECT_EQ(next.Init(), kOk) << next.LastError.toStdString();
        EXPECT_FALSE(next.RequestPending);
        ASSERT_EQ(next.WeatherFiles.size(), 1U);
        EXPECT_EQ(next.WeatherFiles[0].Name, "GFS");
        EXPECT_EQ(next.WeatherFiles[0].Period, 3);
        EXPECT_TRUE(QFile::exists(next.WeatherFiles[0].FileName));
        EXPECT_EQ(next.NewWeatherFiles.size(), 1U);
        EXPECT_TRUE(QDir(home.Path("Weather/DCAM/Incoming")).isEmpty());
        // Once: the start after it lists the same forecast, and a new order finds nothing of the old one.
        next.SavePendingRequests();
        // A second Init stands for one more start; the count must stay at 1.
        EXPECT_EQ(next.Init(), kOk) << next.LastError.toStdString();
        EXPECT_EQ(next.WeatherFiles.size(), 1U);
        EXPECT_EQ(QDir(home.Path("Weather/DCAM")).entryList({"TakeIn*"}, QDir::Files), QStringList());
    }
}

TEST_F(LinkToDataCentre, AnOrderNotYetDeliveredIsForgottenByAStopAsBefore) {
    StartConsole(5);
    ASSERT_EQ(RunProgram(centre.Tool(), {"subscription", folder.Path("Weather/Subscription/Subscription.xml")}), 0);
    {
        auto stopped = Console();
        ASSERT_EQ(stopped->RequestData(GfsRequest()), kOk);
        // Clearing Initialized stands for a kill, as in the test above: nothing is saved when the
        // manager is destroyed, unlike the restart that follows SavePendingRequests.
        stopped->Initialized = false;
    }
    auto next = Console();
    EXPECT_FALSE(next->RequestPending);
    EXPECT_TRUE(next->WeatherFiles.empty());
    // An order without an answer is no failure at the next start, so no message may be left
    // either.
    EXPECT_TRUE(next->LastError.isEmpty()) << next->LastError.toStdString();
    EXPECT_EQ(QDir(folder.Path("Weather/DCAM")).entryList({"TakeIn*"}, QDir::Files), QStringList());
}

}  // namespace
}  // namespace kestrova
