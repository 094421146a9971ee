// charttool route, as checks call it, against charttool dangers.
#include <QJsonDocument>
#include <QJsonObject>

#include "demo_database.h"
#include "support/spawned_program.h"

namespace kestrova {
namespace {

struct ToolRun {
    int exit_code = -1;
    QList<QByteArray> lines;
    QByteArray errors;
};

ToolRun Charttool(const TempFolder& home, const QStringList& arguments) {
    SpawnedProgram program;
    if (!program.Start(ProgramPath("charttool"), arguments, {"KESTROVA_HOME=" + home.Path()})) return {};
    program.WaitForEnd(std::chrono::seconds(60));  // what still runs then is killed as the object goes
    ToolRun run{program.ExitCode(), program.Output().split('\n'), program.Errors()};
    run.lines.removeAll("");
    return run;
}

TEST(RouteCommand, PlansAcrossTheDemoClearOfDangersOrSaysWhyNot) {
    TempFolder home;
    home.AddShippedFiles();
    ASSERT_TRUE(InstallDemoDatabase(home));

    // From the south-west, round Gannet Island, into Port Alder's basin.
    const ToolRun route = Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083", "56.055,-20.0104"});
    ASSERT_EQ(route.exit_code, 0) << route.errors.toStdString();
    ASSERT_GE(route.lines.size(), 3);
    QStringList corners;
    for (const QByteArray& line : route.lines) {
        const QJsonObject point = QJsonDocument::fromJson(line).object();
        EXPECT_GE(point["lane"].toInt(), 90) << line.toStdString();
        corners << QString("%1,%2").arg(point["lat"].toDouble(), 0, 'f', 7).arg(point["lon"].toDouble(), 0, 'f', 7);
    }
    for (qsizetype i = 0; i + 1 < corners.size(); ++i) {
        const ToolRun dangers = Charttool(
            home, {"dangers", "--safety", "6", "--height", "30", "--", corners[i], corners[i + 1], corners[i]});
        ASSERT_EQ(dangers.exit_code, 0) << dangers.errors.toStdString();
        for (const QByteArray& line : dangers.lines)
            EXPECT_FALSE(QJsonDocument::fromJson(line).object()["danger"].toBool())
                << "leg " << i << ": " << line.toStdString();
    }

    const ToolRun inland = Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083", "56.15,-20.2"});
    EXPECT_EQ(inland.exit_code, 1);
    EXPECT_TRUE(inland.lines.isEmpty());
    EXPECT_EQ(inland.errors,
              "C-Routes could not create a route between the specified stops.\nTry again with option "
              "'Ignore Vessel Draught' active. (HR=0x80004005)\n");
    EXPECT_EQ(Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083"}).exit_code, 2) << "one point";
}

}  // namespace
}  // namespace kestrova
