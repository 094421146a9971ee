#include <gmock/gmock.h>

#include "system/running_console.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

/// The console and the doubles beside it meet in a folder of the test's own.
class ChartLinksTest : public testing::Test {
protected:
    ChartLinksTest() { qputenv("KESTROVA_CHANNELS", channels_.Path("channels").toLocal8Bit()); }
    ~ChartLinksTest() override { qunsetenv("KESTROVA_CHANNELS"); }

    /// The records that the synchroniser double printed, state bytes 8 to 14 of each, in hex.
    static QStringList States(const SpawnedProgram& double_) {
        QStringList states;
        for (const QByteArray& line : double_.Output().split('\n')) {
            if (line.startsWith("277 ") && line.size() == 4 + 30) states << QString::fromLatin1(line.mid(4 + 16));
        }
        return states;
    }
    /// Waits until a record shows the charts released (or not).
    static bool WaitForReleased(const SpawnedProgram& double_, bool released, std::chrono::seconds patience) {
        return WaitUntil(
            [&] {
                const QStringList states = States(double_);
                return !states.isEmpty() && states.last().startsWith(released ? "01" : "00");
            },
            patience);
    }

    TempFolder channels_;
};

TEST_F(ChartLinksTest, TheSynchroniserReleasesTheChartsAndTheConsoleTakesThemBack) {
    SpawnedProgram synchroniser;
    ASSERT_TRUE(
        synchroniser.Start(ProgramPath("chartsync"), {"--release-after", "2", "--release-for", "3", "--run", "60"}));
    RunningConsole console;
    console.Start();
    ASSERT_TRUE(WaitUntil([&] { return !States(synchroniser).isEmpty(); }));
    EXPECT_TRUE(States(synchroniser).first().startsWith("000001")) << "it registers";
    ASSERT_TRUE(WaitForReleased(synchroniser, true, 20s)) << synchroniser.Output().toStdString();
    EXPECT_TRUE(States(synchroniser).last().startsWith("010101")) << "released, registered, registration wanted";
    // The console tells of its charts with the next record, at the latest its heartbeat half a minute later.
    ASSERT_TRUE(WaitForReleased(synchroniser, false, 45s)) << synchroniser.Output().toStdString();
}

TEST_F(ChartLinksTest, ASynchroniserThatFallsSilentMidReleaseDoesNotKeepTheCharts) {
    SpawnedProgram synchroniser;
    ASSERT_TRUE(synchroniser.Start(
        ProgramPath("chartsync"),
        {"--release-after", "1", "--release-for", "999", "--silent-after", "3", "--silent-for", "80", "--run", "150"}));
    RunningConsole console;
    console.Start();
    ASSERT_TRUE(WaitForReleased(synchroniser, true, 20s)) << synchroniser.Output().toStdString();
    // Half a minute of silence brings a heartbeat, a minute more without a reply a new registration; the charts are
    // back by then, and the synchroniser, started again, hears so.
    ASSERT_TRUE(WaitForReleased(synchroniser, false, 120s)) << synchroniser.Output().toStdString();
    EXPECT_TRUE(States(synchroniser).last().startsWith("000101")) << "registered again";
}

TEST_F(ChartLinksTest, TheRecorderHearsWhichChartsAreInUse) {
    SpawnedProgram recorder;
    ASSERT_TRUE(recorder.Start(ProgramPath("screensender"), {"--run", "60"}));
    RunningConsole console;
    console.Start();
    ASSERT_TRUE(WaitUntil([&] { return recorder.Output().contains("identifier.version=1.0"); }, 30s))
        << recorder.Output().toStdString();
    const QByteArray first = recorder.Output().split('\n').first();
    EXPECT_TRUE(first.startsWith("377 51 09")) << first.constData() << ": no charts, and the 9-byte head";
}

}  // namespace
}  // namespace kestrova
