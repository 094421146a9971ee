#include "system/voyage/voyage.h"

namespace kestrova {
namespace {

TEST_F(Voyage, UpTheFairwayPastAShipAndAShoalWithoutTheFixAndHomeAgain) {
    // She lies at the first waypoint, stopped.
    Ship ship(navigator_line, ToLatLon(kRoute[0].second));
    QRect chart_area;
    ASSERT_NO_FATAL_FAILURE(SetOut(ship, chart_area));
    ScreenViewer viewer(console.Address());

    // A route comes from the planning station, and the console takes it as a temporary one.
    ship.Send(RouteSentences());
    Await(autopilot_line, R"(\$PAESC,)");

    // The officer plans the passage himself, to keep: around own ship, on which the band button centres the chart, at
    // a scale that shows all of it, a click for each waypoint, with the route table open below the chart.
    const QImage before = viewer.Take();
    Click("Ebtn2");
    for (int step = 0; step < kStepsOut; ++step) Click("ZoomOutBtn2");
    AwaitChartSettled(chart_area, before);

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
    ActivateRoute();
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
