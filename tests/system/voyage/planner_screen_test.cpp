/*
 * Runs the real console and the test planner as separate programs that meet in a channel folder
 * and a route folder. The fixture prepares the settings, folders and virtual screen before either
 * program starts. The test then reads the planner's output for the route's new label, and clicks
 * the console's button until that label comes back as the active route.
 */
#include <QDir>
#include <QRegularExpression>

#include "system/running_console.h"
#include "system/voyage/console_layout.h"
#include "system/voyage/voyage_screen.h"
#include "system/voyage/x_session.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

/// The console on a screen of its own, with the test planner beside it in a channel folder of the test's own.
class PlannerScreen : public testing::Test {
protected:
    // When a needed program is missing, the skip returns before anything is set up, so x_ stays
    // empty and the test body does not run.
    void SetUp() override {
        if (const QStringList missing = XSession::MissingPrograms(); !missing.isEmpty())
            GTEST_SKIP() << "it needs " << missing.join(" and ").toStdString() << " (scripts/packages.txt)";
        qputenv("KESTROVA_CHANNELS", channels_.Path().toLocal8Bit());
        x_.emplace(kVoyageScreen);
        ASSERT_FALSE(x_->Display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(QDir().mkpath(Routes()));
        // Without it the console opens with a box that holds every click.
        ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), console_.Home().Path("dimlink.so")));
        console_.Platform().WriteString("Planner", "Program", ProgramPath("planner"));
        console_.Platform().WriteString("Planner", "RouteFolder", Routes());
        console_.ShowOn(x_->Display());
    }
    void TearDown() override { qunsetenv("KESTROVA_CHANNELS"); }

    QString Routes() const { return console_.Home().Path("planner-routes"); }

    TempFolder channels_;
    std::optional<XSession> x_;
    RunningConsole console_;
};

TEST_F(PlannerScreen, ThePlannersNewRouteComesBackUnderItsNewLabelWhenThePlotwellButtonIsPressed) {
    console_.Start();
    SpawnedProgram planner;
    ASSERT_TRUE(planner.Start(ProgramPath("planner"),
                              {"--folder", Routes(), "--run", "120", "--do", "new Harbour 60.0,5.0;60.2,5.3", "--do",
                               "send Harbour", "--do", "await Harbour__1_.route", "--do", "list"}));
    // The closing line of the list shows that the list has been printed in full, so the match
    // below does not read half of it.
    ASSERT_TRUE(WaitUntil([&] { return planner.Output().contains("end of list"); }, 60s))
        << planner.Output().toStdString();
    // The number comes from the file name: Harbour__1_.route gives the label "Harbour (1)".
    const QRegularExpressionMatch renamed =
        QRegularExpression(R"(file Harbour__(\d+)_\.route \d+ Harbour \((\d+)\))").match(planner.Output());
    ASSERT_TRUE(renamed.hasMatch()) << planner.Output().toStdString();
    const QString label = QString("Harbour (%1)").arg(renamed.captured(1));

    ConsoleLayout layout(console_.Home());
    ASSERT_TRUE(layout.Started());
    // Centre only locates the button; the click goes to the running console's screen alone.
    const std::optional<QPoint> button = layout.Centre("sbPlotwell");
    ASSERT_TRUE(button);
    // The route goes into service once checked: until then the console may still name none.
    const QByteArray expected =
        "got 100 {\"format_name\":\"External app communication\",\"format_version\":1.0,"
        "\"route_planning\":{\"active_routes\":[\"" +
        label.toUtf8() + "\"]}}";
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Looked at before each click, so an answer that came after the last three-second wait
            // is not followed by another press.
            if (planner.Output().contains(expected)) return true;
            x_->Click(*button);
            return WaitUntil([&] { return planner.Output().contains(expected); }, 3s);
        },
        60s))
        << planner.Output().toStdString();
    EXPECT_TRUE(planner.Output().contains("got 101")) << "and is asked to show itself";
}

}  // namespace
}  // namespace kestrova
