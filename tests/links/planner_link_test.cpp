/*
 * Tests the exchange of routes between the console's database and the planner's folder, and the
 * messages that set it off. SyncRouteLibrary writes stored routes out as files; OnCopyData takes
 * files back in, removes routes whose files have gone, and then hands the active routes to a
 * callback, whose calls the fixture records in applied_. Both directions compare a route's time
 * with its file's time, so the tests set file times explicitly after writing. A second fixture
 * runs a real test planner as a separate process, where answers arrive later and have to be waited
 * for.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>

#include "core/settings/settings.h"
#include "links/kinder_manager.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// A fixed time in whole seconds, used for routes and files alike, so that a test can state a
// difference exactly, such as 10 seconds later. It fits the 32 bits of a route's time.
constexpr std::int64_t kExported = 1'780'000'000;

// The arguments of one call to the link's apply callback. The number of entries in applied_ tells
// how often an activation ran.
struct Applied {
    QString primary;
    QString secondary;
    std::optional<RouteExtent> extent;
};

/// A console's route store and a planner's route folder, with the link between them.
class PlannerLinkTest : public testing::Test {
protected:
    // The members are built before this body runs, so the link already holds the database when it
    // is opened here.
    PlannerLinkTest() { EXPECT_TRUE(data_.Open()); }

    QString Routes() const { return home_.Path("routes"); }
    QString RouteFile(const QString& name) const { return Routes() + "/" + name; }
    QStringList Files() const { return QDir(Routes()).entryList({"*.route"}, QDir::Files, QDir::Name); }
    std::int64_t FileTime(const QString& name) const {
        return QFileInfo(RouteFile(name)).lastModified().toSecsSinceEpoch();
    }
    static void Touch(const QString& path, std::int64_t time) {
        // The nanoseconds are zero because FileTime reads whole seconds and the tests compare for
        // equality. Both the access and the modification time are set; only the second is read
        // back.
        const timespec times[2] = {{.tv_sec = time, .tv_nsec = 0}, {.tv_sec = time, .tv_nsec = 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    Json::Value ReadFile(const QString& name) const {
        return ParseJson(ReadWholeFile(RouteFile(name)).value()).value();
    }

    /// A planner's file of a route of its own.
    void WritePlannerFile(const QString& file, const QString& name, const QByteArray& waypoints, std::int64_t time) {
        // The name goes into the JSON without escaping, so it must contain no quote or backslash.
        // Keep it to ASCII as well: it is written here as UTF-8, but the format uses one byte for
        // each character.
        const QByteArray text =
            R"({"format_name":"Ketrell Route Format","format_version":1,"routes":[{"route_name":")" + name.toUtf8() +
            R"(","waypoints":[)" + waypoints + "]}]}";
        // Saving gives the file the present time, so the time wanted can only be set afterwards.
        ASSERT_TRUE(SaveFile(RouteFile(file), text));
        Touch(RouteFile(file), time);
    }

    // Stores a route of three waypoints as if it had been made and checked on this console, and
    // returns the id that the database gave it. Every later lookup, label and file name starts
    // from that id.
    std::int32_t StoreRoute(const QString& name, std::int64_t time, int critical_points = 0) {
        StoredRoute route;
        route.header.name = name;
        route.header.time = static_cast<std::uint32_t>(time);
        for (int index = 0; index < 3; ++index) {
            // Each further route lies 0.01 degree more to the north, so no two have the same
            // positions: the second waypoint is at 60.10 in the first route and at 60.11 in the
            // next. Only the middle waypoint has a picture, a detail that the exported file leaves
            // out.
            route.waypoints.push_back(
                {.position = ToMinutePoint(LatLon{60 + index * 0.1 + next_ * 0.01, 5 + index * 0.1}),
                 .picture = index == 1 ? "/pictures/buoy.jpg" : QString()});
        }
        for (int index = 0; index < critical_points; ++index)
            route.critical_points.push_back(
                {.point_number = kFirstCriticalPointNumber + index, .waypoint = 2, .distance = 50, .note = "Shallow"});
        // Marks the route as checked under the present settings. An import that replaces this
        // stamp with kUncheckedStamp can therefore be told from one that left the route alone.
        route.check_stamp = RouteCheckStamp(settings_);
        ++next_;
        EXPECT_EQ(WriteRoute(data_.database, route), RecordResult::kOk);
        return route.header.id;
    }
    std::optional<StoredRoute> Stored(std::int32_t id) const { return ReadRoute(data_.database, id); }
    std::vector<std::int32_t> StoredIds() const {
        std::vector<std::int32_t> ids;
        // The result is kept in a local because looping directly over value() of a temporary
        // would, before C++23, read a vector that has already been destroyed.
        const std::vector<UserObjectRecord> routes = data_.database.Objects(ObjectKind::kRoute).value();
        for (const UserObjectRecord& route : routes) ids.push_back(route.id);
        return ids;
    }

    /// The active routes, as the planner sends them.
    std::int32_t Send(const QStringList& labels) {
        QByteArray list;
        // The comma depends on the list so far: A and B give "A","B", and no labels give an empty
        // list, which is still a valid message. OnCopyData answers 1 when it has accepted the
        // message and 0 otherwise.
        for (const QString& label : labels) list += (list.isEmpty() ? "\"" : ",\"") + label.toUtf8() + "\"";
        return link_.OnCopyData(
            {KinderManager::kMessageId, R"({"format_name":"External app communication","format_version":1,)"
                                        R"("route_planning":{"active_routes":[)" +
                                            list + "]}}"});
    }

    // Declared first because the folder must exist before the members that use it are made; it is
    // also destroyed last, after the link and the database.
    TempFolder home_;
    /// The planner's folder is found when the link is made.
    const bool routes_made_ = QDir().mkpath(home_.Path("routes"));
    Settings settings_;
    ManualClock clock_;
    UserData data_{home_.Folder(), settings_, clock_};
    RouteBuffers buffers_;
    RecordedPrompts prompts_;
    std::vector<Applied> applied_;
    // Stands after everything it is given, as members are initialised in the order of their
    // declaration. The callback writes to applied_, which therefore has to exist before the link
    // and outlive it.
    KinderManager link_{
        {.database = data_.database,
         .routes = buffers_,
         .settings = settings_,
         .folder = home_.Folder(),
         .planner = {.program = ProgramPath("planner"), .route_folder = home_.Path("routes")},
         .prompts = prompts_,
         .apply_exchanged_route =
             [this](const QString& primary, const QString& secondary, std::optional<RouteExtent> extent) {
                 applied_.push_back({primary, secondary, extent});
             },
         .report_error = {}}};
    int next_ = 0;
};

TEST_F(PlannerLinkTest, TheExportWritesWhatChangedAndKeepsWhatThePlannerMade) {
    const std::int32_t bergen = StoreRoute("Bergen", kExported);
    ASSERT_TRUE(link_.SyncRouteLibrary()) << link_.TakeLastError().toStdString();
    const QString file = MakeRouteFileName(MakeRouteLabel(bergen, "Bergen"));
    ASSERT_THAT(Files(), ElementsAre(file));
    EXPECT_EQ(FileTime(file), kExported) << "the file carries the route's date";
    const Json::Value document = ReadFile(file);
    EXPECT_EQ(document["routes"][0]["route_name"].asString(), MakeRouteLabel(bergen, "Bergen").toStdString());
    EXPECT_EQ(ValidateRouteDocument(document), "");
    EXPECT_FALSE(document["routes"][0].isMember("route_id")) << "the short form";

    // A route changed 3 s after its file is not written again, one changed 10 s after is.
    const auto rewritten_after = [&](int seconds) {
        // Makes the file older than its route by that many seconds. Only a rewrite brings the file
        // back to the route's own date, so the time alone shows whether one took place.
        Touch(RouteFile(file), kExported - seconds);
        EXPECT_TRUE(link_.SyncRouteLibrary());
        return FileTime(file) == kExported;
    };
    EXPECT_FALSE(rewritten_after(3));
    EXPECT_TRUE(rewritten_after(10));
    // A file that the planner changed later is neither rewritten nor deleted.
    Touch(RouteFile(file), kExported + 60);
    EXPECT_TRUE(link_.SyncRouteLibrary());
    EXPECT_EQ(FileTime(file), kExported + 60);

    // The planner's own new route, not yet taken in, stays; the file of a route deleted here goes.
    WritePlannerFile("Harbour.route", "Harbour", R"({"latitude":1,"longitude":2},{"latitude":1.1,"longitude":2})",
                     kExported);
    // The file's time is still a minute past the route's from the step before, yet it goes, since
    // its route no longer exists. Harbour has no stored route either and stays, so a missing route
    // alone does not condemn a file.
    ASSERT_EQ(data_.database.DeleteUserObject(bergen), RecordResult::kOk);
    EXPECT_TRUE(link_.SyncRouteLibrary());
    EXPECT_THAT(Files(), ElementsAre("Harbour.route"));
}

TEST_F(PlannerLinkTest, ANewPlannerRouteIsRenamedWithItsNewId) {
    WritePlannerFile("Harbour.route", "Harbour",
                     R"({"latitude":60,"longitude":5,"planned_speed":11},{"latitude":60.2,"longitude":5.3})",
                     kExported);
    EXPECT_EQ(Send({"Harbour"}), 1);
    ASSERT_THAT(prompts_.Texts(), IsEmpty());
    ASSERT_EQ(StoredIds().size(), 1u);
    const std::int32_t id = StoredIds().front();
    const QString label = MakeRouteLabel(id, "Harbour");
    // The label "Harbour (n)" has three characters that a file name may not keep: space and
    // opening bracket give the two underscores before the id, the closing bracket the one after
    // it.
    const QString file = QString("Harbour__%1_.route").arg(id);
    ASSERT_THAT(Files(), ElementsAre(file));
    EXPECT_EQ(ReadFile(file)["routes"][0]["route_name"].asString(), label.toStdString());
    // Renaming and relabelling must not leave a newer date on the file, or the planner would seem
    // to have changed it again.
    EXPECT_EQ(FileTime(file), kExported);

    ASSERT_EQ(applied_.size(), 1u);
    EXPECT_EQ(applied_[0].primary, label) << "the planner's label follows the route to its new name";
    ASSERT_TRUE(applied_[0].extent);
    // The expected corner takes the same way through the store's minutes as the route did, so
    // rounding cannot make the two differ. The second waypoint is the largest in both latitude and
    // longitude.
    EXPECT_EQ(applied_[0].extent->largest, ToGeoPoint(ToMinutePoint(LatLon{60.2, 5.3})));

    const StoredRoute stored = Stored(id).value();
    EXPECT_EQ(stored.header.time, kExported);
    EXPECT_EQ(stored.check_stamp, kUncheckedStamp);
    R_typ loaded;
    // Loading has to turn the unchecked stamp into the pending flag, which is what the rest of the
    // console goes by.
    ASSERT_TRUE(data_.routes.Load(loaded, id));
    EXPECT_TRUE(loaded.check_pending) << "it is checked for dangers before it can be monitored";

    // Taken in once: the next message changes nothing.
    EXPECT_EQ(Send({label}), 1);
    // The file now bears the name made from the stored route, so it is recognised and neither a
    // second route nor a second file appears.
    EXPECT_THAT(StoredIds(), ElementsAre(id));
    EXPECT_THAT(Files(), ElementsAre(file));
}

TEST_F(PlannerLinkTest, ALongNameIsCutBeforeItNamesTheFile) {
    const QString name = "Approach to the inner harbour by the north channel";
    WritePlannerFile("Long.route", name, R"({"latitude":60,"longitude":5},{"latitude":60.2,"longitude":5.3})",
                     kExported);
    EXPECT_EQ(Send({name}), 1);
    ASSERT_EQ(StoredIds().size(), 1u);
    const std::int32_t id = StoredIds().front();
    // The name is shortened first and the number added afterwards. Cutting the finished label
    // instead would take off the number by which the route is found again.
    const QString label = MakeRouteLabel(id, name.left(kMaxObjectNameLength));
    EXPECT_EQ(applied_.back().primary, label);
    EXPECT_THAT(Files(), ElementsAre(MakeRouteFileName(label)));
    // Otherwise the next import would not find the route's file, take the file as new and delete the route.
    EXPECT_EQ(Send({label}), 1);
    EXPECT_THAT(StoredIds(), ElementsAre(id));
}

TEST_F(PlannerLinkTest, OnlyRoutesThatWentToThePlannerAreDeletedWithTheirFile) {
    const std::int32_t exported = StoreRoute("Exported", kExported);
    const std::int32_t kept = StoreRoute("Kept", kExported);
    // This export is what makes a missing file meaningful: from here on, a route without its file
    // counts as deleted in the planner.
    ASSERT_TRUE(link_.SyncRouteLibrary());
    // Stored after the export, so it has no file either. The import must not read that as a
    // deletion.
    const std::int32_t made_since = StoreRoute("Made since", kExported + 100);
    ASSERT_TRUE(QFile::remove(RouteFile(MakeRouteFileName(MakeRouteLabel(exported, "Exported")))));

    // No active routes, yet the files are still compared and the activation still runs, with empty
    // labels.
    EXPECT_EQ(Send({}), 1);
    EXPECT_THAT(StoredIds(), ElementsAre(kept, made_since));
    ASSERT_EQ(applied_.size(), 1u);
    EXPECT_EQ(applied_[0].primary, "");
}

TEST_F(PlannerLinkTest, AChangedRouteKeepsItsIdAndWhatOnlyTheConsoleKnows) {
    const std::int32_t id = StoreRoute("Fjord", kExported, 2);
    ASSERT_TRUE(link_.SyncRouteLibrary());
    const QString file = MakeRouteFileName(MakeRouteLabel(id, "Fjord"));
    // Read before the import, for the comparison of what the file does not carry: the critical
    // points are known only to the stored route.
    const StoredRoute before = Stored(id).value();

    // The planner moves the last waypoint and adds one.
    Json::Value document = ReadFile(file);
    Json::Value& waypoints = document["routes"][0]["waypoints"];
    waypoints[2]["latitude"] = 60.5;
    // A copy, so the new latitude goes only to the added waypoint and the moved one stays at 60.5.
    Json::Value added = waypoints[2];
    added["latitude"] = 60.7;
    waypoints.append(added);
    ASSERT_TRUE(SaveFile(RouteFile(file), StyledText(document)));
    // A minute after the route's date, well past the five seconds below which a change is ignored.
    Touch(RouteFile(file), kExported + 60);

    EXPECT_EQ(Send({MakeRouteLabel(id, "Fjord")}), 1);
    ASSERT_THAT(prompts_.Texts(), IsEmpty());
    EXPECT_THAT(StoredIds(), ElementsAre(id));
    const StoredRoute after = Stored(id).value();
    EXPECT_EQ(after.Count(), 4);
    EXPECT_EQ(after.waypoints[1].picture, "/pictures/buoy.jpg") << "it stays where the waypoint did not move";
    // All fields of both points are compared, including the number of the waypoint they belong to.
    // They stay although the last waypoint moved and another followed it.
    EXPECT_EQ(after.critical_points, before.critical_points);
    EXPECT_EQ(after.check_stamp, kUncheckedStamp);
    // The route takes over the file's date. With its old one it would still look older than the
    // file and be taken in again at the next message.
    EXPECT_EQ(after.header.time, kExported + 60);
    EXPECT_THAT(Files(), ElementsAre(file));
    EXPECT_EQ(applied_.back().primary, MakeRouteLabel(id, "Fjord"));
}

TEST_F(PlannerLinkTest, AFileIsTakenInOnlyWhenThePlannerChangedItFiveSecondsOrMoreAfterTheRoute) {
    const std::int32_t id = StoreRoute("Fjord", kExported);
    ASSERT_TRUE(link_.SyncRouteLibrary());
    const QString file = MakeRouteFileName(MakeRouteLabel(id, "Fjord"));
    Json::Value document = ReadFile(file);
    document["routes"][0]["waypoints"][2]["latitude"] = 60.5;
    ASSERT_TRUE(SaveFile(RouteFile(file), StyledText(document)));
    // Exact comparison works here because 60.5 degrees is 60 degrees 30 minutes, which passes
    // through the store's minutes unchanged.
    const auto moved = [&] { return ToLatLon(Stored(id)->waypoints[2].position).lat == 60.5; };

    // The refused time has to come first. It leaves the route at its old date, so the 10 seconds
    // are counted from the same start; the other way round, the route would carry the later date
    // and a file at 3 seconds would be older than it.
    for (const auto& [seconds, taken] : {std::pair{3, false}, {10, true}}) {
        Touch(RouteFile(file), kExported + seconds);
        EXPECT_EQ(Send({}), 1);
        EXPECT_EQ(moved(), taken) << seconds << " s after the route";
        EXPECT_EQ(Stored(id)->header.time, taken ? kExported + seconds : kExported);
    }
    // Taken in, the route carries the file's time: the next export leaves the file alone.
    ASSERT_TRUE(link_.SyncRouteLibrary());
    // An export that rewrote the file would have set its time again; equal times on both sides are
    // what stops the two directions from answering each other for ever.
    EXPECT_EQ(FileTime(file), kExported + 10);
    EXPECT_THAT(StoredIds(), ElementsAre(id));
}

TEST_F(PlannerLinkTest, ARefusedFileLeavesTheStoredRouteAndTheOthersAreTaken) {
    const std::int32_t id = StoreRoute("Fjord", kExported);
    ASSERT_TRUE(link_.SyncRouteLibrary());
    const QString file = MakeRouteFileName(MakeRouteLabel(id, "Fjord"));
    // Replaces the exported file with one that is sound as a document but has a single waypoint,
    // so it passes the validation and fails only on saving.
    WritePlannerFile(file, MakeRouteLabel(id, "Fjord"), R"({"latitude":60,"longitude":5})", kExported + 60);
    WritePlannerFile("Good.route", "Good", R"({"latitude":1,"longitude":2},{"latitude":1.1,"longitude":2})", kExported);

    EXPECT_EQ(Send({"Good"}), 1);
    // One prompt for the whole import, whatever number of files was refused, and it gives the
    // reason.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].title, "Plotwell data error");
    EXPECT_EQ(
        prompts_.shown[0].text,
        "Failed to save one or more routes from Plotwell.\nReason: Cannot save a route with less than 2 waypoints.");
    EXPECT_EQ(Stored(id)->Count(), 3) << "nothing was deleted before the file was refused";
    // The old route and the new one: a refused file does not stop the files after it. The ids come
    // with the newest last, so the next check finds Good at the end.
    EXPECT_EQ(StoredIds().size(), 2u);
    ASSERT_EQ(applied_.size(), 1u) << "the activation runs all the same";
    EXPECT_EQ(applied_[0].primary, MakeRouteLabel(StoredIds().back(), "Good"));
}

TEST_F(PlannerLinkTest, AMessageThatFailsACheckImportsNothing) {
    const std::int32_t id = StoreRoute("Exported", kExported);
    ASSERT_TRUE(link_.SyncRouteLibrary());
    // With its file gone, the route would be deleted by any import that ran, which makes its
    // presence at the end the proof that none did.
    ASSERT_TRUE(QFile::remove(RouteFile(MakeRouteFileName(MakeRouteLabel(id, "Exported")))));

    EXPECT_EQ(link_.OnCopyData(
                  {KinderManager::kMessageId, R"({"format_name":"External app communication","format_version":1})"}),
              0);
    EXPECT_THAT(prompts_.Texts(), ElementsAre("Illegal or missing active routes section"));
    EXPECT_EQ(link_.OnCopyData({277, "x"}), 0) << "the synchroniser's record is not ours";
    // A planning section that is an array gives an empty result from ReadActiveRoutes, so the
    // message is turned down before any file is looked at.
    EXPECT_EQ(link_.OnCopyData({KinderManager::kMessageId, R"({"format_name":"External app communication",)"
                                                           R"("format_version":1,"route_planning":[1]})"}),
              0);
    EXPECT_THAT(StoredIds(), ElementsAre(id));
    EXPECT_THAT(applied_, IsEmpty());
}

TEST_F(PlannerLinkTest, WithoutThePlannerNothingIsExchanged) {
    // The route folder is there, but the program's path leads to nothing, so the refusals below
    // come from the missing program. The apply callback is left empty and must not be reached:
    // calling an empty std::function throws.
    KinderManager absent{{.database = data_.database,
                          .routes = buffers_,
                          .settings = settings_,
                          .folder = home_.Folder(),
                          .planner = {.program = home_.Path("none"), .route_folder = Routes()},
                          .prompts = prompts_,
                          .apply_exchanged_route = {},
                          .report_error = {}}};
    EXPECT_FALSE(absent.Installed);
    EXPECT_FALSE(absent.SwitchToPlanner());
    EXPECT_EQ(absent.TakeLastError(), "Plotwell is not present on the system");
    // Taking the error also clears it, so an old one cannot be shown again after a later call.
    EXPECT_EQ(absent.TakeLastError(), "");
    EXPECT_FALSE(absent.SyncRouteLibrary());
    // A message has no caller waiting for an error text, so here the same refusal goes to the user
    // as a prompt.
    absent.OnCopyData({KinderManager::kMessageId, R"({"format_name":"External app communication","format_version":1,)"
                                                  R"("route_planning":{"active_routes":[]}})"});
    EXPECT_THAT(prompts_.Texts(), ElementsAre("Plotwell is not present on the system"));

    // The link was made long before this line, so the setting is looked up when the export runs,
    // and it takes precedence over the folder given at construction.
    settings_.plotwell_route_folder = home_.Path("elsewhere");
    EXPECT_FALSE(link_.SyncRouteLibrary()) << "the setting names the folder, which is not there";
    EXPECT_EQ(link_.TakeLastError(), "Cannot find the Plotwell route library");
}

/// The test planner, on a channel folder of the test's own.
class PlannerProgramTest : public PlannerLinkTest {
protected:
    // Must be set before a planner is started, because link and planner find each other through
    // this folder. Removing it again in the destructor keeps it from reaching later tests in the
    // same process.
    PlannerProgramTest() { qputenv("KESTROVA_CHANNELS", channels_.Path().toLocal8Bit()); }
    ~PlannerProgramTest() override { qunsetenv("KESTROVA_CHANNELS"); }

    TempFolder channels_;
};

TEST_F(PlannerProgramTest, ARunningPlannerHearsTheActiveRoutesAndIsShown) {
    SpawnedProgram planner;
    ASSERT_TRUE(planner.Start(ProgramPath("planner"), {"--folder", Routes(), "--run", "60"}));
    // Start returns before the planner is ready to be found, and a switch made too early would
    // take it for one that is not running.
    ASSERT_TRUE(WaitUntil([&] { return link_.FindPlannerWindow(); }));
    const std::int32_t id = StoreRoute("Alpha", kExported);
    buffers_.PrimaryRoute.id = id;
    // A temporary route has no stored label to offer, so the expected message names only the
    // primary route.
    buffers_.SecondaryRoute.id = kTemporaryRouteId;
    ASSERT_TRUE(link_.SwitchToPlanner());
    const QByteArray expected = "got 100 " + ActiveRoutesMessage(MakeRouteLabel(id, "Alpha"), "");
    // Waits for the later of the two messages. Once 101 has been printed, the line for 100 is
    // complete and can be checked without another wait.
    ASSERT_TRUE(WaitUntil([&] { return planner.Output().contains("got 101"); })) << planner.Output().toStdString();
    // The added line end shows that the message stops exactly there, with nothing after its
    // closing brace.
    EXPECT_TRUE(planner.Output().contains(expected + "\n")) << planner.Output().toStdString();
}

TEST_F(PlannerProgramTest, APlannerThatCannotComeToTheFrontIsReported) {
    // One that answers no, and one that hangs past the time-out: the switch waits for neither.
    const struct {
        const char* fault;
        const char* report;
    } cases[] = {{"--silent", "Failed to bring running Plotwell instance to foreground"},
                 {"--slow=8", "Failed to show running Plotwell instance"}};
    for (const auto& item : cases) {
        SpawnedProgram planner;
        ASSERT_TRUE(planner.Start(ProgramPath("planner"), {"--folder", Routes(), "--run", "60", item.fault}));
        // Declared before the link, whose callback holds a reference to it and may still be called
        // until the link is destroyed.
        QStringList reported;
        KinderManager link{{.database = data_.database,
                            .routes = buffers_,
                            .settings = settings_,
                            .folder = home_.Folder(),
                            .planner = {.program = ProgramPath("planner"), .route_folder = Routes()},
                            .prompts = prompts_,
                            .apply_exchanged_route = {},
                            .report_error = [&](const QString& text) { reported << text; }}};
        // The planner before has gone, but may have left its name behind.
        ASSERT_TRUE(WaitUntil([&] { return planner.Output().contains("listening\n"); }));
        ASSERT_TRUE(link.FindPlannerWindow());
        // True although this planner will fail: the switch reports only that the messages were
        // sent off, and the answers are dealt with afterwards.
        EXPECT_TRUE(link.SwitchToPlanner());
        EXPECT_THAT(reported, IsEmpty()) << item.fault << ": the answer comes later, never inside the switch";
        ASSERT_TRUE(WaitUntil([&] { return !reported.isEmpty(); }));
        // Exactly one report for each fault, so a late or missing answer does not raise a second
        // one.
        EXPECT_THAT(reported, ElementsAre(item.report));
        EXPECT_TRUE(planner.Output().contains("got 100 ")) << planner.Output().toStdString();
        planner.Terminate();
        // The old process must have ended before the next round starts its own, or the link might
        // find the wrong planner.
        ASSERT_TRUE(planner.WaitForEnd());
    }
}

TEST_F(PlannerProgramTest, APlannerThatIsNotRunningIsStartedAndThenToldTheRoutes) {
    // The planner's program as the console starts it, without arguments: it says where it runs, so that the test
    // can end it.
    const QString pid_file = home_.Path("planner.pid");
    // The shell writes down its own process id and then becomes the planner through exec, which
    // keeps that id, so the file names the planner itself. The output goes to a file because no
    // SpawnedProgram is there to collect it. The paths stand in single quotes and so must not
    // contain one.
    const QString script = home_.Write(
        "plotwell", "#!/bin/sh\necho $$ > '" + pid_file.toUtf8() + "'\nexec '" + ProgramPath("planner").toUtf8() +
                        "' --run 60 --folder '" + Routes().toUtf8() + "' > '" + home_.Path("out").toUtf8() + "'\n");
    // The owner needs the right to execute for the start, and the right to read because the shell
    // opens the script as a file.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    KinderManager link{{.database = data_.database,
                        .routes = buffers_,
                        .settings = settings_,
                        .folder = home_.Folder(),
                        .planner = {.program = script, .route_folder = Routes()},
                        .prompts = prompts_,
                        .apply_exchanged_route = {},
                        .report_error = {}}};
    // Ends the planner on every way out of the test, including a failed ASSERT, which returns
    // early. Without this the process would live on after the test. If no id was ever written,
    // nothing is signalled.
    const struct Ender {
        QString pid_file;
        ~Ender() {
            if (const auto pid = ReadWholeFile(pid_file)) kill(pid->trimmed().toInt(), SIGTERM);
        }
    } ender{pid_file};

    ASSERT_TRUE(link.SwitchToPlanner());
    // The planner has been started but cannot listen yet, so the message is held back and only
    // marked as waiting.
    EXPECT_EQ(link.PendingSend, 1);
    ASSERT_TRUE(WaitUntil([&] {
        // Nothing is sent by itself here: each Tick tries again, and the mark falls to 0 once the
        // message is out.
        link.Tick();
        return link.PendingSend == 0;
    }));
    ASSERT_TRUE(WaitUntil([&] { return home_.Read("out").contains("got 100 "); })) << home_.Read("out").toStdString();
    // No route was loaded into the buffers, and the planner is still told so with an empty list.
    EXPECT_TRUE(home_.Read("out").contains(R"("active_routes":[])"));
}

}  // namespace
}  // namespace kestrova
