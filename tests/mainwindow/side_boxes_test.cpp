#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <tuple>

#include "alerts/alarm_manager.h"
#include "alerts/notice/notice_line.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "mainwindow/frame/side_panel.h"
#include "mainwindow/instruments/depth_history.h"
#include "mainwindow/instruments/dials.h"
#include "mainwindow/instruments/instrument_boxes.h"
#include "mainwindow/panels/message_panel.h"
#include "mainwindow/panels/notice_panel.h"
#include "mainwindow/panels/own_ship_panel.h"
#include "mainwindow/panels/route_panels.h"
#include "mainwindow/panels/waypoint_panel.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

TEST(InstrumentsTest, WindTextsAndBarbsChangeAtTheirLimits) {
    EXPECT_EQ(WindSpeedText(19.9, false), "19.9");
    EXPECT_EQ(WindSpeedText(10.29, true), "20");
    EXPECT_EQ(WindSpeedText(-1, true), "---");
    for (const auto& [speed, barbs] : {std::pair{4.9, 0}, {9.4, 1}, {9.5, 2}, {14.5, 3}})
        EXPECT_EQ(WindBarbCount(speed), barbs);
}

TEST(InstrumentsTest, TheHullIsSeventeenWholePixelsTurnedAboutTheCentre) {
    const QPoint centre(82, 82);
    const QPolygon ahead = ShipOutlinePoints(centre, 130, 0, 38);
    ASSERT_EQ(ahead.size(), 17);
    EXPECT_EQ(ahead[0], QPoint(101, 35));  // Starboard shoulder, 35.8 cut to 35.
    EXPECT_EQ(ahead[1], QPoint(98, 30));   // First point of the curve to the bow.
    EXPECT_EQ(ahead[5], QPoint(82, 13));   // Bow.
    EXPECT_EQ(ahead[10], QPoint(63, 35));
    EXPECT_EQ(ahead[11], QPoint(63, 143));
    EXPECT_EQ(ahead[16], QPoint(101, 143));

    const QPolygon astern = ShipOutlinePoints(centre, 130, M_PI, 38);
    EXPECT_EQ(astern[5], QPoint(82, 151));
    EXPECT_EQ(astern[0], QPoint(63, 129));  // The starboard shoulder is now on the left.

    const QPolygon broad = ShipOutlinePoints(centre, 50, 0, 100);  // The beam is cut to 83.
    EXPECT_EQ(broad[0].x(), 123);
    EXPECT_EQ(broad[10].x(), 40);
}

TEST(InstrumentsTest, TheDepthHistoryKeepsSixMinutesOfMeansAndGaps) {
    DepthHistory history;
    for (int period = 0; period < 100; ++period) history.ClosePeriod();
    history.Sample(10);
    history.Sample(13);
    history.ClosePeriod();
    history.ClosePeriod();
    EXPECT_EQ(history.Means().size(), 73u);
    EXPECT_EQ(history.Means()[0], std::nullopt);
    EXPECT_EQ(history.Means()[1], 11.5);
}

/// The side panel with a live wind sensor; each test makes the boxes once it has set own ship.
struct InstrumentBoxesTest : testing::Test {
    InstrumentBoxesTest() { ship.SensorDataAge[SensorInput::kWind] = 5; }

    SidePanel side{nullptr};
    OwnShipState ship;
    const std::unique_ptr<Settings> settings = std::make_unique<Settings>();
    const DepthHistory depths;
    const MessageTexts messages;
};

TEST_F(InstrumentBoxesTest, OneBoxUnfoldsAtATimeAndTheWindGoesWithItsSensor) {
    ship.Depth = 100;
    ship.DepthValid = 1;
    InstrumentBoxes boxes(side, ship, *settings, depths, messages);
    const auto shown = [this](const char* name) { return side.findChild<QWidget*>(name)->isVisibleTo(&side); };
    EXPECT_EQ(side.findChild<QLabel*>("txDpt")->text(), "100");

    side.findChild<QAbstractButton*>("btnDepthDn")->click();
    side.findChild<QAbstractButton*>("btnWindDn")->click();
    EXPECT_TRUE(shown("WindPanelX") && !shown("DepthPanelX"));

    ship.SensorDataAge[SensorInput::kWind] = 0;
    ship.DepthValid = 0;
    boxes.Refresh();
    EXPECT_FALSE(shown("WindPanel"));
    EXPECT_EQ(side.findChild<QLabel*>("txDpt")->text(), "---");
}

TEST_F(InstrumentBoxesTest, TheWindLineSaysWhetherItIsTheTrueOrTheRelativeWind) {
    // Received relative: 12 m/s from 30 degrees on the bow, the ship heading 270.
    ship.WindAngle = 300;
    ship.WindSpeed = 12;
    ship.WindIsRelative = true;
    ship.RelativeWindAngle = 30;
    ship.RelativeWindSpeed = 12;
    ship.TrueWindDirection = 315;
    ship.TrueWindSpeed = 7.5;
    InstrumentBoxes boxes(side, ship, *settings, depths, messages);
    const auto text = [this](const char* name) { return side.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("txWndDir"), "315\u00B0 T");
    EXPECT_EQ(text("txWndSpd"), "7.5");
    side.findChild<QAbstractButton*>("btnTR")->click();
    EXPECT_EQ(text("txWndDir"), "030\u00B0 R");
    EXPECT_EQ(text("txWndSpd"), "12.0");
}

TEST(SidePanelTest, OnALowScreenThePagesBesideTheWaypointBoxMakeTheOwnShipBoxCompact) {
    SidePanel side(nullptr);
    auto* own_ship = new OwnShipPanel;
    auto* waypoint = new QWidget;
    side.Add(SideSlot::kOwnShip, own_ship);
    side.Add(SideSlot::kWaypoint, waypoint);
    QObject::connect(&side, &SidePanel::Crowded, own_ship, &OwnShipPanel::SetCompact);
    side.show();
    const int roomy = own_ship->sizeHint().height();

    for (const auto& [low, pages, waypoint_shown, compact] : {std::tuple{true, true, true, true},
                                                              {true, true, false, false},
                                                              {true, false, true, false},
                                                              {false, true, true, false},
                                                              {true, true, true, true}}) {
        side.SetLowScreen(low);
        side.SetPagesShown(pages);
        waypoint->setVisible(waypoint_shown);
        // The captions of courses and speeds go beside their figures: a line of captions less in each of two rows.
        if (compact) {
            EXPECT_LE(own_ship->sizeHint().height(), roomy - 24) << low << pages << waypoint_shown;
        } else {
            EXPECT_EQ(own_ship->sizeHint().height(), roomy) << low << pages << waypoint_shown;
        }
    }
    EXPECT_TRUE(own_ship->findChild<QLabel*>("txCOGCaption")->isVisibleTo(own_ship));
}

// The folded form shows the same courses and speeds; the boxes below close up, and a click on a figure unfolds it.
TEST(SidePanelTest, AClickOnTheOwnShipBoxFoldsThePositionAwayAndBack) {
    SidePanel side(nullptr);
    auto* own_ship = new OwnShipPanel;
    auto* below = new QWidget;
    below->setFixedHeight(40);
    side.Add(SideSlot::kOwnShip, own_ship);
    side.Add(SideSlot::kCursor, below);
    side.resize(SidePanel::kWidth, 900);
    side.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&side));
    own_ship->Show({.latitude = "54° 30.000' N", .cog = {.value = "045.0 °", .live = true}, .sog = {.value = "7.5"}});
    const auto shown = [&side](const char* name) { return side.findChild<QWidget*>(name)->isVisibleTo(&side); };
    const auto text = [own_ship](const char* name) { return own_ship->findChild<QLabel*>(name)->text(); };
    const int unfolded = below->y();

    QTest::mouseClick(own_ship->findChild<QLabel*>("txLat"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(shown("GpsPanelX") && !shown("GpsPanel"));
    EXPECT_EQ(text("txCOGX"), "045.0°");
    EXPECT_EQ(text("txSOGX"), "7.5");
    EXPECT_TRUE(own_ship->findChild<QLabel*>("txCOGrefX"));
    EXPECT_LT(below->y(), unfolded - 20);

    QTest::mouseClick(own_ship->findChild<QLabel*>("txSOGX"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(shown("GpsPanel") && !shown("GpsPanelX"));
    EXPECT_EQ(below->y(), unfolded);
}

class MessagePanelTest : public testing::Test {
protected:
    void Wait(int seconds) {
        while (seconds-- > 0) panel.UpdatePanelMessageCountdown();
    }
    QPushButton* Button1() { return panel.findChild<QPushButton*>("PanelMessageButton1"); }

    QWidget surface;
    PlainHost host{&surface};
    MessagePanel panel{host};
    int accepted = 0;
    PanelMessage question{.line1 = "Update?", .button1 = {"Update now", [this] { ++accepted; }}, .countdown = 300};
};

TEST_F(MessagePanelTest, AnUpdateOfferCountsDownAndCannotBePutOff) {
    question.kind = MessageKind::kSyncUpdate;
    panel.ShowPanelMessage(question);
    Wait(239);
    EXPECT_EQ(Button1()->text(), "Update now");
    panel.ShowPanelMessage(question);
    EXPECT_EQ(panel.PanelMessageCountdown, 61);
    Wait(1);
    EXPECT_EQ(Button1()->text(), "Update now (60)");
    EXPECT_EQ(panel.PanelMessageLevel, MessageLevel::kImportant);
    // Asked again within the last minute, the count stays on the button.
    Wait(1);
    panel.ShowPanelMessage(question);
    EXPECT_EQ(Button1()->text(), "Update now (59)");
    Wait(49);
    EXPECT_EQ(panel.PanelMessageLevel, MessageLevel::kUrgent);
    EXPECT_EQ(panel.palette().window().color(), AppliedColours()[NoticeColour::kUrgentMessage].background);
    Wait(20);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsPanelMessageVisible());
    EXPECT_EQ(panel.PanelMessageCountdown, -1);
    EXPECT_EQ(panel.PanelMessageKind, MessageKind::kSyncUpdate);
}

TEST_F(MessagePanelTest, AnOfferTakesNoCountdownFromTheNoticeItReplaces) {
    panel.ShowPanelMessage({.line1 = "Charts are being updated.", .countdown = 60});
    question.kind = MessageKind::kSyncUpdate;
    panel.ShowPanelMessage(question);
    EXPECT_EQ(panel.PanelMessageCountdown, 300);
    Wait(60);
    EXPECT_TRUE(panel.IsPanelMessageVisible());
}

TEST_F(MessagePanelTest, WhenTheTimeIsUpOnlyAnOfferAndAChartMediumGiveAnAnswer) {
    int later = 0;
    question.button2 = {"Later", [&later] { ++later; }};
    for (const auto& [kind, accepts, postpones] : {std::tuple{MessageKind::kNotice, 0, 0},
                                                   {MessageKind::kRoutingRoute, 0, 0},
                                                   {MessageKind::kSyncUpdate, 1, 0},
                                                   {MessageKind::kChartMedium, 0, 1}}) {
        accepted = later = 0;
        question.kind = kind;
        panel.ShowPanelMessage(question);
        Wait(300);
        EXPECT_FALSE(panel.IsPanelMessageVisible());
        EXPECT_EQ(accepted, accepts);
        EXPECT_EQ(later, postpones);
        // The button's text counts only for the offer.
        panel.ShowPanelMessage(question);
        Wait(250);
        EXPECT_EQ(Button1()->text(), kind == MessageKind::kSyncUpdate ? "Update now (50)" : "Update now");
        panel.HidePanelMessage();
    }
    question.kind = MessageKind::kChartMedium;
    panel.ShowPanelMessage(question);
    Button1()->click();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsPanelMessageVisible());
}

TEST_F(MessagePanelTest, AFailingAnswerIsDroppedAndTheCountdownGoesOn) {
    question.kind = MessageKind::kSyncUpdate;
    question.button1.action = [] { throw std::runtime_error("no synchroniser"); };
    panel.ShowPanelMessage(question);
    EXPECT_NO_THROW(Button1()->click());
    EXPECT_FALSE(panel.IsPanelMessageVisible());
    panel.ShowPanelMessage(question);
    EXPECT_NO_THROW(Wait(300));
    EXPECT_FALSE(panel.IsPanelMessageVisible());
}

struct NoticePanelTest : testing::Test {
    ManualClock clock;
    Settings settings;
    AlarmManager alerts{clock, settings};
    NoticeLine line{alerts};
    NoticePanel panel{line};
    QLabel* notice = panel.findChild<QLabel*>("Notice");
};

TEST_F(NoticePanelTest, TheTitleIsInTheWindowsColoursAndTheCountersInTheirPairs) {
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDusk}));
    QCoreApplication::processEvents();  // the widgets hear of it in turn
    auto* alarms = panel.findChild<QLabel*>("txAlarmCount");
    auto* list = panel.findChild<QPushButton*>("btnAlert");
    ASSERT_TRUE(notice && alarms && list);

    EXPECT_EQ(notice->text(), "No alerts");
    EXPECT_EQ(notice->foregroundRole(), QPalette::WindowText);
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(notice->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(alarms->text(), "0");
    EXPECT_EQ(alarms->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarmCounter].background);
    EXPECT_FALSE(list->isEnabled());

    alerts.RaiseAlert(AlertCode::kOffTrack);
    EXPECT_EQ(notice->text(), "OFF TRACK");
    EXPECT_EQ(notice->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarm].background);
    EXPECT_EQ(alarms->text(), "1");
    EXPECT_EQ(alarms->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarmCounter].background);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(NoticePanelTest, OnAShortScreenTheLineShowsOnlyWhileItHasSomethingToSay) {
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isHidden());
    panel.FitToScreen(600);
    EXPECT_TRUE(notice->isHidden()) << "the title gives its room to the chart";
    alerts.RaiseAlert(AlertCode::kOffTrack);
    EXPECT_FALSE(notice->isHidden());
    alerts.AcknowledgeAll();
    alerts.ClearAlert(AlertCode::kOffTrack);
    EXPECT_TRUE(notice->isHidden());
    panel.FitToScreen(601);
    EXPECT_EQ(notice->text(), "No alerts") << "once the last alert has ended";
    EXPECT_FALSE(notice->isHidden());
}

TEST(RoutePanelTest, TheLegIsMeasuredInMilesOrMetresAtTheButtonsChoice) {
    InteractionState interaction;
    interaction.ObjectEditActive = true;
    interaction.PointCount = 1;
    interaction.AnchorGeo = ToGeoPoint(LatLon{60, 5});
    interaction.CursorGeo = ToGeoPoint(LatLon{60.005, 5});
    const MessageTexts texts;
    RoutePanel panel(interaction, texts);
    panel.Refresh();
    auto* unit = panel.findChild<QAbstractButton*>("btnRouteNm");
    const auto figure = [&] { return panel.findChild<QLabel*>("txRouteDst")->text() + " " + unit->text(); };
    EXPECT_EQ(figure(), "0.30 NM");
    unit->click();
    EXPECT_EQ(figure(), "557 m");
    EXPECT_EQ(unit->toolTip(), texts[MessageText::kHintMetres]);
}

// Folded, the figures keep the next course, in whole degrees.
TEST(WaypointPanelTest, AClickFoldsTheNextCourseAndDeviationIntoAShortNextCourse) {
    const MessageTexts texts;
    WaypointPanel panel(texts);
    panel.Show({.next_course = "044.6°", .next_course_folded = "045°"});
    auto* more = panel.findChild<QWidget*>("pnWpCts");
    auto* fewer = panel.findChild<QWidget*>("pnWpCtsX");
    ASSERT_TRUE(more && fewer);
    const auto folded_value = [&] { return fewer->findChild<QLabel*>("txCTS2X")->text(); };
    EXPECT_FALSE(more->isHidden());
    EXPECT_TRUE(fewer->isHidden());
    QTest::mouseClick(panel.findChild<QWidget*>("boxCTS"), Qt::LeftButton);
    EXPECT_TRUE(more->isHidden());
    EXPECT_FALSE(fewer->isHidden());
    EXPECT_EQ(folded_value(), "045°");
    QTest::mouseClick(panel.findChild<QWidget*>("boxCTS"), Qt::LeftButton);
    EXPECT_FALSE(more->isHidden());
    EXPECT_TRUE(fewer->isHidden());

    // Anywhere on the panel, a figure or the arrival box too; but the route's name opens the route instead.
    int route_wanted = 0;
    QObject::connect(&panel, &WaypointPanel::RouteInfoWanted, [&route_wanted] { ++route_wanted; });
    for (const char* part : {"boxETA", "txXTE", "txDTGend"}) {
        SCOPED_TRACE(part);
        const bool folded = more->isHidden();
        QTest::mouseClick(panel.findChild<QWidget*>(part), Qt::LeftButton);
        EXPECT_NE(more->isHidden(), folded);
        EXPECT_EQ(fewer->isHidden(), folded);
    }
    const bool folded = more->isHidden();
    QTest::mouseClick(panel.findChild<QWidget*>("pnRouteName"), Qt::LeftButton);
    EXPECT_EQ(more->isHidden(), folded);
    EXPECT_EQ(route_wanted, 1);
    panel.Show({.title = "WP 3 note", .title_is_note = true});
    QTest::mouseClick(panel.findChild<QWidget*>("pnRouteName"), Qt::LeftButton);
    EXPECT_EQ(route_wanted, 1) << "a waypoint's note in its place opens nothing";
}

}  // namespace
}  // namespace kestrova
