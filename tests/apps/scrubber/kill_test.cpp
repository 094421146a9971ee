/*
 * Kills the scrubworker program at random moments of a rebuild and checks that each data file then
 * holds either its complete old records or its complete new ones. One undisturbed run first
 * supplies the new records and the time a run takes. Each round then starts from a fresh copy of
 * the unwashed folder.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <random>

#include "platform/files.h"
#include "support/spawned_program.h"
#include "user_folder.h"

namespace kestrova {
namespace {

constexpr int kRoutes = 400;
constexpr int kPointsPerRoute = 25;

/// A Data_A big enough that washing it takes a while, with a one-point track that makes it need washing.
void WriteBigDataA(const QString& root) {
    UserFolder folder(root, 0);
    for (int route = 1; route <= kRoutes; ++route) {
        folder.Object(PathObject(ObjectKind::kRoute, route, kPointsPerRoute));
        for (int point = 1; point <= kPointsPerRoute; ++point) {
            folder.Point(route, static_cast<std::int16_t>(point), 10 + point * 0.01, route * 0.01);
            folder.Info(route, static_cast<std::int16_t>(point), QString("note %1").arg(point));
        }
    }
    folder.Object(PathObject(ObjectKind::kTrack, 1001, 1));
    folder.Point(1001, 0, 40, 0);
    folder.Close();
}

using Contents = std::vector<std::optional<std::vector<QByteArray>>>;

// Entries follow the order of UserFolder::Files(), so one index means the same file in each
// snapshot and in the failure message.
Contents ReadAll(const QString& root) {
    Contents contents;
    for (const auto& [name, definition] : UserFolder::Files()) {
        contents.push_back(Records(FolderPath(0, root) + name, definition()));
    }
    return contents;
}

/// Copies the folder's files from `from` to `to`, replacing what is there.
void CopyFolder(const QString& from, const QString& to) {
    // Emptied first because QFile::copy does not overwrite, and so that nothing a killed worker
    // left behind reaches the next round.
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(from + '/' + name, to + '/' + name));
    }
}

// An unset, non-numeric, zero or negative variable gives 20 rounds.
int Rounds() {
    const int rounds = qEnvironmentVariableIntValue("KESTROVA_KILL_ROUNDS");
    return rounds > 0 ? rounds : 20;
}

TEST(WorkerKilled, LeavesEachFileOldOrNew) {
    TempFolder home;
    TempFolder pristine;
    WriteBigDataA(home.Path());
    CopyFolder(home.Path("Data_A"), pristine.Path("Data_A"));
    const QStringList environment{"KESTROVA_HOME=" + home.Path(), "QT_QPA_PLATFORM=offscreen"};
    const Contents old_contents = ReadAll(home.Path());

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(RunProgram(ProgramPath("scrubworker"), {"DoRebuild", "0"}, environment), 0);
    const qint64 run_ms = clock.elapsed();
    const Contents new_contents = ReadAll(home.Path());
    // If washing changed nothing, old and new would be the same and the rounds would prove
    // nothing.
    ASSERT_NE(new_contents, old_contents);

    std::mt19937 random(20261229);
    // Delays reach 1.3 times the measured run, so 1000 ms gives 0 to 1300 ms and some kills can
    // come after the work is done.
    std::uniform_int_distribution<qint64> delay(0, run_ms * 13 / 10);
    int old_files = 0;
    int new_files = 0;
    for (int round = 0; round < Rounds(); ++round) {
        CopyFolder(pristine.Path("Data_A"), home.Path("Data_A"));
        {
            SpawnedProgram worker;
            ASSERT_TRUE(worker.Start(ProgramPath("scrubworker"), {"DoRebuild", "0"}, environment));
            QThread::msleep(static_cast<unsigned long>(delay(random)));
        }  // Killed here, if it still runs.
        const Contents contents = ReadAll(home.Path());
        for (std::size_t file = 0; file < contents.size(); ++file) {
            const bool is_old = contents[file] == old_contents[file];
            const bool is_new = contents[file] == new_contents[file];
            EXPECT_TRUE(is_old || is_new) << "round " << round << ", file " << UserFolder::Files()[file].first;
            // A file that washing leaves unchanged matches both snapshots and is counted in
            // neither total.
            old_files += is_old && !is_new;
            new_files += is_new && !is_old;
        }
    }
    std::printf("%d rounds of about %lld ms: %d files old, %d new\n", Rounds(), run_ms, old_files, new_files);
}

}  // namespace
}  // namespace kestrova
