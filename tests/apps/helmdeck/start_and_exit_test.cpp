#include <QProcess>

#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr int kPatienceMs = 20000;

class StartAndExitTest : public testing::Test {
protected:
    StartAndExitTest() {
        home.AddShippedFiles();
        QFile::copy(ProgramPath("dimlink.so"), home.Path("dimlink.so"));
    }

    void Start(QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTROVA_HOME", home.Path());
        process.setProcessEnvironment(environment);
        process.start(ProgramPath("helmdeck"), {"/nosplash"});
    }

    TempFolder home;
};

TEST_F(StartAndExitTest, ASecondStartEndsInSilenceAndTerminationIsOrderly) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitUntil([this] { return home.Folder().Exists("Data_F"); }));

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError(), "");

    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
}  // namespace kestrova
