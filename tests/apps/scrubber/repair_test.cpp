/*
 * Checks the washing of a Data folder stage by stage: the point walk and the size rule, the log,
 * the consistency check, the rebuild job, the worker program and the folder repair that starts it.
 * Many tests write the same sample folder into a temporary home, run one stage on it and then look
 * at the log or read the files back. The sample mixes records that must survive with records that
 * must go, so one run shows both. Expected counts, lengths and log lines follow from that sample,
 * so a change to it changes what several tests expect.
 */
#include <QDir>
#include <QScopeGuard>

#include "apps/scrubber/folder_repair.h"
#include "apps/scrubworker/object_rebuild.h"
#include "support/spawned_program.h"
#include "user_folder.h"
#include "userdata/repair/consistency_check.h"

namespace kestrova {
namespace {

constexpr std::int32_t kRoute = 5;
constexpr std::int32_t kLongRoute = 6;
constexpr std::int32_t kOnePointTrack = 1001;
constexpr std::int32_t kGappedTrack = 1002;
constexpr std::int32_t kSymbol = 20001;
constexpr std::int32_t kIndexLine = 30;
constexpr std::int32_t kTinyCircle = 31;

/// Data_A with a route, a long route, a symbol of code 7, an index line 1.20 NM off the route, a one-point track, a
/// track whose points are numbered 3, 7 and 9, and a circle too small to be seen.
void WriteDataA(const QString& root) {
    UserFolder folder(root, 0);
    // The count of 2 covers waypoints 1 and 2 alone. Point 501 is left out of it, and the
    // consistency check must accept that.
    folder.Object(PathObject(ObjectKind::kRoute, kRoute, 2));
    folder.Point(kRoute, 1, 30, 0);
    folder.Point(kRoute, 2, 31, 0);
    // A critical point, which the console stores after the waypoints at the route's first position.
    folder.Point(kRoute, 501, 30, 0);
    folder.Info(kRoute, 0, "{FR}Bergen");
    folder.Object(PathObject(ObjectKind::kRoute, kLongRoute, 2));
    folder.Point(kLongRoute, 1, 0, 0);
    // 120 degrees along the equator at 60 miles a degree give the 7200 miles expected after the
    // rebuild.
    folder.Point(kLongRoute, 2, 0, 120);
    UserObjectRecord symbol = PathObject(ObjectKind::kSymbol, kSymbol, 0);
    symbol.SetSymbolCode(7);
    folder.Object(symbol);
    // The offset counts hundredths of a mile, so 120 is 1.20 NM. The rebuild must carry it over
    // unchanged.
    IndexLine line{
        .id = kIndexLine, .start = UserFolder::ToMinutes(30, 1), .end = UserFolder::ToMinutes(31, 1), .offset = 120};
    folder.Object(line.ToRecord(kRoute));
    // A single point gives no leg, so the check counts this track as empty and the rebuild drops
    // it.
    folder.Object(PathObject(ObjectKind::kTrack, kOnePointTrack, 1));
    folder.Point(kOnePointTrack, 0, 40, 0);
    folder.Object(PathObject(ObjectKind::kTrack, kGappedTrack, 3));
    // Each info text names the number its point has here, so a test can see after renumbering that
    // the texts moved with their points: "at 7" must end up under number 2.
    for (const auto& [number, lat] : {std::pair{3, 50.0}, {7, 50.1}, {9, 50.2}}) {
        folder.Point(kGappedTrack, static_cast<std::int16_t>(number), lat, 0);
        folder.Info(kGappedTrack, static_cast<std::int16_t>(number), QString("at %1").arg(number));
    }
    UserObjectRecord circle = PathObject(ObjectKind::kZone, kTinyCircle, 0);
    // PathObject starts the circle at its id, 31/31, so it ends at 70/50. That is 39 units wide
    // and 19 high, the extent the size rule test calls too small.
    circle.end = {.lon = circle.start.lon + 39, .lat = circle.start.lat + 19};
    folder.Object(circle);
    // The store must let go of the files before the code under test opens them.
    folder.Close();
}

// What a folder holds after a rebuild. Objects are keyed by id, so a dropped object is simply
// absent, while points and infos keep the order in which their files yield them, which the
// renumbering checks rely on.
struct Washed {
    std::map<std::int32_t, UserObjectRecord> objects;
    std::vector<UserPointRecord> points;
    std::vector<UserInfoRecord> infos;
};

Washed ReadDataA(const QString& root) {
    Washed washed;
    const QString folder = FolderPath(0, root);
    // value_or returns the vector by value, so the loop keeps it alive until it ends. A file that
    // cannot be opened counts as empty here and shows up later as missing records.
    for (const QByteArray& record :
         Records(folder + "id", ObjectFileDefinition()).value_or(std::vector<QByteArray>{})) {
        const UserObjectRecord object = DecodeObject(record);
        washed.objects[object.id] = object;
    }
    for (const QByteArray& record :
         Records(folder + "point", PointFileDefinition()).value_or(std::vector<QByteArray>{})) {
        washed.points.push_back(DecodePoint(record));
    }
    for (const QByteArray& record :
         Records(folder + "info", InfoFileDefinition()).value_or(std::vector<QByteArray>{})) {
        washed.infos.push_back(DecodeInfo(record));
    }
    return washed;
}

// A point's number may equal its place counted from 0 or from 1. In 1, 3, 4 the second point could
// be 1 or 2, so 3 is an error; in 2, 3, 4 the first point is already wrong.
TEST(PointWalk, NumbersFollowThePlaceOrThePlaceBefore) {
    const std::vector<std::pair<std::vector<std::int16_t>, bool>> cases{
        {{0, 1, 2}, false}, {{1, 2, 3}, false}, {{1, 3, 4}, true}, {{2, 3, 4}, true}};
    for (const auto& [numbers, error] : cases) {
        TempFolder home;
        UserFolder folder(home.Path(), 0);
        for (const std::int16_t number : numbers) folder.Point(7, number, 10 + number * 0.1, 0);
        folder.Close();
        RecordStore store;
        // Only the point file is opened, so it is file 0 of this store, although it is file 1
        // inside UserFolder.
        ASSERT_EQ(store.Open(FolderPath(0, home.Path()) + "point", PointFileDefinition()), RecordResult::kOk);
        const PointWalk walk = WalkPoints(store.File(0), 7);
        EXPECT_EQ(walk.count, 3);
        EXPECT_EQ(walk.sequence_error, error) << numbers[0] << numbers[1] << numbers[2];
        // Shows that the legs are added up even when the numbering is wrong; the exact length is
        // not checked.
        EXPECT_GT(walk.length, 0.01);
    }
}

// An extent of 39 by 19 units is too small, yet 40 by 0 is not: a width of 40 is enough even with
// no height.
TEST(ObjectRules, ACircleMustBeLargeEnoughToBeSeen) {
    UserObjectRecord circle{.kind = ObjectKind::kZone, .start = {100, 100}};
    circle.end = {.lon = 139, .lat = 119};
    EXPECT_TRUE(IsTooSmallToSee(circle));
    circle.end = {.lon = 140, .lat = 100};
    EXPECT_FALSE(IsTooSmallToSee(circle));
}

// The file that exists has an upper-case name, and the list passed in already holds its one line.
// After both calls the file must equal the whole list, with CR LF after each line, under the name
// it had.
TEST(RepairLog, EachLineIsAddedToTheListAndTheFileWrittenWholeWhateverItsLetterCase) {
    TempFolder home;
    home.Write("DATA_REPAIR.LOG", "from scrubber\r\n");
    QStringList lines{"from scrubber"};
    ASSERT_TRUE(AppendLogLine(home.Path(), lines, false, "-----", " <HELPER>: "));
    // With true, something is put in front of the prefix, so the line ends with prefix and text
    // but does not start with the prefix's space. With false the text stands alone, as lines[1]
    // shows.
    ASSERT_TRUE(AppendLogLine(home.Path(), lines, true, "Washing data...", " <HELPER>: "));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "-----");
    EXPECT_TRUE(lines[2].endsWith(" <HELPER>: Washing data...") && !lines[2].startsWith(' ')) << lines[2].toStdString();
    EXPECT_EQ(home.Read("DATA_REPAIR.LOG"), (lines.join("\r\n") + "\r\n").toLatin1());
    EXPECT_FALSE(QFileInfo::exists(home.Path() + "/data_repair.log")) << "one log, not two";
}

TEST(Consistency, FindsTheFolderInNeedOfWashing) {
    TempFolder home;
    WriteDataA(home.Path());
    RepairLog log(home.Path(), ": ");
    // The result has two separate flags: a check that could run gives ok even when it finds
    // problems.
    const ConsistencyResult check = CheckConsistency(0, home.Path(), log, true);
    ASSERT_TRUE(check.ok) << check.error.toStdString();
    EXPECT_TRUE(check.problems);
    const QStringList lines = log.Lines();
    // The list's contains compares whole lines, so the double space and the trailing space of the
    // sequence error must match exactly.
    for (const char* line : {"1 empty tracks", "1 serviceable tracks", "1 invisible circles", "1 valid symbols",
                             "id#1-1002  point sequence error ", "2 valid routes"}) {
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join('\n').toStdString();
    }
    // The route's critical point is none of its waypoints: its count of two is right.
    EXPECT_FALSE(lines.join('\n').contains("id#2-5 ")) << lines.join('\n').toStdString();
    EXPECT_EQ(home.Read("data_repair.log"), (lines.join("\r\n") + "\r\n").toLatin1());
}

TEST(Worker, KeepsWhatPassesWithItsOwnFieldsAndRenumbersThePoints) {
    TempFolder home;
    WriteDataA(home.Path());
    RepairLog log(home.Path(), " <HELPER>: ");
    ASSERT_TRUE(RunJob(0, home.Path(), log)) << log.Lines().join('\n').toStdString();
    // The job works in Data_Temp, and a successful run must not leave it behind.
    EXPECT_FALSE(QFileInfo::exists(home.Path("Data_Temp")));
    EXPECT_TRUE(log.Lines().contains("2 valid tracks") == false);

    const Washed washed = ReadDataA(home.Path());
    EXPECT_FALSE(washed.objects.contains(kOnePointTrack));
    EXPECT_FALSE(washed.objects.contains(kTinyCircle));
    ASSERT_TRUE(washed.objects.contains(kSymbol));
    EXPECT_EQ(washed.objects.at(kSymbol).SymbolCode(), 7);
    ASSERT_TRUE(washed.objects.contains(kIndexLine));
    EXPECT_EQ(IndexLine::FromRecord(washed.objects.at(kIndexLine)).offset, 120);
    EXPECT_EQ(washed.objects.at(kRoute).count, 2) << "the waypoints, as the console counts them";
    // One degree of latitude is 60 miles. A leg from waypoint 2 back to point 501 would add
    // another 60 and give 120.
    EXPECT_NEAR(washed.objects.at(kRoute).LengthMiles(), 60, 0.5) << "no leg runs to the critical point";
    EXPECT_EQ(washed.objects.at(kLongRoute).type, route_type::kWholeMiles);
    EXPECT_NEAR(washed.objects.at(kLongRoute).LengthMiles(), 7200, 30);
    EXPECT_EQ(washed.objects.at(kGappedTrack).count, 3);

    std::vector<std::int16_t> track_numbers;
    std::vector<std::int16_t> route_numbers;
    for (const UserPointRecord& point : washed.points) {
        if (point.object_id == kGappedTrack) track_numbers.push_back(point.number);
        if (point.object_id == kRoute) route_numbers.push_back(point.number);
    }
    // The track's 3, 7, 9 become 1, 2, 3, while the route's critical point keeps 501 and so stays
    // apart from the waypoints.
    EXPECT_EQ(track_numbers, (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_EQ(route_numbers, (std::vector<std::int16_t>{1, 2, 501}));
    // Infos take the new numbers of their points. Number 0 matches no point of the route and stays
    // 0.
    QStringList notes;
    for (const UserInfoRecord& info : washed.infos)
        notes << QString("%1/%2 %3").arg(info.object_id).arg(info.number).arg(info.text);
    EXPECT_EQ(notes, QStringList({"5/0 {FR}Bergen", "1002/1 at 3", "1002/2 at 7", "1002/3 at 9"}));
}

TEST(Worker, AFailureMovesNothingAndSaysSo) {
    TempFolder home;
    WriteDataA(home.Path());
    const auto before = Records(FolderPath(0, home.Path()) + "id", ObjectFileDefinition());
    // A plain file of this name makes it impossible to create the folder, so the job fails before
    // it has anything to put in place of the old records.
    home.Write("Data_Temp", "a file where the folder should be");
    RepairLog log(home.Path(), " <HELPER>: ");
    EXPECT_FALSE(RunJob(0, home.Path(), log));
    EXPECT_TRUE(log.Lines().join('\n').contains("Failed to create temporary data directory ("));
    EXPECT_EQ(Records(FolderPath(0, home.Path()) + "id", ObjectFileDefinition()), before);
}

TEST(Worker, TheProgramEndsWithAFailureWhenTheFolderCannotBeWashed) {
    TempFolder home;
    // The worker finds its data through the first variable; the offscreen platform lets Qt start
    // without a display.
    const QStringList environment{"KESTROVA_HOME=" + home.Path(), "QT_QPA_PLATFORM=offscreen"};
    // Index 1 stands for Data_B, which does not exist in this still empty home, so opening its
    // object file fails and the exit code is 1.
    EXPECT_EQ(RunProgram(ProgramPath("scrubworker"), {"DoRebuild", "1"}, environment), 1);
    EXPECT_TRUE(
        home.Read("data_repair.log").contains(" <HELPER>: Error while washing data (Data_B: Open ID datafile error"));

    WriteDataA(home.Path());
    EXPECT_EQ(RunProgram(ProgramPath("scrubworker"), {"DoRebuild"}, environment), 0) << "without an index, Data_A";
    EXPECT_TRUE(home.Read("data_repair.log").contains(" <HELPER>: Data successfully washed."));
}

// Takes the place of the window and keeps what the repair tells it. Steps are summed, and a page
// counts as shown once its text is not empty. The closing success message arrives through
// ShowErrorPage too, so a page that is shown does not by itself mean failure.
class FakeView : public RepairView {
public:
    void SetProgressText(const QString& text) override { texts << text; }
    void AdvanceProgress(int steps) override { progress += steps; }
    void ShowErrorPage(const QString& text) override { page = text; }
    bool IsErrorPageShown() const override { return !page.isEmpty(); }
    void Repaint() override {}
    QStringList texts;
    int progress = 0;
    QString page;
};

TEST(FolderRepair, ADamagedDataFolderIsRepairedAndWashedByTheWorker) {
    TempFolder home;
    WriteDataA(home.Path());
    // The missing index is the damage; the records themselves are still in id.dat.
    QFile::remove(FolderPath(0, home.Path()) + "id.idx");
    // FolderRepair is given no environment for the worker, so the variable is set in the test
    // process, from which a child process inherits by default.
    qputenv("KESTROVA_HOME", home.Path().toUtf8());
    // Runs on every way out, also when an ASSERT returns early, so that later tests do not see a
    // home that is gone.
    const auto unset = qScopeGuard([] { qunsetenv("KESTROVA_HOME"); });
    RepairLog log(home.Path(), ": ");
    FakeView view;
    bool detailed = false;
    FolderRepair repair(home.Path(), ProgramPath("scrubworker"), log, view, detailed);
    bool done = false;
    // The end is reported through the callback, so the results are checked only after done is set.
    repair.RepairAllFolders([&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_EQ(view.page, "Repair process complete.");
    // The parts add up to 14, the weight AddProgressWeight gives a folder that has point, id and
    // info files.
    EXPECT_EQ(view.progress, 3 + 5 + 6);
    const QString text = log.Lines().join('\n');
    // The <HELPER> line comes from the worker process, so finding it here shows that this log also
    // takes in what the worker reports.
    for (const char* line : {"1 empty tracks", " <HELPER>: Data successfully washed.", "scrubworker succeeded.",
                             ": Repair process complete."}) {
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    }
    const Washed washed = ReadDataA(home.Path());
    EXPECT_EQ(washed.objects.at(kSymbol).SymbolCode(), 7);
    EXPECT_EQ(IndexLine::FromRecord(washed.objects.at(kIndexLine)).offset, 120);
    EXPECT_TRUE(washed.objects.contains(kRoute));
}

TEST(FolderRepair, AWorkerFailureIsLoggedAndShownAsAFailure) {
    TempFolder home;
    WriteDataA(home.Path());
    const QString worker = home.Write("bin/scrubworker", "#!/bin/sh\nexit 1\n");
    // The script needs execute permission to be started and read permission for the shell to read
    // it.
    QFile::setPermissions(worker, QFile::ReadOwner | QFile::ExeOwner);
    RepairLog log(home.Path(), ": ");
    FakeView view;
    bool detailed = false;
    FolderRepair repair(home.Path(), worker, log, view, detailed);
    bool done = false;
    repair.RepairAllFolders([&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_TRUE(log.Lines().join('\n').contains("scrubworker failed (exit code 1)."));
    EXPECT_FALSE(log.Lines().join('\n').contains("scrubworker succeeded."));
    EXPECT_NE(view.page, "Repair process complete.");
}

TEST(Backup, CopiesTheDepthTilesTooAndRefusesTheProgramFolder) {
    TempFolder home;
    TempFolder elsewhere;
    WriteDataA(home.Path());
    home.Write("Data_A/seadpt.dat", "tiles");
    home.Write("Replay/aisinfo.dat", "ships");
    QString error;
    ASSERT_TRUE(BackupUserData(home.Path(), elsewhere.Path(), error)) << error.toStdString();
    EXPECT_EQ(elsewhere.Read("Data_A/seadpt.dat"), "tiles");
    EXPECT_EQ(elsewhere.Read("Replay/aisinfo.dat"), "ships");
    EXPECT_EQ(elsewhere.Read("Data_A/id.dat"), home.Read("Data_A/id.dat"));

    // The program folder itself counts as inside, just as a folder below it does.
    EXPECT_TRUE(IsInsideProgramFolder(home.Path(), home.Path()));
    EXPECT_TRUE(IsInsideProgramFolder(home.Path("Data_A"), home.Path()));
    EXPECT_FALSE(IsInsideProgramFolder(elsewhere.Path(), home.Path()));
}

// The files are empty, so presence counts and not size. The indexes 6 and -2 belong to no folder
// and give an empty string.
TEST(RepairFolders, WeighTheFilesThatArePresent) {
    TempFolder home;
    home.Write("Replay/aisinfo.dat", "");
    EXPECT_TRUE(HasUserData(home.Path()));
    EXPECT_EQ(AddProgressWeight(kReplayFolder, home.Path()), 3);
    for (const char* name : {"point.dat", "id.dat", "info.dat"}) home.Write(QString("Data_C/") + name, "");
    EXPECT_EQ(AddProgressWeight(2, home.Path()), 14);
    EXPECT_EQ(FolderName(6), "");
    EXPECT_EQ(FolderPath(-2, home.Path()), "");
}

}  // namespace
}  // namespace kestrova
