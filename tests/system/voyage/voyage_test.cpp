#include <QRegularExpression>

#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "demochart/demo_coast.h"
#include "nmea/ais_builder.h"
#include "system/running_console.h"
#include "system/voyage/console_layout.h"
#include "system/voyage/ship.h"
#include "system/voyage/voyage_screen.h"
#include "system/voyage/x_session.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr int kGga = 1;
constexpr int kVtg = 10;
constexpr int kHdt = 20;
constexpr int kVdm = 29;
constexpr int kTenDegrees = 3;  // of the look-ahead sectors
constexpr double kSpeed = 20;   // knots, as she tells it
constexpr double kPace = 0.08;  // miles a second, as she makes it
constexpr std::int32_t kStranger = 211000007;
constexpr auto kPatience = 60s;
constexpr int kMostPresses = 20;
constexpr int kMostClicks = 8;
constexpr auto kRetryPatience = 5s;
constexpr int kUnlike = 20;  // of 255 grey levels, on the average
constexpr int kNight = 2;    // of the colour schemes

/// Up the fairway into Alder Sound. The planning station numbers the waypoints.
const std::vector<std::pair<QByteArray, Spot>> kRoute = {
    {"1", {0.38, -3.0}}, {"2", {0.3, -2.1}}, {"3", {0.25, -1.2}}, {"4", {0.45, -0.3}}, {"5", {0.6, 0.6}}};
/// The island of Skarv lies east of the fairway, its shore about a mile and a half off.
constexpr Spot kTowardsSkarv = {2.4, -0.5};

/// The last sentences on a line, without the ship's position that goes out every second.
std::string Tail(const QByteArray& received, const QByteArray& only = {}) {
    QByteArrayList kept;
    for (const QByteArray& sentence : received.split('\n')) {
        const bool position = sentence.startsWith("$EIRMC") || sentence.startsWith("$PAESC");
        if (only.isEmpty() ? !position : sentence.startsWith(only)) kept << sentence.trimmed();
    }
    return kept.mid(std::max<qsizetype>(0, kept.size() - 40)).join('\n').toStdString();
}

QByteArrayList RouteSentences() {
    QByteArrayList sentences;
    QByteArray names;
    for (const auto& [name, spot] : kRoute) {
        sentences << "$GPWPL," + PositionFields(ToLatLon(spot)) + ',' + name;
        names += ',' + name;
    }
    return sentences << "$GPRTE,1,1,c,FAIRWAY" + names;
}

/// The console under test, on the demo chart, on a screen of its own. COM1 is own ship's navigator, gyro, AIS and route
/// source; COM2 the bridge alert system; COM3 the autopilot.
struct Voyage : testing::Test {
    void SetUp() override {
        if (const QStringList missing = XSession::MissingPrograms(); !missing.isEmpty())
            GTEST_SKIP() << "the voyage needs " << missing.join(" and ").toStdString() << " (scripts/packages.txt)";
        x.emplace(kVoyageScreen);
        ASSERT_FALSE(x->Display().isEmpty()) << "Xvfb did not start";
        ASSERT_NO_FATAL_FAILURE(InstallDemoChart());

        console.AddSensor(SensorSlot::kPosition1, 1, kGga);
        console.AddSensor(SensorSlot::kCogSog1, 1, kVtg);
        console.AddSensor(SensorSlot::kHeading1, 1, kHdt);
        console.AddSensor(SensorSlot::kAis, 1, kVdm);
        console.AddSensor(SensorSlot::kRoute, 1, 0);
        console.Set("NmeaPort", "port_alarm", 1);
        console.Set("ShipData", "alarm_com_type", static_cast<int>(AlarmComType::kAlr));
        console.Set("MenuSetup", "rt_activate", 0);
        console.Set("MenuSetup", "warning_special", 0);
        console.Set("MenuSetup", "safe_sector", kTenDegrees);
        console.Set("SelectedChartDBs", "ENC", 1);
        console.ShowOn(x->Display());
    }

    void InstallDemoChart() {
        ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), console.Home().Path("dimlink.so")));
        QProcess demochart;
        demochart.start(ProgramPath("demochart"), {cells.Path()});
        ASSERT_TRUE(demochart.waitForFinished(120'000) && demochart.exitCode() == 0) << demochart.readAll().data();
        QProcess charttool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KESTROVA_HOME", console.Home().Path());
        charttool.setProcessEnvironment(environment);
        charttool.start(ProgramPath("charttool"), {"install", "ENC", cells.Path()});
        ASSERT_TRUE(charttool.waitForFinished(120'000) && charttool.exitCode() == 0) << charttool.readAll().data();
    }

    /// Waits for a sentence on the line, and gives what the pattern captures in the first that matches after `from`.
    QStringList Await(Pty& line, const QString& pattern, qsizetype* from = nullptr) {
        const QRegularExpression expression(pattern);
        QRegularExpressionMatch match;
        const bool came = WaitUntil(
            [&] {
                return (match = expression.match(QString::fromLatin1(line.Received()), from ? *from : 0)).hasMatch();
            },
            kPatience);
        EXPECT_TRUE(came) << pattern.toStdString() << " is not in the last of\n" << Tail(line.Received());
        if (came && from) *from = match.capturedEnd();
        return match.capturedTexts();
    }

    /// Clicks the control there and here.
    void Click(const QString& path) {
        const std::optional<QPoint> centre = layout->Click(path);
        ASSERT_TRUE(centre);
        x->Click(*centre);
    }

    /// Waits until the console shows the control as it shows here.
    void AwaitShown(const QString& path) {
        const auto look = layout->Look(path);
        ASSERT_TRUE(look);
        ScreenViewer viewer(console.Address());
        int difference = 255;
        EXPECT_TRUE(WaitUntil(
            [&] { return (difference = Difference(viewer.Take(), look->second, look->first)) < kUnlike; }, kPatience))
            << path.toStdString() << " does not show; it differs by " << difference;
    }

    /// The officer presses the space bar, which acknowledges the oldest alert, until that one is acknowledged.
    void AcknowledgeWithSpace(const QString& code) {
        const qsizetype from = alert_line.Received().size();
        const QRegularExpression acknowledged(QString(R"(\$EIALR,\d*,%1,[AV],A,)").arg(code));
        const auto done = [&] {
            return acknowledged.match(QString::fromLatin1(alert_line.Received()), from).hasMatch();
        };
        for (int press = 0; press < kMostPresses && !done(); ++press) {
            x->Key("space");
            WaitUntil(done, kRetryPatience);
        }
        EXPECT_TRUE(done()) << "alert " << code.toStdString() << " is not acknowledged:\n"
                            << Tail(alert_line.Received().mid(from));
    }

    /// Waits until so many more of the position reports that go out each second have gone out: the console's own
    /// beat, on which it also brings its buttons up to date.
    void AwaitSeconds(int count) {
        qsizetype from = autopilot_line.Received().size();
        for (int i = 0; i < count; ++i) Await(autopilot_line, R"(\$EIRMC,)", &from);
    }

    TempFolder cells;
    std::optional<XSession> x;
    RunningConsole console;
    Pty& navigator_line = console.AddSerialPort(1);
    Pty& alert_line = console.AddSerialPort(2);
    Pty& autopilot_line = console.AddSerialPort(3, kXmitApb | kXmitRmb | kXmitRmc | kXmitRoute);
    std::optional<ConsoleLayout> layout;
};

TEST_F(Voyage, UpTheFairwayPastAShipAndAShoalWithoutTheFixAndHomeAgain) {
    // She lies at the first waypoint, ready to sail, and tells the speed that she will make.
    Ship ship(navigator_line, ToLatLon(kRoute[0].second));
    ship.Tell(kSpeed);
    console.Start();
    ASSERT_FALSE(Await(autopilot_line, R"(\$EIRMC,[\d.]*,A,)").isEmpty()) << "the console does not take the fix";
    layout.emplace(console.Home());
    ASSERT_TRUE(layout->Started());

    // The route comes from the planning station, and is checked and activated here.
    ship.Send(RouteSentences());
    Await(autopilot_line, R"(\$PAESC,)");
    Click("RouteBtn2");
    AwaitShown("RouteBar");
    AwaitSeconds(2);
    Click("RouteBar/btnRtDng");
    // While the route is checked the bar takes no click; the operator clicks again once it does.
    const QRegularExpression monitored(R"(\$EIRMB,A,[\d.]*,[LR],1,2,)");
    for (int click = 0; click < kMostClicks && !monitored.match(autopilot_line.Received()).hasMatch(); ++click) {
        AwaitSeconds(2);
        Click("RouteBar/btnActivate");
        WaitUntil([&] { return monitored.match(autopilot_line.Received()).hasMatch(); }, kRetryPatience);
    }
    qsizetype read = 0;
    Await(autopilot_line, R"(\$EIRMB,A,[\d.]*,[LR],1,2,)", &read);
    Await(autopilot_line, R"(\$EIAPB,A,A,[\d.]*,[LR],N,[AV],[AV],[\d.]*,T,2,)", &read);

    // She sails it, and the console switches to each next waypoint in turn.
    for (std::size_t leg = 1; leg + 1 < kRoute.size(); ++leg) {
        ship.SailTo(ToLatLon(kRoute[leg].second), kPace);
        Await(autopilot_line, QString(R"(\$EIRMB,A,[\d.]*,[LR],%1,%2,)").arg(kRoute[leg].first, kRoute[leg + 1].first),
              &read);
    }

    // A ship comes down the sound straight at her.
    ship.SailTo(ToLatLon(kRoute.back().second), kPace / 20);
    const LatLon stranger = Ahead(ship.Position(), ship.Course(), 1.2);
    const int reciprocal = static_cast<int>(std::fmod(ship.Course() + 180, 360));
    ship.SetTraffic({"!AIVDM,1,1,,A," +
                     AisBuilder::Position(kStranger, stranger, 0, reciprocal * 10, reciprocal).Payload() + ",0"});
    qsizetype alerts_read = 0;
    const QStringList cpa = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Danger CPA)", &alerts_read);
    AcknowledgeWithSpace(cpa.value(1));

    // She turns for the island of Skarv.
    ship.SailTo(ToLatLon(kTowardsSkarv), kPace / 4);
    const QStringList aground = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Antigrounding Alarm)", &alerts_read);
    AcknowledgeWithSpace(aground.value(1));

    // The satellite navigator fails: the console warns, goes on by dead reckoning, and no longer vouches for the
    // position that it sends.
    ship.SetFix(false);
    const QStringList lost = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Lost Sensor Position 1)", &alerts_read);
    Await(autopilot_line, R"(\$EIRMC,[\d.]*,V,\d+\.\d+,N,\d+\.\d+,W,)", &read);
    AcknowledgeWithSpace(lost.value(1));

    // Night falls.
    ScreenViewer viewer(console.Address());
    const int daylight = Brightness(viewer.Take());
    Click("Daylight2");
    const std::optional<QPoint> night = layout->MenuEntry("Daylight2", "Night");
    ASSERT_TRUE(night);
    // The menu is a window of its own, which the picture of the screen does not show; the entry takes the click
    // once it is there.
    EXPECT_TRUE(WaitUntil(
        [&] {
            x->Click(*night);
            return Brightness(viewer.Take()) < daylight / 2;
        },
        kPatience));

    // The watch ends by the program's own Exit, confirmed in its box.
    Click("ExitBtn2");
    const std::optional<QPoint> exit = layout->Centre("OffDlg/ExitBtn");
    ASSERT_TRUE(exit);
    x->Click(*exit);
    ASSERT_TRUE(console.WaitForExit());
    const auto saved = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(console.Home().Folder(), *saved);
    EXPECT_EQ(saved->daylight, kNight);

    // At the next start it is still night.
    ship.SetFix(true);
    console.Restart();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage picture = viewer.Take();
            return !picture.isNull() && Brightness(picture) < daylight / 2;
        },
        kPatience));
}

}  // namespace
}  // namespace kestrova
