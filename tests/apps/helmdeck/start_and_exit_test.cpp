/*
 * Starts the real helmdeck program as a child process, twice on one KESTROVA_HOME folder, and
 * checks that the second run ends by itself with code 0 while the first, known to be far enough
 * along once Data_F exists, runs on until told to terminate.
 */
#include <QDir>

#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

class StartAndExitTest : public testing::Test {
protected:
    StartAndExitTest() {
        home.AddShippedFiles();
        QFile::copy(ProgramPath("dimlink.so"), home.Path("dimlink.so"));
    }

    void Start(SpawnedProgram& program) {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(program.Start(ProgramPath("helmdeck"), {"/nosplash"}, {"KESTROVA_HOME=" + home.Path()}));
    }

    TempFolder home;
};

TEST_F(StartAndExitTest, ASecondStartEndsInSilenceAndTerminationIsOrderly) {
    SpawnedProgram first;
    Start(first);
    ASSERT_TRUE(WaitUntil([this] { return home.Folder().Exists("Data_F"); }));

    SpawnedProgram second;
    Start(second);
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(second.Errors(), "");

    EXPECT_TRUE(first.IsRunning());
    first.Terminate();
    ASSERT_TRUE(first.WaitForEnd());
    EXPECT_TRUE(first.ExitedNormally());
    EXPECT_EQ(first.ExitCode(), 0);
}

TEST(NewConsoleStart, MakesItsFolderFirstSoThatASecondStartStillEndsInSilence) {
    const TempFolder parent;
    // Only the path is put together here. The program has to make the folder itself, unlike the
    // fixture's home, which exists beforehand and holds the shipped files.
    const QString home = parent.Path() + "/console";
    const QStringList environment{"KESTROVA_HOME=" + home};
    SpawnedProgram first;
    ASSERT_TRUE(first.Start(ProgramPath("helmdeck"), {"/nosplash"}, environment));
    ASSERT_TRUE(WaitUntil([&] { return QDir(home).exists("Data_F"); })) << first.Errors().toStdString();

    SpawnedProgram second;
    ASSERT_TRUE(second.Start(ProgramPath("helmdeck"), {"/nosplash"}, environment));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(first.IsRunning());
    first.Terminate();
    ASSERT_TRUE(first.WaitForEnd());
}

}  // namespace
}  // namespace kestrova
