/// The voyage's console on the demo chart on an X server of its own, with its lines, and the officer's ways of
/// clicking, typing and waiting on it.
#pragma once

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUdpSocket>

#include "apps/helmdeck/areas.h"
#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "demochart/demo_coast.h"
#include "demochart/demo_port.h"
#include "mainwindow/chart/scale_bands.h"
#include "nmea/ais_builder.h"
#include "system/running_console.h"
#include "system/voyage/console_layout.h"
#include "system/voyage/ship.h"
#include "system/voyage/ships_radar.h"
#include "system/voyage/voyage_screen.h"
#include "system/voyage/x_session.h"

namespace kestrova {

using namespace std::chrono_literals;

constexpr int kGga = 1;
constexpr int kVtg = 10;
constexpr int kHdt = 20;
constexpr int kVdm = 29;
constexpr int kFirstNetworkLine = 13;  // of the ports
constexpr int kTenDegrees = 3;         // of the look-ahead sectors
constexpr double kSpeed = 20;          // knots, as she tells it
constexpr double kPace = 0.08;         // miles a second, as she makes it
constexpr std::int32_t kStranger = 211000007;
constexpr auto kPatience = 60s;
/// For the picture to answer a click on a menu entry.
constexpr auto kMenuPatience = 3s;
constexpr int kMostPresses = 20;
constexpr int kMostClicks = 8;
constexpr auto kRetryPatience = 5s;
constexpr int kUnlike = 20;  // of 255 grey levels, on the average
constexpr int kSettled = 2;
constexpr int kRedrawn = 5;
constexpr int kNight = 2;  // of the colour schemes
/// Of the chart's pixels: the land within six miles of her, as her radar sees it.
constexpr int kEchoesSeen = 2000;
/// From the drop of the radar's link to the word on the screen.
constexpr auto kLossNoticed = 10s;
constexpr auto kInstallPatience = 120s;
/// How far she goes by what she tells while the console still waits for the fix.
constexpr double kPatienceMiles = 0.1;
/// Beats during which a console that monitors a route would have said so.
constexpr int kIdleSeconds = 5;
/// Two steps out from the approach band, the whole passage lies in the window around own ship.
constexpr int kStepsOut = 2;
constexpr int kPlanningLevel = kBandZoomLevels[static_cast<int>(ScaleBand::kApproach)] + kStepsOut;

/// Up the fairway into Alder Sound. The planning station numbers the waypoints.
inline const std::vector<std::pair<QByteArray, Spot>> kRoute = {
    {"1", {0.38, -3.0}}, {"2", {0.3, -2.1}}, {"3", {0.25, -1.2}}, {"4", {0.45, -0.3}}, {"5", {0.6, 0.6}}};
/// The island of Skarv lies east of the fairway, its shore about a mile and a half off.
constexpr Spot kTowardsSkarv = {2.4, -0.5};
/// Two thirds along the last leg, where she is back on the passage after the restart.
constexpr Spot kOnLastLeg = {0.55, 0.3};

/// The last sentences on a line, without the ship's position that goes out every second.
inline std::string Tail(const QByteArray& received, const QByteArray& only = {}) {
    QByteArrayList kept;
    for (const QByteArray& sentence : received.split('\n')) {
        const bool position = sentence.startsWith("$EIRMC") || sentence.startsWith("$PAESC");
        if (only.isEmpty() ? !position : sentence.startsWith(only)) kept << sentence.trimmed();
    }
    return kept.mid(std::max<qsizetype>(0, kept.size() - 40)).join('\n').toStdString();
}

/// The patience of a wait while she sails so many miles at the pace: the time the leg takes, and that of any wait.
inline std::chrono::seconds SailingPatience(double miles, double pace = kPace) {
    return kPatience + std::chrono::seconds(static_cast<int>(std::ceil(miles / pace)));
}

/// "5412.345,N,01023.456,W"; far off where it is not that.
inline LatLon FromPositionFields(const QString& text) {
    const QStringList fields = text.split(',');
    if (fields.size() < 4) return LatLon{.lat = 999, .lon = 999};
    const auto part = [](const QString& value, int degree_digits) {
        return value.left(degree_digits).toDouble() + value.mid(degree_digits).toDouble() / 60;
    };
    return LatLon{.lat = part(fields[0], 2) * (fields[1] == "S" ? -1 : 1),
                  .lon = part(fields[2], 3) * (fields[3] == "W" ? -1 : 1)};
}

/// Two such texts that lie so close; by default, within a few pixels of the planning scale.
inline bool SamePlace(const QString& one, const QString& other, double miles = 0.03) {
    const LatLon a = FromPositionFields(one);
    const LatLon b = FromPositionFields(other);
    return std::abs(a.lat - b.lat) * 60 < miles && std::abs(a.lon - b.lon) * 60 * std::cos(deg2rad(a.lat)) < miles;
}

inline QByteArrayList RouteSentences() {
    QByteArrayList sentences;
    QByteArray names;
    for (const auto& [name, spot] : kRoute) {
        sentences << "$GPWPL," + PositionFields(ToLatLon(spot)) + ',' + name;
        names += ',' + name;
    }
    return sentences << "$GPRTE,1,1,c,FAIRWAY" + names;
}

/// The console under test, on the demo chart, on a screen of its own. COM1 is own ship's navigator, gyro and route
/// source; COM2 the bridge alert system; COM3 the autopilot. The AIS receiver sends its datagrams to the first network
/// line.
struct Voyage : testing::Test {
    void SetUp() override {
        if (const QStringList missing = XSession::MissingPrograms(); !missing.isEmpty())
            GTEST_SKIP() << "the voyage needs " << missing.join(" and ").toStdString() << " (scripts/packages.txt)";
        screen.emplace(kVoyageScreen);
        x = &*screen;
        ASSERT_FALSE(x->Display().isEmpty()) << "Xvfb did not start";
        ASSERT_NO_FATAL_FAILURE(InstallDemoChart(console));

        console.AddSensor(SensorSlot::kPosition1, 1, kGga);
        console.AddSensor(SensorSlot::kCogSog1, 1, kVtg);
        console.AddSensor(SensorSlot::kHeading1, 1, kHdt);
        console.AddNetworkLine(1, "0.0.0.0", ais_port);
        console.AddSensor(SensorSlot::kAis, kFirstNetworkLine, kVdm);
        console.AddSensor(SensorSlot::kRoute, 1, 0);
        console.Set("NmeaPort", "port_alarm", 1);
        console.Set("ShipData", "alarm_com_type", static_cast<int>(AlarmComType::kAlr));
        console.Set("MenuSetup", "rt_activate", 0);
        console.Set("MenuSetup", "warning_special", 0);
        console.Set("MenuSetup", "safe_sector", kTenDegrees);
        console.Set("SelectedChartDBs", "ENC", 1);
        console.ShowOn(x->Display());
    }

    /// Into that console's folder; the cells are written once.
    void InstallDemoChart(RunningConsole& into) {
        ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), into.Home().Path("dimlink.so")));
        if (!QFile::exists(cells.Path("ZZ3ALDER"))) RunToEnd(ProgramPath("demochart"), {cells.Path()});
        RunToEnd(ProgramPath("charttool"), {"install", "ENC", cells.Path()}, {"KESTROVA_HOME=" + into.Home().Path()});
        ASSERT_TRUE(AddDemoPort(into.Home().Path()));
    }

    static void RunToEnd(const QString& program, const QStringList& arguments, const QStringList& environment = {}) {
        SpawnedProgram run;
        ASSERT_TRUE(run.Start(program, arguments, environment)) << program.toStdString();
        ASSERT_TRUE(run.WaitForEnd(kInstallPatience)) << program.toStdString() << " does not end";
        ASSERT_EQ(run.ExitCode(), 0) << program.toStdString() << ": " << (run.Output() + run.Errors()).toStdString();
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

    /// She lies stopped, her radar on unless told otherwise; the console starts and takes her fix, and lays out its
    /// screen here too. Gives where the chart shows on the screen.
    void SetOut(Ship& ship, QRect& chart_area, bool radar_on = true) {
        ship.Tell(0);
        if (radar_on) {
            ASSERT_TRUE(radar.Start(ship.Position(), ship.Course()));
        }
        console.Start();
        ASSERT_FALSE(Await(autopilot_line, R"(\$EIRMC,[\d.]*,A,)").isEmpty()) << "the console does not take the fix";
        layout.emplace(console.Home());
        ASSERT_TRUE(layout->Started());
        const auto chart = layout->Look("MapBox");
        ASSERT_TRUE(chart);
        chart_area = chart->second;
    }

    /// A click on the chart means the place that the picture shows there: the officer waits until the chart at the new
    /// scale has come, and no other follows it.
    void AwaitChartSettled(const QRect& chart_area, const QImage& before) {
        ScreenViewer viewer(aboard->Address());
        QImage shown = before;
        int change = 0;
        int redrawn = 0;
        EXPECT_TRUE(WaitUntil(
            [&] {
                AwaitSeconds(1);
                const QImage now = viewer.Take();
                change = Difference(now, chart_area, shown.copy(chart_area));
                redrawn = Difference(now, chart_area, before.copy(chart_area));
                shown = now;
                return change < kSettled && redrawn >= kRedrawn;
            },
            kPatience))
            << "the chart does not settle at the new scale: it changes by " << change << ", and differs by " << redrawn
            << " from that before";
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
        ScreenViewer viewer(aboard->Address());
        int difference = 255;
        EXPECT_TRUE(WaitUntil(
            [&] { return (difference = Difference(viewer.Take(), look->second, look->first)) < kUnlike; }, kPatience))
            << path.toStdString() << " does not show; it differs by " << difference;
    }

    /// Waits until the label or button there shows one of the texts, as told apart from the others that it could show.
    void AwaitText(const QString& path, const QStringList& expected, const QStringList& others) {
        std::vector<std::pair<QImage, QRect>> looks;
        for (const QString& text : expected + others) {
            const auto look = layout->LookWith(path, text);
            ASSERT_TRUE(look);
            looks.push_back(*look);
        }
        ScreenViewer viewer(aboard->Address());
        const auto nearest = [&](const QImage& picture, std::size_t from, std::size_t to) {
            int least = 255;
            for (std::size_t i = from; i < to; ++i)
                least = std::min(least, Difference(picture, looks[i].second, looks[i].first));
            return least;
        };
        const auto split = static_cast<std::size_t>(expected.size());
        int shown = 255;
        int other = 255;
        const bool came = WaitUntil(
            [&] {
                const QImage picture = viewer.Take();
                shown = nearest(picture, 0, split);
                other = nearest(picture, split, looks.size());
                return shown < kUnlike && shown < other;
            },
            kPatience);
        // What the screen showed, and what it was to show there, for a look at what differs.
        if (const QString folder = qEnvironmentVariable("KESTROVA_VOYAGE_SHOTS"); !came && !folder.isEmpty()) {
            const QString name = folder + "/" + QString(path).replace('/', '-');
            viewer.Take().save(name + ".png");
            looks.front().first.save(name + "-expected.png");
        }
        EXPECT_TRUE(came) << path.toStdString() << " does not show " << expected.join(" or ").toStdString()
                          << ": it differs by " << shown << ", and from " << others.join(" or ").toStdString() << " by "
                          << other;
    }

    /// The course readout names the waypoint that she steers for: its position, or its wheel-over line in the turn.
    void AwaitSteeringFor(int waypoint) {
        const auto captions = [](int number) {
            return QStringList{QString("To WOP %1").arg(number), QString("To WOL %1").arg(number)};
        };
        AwaitText("WpPanel/txCTSref", captions(waypoint), captions(waypoint - 1) + captions(waypoint + 1));
    }

    /// Opens the route bar there, and here unless it is open already.
    void OpenRouteBar() {
        if (layout->IsShown("RouteBar")) {
            const std::optional<QPoint> button = layout->Centre("RouteBtn2");
            ASSERT_TRUE(button);
            x->Click(*button);
        } else {
            Click("RouteBtn2");
        }
        AwaitShown("RouteBar");
    }

    /// Activates route 1: while the route is checked the bar takes no click, and the officer clicks again until the
    /// console steers by its first leg.
    void ActivateRoute() {
        const QRegularExpression monitored(R"(\$EIRMB,A,[\d.]*,[LR],1,2,)");
        for (int click = 0; click < kMostClicks && !monitored.match(autopilot_line.Received()).hasMatch(); ++click) {
            AwaitSeconds(2);
            Click("RouteBar/btnActivate");
            WaitUntil([&] { return monitored.match(autopilot_line.Received()).hasMatch(); }, kRetryPatience);
        }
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
        qsizetype from = beat->Received().size();
        for (int i = 0; i < count; ++i) Await(*beat, R"(\$EIRMC,)", &from);
    }

    /// Goes over to another console on a screen of its own: from now on the officer clicks, looks and waits there, by
    /// the beat of the line given. Its layout takes the place of this one's.
    void GoOver(RunningConsole& other, XSession& other_screen, Pty& other_beat) {
        aboard = &other;
        x = &other_screen;
        beat = &other_beat;
        layout.reset();
        layout.emplace(other.Home());
        ASSERT_TRUE(layout->Started());
    }

    TempFolder cells;
    std::optional<XSession> screen;
    RunningConsole console;
    Pty& navigator_line = console.AddSerialPort(1);
    Pty& alert_line = console.AddSerialPort(2);
    Pty& autopilot_line = console.AddSerialPort(3, kXmitApb | kXmitRmb | kXmitRmc | kXmitRoute);
    quint16 ais_port = FreeUdpPort();
    QUdpSocket ais_socket;
    /// What the AIS receiver hears, five times a second.
    Talker ais{[this](const QByteArray& bytes) { ais_socket.writeDatagram(bytes, console.Address(), ais_port); }};
    std::optional<ConsoleLayout> layout;
    ShipsRadar radar{console};
    /// The console that the officer works at, its screen, and the line whose position reports are its beat.
    RunningConsole* aboard = &console;
    XSession* x = nullptr;
    Pty* beat = &autopilot_line;
};

}  // namespace kestrova
