// charttool route, as checks call it, against charttool dangers.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "demo_database.h"
#include "geo/geodesy.h"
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

    // From the south-west, round Gannet Island, into Port Alder's basin. Each leg passes the console's route check in
    // the corridor that the route gives it: the lane that the generator proposes, or a narrower one that it names.
    const ToolRun route = Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083", "56.055,-20.0104"});
    ASSERT_EQ(route.exit_code, 0) << route.errors.toStdString();
    ASSERT_GE(route.lines.size(), 3);
    const QStringList narrowed = QString::fromLatin1(route.errors).split('\n', Qt::SkipEmptyParts);
    QStringList corners;
    QList<int> lanes;
    for (const QByteArray& line : route.lines) {
        const QJsonObject point = QJsonDocument::fromJson(line).object();
        lanes << point["lane"].toInt();
        // The turn radius, NM: the console's own 0.1 NM unless the legs beside the turn leave less room.
        EXPECT_GT(point["radius"].toDouble(), 0) << line.toStdString();
        EXPECT_LE(point["radius"].toDouble(), 0.1) << line.toStdString();
        corners << QString("%1,%2").arg(point["lat"].toDouble(), 0, 'f', 7).arg(point["lon"].toDouble(), 0, 'f', 7);
    }
    for (qsizetype i = 0; i + 1 < corners.size(); ++i) {
        const bool was_narrowed = std::ranges::any_of(
            narrowed, [&](const QString& note) { return note.startsWith(QString("Leg %1, from ").arg(i + 1)); });
        EXPECT_TRUE(was_narrowed || lanes[i] >= 90) << "leg " << i + 1 << ": " << lanes[i] << " m";
        // The route takes its own default lane of 0.1 NM where the check left the leg as it was.
        EXPECT_TRUE(was_narrowed || lanes[i] == 185) << "leg " << i + 1 << ": " << lanes[i] << " m";
        const ToolRun dangers = Charttool(home, {"dangers", "--safety", "6", "--height", "30", "--xtd",
                                                 QString::number(lanes[i]), "--", corners[i], corners[i + 1]});
        ASSERT_EQ(dangers.exit_code, 0) << dangers.errors.toStdString();
        for (const QByteArray& line : dangers.lines)
            EXPECT_FALSE(QJsonDocument::fromJson(line).object()["danger"].toBool())
                << "leg " << i + 1 << ": " << line.toStdString();
    }

    // Read as one stream, as a shell's 2>&1 gives it, the waypoints come first and the notes after them.
    QProcess merged;
    merged.setProcessChannelMode(QProcess::MergedChannels);
    merged.setProcessEnvironment([&] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTROVA_HOME", home.Path());
        return environment;
    }());
    merged.start(ProgramPath("charttool"), {"route", "--draught", "6", "--", "55.933,-20.083", "56.055,-20.0104"});
    ASSERT_TRUE(merged.waitForFinished(60000));
    const QList<QByteArray> lines = merged.readAllStandardOutput().split('\n');
    const auto first_note = std::ranges::find_if(lines, [](const QByteArray& line) { return line.startsWith("Leg "); });
    ASSERT_NE(first_note, lines.end()) << "the demo's route narrows a lane into the basin";
    EXPECT_TRUE(std::none_of(first_note, lines.end(), [](const QByteArray& line) { return line.startsWith('{'); }));

    const ToolRun inland = Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083", "56.15,-20.2"});
    EXPECT_EQ(inland.exit_code, 1);
    EXPECT_TRUE(inland.lines.isEmpty());
    EXPECT_EQ(inland.errors,
              "C-Routes could not create leg 1 of the route, from 55° 55.980' N 020° 04.980' W to 56° 09.000' N "
              "020° 12.000' W.\nThe way is closed by land at 56° 09.000' N 020° 12.000' W.\nChoose other stops.\n")
        << "no remedy of the draught for a stop on land";
    EXPECT_EQ(Charttool(home, {"route", "--draught", "6", "--", "55.933,-20.083"}).exit_code, 2) << "one point";
}

/// GDAL's reading of a dredged area of the cell: its least depth and a point inside it.
struct Dredged {
    double depth = 0;
    QString point;  ///< LAT,LON
};
std::optional<Dredged> DredgedArea(const QString& cell, const QString& name) {
    QProcess gdal;
    gdal.start("ogrinfo", {"-ro", "-q", cell, "-dialect", "SQLite", "-sql",
                           "SELECT DRVAL1, ST_Y(ST_PointOnSurface(GEOMETRY)) AS y, ST_X(ST_PointOnSurface(GEOMETRY)) "
                           "AS x FROM DRGARE WHERE OBJNAM = '" +
                               name + "'"});
    if (!gdal.waitForFinished(60000)) return std::nullopt;
    QStringList values;
    for (const QByteArray& line : gdal.readAllStandardOutput().split('\n')) {
        if (line.contains(" = ")) values << QString::fromUtf8(line.split('=').last().trimmed());
    }
    if (values.size() < 3) return std::nullopt;
    return Dredged{values[0].toDouble(), values[1] + "," + values[2]};
}

// Up Boston's Main Ship Channel to the North End Reach, dredged shallower than the safety contour but deep enough for
// her: the route goes all the way, and names the legs that the console's route check will warn of.
TEST(RouteCommand, ARouteToABerthShallowerThanTheSafetyContourReachesIt) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder home;
    home.AddShippedFiles();
    ASSERT_EQ(Charttool(home, {"install", "ENC", TestDataPath("enc/boston")}).exit_code, 0);
    const QString cell = TestDataPath("enc/boston/US5BOSCC/ENC_ROOT/US5BOSCC/US5BOSCC.000");
    const auto reach = DredgedArea(cell, "35-Foot North End Reach LOQ");
    ASSERT_TRUE(reach);
    ASSERT_GT(reach->depth, 5) << "she floats there";
    ASSERT_LT(reach->depth, 10) << "shallower than the safety contour";
    const QString start = "42.35341,-71.03009";  // in the Main Ship Channel, dredged to 10.8 m

    const ToolRun route = Charttool(home, {"route", "--draught", "5", "--", start, reach->point});
    ASSERT_EQ(route.exit_code, 0) << route.errors.toStdString();
    ASSERT_GE(route.lines.size(), 2);
    const auto at = [](const QByteArray& line) {
        const QJsonObject point = QJsonDocument::fromJson(line).object();
        return ToGeoPoint(LatLon{point["lat"].toDouble(), point["lon"].toDouble()});
    };
    const auto position = [](const QString& text) {
        const QStringList parts = text.split(',');
        return ToGeoPoint(LatLon{parts[0].toDouble(), parts[1].toDouble()});
    };
    EXPECT_LT(InvPosComputation(at(route.lines.front()), position(start)).distance * 1852, 1);
    EXPECT_LT(InvPosComputation(at(route.lines.back()), position(reach->point)).distance * 1852, 1)
        << "to the end asked for, not to the deep water nearest it";
    EXPECT_TRUE(route.errors.contains("the route check will warn of")) << route.errors.toStdString();
    EXPECT_FALSE(route.errors.contains("short of")) << route.errors.toStdString();
}

TEST(RouteCommand, TheHelpSaysUnitsDefaultsAndWhatIsPrinted) {
    TempFolder home;
    const ToolRun help = Charttool(home, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    const QString text = QString::fromUtf8(help.lines.join('\n'));
    for (const char* said : {"--draught metres", "lane (metres, of the leg that the waypoint begins",
                             "default\nthe console's own lane", "185 m", "--size pixels, default 1920x1080"})
        EXPECT_TRUE(text.contains(said)) << said;
    const ToolRun route = Charttool(home, {"route", "--help"});
    EXPECT_EQ(route.exit_code, 0);
    EXPECT_TRUE(route.lines.join('\n').contains("on standard error the legs")) << route.lines.join('\n').toStdString();
}

}  // namespace
}  // namespace kestrova
