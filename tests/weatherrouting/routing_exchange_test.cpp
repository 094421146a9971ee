/*
 * Runs the exchange of files with the routing service on real folders, from an answer's arrival to
 * the stored route. A test notes a request as sent, writes a .prc and .rsp pair into the exchange
 * folder, starts a look and reads the outcomes that the callback collected. A good pair moves to
 * the routing folder and is imported, one that can never be used goes to the failed folder, and
 * one that cannot be taken yet stays for the next look. The last test lets the real service
 * program write the answer.
 */
#include "weatherrouting/routing_exchange.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/child_process.h"
#include "userdata/store/tagged_info.h"
#include "userdata/user_data_fixture.h"
#include "weatherrouting/routing_fixture.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr RouteListDefaults kDefaults{.lane = 15, .speed = 120, .turn_radius = 20};
const QDate kToday(2026, 3, 4);

// Gives each test its own folders, a RoutingExchange on them and the list of outcomes it reported.
// Outcomes add up over several looks, so tests compare the count before and after.
struct ExchangeTest : UserDataTest {
    ExchangeTest() {
        exchange.outcome = [this](const ExchangeOutcome& outcome) { outcomes.push_back(outcome); };
    }
    /// One look, to its end.
    void Look() {
        // This call only starts the look; the outcome arrives later through the callback, so
        // nothing may be checked before IsLooking turns false. A failed ASSERT here leaves this
        // helper but not the calling test.
        exchange.CheckForResponses(kDefaults, kToday);
        ASSERT_TRUE(WaitUntil([this] { return !exchange.IsLooking(); }));
    }
    // Lists plain files only, sorted by name; subfolders such as "failed" do not appear in the
    // result.
    QStringList Files(const QString& relative) const { return QDir(folder.Path(relative)).entryList(QDir::Files); }
    QString Exchange(const QString& name) const { return folder.Path("Exchange/" + name); }

    // Has to stand before the exchange, whose initialiser reads it: members are set up in the
    // order of declaration.
    RoutingFolders folders{.exchange = folder.Path("Exchange"), .routing = folder.Path("Routing")};
    RoutingExchange exchange{folders, data.importer};
    std::vector<ExchangeOutcome> outcomes;
};

// Follows one answer through all its stages. The new route keeps the request id as its routing
// file name, which ties it to the stored pair.
TEST_F(ExchangeTest, AnAnswerAskedForBecomesAStoredRoute) {
    const QString id = kAnswerId;
    exchange.NoteRequestSent(id);
    WritePair(folders.exchange, id, *MakeResponse(StormWeather()));
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].kind, ExchangeOutcome::Kind::kImported) << (outcomes[0].message).toStdString();
    EXPECT_EQ(outcomes[0].route_name, "Skagen - Lindesnes");
    EXPECT_EQ(data.routes.ReadRouteInfoTags(outcomes[0].route_id).RoutingFileName(), id);
    // The pair stays beside the routes, but the .lst file made for the import is not left behind.
    // The requests file remains even when no request is open.
    EXPECT_EQ(Files("Routing"), (QStringList{id + ".prc", id + ".rsp", "requests.txt"}));
    EXPECT_TRUE(Files("Exchange").isEmpty());
    EXPECT_FALSE(exchange.IsOutstanding(id));

    // Nothing more to take.
    Look();
    EXPECT_EQ(outcomes.size(), 1u);
}

/// A stop in the middle of taking an answer leaves its files where they were at that moment; the next start takes the
/// answer up from there and stores its route.
TEST_F(ExchangeTest, AnAnswerThatAStopCutShortIsStoredAtTheNextLook) {
    const struct {
        const char* case_name;
        // The .prc file is moved before the .rsp file, so a stop can leave the .prc moved alone,
        // but not the .rsp alone.
        bool processed_moved;
        bool response_moved;
    } stops[] = {{"between the two moves", true, false}, {"after both moves, before the import", true, true}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.case_name);
        const QString id = NewRequestId();
        exchange.NoteRequestSent(id);
        auto response = MakeResponse(StormWeather());
        // The id inside the response must match the file name, or the answer would be put aside as
        // belonging to another request.
        response->SetRequestID(id.toStdString());
        WritePair(folders.exchange, id, *response);
        // A rename does not create the folder it moves into.
        QDir().mkpath(folders.routing);
        for (const auto& [moved, extension] :
             {std::pair{stop.processed_moved, ".prc"}, {stop.response_moved, ".rsp"}}) {
            if (moved) {
                ASSERT_TRUE(QFile::rename(Exchange(id + extension), folders.routing + "/" + id + extension));
            }
        }
        // Stands for the restarted program: it knows the id only from what was saved on disk. It
        // has no callback and does no look, so the outcomes below come from the fixture's exchange
        // alone.
        const RoutingExchange started_again(folders, data.importer);
        ASSERT_TRUE(started_again.IsOutstanding(id));

        const std::size_t before = outcomes.size();
        Look();
        ASSERT_EQ(outcomes.size(), before + 1);
        ASSERT_EQ(outcomes.back().kind, ExchangeOutcome::Kind::kImported) << outcomes.back().message.toStdString();
        EXPECT_EQ(data.routes.ReadRouteInfoTags(outcomes.back().route_id).RoutingFileName(), id);
        // The pair of the first round is still in this folder during the second, so the test asks
        // for the two names and not for the whole list.
        EXPECT_TRUE(Files("Routing").contains(id + ".prc") && Files("Routing").contains(id + ".rsp"));
        EXPECT_TRUE(Files("Exchange").isEmpty());
        EXPECT_FALSE(exchange.IsOutstanding(id));
        Look();
        EXPECT_EQ(outcomes.size(), before + 1) << "taken twice";
    }
}

/// The exchange folder on another disk than the program folder, as a share is: an answer that cannot be copied whole,
/// here for a limit on the size of a file that the program writes, as a full disk refuses it, stays where it was.
TEST_F(ExchangeTest, AnAnswerThatCannotBeCopiedFromAnotherDiskStaysWhereItWas) {
    QTemporaryDir shared(QStringLiteral("/dev/shm/exchange-XXXXXX"));
    struct stat here {
    }, there{};
    // A rename works only within one file system; the test has a point only where the two device
    // numbers differ, so that the files have to be copied.
    if (!shared.isValid() || ::stat(QFile::encodeName(folder.Path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(shared.path()).constData(), &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    RoutingFolders apart{.exchange = shared.path(), .routing = folder.Path("Routing")};
    RoutingExchange across(apart, data.importer);
    across.outcome = [this](const ExchangeOutcome& outcome) { outcomes.push_back(outcome); };
    const QString id = kAnswerId;
    across.NoteRequestSent(id);
    WritePair(apart.exchange, id, *MakeResponse(StormWeather()));
    const qint64 sizes[] = {QFileInfo(apart.exchange + "/" + id + ".prc").size(),
                            QFileInfo(apart.exchange + "/" + id + ".rsp").size()};
    constexpr rlim_t kLargestWrite = 512;
    // Both files must be larger than the 512 bytes allowed, otherwise the copy would succeed and
    // the test would show nothing.
    ASSERT_GT(std::min(sizes[0], sizes[1]), static_cast<qint64>(kLargestWrite));

    // An ASSERT that fails in here returns from the lambda only, so the limit and the signal
    // handler are still restored after the first look.
    const auto look = [&] {
        across.CheckForResponses(kDefaults, kToday);
        ASSERT_TRUE(WaitUntil([&] { return !across.IsLooking(); }));
        across.Finish();
    };
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write just fails with an error, as on a full disk. It has to be ignored before the limit is
    // lowered.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit only. A hard limit, once lowered, could not be raised again without
    // privileges, and the limit covers all files this process writes.
    const rlimit low{kLargestWrite, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    look();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous_handler);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ExchangeOutcome::Kind::kFailed);
    EXPECT_EQ(outcomes[0].message, "Error when moving request file from pellmast.");
    // Both originals keep their full size, the id stays outstanding and nothing goes to the failed
    // folder: a failed copy is a reason to try again, not a verdict on the answer.
    EXPECT_EQ(QFileInfo(apart.exchange + "/" + id + ".prc").size(), sizes[0]);
    EXPECT_EQ(QFileInfo(apart.exchange + "/" + id + ".rsp").size(), sizes[1]);
    EXPECT_TRUE(across.IsOutstanding(id));
    EXPECT_FALSE(QFileInfo::exists(apart.Failed() + "/" + id + ".rsp"));

    // Once it can be written, the next look takes it.
    look();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].kind, ExchangeOutcome::Kind::kImported) << outcomes[1].message.toStdString();
    EXPECT_EQ(QFileInfo(apart.routing + "/" + id + ".rsp").size(), sizes[1]);
    EXPECT_FALSE(across.IsOutstanding(id));
}

// The second exchange is made while the first still exists, so the id must be on disk as soon as
// NoteRequestSent returns. Text that is not a request id is dropped without being saved.
TEST_F(ExchangeTest, RequestsSentAreRememberedAcrossRestarts) {
    exchange.NoteRequestSent(kAnswerId);
    exchange.NoteRequestSent("not an id");
    const RoutingExchange again(folders, data.importer);
    EXPECT_TRUE(again.IsOutstanding(kAnswerId));
    EXPECT_FALSE(again.IsOutstanding("not an id"));
}

// NoteRequestSent is left out on purpose. The answer itself is good, yet it is moved to the failed
// folder and no route is stored.
TEST_F(ExchangeTest, AnAnswerNobodyAskedForIsPutAside) {
    WritePair(folders.exchange, kAnswerId, *MakeResponse(StormWeather()));
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ExchangeOutcome::Kind::kFailed);
    EXPECT_TRUE(outcomes[0].message.contains("not asked for"));
    EXPECT_EQ(Files("Routing/failed").size(), 2);
    EXPECT_TRUE(data.database.Objects(ObjectKind::kRoute).value().empty());
}

// Calls TakeAnswer directly, with its own set of ids and map of sizes, so each step can be checked
// without waiting for a look.
TEST_F(ExchangeTest, AHalfWrittenAnswerWaitsUntilItIsWhole) {
    exchange.NoteRequestSent(kAnswerId);
    WritePair(folders.exchange, kAnswerId, *MakeResponse(StormWeather()));
    const QByteArray whole = folder.Read(QString("Exchange/") + kAnswerId + ".rsp");
    folder.Write(QString("Exchange/") + kAnswerId + ".rsp", whole.left(whole.size() / 2));

    std::set<QString> outstanding{kAnswerId};
    // Carries the size seen by one call to the next; an unreadable file counts as still being
    // written as long as its size changes.
    std::map<QString, qint64> sizes;
    EXPECT_FALSE(RoutingExchange::TakeAnswer(folders, outstanding, sizes, kDefaults, kToday));
    // Half and then three quarters: the size has to differ from the last one, because an unchanged
    // size would mark the answer as broken.
    folder.Write(QString("Exchange/") + kAnswerId + ".rsp", whole.left(whole.size() * 3 / 4));
    EXPECT_FALSE(RoutingExchange::TakeAnswer(folders, outstanding, sizes, kDefaults, kToday));
    EXPECT_EQ(Files("Exchange").size(), 2);
    folder.Write(QString("Exchange/") + kAnswerId + ".rsp", whole);
    const std::optional<TakenAnswer> taken =
        RoutingExchange::TakeAnswer(folders, outstanding, sizes, kDefaults, kToday);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->list_path) << (taken->message).toStdString();
}

// The counterpart to the half-written answer. The first look only remembers the size and reports
// nothing; the second finds the same size, gives up waiting and moves the pair to the failed
// folder.
TEST_F(ExchangeTest, ABrokenAnswerIsTakenOnceItStopsGrowingAndKept) {
    exchange.NoteRequestSent(kAnswerId);
    WritePair(folders.exchange, kAnswerId, *MakeResponse(StormWeather()));
    folder.Write(QString("Exchange/") + kAnswerId + ".rsp", "<Response><responseID>broken");
    Look();
    EXPECT_TRUE(outcomes.empty());
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].message.startsWith("XML parser failed to accept response file."))
        << (outcomes[0].message).toStdString();
    EXPECT_EQ(Files("Routing/failed"), (QStringList{QString(kAnswerId) + ".prc", QString(kAnswerId) + ".rsp"}));
    EXPECT_TRUE(Files("Exchange").isEmpty());
}

// The response can be read but its status reports an error, so the service's own text becomes the
// message. The pair leaves the exchange folder and is not kept in the routing folder itself.
TEST_F(ExchangeTest, AnErrorAnswerShowsTheServicesMessage) {
    exchange.NoteRequestSent(kAnswerId);
    auto failed = MakeResponse(StormWeather());
    failed->status = routing::CalculationStatusCode::kCompletedWithError;
    failed->SetErrorMessage("No forecast for the area");
    WritePair(folders.exchange, kAnswerId, *failed);
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].message, "No forecast for the area");
    EXPECT_TRUE(Files("Exchange").isEmpty());
    EXPECT_EQ(Files("Routing"), QStringList{"requests.txt"});
}

TEST_F(ExchangeTest, AnAnswerThatCannotBeTakenYetStaysAskedFor) {
    exchange.NoteRequestSent(kAnswerId);
    WritePair(folders.exchange, kAnswerId, *MakeResponse(StormWeather()));
    // An old copy in the way that cannot be removed: a folder of that name.
    QDir().mkpath(folder.Path(QString("Routing/") + kAnswerId + ".prc/x"));
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].message, "Error when removing old request file.");
    EXPECT_TRUE(exchange.IsOutstanding(kAnswerId));
    EXPECT_EQ(Files("Exchange").size(), 2);
    // With the obstacle gone, the same files are imported by the next look, without a new request.
    QDir(folder.Path(QString("Routing/") + kAnswerId + ".prc")).removeRecursively();
    Look();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].kind, ExchangeOutcome::Kind::kImported) << outcomes[1].message.toStdString();
}

TEST_F(ExchangeTest, AnAnswerFiledUnderAnotherIdIsPutAside) {
    exchange.NoteRequestSent(kAnswerId);
    auto response = MakeResponse(StormWeather());
    WritePair(folders.exchange, kAnswerId, *response);
    response->SetRequestID("9b7c8a52-1f3e-4c2d-9a61-5d0e3f2a7b19");
    // Replaces only the .rsp file; names and .prc still carry the id asked for, so the mismatch
    // shows only inside the response.
    ASSERT_TRUE(SaveUtf16File(Exchange(QString(kAnswerId) + ".rsp"), PrintedDocument(*response), FileAccess::kShared));
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, ExchangeOutcome::Kind::kFailed);
    EXPECT_TRUE(outcomes[0].message.startsWith("The response belongs to another request"));
    EXPECT_EQ(Files("Routing/failed").size(), 2);
    EXPECT_TRUE(data.database.Objects(ObjectKind::kRoute).value().empty());
}

// Goes the whole way with the service as a process of its own: the request is written to the
// exchange folder, the service answers it there, and the look imports the answer.
TEST_F(ExchangeTest, TheRoutingServiceAnswersARequest) {
    const QString id = NewRequestId();
    const auto request = BuildRoutingRequest(OptimisingForm(), StoredRoute(5), id, kToday);
    QDir().mkpath(folders.exchange);
    // The service reads this file from another process, hence the shared access.
    ASSERT_TRUE(SaveUtf16File(Exchange(id + ".req"), PrintRoutingRequest(*request), FileAccess::kShared));
    exchange.NoteRequestSent(id);

    ChildProcess service;
    ASSERT_TRUE(
        service.Start({.program = ProgramPath("routingservice"),
                       .arguments = {"--folder", folders.exchange, "--once", "--poll", "50", "--lifetime", "30"},
                       .quiet = true}));
    const bool answered = service.WaitForEnd(30s);
    // Ends the service before the ASSERT leaves the test, so that a hanging one does not outlive
    // it.
    if (!answered) service.Kill();
    ASSERT_TRUE(answered);
    // The request file has to be gone once it is answered, or it could be answered a second time.
    EXPECT_FALSE(QFile::exists(Exchange(id + ".req")));
    Look();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].kind, ExchangeOutcome::Kind::kImported) << (outcomes[0].message).toStdString();
    EXPECT_EQ(outcomes[0].route_name, "Skagen - Lindesnes");

    // Its storm passes 40 kn on an inner leg, and the stretches show it.
    SWRoutingManager manager;
    ASSERT_TRUE(manager.LoadResponse(folder.Path("Routing/" + id + ".rsp"), 1))
        << (manager.GetLastErrorText()).toStdString();
    const std::vector<RouteLimitPoint>& points = *manager.GetLimitPoints(1);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [](const RouteLimitPoint& p) { return p.State == RouteLimitPoint::kLimitExceeded; }));
    const routing::EvaluatedRoute& route = *manager.Slot(1).response->evaluatedRoute;
    EXPECT_GT(route.GetWaypointCount(), 5);  // legs that may move were moved
    for (int i = 0; i < route.GetWaypointCount(); ++i) {
        const double speed = route.GetWaypoint(i)->LegPerformance->Speed;
        // Speeds must lie between 8.0 * 0.6 = 4.8 and 16; the 1e-9 allows for rounding at either
        // end.
        EXPECT_GE(speed, 8.0 * 0.6 - 1e-9);
        EXPECT_LE(speed, 16.0 + 1e-9);
    }
}

}  // namespace
}  // namespace kestrova
