#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUdpSocket>

#include "apps/helmdeck/areas.h"
#include "core/settings/settings.h"
#include "core/settings/settings_records.h"
#include "demochart/demo_coast.h"
#include "mainwindow/chart/scale_bands.h"
#include "nmea/ais_builder.h"
#include "system/running_console.h"
#include "system/voyage/console_layout.h"
#include "system/voyage/ship.h"
#include "system/voyage/ships_radar.h"
#include "system/voyage/voyage_screen.h"
#include "system/voyage/x_session.h"

namespace kestrova {
namespace {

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
const std::vector<std::pair<QByteArray, Spot>> kRoute = {
    {"1", {0.38, -3.0}}, {"2", {0.3, -2.1}}, {"3", {0.25, -1.2}}, {"4", {0.45, -0.3}}, {"5", {0.6, 0.6}}};
/// The island of Skarv lies east of the fairway, its shore about a mile and a half off.
constexpr Spot kTowardsSkarv = {2.4, -0.5};
/// Two thirds along the last leg, where she is back on the passage after the restart.
constexpr Spot kOnLastLeg = {0.55, 0.3};

/// The last sentences on a line, without the ship's position that goes out every second.
std::string Tail(const QByteArray& received, const QByteArray& only = {}) {
    QByteArrayList kept;
    for (const QByteArray& sentence : received.split('\n')) {
        const bool position = sentence.startsWith("$EIRMC") || sentence.startsWith("$PAESC");
        if (only.isEmpty() ? !position : sentence.startsWith(only)) kept << sentence.trimmed();
    }
    return kept.mid(std::max<qsizetype>(0, kept.size() - 40)).join('\n').toStdString();
}

/// Two "5412.345,N,01023.456,W" texts that lie so close; by default, within a few pixels of the planning scale.
bool SamePlace(const QString& one, const QString& other, double miles = 0.03) {
    const auto degrees = [](const QString& text) {
        const QStringList fields = text.split(',');
        if (fields.size() < 4) return LatLon{.lat = 999, .lon = 999};
        const auto part = [](const QString& value, int degree_digits) {
            return value.left(degree_digits).toDouble() + value.mid(degree_digits).toDouble() / 60;
        };
        return LatLon{.lat = part(fields[0], 2) * (fields[1] == "S" ? -1 : 1),
                      .lon = part(fields[2], 3) * (fields[3] == "W" ? -1 : 1)};
    };
    const LatLon a = degrees(one);
    const LatLon b = degrees(other);
    return std::abs(a.lat - b.lat) * 60 < miles && std::abs(a.lon - b.lon) * 60 * std::cos(deg2rad(a.lat)) < miles;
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

/// The console under test, on the demo chart, on a screen of its own. COM1 is own ship's navigator, gyro and route
/// source; COM2 the bridge alert system; COM3 the autopilot. The AIS receiver sends its datagrams to the first network
/// line.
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

    void InstallDemoChart() {
        ASSERT_TRUE(QFile::copy(ProgramPath("dimlink.so"), console.Home().Path("dimlink.so")));
        RunToEnd(ProgramPath("demochart"), {cells.Path()});
        RunToEnd(ProgramPath("charttool"), {"install", "ENC", cells.Path()},
                 {"KESTROVA_HOME=" + console.Home().Path()});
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

    /// Waits until the label or button there shows one of the texts, as told apart from the others that it could show.
    void AwaitText(const QString& path, const QStringList& expected, const QStringList& others) {
        std::vector<std::pair<QImage, QRect>> looks;
        for (const QString& text : expected + others) {
            const auto look = layout->LookWith(path, text);
            ASSERT_TRUE(look);
            looks.push_back(*look);
        }
        ScreenViewer viewer(console.Address());
        const auto nearest = [&](const QImage& picture, std::size_t from, std::size_t to) {
            int least = 255;
            for (std::size_t i = from; i < to; ++i)
                least = std::min(least, Difference(picture, looks[i].second, looks[i].first));
            return least;
        };
        const auto split = static_cast<std::size_t>(expected.size());
        int shown = 255;
        int other = 255;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const QImage picture = viewer.Take();
                shown = nearest(picture, 0, split);
                other = nearest(picture, split, looks.size());
                return shown < kUnlike && shown < other;
            },
            kPatience))
            << path.toStdString() << " does not show " << expected.join(" or ").toStdString() << ": it differs by "
            << shown << ", and from " << others.join(" or ").toStdString() << " by " << other;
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
    quint16 ais_port = FreeUdpPort();
    QUdpSocket ais_socket;
    /// What the AIS receiver hears, five times a second.
    Talker ais{[this](const QByteArray& bytes) { ais_socket.writeDatagram(bytes, console.Address(), ais_port); }};
    std::optional<ConsoleLayout> layout;
    ShipsRadar radar{console};
};

TEST_F(Voyage, UpTheFairwayPastAShipAndAShoalWithoutTheFixAndHomeAgain) {
    // She lies at the first waypoint, stopped.
    Ship ship(navigator_line, ToLatLon(kRoute[0].second));
    ship.Tell(0);
    ASSERT_TRUE(radar.Start(ship.Position(), ship.Course()));
    console.Start();
    ASSERT_FALSE(Await(autopilot_line, R"(\$EIRMC,[\d.]*,A,)").isEmpty()) << "the console does not take the fix";
    layout.emplace(console.Home());
    ASSERT_TRUE(layout->Started());
    const auto chart = layout->Look("MapBox");
    ASSERT_TRUE(chart);
    const QRect chart_area = chart->second;
    ScreenViewer viewer(console.Address());

    // A route comes from the planning station, and the console takes it as a temporary one.
    ship.Send(RouteSentences());
    Await(autopilot_line, R"(\$PAESC,)");

    // The officer plans the passage himself, to keep: around own ship, on which the band button centres the chart, at
    // a scale that shows all of it, a click for each waypoint, with the route table open below the chart.
    const QImage before = viewer.Take();
    Click("Ebtn2");
    for (int step = 0; step < kStepsOut; ++step) Click("ZoomOutBtn2");
    // A click on the chart means the place that the picture shows there: the officer waits until the chart at that
    // scale has come, and no other follows it.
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
        << "the chart does not settle at the planning scale: it changes by " << change << ", and differs by " << redrawn
        << " from that before";

    // Her radar shows the land round her on the chart. When its breaker trips, the console says that the link is lost
    // and takes the echoes off; they are back once the radar is on again. Then the officer switches the overlay off.
    int echoes = 0;
    const auto echoes_seen = [&] { return (echoes = EchoPixels(viewer.Take(), chart_area)) >= kEchoesSeen; };
    EXPECT_TRUE(WaitUntil(echoes_seen, kPatience)) << "no echoes on the chart: " << echoes << " pixels";
    ASSERT_TRUE(layout->Reveal("pnRadar"));
    ASSERT_TRUE(layout->Reveal("pnRadarMsg"));
    radar.Stop();
    QElapsedTimer since_drop;
    since_drop.start();
    AwaitText("pnRadarMsg/txRadarMsg", {"Radar overlay lost connection to radar"},
              {"Radar overlay connecting", "Radar is in Stand-by", "Radar overlay could not connect"});
    EXPECT_LE(since_drop.elapsed(), std::chrono::milliseconds(kLossNoticed).count());
    EXPECT_TRUE(WaitUntil([&] { return !echoes_seen(); }, kRetryPatience)) << "the echoes stay: " << echoes;
    ASSERT_TRUE(radar.Start(ship.Position(), ship.Course()));
    EXPECT_TRUE(WaitUntil(echoes_seen, kPatience)) << "the echoes do not come back: " << echoes << " pixels";
    const std::optional<QPoint> overlay = layout->Centre("RadarBtn2");
    ASSERT_TRUE(overlay);
    x->Click(*overlay);
    EXPECT_TRUE(WaitUntil([&] { return !echoes_seen(); }, kRetryPatience)) << "the echoes stay: " << echoes;
    radar.Stop();
    ASSERT_TRUE(layout->Reveal("pnRadarMsg", false));
    ASSERT_TRUE(layout->Reveal("pnRadar", false));

    // Back to the passage.
    OpenRouteBar();
    Click("RouteBar/btnDrawRt");
    Click("RouteBar/btnCalcRt");
    AwaitShown("WpDlg");
    const GeoPoint centre = ToGeoPoint(kRoute[0].second);
    for (const auto& [name, spot] : kRoute) {
        const std::optional<QPoint> waypoint = layout->ChartPixel(centre, ZoomScales[kPlanningLevel], ToGeoPoint(spot));
        ASSERT_TRUE(waypoint);
        ASSERT_TRUE(layout->ChartAt(*waypoint)) << "waypoint " << name.toStdString() << " lies under a window";
        x->Click(*waypoint);
    }
    Click("RouteBar/btnRtOk");
    Click("RouteBar/btnCalcRt");
    Click("AutoBtn2");
    ship.Tell(kSpeed);

    // Finishing it starts the check against the chart. The passage runs up the buoyed fairway, an area with special
    // conditions, which the check finds: the check button says so, and opens the antigrounding window that lists it.
    AwaitText("RouteBar/btnRtDng", {"Dangers"}, {"Check"});
    // The window here lists nothing, but it has the route's legs to walk along, and so the same size.
    R_typ& planned = layout->Shared().routes.PrimaryRoute;
    for (const auto& [name, spot] : kRoute) planned.waypoints.push_back({.Pos = ToGeoPoint(spot)});
    TAlarmDlg& findings = layout->Built().dangers.window;
    findings.ShowRoute(RouteSlot::kPrimary, {});
    // It is placed among the other windows at the next beat.
    AwaitSeconds(1);
    const auto listed = layout->Look("AlarmDlg/TitleBar");
    findings.hide();
    planned = {};
    ASSERT_TRUE(listed);
    const auto listing = [&] { return Difference(viewer.Take(), listed->second, listed->first) < kUnlike; };
    const std::optional<QPoint> check = layout->Centre("RouteBar/btnRtDng");
    ASSERT_TRUE(check);
    // A list that is opened just as the route is shown anew closes again; the officer opens it once more.
    for (int click = 0; click < kMostClicks && !listing(); ++click) {
        AwaitSeconds(2);
        x->Click(*check);
        WaitUntil(listing, kRetryPatience);
    }
    EXPECT_TRUE(listing()) << "the check button does not list the findings";
    x->Click(*check);
    EXPECT_TRUE(WaitUntil([&] { return !listing(); }));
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
    ASSERT_TRUE(layout->Reveal("WpPanel"));
    AwaitSteeringFor(2);

    // She sails it, and the console switches to each next waypoint in turn, on the wire and on the screen.
    for (std::size_t leg = 1; leg + 1 < kRoute.size(); ++leg) {
        ship.SailTo(ToLatLon(kRoute[leg].second), kPace);
        const auto to = static_cast<int>(leg + 2);
        Await(autopilot_line, QString(R"(\$EIRMB,A,[\d.]*,[LR],%1,%2,)").arg(to - 1).arg(to), &read);
        AwaitSteeringFor(to);
    }

    // A ship comes down the sound straight at her.
    ship.SailTo(ToLatLon(kRoute.back().second), kPace / 20);
    const LatLon stranger = Ahead(ship.Position(), ship.Course(), 1.2);
    const int reciprocal = static_cast<int>(std::fmod(ship.Course() + 180, 360));
    ais.Say({"!AIVDM,1,1,,A," + AisBuilder::Position(kStranger, stranger, 0, reciprocal * 10, reciprocal).Payload() +
             ",0"});
    qsizetype alerts_read = 0;
    const QStringList cpa = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Danger CPA)", &alerts_read);
    AcknowledgeWithSpace(cpa.value(1));

    // She turns for the island of Skarv.
    ship.SailTo(ToLatLon(kTowardsSkarv), kPace / 4);
    const QStringList aground = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Antigrounding Alarm)", &alerts_read);
    AcknowledgeWithSpace(aground.value(1));

    // The satellite navigator fails: the console warns and goes on by dead reckoning. It no longer vouches for the
    // position that it sends, and passes none of its own reckoning off as a fix: the time and place in the sentence
    // stay those that the navigator last gave, reckoned on only while the console still waited for it.
    ship.SetFix(false);
    const QStringList lost = Await(alert_line, R"(\$EIALR,\d*,(\d+),A,V,Lost Sensor Position 1)", &alerts_read);
    const QString invalid = R"(\$EIRMC,([\d.]*),V,(\d+\.\d+,N,\d+\.\d+,W),)";
    const QStringList reckoned = Await(autopilot_line, invalid, &read);
    AwaitSeconds(2);
    read = autopilot_line.Received().size();
    EXPECT_EQ(Await(autopilot_line, invalid, &read), reckoned) << "she is still on her way";
    const QString last_fix = QString::fromLatin1(PositionFields(ship.LastFix()));
    EXPECT_TRUE(SamePlace(reckoned.value(2), last_fix, kPatienceMiles))
        << reckoned.value(2).toStdString() << " is far from where she was, " << last_fix.toStdString();
    AcknowledgeWithSpace(lost.value(1));

    // Night falls.
    const int daylight = Brightness(viewer.Take());
    Click("Daylight2");
    const std::optional<QPoint> night = layout->MenuEntry("Daylight2", "Night");
    ASSERT_TRUE(night);
    // The menu is a window of its own, which the picture of the screen does not show; the entry takes the click
    // once it is there. A click that took is not repeated, for a second one would land on the chart.
    EXPECT_TRUE(WaitUntil(
        [&] {
            x->Click(*night);
            return WaitUntil([&] { return Brightness(viewer.Take()) < daylight / 2; }, kMenuPatience);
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

    // Meanwhile she is back on the passage, with the fix and alone.
    ais.Say({});
    ship.SetFix(true);
    ship.SailTo(ToLatLon(kOnLastLeg), 1);
    ASSERT_TRUE(WaitUntil([&] { return ship.Arrived(); }));
    ship.SailTo(ToLatLon(kRoute.back().second), kPace / 20);

    // At the next start it is still night, and the stored route is back, though not monitored: the console steers by
    // it only once the officer activates it again.
    qsizetype restarted = autopilot_line.Received().size();
    console.Restart();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage picture = viewer.Take();
            return !picture.isNull() && Brightness(picture) < daylight / 2;
        },
        kPatience));
    AwaitSeconds(kIdleSeconds);
    EXPECT_FALSE(autopilot_line.Received().mid(restarted).contains("$EIRMB")) << Tail(autopilot_line.Received());
    OpenRouteBar();
    const std::optional<QPoint> activate = layout->Centre("RouteBar/btnActivate");
    ASSERT_TRUE(activate);
    const QString last_waypoint = QString::fromLatin1(PositionFields(ToLatLon(kRoute.back().second)));
    const QRegularExpression last_leg(R"(\$EIRMB,A,[\d.]*,[LR],4,5,(\d+\.\d+,N,\d+\.\d+,W),)");
    QRegularExpressionMatch resumed;
    for (int click = 0; click < kMostClicks && !resumed.hasMatch(); ++click) {
        AwaitSeconds(2);
        x->Click(*activate);
        WaitUntil(
            [&] {
                return (resumed = last_leg.match(QString::fromLatin1(autopilot_line.Received()), restarted)).hasMatch();
            },
            kRetryPatience);
    }
    ASSERT_TRUE(resumed.hasMatch()) << "the route is not monitored again:\n" << Tail(autopilot_line.Received());
    EXPECT_TRUE(SamePlace(resumed.captured(1), last_waypoint))
        << "she steers for " << resumed.captured(1).toStdString() << ", not the last waypoint "
        << last_waypoint.toStdString();
    AwaitSteeringFor(5);
}

}  // namespace
}  // namespace kestrova
