#include <QDir>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "core/settings/settings.h"
#include "platform/clock.h"
#include "system/running_console.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

/// The console, with the test planner beside it in a channel folder of the test's own.
class PlannerLinkTest : public testing::Test {
protected:
    PlannerLinkTest() {
        qputenv("KESTROVA_CHANNELS", channels_.Path().toLocal8Bit());
        QDir().mkpath(Routes());
        console_.Platform().WriteString("Planner", "Program", ProgramPath("planner"));
        console_.Platform().WriteString("Planner", "RouteFolder", Routes());
    }
    ~PlannerLinkTest() override { qunsetenv("KESTROVA_CHANNELS"); }

    QString Routes() const { return console_.Home().Path("planner-routes"); }

    /// Runs the planner with these steps to its end, and gives what it printed.
    QString RunPlanner(QStringList steps) {
        SpawnedProgram planner;
        QStringList arguments{"--folder", Routes(), "--run", "60"};
        steps << "list"
              << "quit";
        for (const QString& step : steps) arguments << "--do" << step;
        EXPECT_TRUE(planner.Start(ProgramPath("planner"), arguments));
        EXPECT_TRUE(planner.WaitForEnd(60s)) << planner.Output().toStdString();
        return QString::fromUtf8(planner.Output());
    }

    TempFolder channels_;
    RunningConsole console_;
};

TEST_F(PlannerLinkTest, APlannerRouteComesInRenamedAndGoesBackChangedUnderItsId) {
    console_.Start();
    // The console connects to the planner once it is up, and hears its message.
    const QString first = RunPlanner({"new Harbour 60.0,5.0;60.2,5.3", "send Harbour", "wait 3"});
    const QRegularExpressionMatch renamed =
        QRegularExpression(R"(file (Harbour__(\d+)_\.route) \d+ Harbour \((\d+)\))").match(first);
    ASSERT_TRUE(renamed.hasMatch()) << first.toStdString();
    EXPECT_TRUE(first.contains("answer 1")) << first.toStdString();
    EXPECT_EQ(renamed.captured(2), renamed.captured(3));
    const QString file = renamed.captured(1);
    const std::int32_t id = renamed.captured(2).toInt();
    EXPECT_FALSE(first.contains("file Harbour.route")) << first.toStdString();

    // Changed in the planner, it keeps its file, and so its id.
    const QString second = RunPlanner({"edit " + file + " 60.0,5.0;60.1,5.1;60.2,5.3", "touch " + file + " 30",
                                       QString("send Harbour (%1)").arg(id), "wait 3"});
    EXPECT_TRUE(second.contains(QString("file %1 ").arg(file))) << second.toStdString();
    EXPECT_EQ(second.count("file "), 1) << second.toStdString();
    ASSERT_TRUE(console_.SwitchOff()) << console_.Errors().toStdString();

    Settings settings;
    ManualClock clock;
    UserData data(console_.Home().Folder(), settings, clock);
    ASSERT_TRUE(data.Open());
    const std::optional<StoredRoute> stored = ReadRoute(data.database, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->header.name, "Harbour");
    EXPECT_EQ(stored->Count(), 3);
    // Stored unchecked, it was loaded as the primary route and checked for dangers, which stamped it.
    EXPECT_NE(stored->check_stamp, kUncheckedStamp);
}

}  // namespace
}  // namespace kestrova
