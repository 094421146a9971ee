/*
 * Checks to the pixel where ArrangePanels puts the windows over the chart and how LayOutFrame
 * divides the main window. A map from panel name to rectangle goes in and comes back arranged.
 * Tests that use Arranged start their panels at (400, 300), so one still found there was left
 * alone; the others build maps and chart areas by hand. Several arrange twice, because a finished
 * arrangement has to be stable. QRect::right() and bottom() name the last pixel inside, hence the
 * + 1 where two edges meet.
 */
#include "mainwindow/frame/panel_layout.h"

#include "mainwindow/frame/frame_layout.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr QRect kArea(100, 0, 1500, 1000);

// Gives the panels one common start, arranges them in kArea and returns the result. The start
// matters for panels that keep part of it: TrackDlg is expected at (400, 300) and pnF1F2 at y 300.
PanelPlaces Arranged(std::initializer_list<std::pair<const char*, QSize>> sizes) {
    PanelPlaces panels;
    for (const auto& [name, size] : sizes) panels[name] = QRect({400, 300}, size);
    panels = ArrangePanels(panels, kArea);
    // The places found are the input of the next pass, so a second pass must change nothing, or
    // windows would creep.
    EXPECT_EQ(ArrangePanels(panels, kArea), panels);
    return panels;
}

TEST(PanelLayoutTest, TheTopCornersStack) {
    PanelPlaces places = Arranged({{"RouteBar", {40, 700}},
                                   {"ArpaDlg", {200, 300}},
                                   {"OffsetPanel", {150, 60}},
                                   {"pnDR", {180, 80}},
                                   {"pnChkWp", {120, 90}},
                                   {"EtaPanel", {100, 50}},
                                   {"TrackDlg", {300, 300}}});
    EXPECT_EQ(places["RouteBar"].topLeft(), QPoint(100, 0));
    EXPECT_EQ(places["ArpaDlg"].topLeft(), QPoint(140, 0));
    EXPECT_EQ(places["pnDR"].topLeft(), QPoint(1420, 60));
    // EtaPanel shares a row with pnChkWp and stands left of it: x is 1600 - 120 - 100 = 1380, y is
    // 60 + 80 = 140.
    EXPECT_EQ(places["EtaPanel"].topLeft(), QPoint(1380, 140));
    EXPECT_EQ(places["TrackDlg"].topLeft(), QPoint(400, 300));
}

// Without ArpaDlg the position window stands right beside the route bar; with it, it moves on by
// that window's width, 140 + 200 = 340.
TEST(PanelLayoutTest, ThePositionWindowStandsBesideTheTargetWindow) {
    EXPECT_EQ(Arranged({{"RouteBar", {40, 700}}, {"PositionDlg", {250, 120}}})["PositionDlg"].topLeft(),
              QPoint(140, 0));
    PanelPlaces places = Arranged({{"RouteBar", {40, 700}}, {"ArpaDlg", {200, 300}}, {"PositionDlg", {250, 120}}});
    EXPECT_EQ(places["ArpaDlg"].topLeft(), QPoint(140, 0));
    EXPECT_EQ(places["PositionDlg"].topLeft(), QPoint(340, 0));
}

TEST(PanelLayoutTest, EverythingAtTheFootStandsOnTheBottomWindow) {
    PanelPlaces places = Arranged({{"WpDlg", {600, 250}},
                                   {"AlarmList", {400, 150}},
                                   {"AlarmDlg", {400, 100}},
                                   {"pnVRM1", {90, 30}},
                                   {"pnEBL1", {90, 30}},
                                   {"PanelMessage", {500, 70}}});
    // The table is stretched from 600 to the full 1500 but keeps its height, so its top at 1000 -
    // 250 = 750 becomes the floor for the others.
    EXPECT_EQ(places["WpDlg"], QRect(100, 750, 1500, 250));
    // The right corner piles up: AlarmList at 750 - 150 = 600, AlarmDlg on it at 500, the VRM
    // panel on both at 470. The left corner has no such pile, so pnEBL1 stands on the table
    // itself.
    EXPECT_EQ(places["AlarmList"].topLeft(), QPoint(1200, 600));
    EXPECT_EQ(places["AlarmDlg"].top(), 500);
    EXPECT_EQ(places["pnVRM1"].topLeft(), QPoint(1510, 470));
    EXPECT_EQ(places["pnEBL1"].topLeft(), QPoint(100, 720));
    EXPECT_EQ(places["PanelMessage"].topLeft(), QPoint(600, 680));
}

TEST(PanelLayoutTest, TheRightFootAndTheCornersMakeRoomForTheirNeighbours) {
    // The query window takes the foot; the weather window stands on it, in the left corner, and the rest on both.
    PanelPlaces places = Arranged({{"QueryDlg", {600, 200}}, {"WeatherDlg2", {480, 250}}, {"pnEBL1", {90, 30}}});
    // QueryDlg is 200 high, so the floor is at 800 and this top at 800 - 250 = 550. Unlike WpDlg,
    // the window keeps its width.
    EXPECT_EQ(places["WeatherDlg2"], QRect(100, 550, 480, 250));
    EXPECT_EQ(places["pnEBL1"].bottom() + 1, places["WeatherDlg2"].top());

    // The antigrounding window alone stands at the foot of the right stack, with the VRM panel on it.
    places = Arranged({{"AlarmDlg", {400, 100}}, {"pnVRM2", {90, 30}}});
    EXPECT_EQ(places["AlarmDlg"], QRect(1200, 900, 400, 100));
    EXPECT_EQ(places["pnVRM2"].bottom() + 1, 900);

    // The autopilot narrows the chart for the VRM panels and the inspector; the conning panel, less its margin.
    places = Arranged({{"APForm", {200, 600}},
                       {"DockingForm", {310, 700}},
                       {"pnVRM1", {90, 30}},
                       {"CM93Inspector", {600, 250}},
                       {"LoranPanel", {120, 40}},
                       {"ChainPanel", {80, 40}},
                       {"pnScroll", {130, 130}},
                       {"pnF1F2", {200, 60}}});
    EXPECT_EQ(places["APForm"].right(), 1599);
    EXPECT_EQ(places["pnVRM1"].right(), 1399);
    // It fills the gap between the two side panels, from 100 + 310 - 10 = 400 to 1600 - 200 =
    // 1400, instead of keeping its own 600.
    EXPECT_EQ(places["CM93Inspector"], QRect(400, 750, 1000, 250));
    EXPECT_EQ(places["ChainPanel"].right() + 1, places["LoranPanel"].left());
    EXPECT_EQ(places["ChainPanel"].top(), places["LoranPanel"].top());
    EXPECT_EQ(places["pnF1F2"].topLeft(), QPoint(1400, 300)) << "beside the side panel, as high as it was opened";
    // Measured over the whole area, 100 + 1500 / 2 = 850; the narrowed strip from 400 to 1400
    // would give 900.
    EXPECT_EQ(places["pnScroll"].center(), QPoint(850, 500)) << "the middle of the chart";
}

TEST(PanelLayoutTest, TheWeatherWindowStandsInTheBottomLeftCorner) {
    // Wherever it was, and however wide its page is.
    for (const QSize size : {QSize(481, 255), QSize(1080, 308)}) {
        EXPECT_EQ(Arranged({{"WeatherDlg2", size}})["WeatherDlg2"], QRect(QPoint(100, 1000 - size.height()), size));
    }
}

TEST(PanelLayoutTest, TheInspectorSharesTheFootWithTheAlerts) {
    PanelPlaces places = Arranged({{"CM93Inspector", {600, 250}}, {"AlarmList", {400, 150}}});
    // The list keeps its 400 pixels in the right corner, and the inspector is stretched over the
    // remaining 1100.
    EXPECT_EQ(places["CM93Inspector"], QRect(100, 750, 1100, 250));
    EXPECT_EQ(places["AlarmList"], QRect(1200, 850, 400, 150));

    places = Arranged({{"CM93Inspector", {600, 250}}, {"AlarmDlg", {400, 150}}, {"WpDlg", {600, 200}}});
    EXPECT_EQ(places["CM93Inspector"], QRect(100, 550, 1100, 250)) << "it leaves the waypoint table free";

    // Beside a wide list of dangers on a small chart it held a word a line: it takes the foot, the list stands on it.
    places = Arranged({{"CM93Inspector", {600, 250}}, {"AlarmDlg", {800, 150}}, {"pnVRM1", {90, 30}}});
    EXPECT_EQ(places["CM93Inspector"], QRect(100, 750, 1500, 250));
    EXPECT_EQ(places["AlarmDlg"], QRect(800, 600, 800, 150));
    EXPECT_EQ(places["pnVRM1"].bottom() + 1, 600);
}

TEST(PanelLayoutTest, TheInspectorStandsOnTheWaypointTable) {
    // A 1280x1024 screen: the chart below the tool bar and left of the side panel.
    constexpr QRect kSmallChart(0, 50, 990, 974);
    // The table's top comes to 1024 - 300 = 724, while the route bar, 780 high from y 50, reaches
    // down to 830. The inspector on the table therefore meets the bar and has to start to its
    // right.
    PanelPlaces panels{{"CM93Inspector", {{0, 0}, QSize(400, 240)}},
                       {"WpDlg", {{0, 0}, QSize(600, 300)}},
                       {"RouteBar", {{0, 0}, QSize(90, 780)}},
                       {"pnEBL1", {{0, 0}, QSize(90, 30)}}};
    panels = ArrangePanels(panels, kSmallChart);
    const QRect table = panels["WpDlg"];
    const QRect inspector = panels["CM93Inspector"];
    EXPECT_EQ(table.bottom(), kSmallChart.bottom());
    EXPECT_EQ(inspector.bottom() + 1, table.top());
    EXPECT_FALSE(inspector.intersects(table));
    EXPECT_TRUE(kSmallChart.contains(inspector));
    EXPECT_GE(inspector.left(), panels["RouteBar"].right()) << "the route bar's last buttons stay free";
    EXPECT_EQ(panels["pnEBL1"].bottom() + 1, inspector.top()) << "the rest of the foot stands on the inspector";

    // The arranged map goes in again, so the inspector arrives at its raised place and still has
    // to come down.
    panels.erase("WpDlg");
    panels = ArrangePanels(panels, kSmallChart);
    EXPECT_EQ(panels["CM93Inspector"].bottom(), kSmallChart.bottom()) << "alone it goes down to the foot";
}

TEST(PanelLayoutTest, TheRadarBarRaisedByTheWaypointTableStandsBesideTheRouteBar) {
    // 1920x1080 with the side tool bar: the route bar runs down most of the chart's height.
    constexpr QRect kChart(110, 0, 1520, 1080);
    // The route bar ends at 900 and the table's top is 1080 - 280 = 800. The radar bar at y 760 to
    // 799 thus falls beside the route bar and is shifted right, not narrowed.
    PanelPlaces panels{{"RouteBar", {{0, 0}, QSize(90, 900)}},
                       {"WpDlg", {{0, 0}, QSize(1430, 280)}},
                       {"pnRadar", {{0, 0}, QSize(390, 40)}},
                       {"pnRadarMsg", {{0, 0}, QSize(200, 40)}}};
    panels = ArrangePanels(panels, kChart);
    EXPECT_EQ(ArrangePanels(panels, kChart), panels);
    const QRect bar = panels["RouteBar"];
    const QRect radar = panels["pnRadar"];
    EXPECT_EQ(radar.bottom() + 1, panels["WpDlg"].top());
    EXPECT_FALSE(radar.intersects(bar)) << "the radar bar's captions stay readable";
    EXPECT_EQ(radar.size(), QSize(390, 40));
    EXPECT_EQ(panels["pnRadarMsg"].left(), radar.right() + 1);

    // The weather window, in place of the radar, stands on the table beside the bar too.
    panels.erase("pnRadar");
    panels.erase("pnRadarMsg");
    panels["WeatherDlg2"] = {{0, 0}, QSize(590, 260)};
    panels = ArrangePanels(panels, kChart);
    EXPECT_EQ(panels["WeatherDlg2"].bottom() + 1, panels["WpDlg"].top());
    EXPECT_EQ(panels["WeatherDlg2"].left(), bar.right() + 1);

    // With no table the radar bar lies at y 1040 to 1079, below the route bar's end at 900, so
    // nothing pushes it off the left edge.
    panels = {{"RouteBar", {{0, 0}, QSize(90, 900)}}, {"pnRadar", {{0, 0}, QSize(390, 40)}}};
    panels = ArrangePanels(panels, kChart);
    EXPECT_EQ(panels["pnRadar"].left(), kChart.left()) << "below the bar it keeps the chart's left edge";
    EXPECT_EQ(panels["pnRadar"].bottom(), kChart.bottom());
}

TEST(PanelLayoutTest, OnANarrowChartTheAlertListStandsOnTheRadarBar) {
    // 1280x1024: the chart is too narrow for the radar bar and the alert list side by side.
    constexpr QRect kSmallChart(0, 50, 990, 974);
    // Side by side the two need 460 + 580 = 1040 of 990 pixels. With the radar bar of 300 used
    // below it is 880, which fits.
    PanelPlaces panels{{"WpDlg", {{0, 0}, QSize(990, 280)}},
                       {"pnRadar", {{0, 0}, QSize(460, 40)}},
                       {"AlarmList", {{0, 0}, QSize(580, 240)}}};
    panels = ArrangePanels(panels, kSmallChart);
    EXPECT_EQ(ArrangePanels(panels, kSmallChart), panels);
    EXPECT_FALSE(panels["AlarmList"].intersects(panels["pnRadar"]));
    EXPECT_EQ(panels["AlarmList"].bottom() + 1, panels["pnRadar"].top());

    // Where both fit side by side, the list keeps the floor.
    panels = {{"WpDlg", {{0, 0}, QSize(990, 280)}},
              {"pnRadar", {{0, 0}, QSize(300, 40)}},
              {"AlarmList", {{0, 0}, QSize(580, 240)}}};
    panels = ArrangePanels(panels, kSmallChart);
    EXPECT_EQ(panels["AlarmList"].bottom() + 1, panels["WpDlg"].top());

    // The list of dangers stands on the tide window's figures as well, both on the inspector.
    panels = {{"CM93Inspector", {{0, 0}, QSize(600, 250)}},
              {"TideWin", {{0, 0}, QSize(695, 354)}},
              {"AlarmDlg", {{0, 0}, QSize(520, 275)}}};
    // Here 695 + 520 = 1215 pixels are too many as well, so the three windows form one pile.
    panels = ArrangePanels(panels, kSmallChart);
    EXPECT_EQ(ArrangePanels(panels, kSmallChart), panels);
    EXPECT_EQ(panels["TideWin"].bottom() + 1, panels["CM93Inspector"].top());
    EXPECT_EQ(panels["AlarmDlg"].bottom() + 1, panels["TideWin"].top());
}

// A key is the window's name, with a dot and a page added where the page decides the place. One
// window can so be docked on one page and left alone on another.
TEST(PanelLayoutTest, WindowsWhosePlaceFollowsTheirPageAreArrangedByIt) {
    PanelPlaces places = Arranged({{"RouteBar", {40, 700}},
                                   {"SWRoutingDlg.Request", {400, 500}},
                                   {"SWRoutingDlg", {900, 300}},
                                   {"MarCalc", {300, 400}},
                                   {"MarCalc.Lop", {300, 400}}});
    EXPECT_EQ(places["SWRoutingDlg.Request"].topLeft(), QPoint(140, 0)) << "beside the bars, as the small windows";
    EXPECT_EQ(places["SWRoutingDlg"].topLeft(), QPoint(400, 300)) << "the tables dock by themselves";
    EXPECT_EQ(places["MarCalc"].left(), 100);
    EXPECT_EQ(places["MarCalc.Lop"].topLeft(), QPoint(400, 300)) << "the LOP page stays where it was put";
}

TEST(FrameLayoutTest, TheChartRunsOnBeneathWhatHides) {
    const FrameLayout wide = LayOutFrame({1920, 1080}, true, {100}, {300});
    EXPECT_EQ(wide.map, QRect(100, 0, 1520, 1080));
    EXPECT_EQ(wide.side_panel, QRect(1620, 0, 300, 1080));

    // The map now runs under both bars, where above they took 1920 - 100 - 300 = 1520 from it. The
    // 50 pixel bar still cuts chart_area to 1024 - 50 = 974, but the 300 pixel panel, whose last
    // flag is false, takes nothing.
    const FrameLayout square = LayOutFrame({1280, 1024}, false, {50, true, true}, {300, true, false});
    EXPECT_EQ(square.map, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(square.chart_area, QRect(0, 50, 1280, 974));
}

}  // namespace
}  // namespace kestrova
