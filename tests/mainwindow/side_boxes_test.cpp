/*
 * Checks the boxes of the side panel mostly as the operator meets them: widgets are found by
 * object name, clicked or scrolled, and read back as text, size, place or pixels. State is set by
 * hand in plain structs and reaches the boxes through a refresh, a signal or a call to show new
 * figures. Where places on the panel are compared, pending events are processed first, since Qt
 * lays widgets out late. The message countdown has no timer here and moves by one step for each
 * call.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <stdexcept>
#include <tuple>

#include <QtTest/qtestspontaneevent.h>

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
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// The flag turns metres per second into whole knots: 10.29 times 1.944 is 20.0, shown as 20.
// Without it the figure keeps one decimal, and a negative speed means there is none. The speeds
// 9.4 and 9.5 lie on either side of the step from one barb to two.
TEST(InstrumentsTest, WindTextsAndBarbsChangeAtTheirLimits) {
    EXPECT_EQ(WindSpeedText(19.9, false), "19.9");
    EXPECT_EQ(WindSpeedText(10.29, true), "20");
    EXPECT_EQ(WindSpeedText(-1, true), "---");
    for (const auto& [speed, barbs] : {std::pair{4.9, 0}, {9.4, 1}, {9.5, 2}, {14.5, 3}})
        EXPECT_EQ(WindBarbCount(speed), barbs);
}

TEST(InstrumentsTest, TheHullIsSeventeenWholePixelsTurnedAboutTheCentre) {
    const QPoint centre(82, 82);
    // With a length of 130 the bow lies 69 above the centre (82 - 69 = 13) and the stern 61 below
    // it (82 + 61 = 143). Half the beam of 38 puts the sides at 82 + 19 = 101 and 82 - 19 = 63.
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
    // The points are cut to whole pixels before they are turned. The shoulder at 35 is 47 above
    // the centre and lands at 82 + 47 = 129; turning the uncut 35.8 would give 128.2.
    EXPECT_EQ(astern[0], QPoint(63, 129));  // The starboard shoulder is now on the left.

    // Half of 83 is 41.5, so the sides fall at 123.5 and 40.5 and are cut to 123 and 40.
    const QPolygon broad = ShipOutlinePoints(centre, 50, 0, 100);  // The beam is cut to 83.
    EXPECT_EQ(broad[0].x(), 123);
    EXPECT_EQ(broad[10].x(), 40);
}

TEST(InstrumentsTest, TheDepthHistoryKeepsSixMinutesOfMeansAndGaps) {
    DepthHistory history;
    // More empty periods than the history holds, so the size check below also shows that the
    // oldest entries are dropped.
    for (int period = 0; period < 100; ++period) history.ClosePeriod();
    history.Sample(10);
    history.Sample(13);
    history.ClosePeriod();
    history.ClosePeriod();
    EXPECT_EQ(history.Means().size(), 73u);
    // The newest period comes first. It had no samples and stays a gap, neither zero nor a repeat
    // of the mean before it, (10 + 13) / 2 = 11.5.
    EXPECT_EQ(history.Means()[0], std::nullopt);
    EXPECT_EQ(history.Means()[1], 11.5);
}

/// The side panel with a live wind sensor; each test makes the boxes once it has set own ship.
struct InstrumentBoxesTest : testing::Test {
    // The value works as life left, not as time passed: at 5 the wind box is shown, and a test
    // sets 0 to make it go.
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
    // The panel is never shown in this test, so isVisible would be false throughout; isVisibleTo
    // tells whether the widget would appear if the panel did.
    const auto shown = [this](const char* name) { return side.findChild<QWidget*>(name)->isVisibleTo(&side); };
    EXPECT_EQ(side.findChild<QLabel*>("txDpt")->text(), "100");

    side.findChild<QAbstractButton*>("btnDepthDn")->click();
    side.findChild<QAbstractButton*>("btnWindDn")->click();
    // In these boxes the X marks the unfolded form, unlike in the own ship box, where GpsPanelX is
    // the folded one.
    EXPECT_TRUE(shown("WindPanelX") && !shown("DepthPanelX"));

    // The boxes take up changes in own ship at Refresh. The depth itself is still 100; clearing
    // its valid flag is enough to turn the text into dashes.
    ship.SensorDataAge[SensorInput::kWind] = 0;
    ship.DepthValid = 0;
    boxes.Refresh();
    EXPECT_FALSE(shown("WindPanel"));
    EXPECT_EQ(side.findChild<QLabel*>("txDpt")->text(), "---");
}

TEST_F(InstrumentBoxesTest, TheWindLineSaysWhetherItIsTheTrueOrTheRelativeWind) {
    // Received relative: 12 m/s from 30 degrees on the bow, the ship heading 270.
    ship.WindAngle = 300;
    // The received, relative and true winds are all set by hand, so the test covers the choice
    // between them and not the wind triangle. The received 300 is the heading of 270 plus 30 and
    // appears in neither text.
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
    // The true wind comes first even though the sensor gives the relative one. The button changes
    // the text by itself, without a Refresh.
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
    // The panel just reports that it is crowded; without this connection the own ship box would
    // keep its full size.
    QObject::connect(&side, &SidePanel::Crowded, own_ship, &OwnShipPanel::SetCompact);
    side.show();
    // Both measures are taken before the first FitToScreen, as the yardstick for the rows below.
    const int roomy = own_ship->sizeHint().height();
    const int padding = own_ship->contentsMargins().top();

    // Below 900 lines the waypoint box alone crowds the boxes; up to 1080 it does so beside the pages.
    for (const auto& [lines, pages, waypoint_shown, compact] : {std::tuple{1080, true, true, true},
                                                                {1080, true, false, false},
                                                                {1080, false, true, false},
                                                                {1200, true, true, false},
                                                                {1024, true, true, true},
                                                                {720, false, true, true},
                                                                {720, true, false, false}}) {
        side.FitToScreen(lines);
        side.SetPagesShown(pages);
        // The waypoint box is shown or hidden directly, without telling the panel, which has to
        // notice it. From the first row to the second nothing else changes, yet the own ship box
        // must go from compact to roomy.
        waypoint->setVisible(waypoint_shown);
        // The captions of courses and speeds go beside their figures: a line of captions less in each of two rows,
        // and the boxes over the pages stand closer.
        if (compact) {
            // Two rows, each at least 12 pixels lower, make the 24.
            EXPECT_LE(own_ship->sizeHint().height(), roomy - 24) << lines << pages << waypoint_shown;
            EXPECT_LT(own_ship->contentsMargins().top(), padding) << lines << pages << waypoint_shown;
        } else {
            EXPECT_EQ(own_ship->sizeHint().height(), roomy) << lines << pages << waypoint_shown;
            EXPECT_EQ(own_ship->contentsMargins().top(), padding) << lines << pages << waypoint_shown;
        }
        EXPECT_EQ(waypoint->contentsMargins().top(), padding) << "the waypoint box keeps its own room";
    }
    // This relies on the last row of the table not being compact: the captions must have come back
    // above their figures.
    EXPECT_TRUE(own_ship->findChild<QLabel*>("txCOGCaption")->isVisibleTo(own_ship));
}

/// The side panel of a short screen in a window of its own, with the boxes of a route sailed, each 150 high.
struct ShortScreenTest : testing::Test {
    /// Counts the wheel turns and keys that come through to it, as they would to the chart.
    struct Form : QWidget {
        // Accepting the event ends its way up through the parents, and the count shows whether the
        // column let it through.
        void wheelEvent(QWheelEvent* event) override {
            ++turns;
            event->accept();
        }
        void keyPressEvent(QKeyEvent* event) override {
            keys << event->key();
            event->accept();
        }
        int turns = 0;
        QList<int> keys;
    };

    // The four boxes of 150 already ask for 600 of the 700 pixels, and the own ship box needs more
    // than the rest, so the column has to scroll. Sizes and places hold only once the window is
    // exposed and the pending events are done, hence the wait at the end.
    ShortScreenTest() {
        side.Add(SideSlot::kOwnShip, own_ship);
        for (const SideSlot slot : {SideSlot::kCursor, SideSlot::kDepth, SideSlot::kWaypoint, SideSlot::kNotice}) {
            auto* box = new QWidget;
            box->setMinimumHeight(kBoxHeight);
            QLabel* label = MakeLabel({}, "Depth", TextStyle::kCaption);
            box->setLayout(Column({label, kStretch}));
            side.Add(slot, box);
            boxes.push_back(box);
        }
        auto* page = new QWidget;
        page->setWindowTitle("Chart");
        // Taller than the panel can spare, so that the tests see how much room the pages are
        // really given.
        page->setMinimumHeight(600);
        side.AddPage(ToolPage::kChart, page);
        QObject::connect(&side, &SidePanel::Crowded, own_ship, &OwnShipPanel::SetCompact);
        side.FitToScreen(720);
        side.setGeometry(0, 0, SidePanel::kWidth, kHeight);
        form.resize(SidePanel::kWidth, kHeight);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

    QScrollBar* Bar() { return side.findChild<QScrollArea*>("MainPanelScroller")->verticalScrollBar(); }
    // The indices follow the order of adding in the constructor: cursor, depth, waypoint, notice.
    // Own ship is kept apart and not counted.
    QWidget* Waypoint() const { return boxes[2]; }
    QWidget* Notice() const { return boxes.back(); }
    /// Its top and bottom within the panel.
    std::pair<int, int> Place(const QWidget* box) {
        // A layout change waits in the event queue; without this the place read would be the one
        // before the change.
        QCoreApplication::processEvents();
        const int top = box->mapTo(&side, QPoint(0, 0)).y();
        return {top, top + box->height()};
    }
    // The notice box holds the foot of the panel, so a box must end above it to be seen. With a
    // notice box 150 high in the panel of 700, that means at 550 or higher.
    bool InSight(const QWidget* box) {
        const auto [top, bottom] = Place(box);
        return top >= 0 && bottom <= Place(Notice()).first;
    }
    /// A turn of the wheel over the widget, towards the foot of the column when `down`.
    void Turn(QWidget* over, bool down) {
        const QPoint at = over->rect().center();
        // An angle of 120 is one notch of a common wheel, and a negative one scrolls down.
        QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, down ? -120 : 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        // As from the window system, so that what the widget leaves goes on to those around it.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // Sent through the application and not straight to the widget's handler, since it is the
        // application that offers an ignored wheel event to the parents.
        qApp->notify(over, &wheel);
    }

    static constexpr int kBoxHeight = 150;
    static constexpr int kHeight = 700;
    // The form must be declared before the side panel, its child. Members are destroyed in reverse
    // order, so the panel leaves the form first; the other way round the form would delete a
    // member it does not own.
    Form form;
    SidePanel side{&form};
    OwnShipPanel* own_ship = new OwnShipPanel;
    std::vector<QWidget*> boxes;
};

TEST_F(ShortScreenTest, TheColumnScrollsByWheelAndDragAndTheAlertsStayInSight) {
    EXPECT_TRUE(Bar()->isVisible());
    for (const QWidget* box : boxes) EXPECT_GE(box->height(), kBoxHeight) << "no box is squeezed under another";
    EXPECT_EQ(Place(Notice()).second, side.height()) << "at the foot, in sight";
    EXPECT_FALSE(InSight(Waypoint()));

    QWidget* depth = boxes[1]->findChild<QLabel*>();
    // More notches than the column needs, so that the last ones arrive when it is already at its
    // end. Those must be swallowed too, or the chart would start to scroll there.
    for (int turn = 0; turn < 10; ++turn) Turn(depth, true);
    EXPECT_EQ(Bar()->value(), Bar()->maximum());
    EXPECT_TRUE(InSight(Waypoint()));
    EXPECT_EQ(Place(Notice()).second, side.height());
    EXPECT_EQ(form.turns, 0) << "the chart does not scroll with the column, not even at its end";
    // The arrows that a widget of the column leaves pan the chart; they do not scroll the column.
    auto* focused = new QWidget;
    focused->setFocusPolicy(Qt::StrongFocus);
    boxes[1]->layout()->addWidget(focused);
    // A scroll area by default takes the arrow keys for itself, so the column has to pass them on
    // for the form to get this one.
    QTest::keyClick(focused, Qt::Key_Up);
    EXPECT_EQ(form.keys, QList<int>{Qt::Key_Up});
    EXPECT_EQ(Bar()->value(), Bar()->maximum());

    // A drag on what takes no click of its own pulls the column along.
    ASSERT_GE(Bar()->value(), 20);
    // The column follows the pointer: pulled down from 5 to 25, it moves back by 20. This needs at
    // least 20 pixels already scrolled, which the check above makes sure of.
    const int before = Bar()->value();
    QTest::mousePress(depth, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(depth, {5, 25});
    QTest::mouseRelease(depth, Qt::LeftButton, {}, {5, 25});
    EXPECT_EQ(Bar()->value(), before - 20);
}

TEST_F(ShortScreenTest, ThePagesOpenWithRoomOfTheirOwnBesideTheWaypointBoxAndCloseAsTheColumnWas) {
    QCoreApplication::processEvents();
    // Remembered because opening the pages moves the column, and closing them has to bring back
    // this very value.
    const int top = Bar()->value();
    side.SetPagesShown(true);
    const auto* pages = side.findChild<QWidget*>("ToolDlg");
    const auto [pages_top, pages_bottom] = Place(pages);
    EXPECT_GE(pages_bottom - pages_top, 300) << "not a slit between the boxes";
    EXPECT_GE(pages_top, 0);
    EXPECT_TRUE(InSight(Waypoint())) << "the figures to steer by stay in sight below them";
    EXPECT_EQ(side.PagesTop(), pages_top) << "where the pointer goes for the tabs";
    // The wheel over the tabs scrolls the column; it does not turn the pages over.
    auto* tabs = pages->findChild<QTabBar*>();
    const int tab = tabs->currentIndex();
    const int scrolled = Bar()->value();
    // Turned upwards, which needs a column already scrolled down; opening the pages did that to
    // keep the waypoint box in sight. A tab bar left to itself would take the wheel to change its
    // page.
    Turn(tabs, false);
    EXPECT_LT(Bar()->value(), scrolled);
    EXPECT_EQ(tabs->currentIndex(), tab);

    side.SetPagesShown(false);
    // The place from before the opening comes back, although the wheel has moved the column since.
    EXPECT_EQ(Bar()->value(), top);
}

// On a screen of 1024 lines too the pages keep a page's room rather than a slit; on a full screen they need no help.
TEST_F(ShortScreenTest, BelowAFullScreenThePagesKeepTheRoomOfAPage) {
    const auto* pages = side.findChild<QWidget*>("ToolDlg");
    for (const auto& [lines, room] : {std::pair{1024, 300}, {1050, 300}, {1080, 0}, {1200, 0}}) {
        // The test changes the number of lines the panel is told, not the size of the window.
        // After 1050 the step to 1080 also shows that the minimum height is taken away again.
        side.FitToScreen(lines);
        side.SetPagesShown(true);
        const auto [pages_top, pages_bottom] = Place(pages);
        EXPECT_GE(pages_bottom - pages_top, room) << lines;
        EXPECT_EQ(pages->minimumHeight() > 0, room > 0) << lines;
        EXPECT_TRUE(InSight(Waypoint())) << lines;
        // Closed again so that the next row opens the pages afresh for its own number of lines.
        side.SetPagesShown(false);
    }
}

/// A scroll area would give the boxes in it the ground of its viewport. They keep that of the window, which is what a
/// picture of one of their labels shows behind its text, and the rules between them stay the line colour.
TEST_F(ShortScreenTest, InTheScrollingColumnTheBoxesKeepTheGroundOfTheWindow) {
    QPalette palette = side.palette();
    // Three colours that cannot be confused. Base is a strong red, so that a box painted with it
    // would stand out at once in the comparisons below.
    palette.setColor(QPalette::Window, QColor(7, 9, 9));
    palette.setColor(kLineRole, QColor(31, 37, 37));
    palette.setColor(QPalette::Base, QColor(200, 0, 0));
    side.setPalette(palette);
    QCoreApplication::processEvents();
    const QImage panel = side.grab().toImage();
    QWidget* label = boxes[0]->findChild<QLabel*>();
    const QImage look = label->grab().toImage();
    // The same label is cut out of the picture of the whole panel. Widget coordinates serve as
    // pixels here, which holds at a device pixel ratio of 1; the size check stops the test at
    // another ratio.
    const QImage there = panel.copy(QRect(label->mapTo(&side, QPoint(0, 0)), label->size()));
    ASSERT_EQ(look.size(), there.size());
    // Both go to one format without alpha, so that the colours decide and not the way each picture
    // was stored.
    EXPECT_EQ(look.convertToFormat(QImage::Format_RGB32), there.convertToFormat(QImage::Format_RGB32));
    // One pixel above the box, halfway along it, runs the rule that parts it from the box before.
    // The point (2, 2) further down lies inside the box, clear of its text.
    const QPoint rule = boxes[0]->mapTo(&side, QPoint(boxes[0]->width() / 2, -1));
    EXPECT_EQ(panel.pixelColor(rule), QColor(31, 37, 37));
    EXPECT_EQ(panel.pixelColor(boxes[0]->mapTo(&side, QPoint(2, 2))), QColor(7, 9, 9));
}

// The folded form shows the same courses and speeds; the boxes below close up, and a click on a figure unfolds it.
TEST(SidePanelTest, AClickOnTheOwnShipBoxFoldsThePositionAwayAndBack) {
    SidePanel side(nullptr);
    auto* own_ship = new OwnShipPanel;
    auto* below = new QWidget;
    // A fixed height leaves the own ship box as the cause of any move of this one.
    below->setFixedHeight(40);
    side.Add(SideSlot::kOwnShip, own_ship);
    side.Add(SideSlot::kCursor, below);
    side.resize(SidePanel::kWidth, 900);
    side.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&side));
    // The course comes with a space before the degree sign, which the folded form leaves out to
    // save width.
    own_ship->Show({.latitude = "54° 30.000' N", .cog = {.value = "045.0 °", .live = true}, .sog = {.value = "7.5"}});
    const auto shown = [&side](const char* name) { return side.findChild<QWidget*>(name)->isVisibleTo(&side); };
    const auto text = [own_ship](const char* name) { return own_ship->findChild<QLabel*>(name)->text(); };
    // Measured after the figures are in, so that the fold alone accounts for the difference later.
    const int unfolded = below->y();

    QTest::mouseClick(own_ship->findChild<QLabel*>("txLat"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(shown("GpsPanelX") && !shown("GpsPanel"));
    EXPECT_EQ(text("txCOGX"), "045.0°");
    EXPECT_EQ(text("txSOGX"), "7.5");
    EXPECT_TRUE(own_ship->findChild<QLabel*>("txCOGrefX"));
    EXPECT_LT(below->y(), unfolded - 20);

    // The click goes to a figure of the folded form, as the label that folded the box is now
    // hidden.
    QTest::mouseClick(own_ship->findChild<QLabel*>("txSOGX"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(shown("GpsPanel") && !shown("GpsPanelX"));
    EXPECT_EQ(below->y(), unfolded);
}

class MessagePanelTest : public testing::Test {
protected:
    // One call stands for one second. No event loop runs, so the count is exact and the tests take
    // no real time.
    void Wait(int seconds) {
        while (seconds-- > 0) panel.UpdatePanelMessageCountdown();
    }
    QPushButton* Button1() { return panel.findChild<QPushButton*>("PanelMessageButton1"); }

    // Declared first because the host is built on it and the panel on the host; they are destroyed
    // in the opposite order.
    QWidget surface;
    PlainHost host{&surface};
    MessagePanel panel{host};
    int accepted = 0;
    // The action counts acceptances, whether they come from a click or from the end of the
    // countdown. Tests change the kind or the buttons before showing it.
    PanelMessage question{.line1 = "Update?", .button1 = {"Update now", [this] { ++accepted; }}, .countdown = 300};
};

TEST_F(MessagePanelTest, AnUpdateOfferCountsDownAndCannotBePutOff) {
    question.kind = MessageKind::kSyncUpdate;
    panel.ShowPanelMessage(question);
    Wait(239);
    EXPECT_EQ(Button1()->text(), "Update now");
    // Showing the same offer again must not start the count anew: after 239 of 300 seconds it
    // stays at 61. The button carries the figure from 60 on.
    panel.ShowPanelMessage(question);
    EXPECT_EQ(panel.PanelMessageCountdown, 61);
    Wait(1);
    EXPECT_EQ(Button1()->text(), "Update now (60)");
    EXPECT_EQ(panel.PanelMessageLevel, MessageLevel::kImportant);
    // Asked again within the last minute, the count stays on the button.
    Wait(1);
    panel.ShowPanelMessage(question);
    EXPECT_EQ(Button1()->text(), "Update now (59)");
    // From 59 down to 10, where the message becomes urgent.
    Wait(49);
    EXPECT_EQ(panel.PanelMessageLevel, MessageLevel::kUrgent);
    EXPECT_EQ(panel.palette().window().color(), AppliedColours()[NoticeColour::kUrgentMessage].background);
    // The offer accepts itself after 10 of these steps. The other 10 find no message and must
    // change nothing: one acceptance, a count resting at -1, and the kind still readable.
    Wait(20);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsPanelMessageVisible());
    EXPECT_EQ(panel.PanelMessageCountdown, -1);
    EXPECT_EQ(panel.PanelMessageKind, MessageKind::kSyncUpdate);
}

TEST_F(MessagePanelTest, AnOfferTakesNoCountdownFromTheNoticeItReplaces) {
    // Unlike an offer shown twice, a different message passes on no count. Had the notice's 60
    // been kept, the offer would accept itself within the minute waited below.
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
    // The last two columns are the answers expected at the end of the time: how often the first
    // button's action runs, and how often the second's. An offer accepts, a chart medium puts off,
    // and the others just disappear.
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
        // 300 - 250 leaves 50, well inside the last minute, where an offer shows the count and the
        // other kinds must not.
        Wait(250);
        EXPECT_EQ(Button1()->text(), kind == MessageKind::kSyncUpdate ? "Update now (50)" : "Update now");
        // Hidden without an answer, so that the next row starts with a full countdown.
        panel.HidePanelMessage();
    }
    question.kind = MessageKind::kChartMedium;
    panel.ShowPanelMessage(question);
    // A click still accepts a chart medium, though its countdown would have put it off. The last
    // row set the counter to zero, so the 1 comes from this click.
    Button1()->click();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsPanelMessageVisible());
}

TEST_F(MessagePanelTest, AFailingAnswerIsDroppedAndTheCountdownGoesOn) {
    question.kind = MessageKind::kSyncUpdate;
    // The action is reached in two ways, by the click and by the end of the countdown, and both
    // must contain the exception. The panel hides in either case, and the offer can be shown again
    // after the first failure.
    question.button1.action = [] { throw std::runtime_error("no synchroniser"); };
    panel.ShowPanelMessage(question);
    EXPECT_NO_THROW(Button1()->click());
    EXPECT_FALSE(panel.IsPanelMessageVisible());
    panel.ShowPanelMessage(question);
    EXPECT_NO_THROW(Wait(300));
    EXPECT_FALSE(panel.IsPanelMessageVisible());
}

// Each member takes the one it depends on from above. The label is looked up last, once the panel
// has built it, and may be null, so the tests check it before use.
struct NoticePanelTest : testing::Test {
    ManualClock clock;
    Settings settings;
    AlarmManager alerts{clock, settings};
    NoticeLine line{alerts};
    NoticePanel panel{line};
    QLabel* notice = panel.findChild<QLabel*>("Notice");
};

TEST_F(NoticePanelTest, TheTitleIsInTheWindowsColoursAndTheCountersInTheirPairs) {
    // A scheme other than the one at the start, so that the labels must follow the change and not
    // just keep the colours they were built with.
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
    // The counter wears its own colours even at zero, while the title turns to the alarm's only
    // when there is one.
    EXPECT_EQ(alarms->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarmCounter].background);
    EXPECT_FALSE(list->isEnabled());

    // The alert reaches title, counter and button without a refresh from the test.
    alerts.RaiseAlert(AlertCode::kOffTrack);
    EXPECT_EQ(notice->text(), "OFF TRACK");
    EXPECT_EQ(notice->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarm].background);
    EXPECT_EQ(alarms->text(), "1");
    EXPECT_EQ(alarms->palette().color(QPalette::Window), AppliedColours()[NoticeColour::kAlarmCounter].background);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(NoticePanelTest, OnAShortScreenTheLineShowsOnlyWhileItHasSomethingToSay) {
    ASSERT_TRUE(notice);
    // The panel is never shown here, so isHidden is asked: it tells whether the label itself was
    // hidden, whatever its parents do.
    EXPECT_FALSE(notice->isHidden());
    panel.FitToScreen(600);
    EXPECT_TRUE(notice->isHidden()) << "the title gives its room to the chart";
    alerts.RaiseAlert(AlertCode::kOffTrack);
    EXPECT_FALSE(notice->isHidden());
    // Once acknowledged and ended, the alert leaves nothing to say, and the line gives up its room
    // again.
    alerts.AcknowledgeAll();
    alerts.ClearAlert(AlertCode::kOffTrack);
    EXPECT_TRUE(notice->isHidden());
    // 600 is the last height that counts as short, and 601 brings the title back even without
    // alerts.
    panel.FitToScreen(601);
    EXPECT_EQ(notice->text(), "No alerts") << "once the last alert has ended";
    EXPECT_FALSE(notice->isHidden());
}

TEST(RoutePanelTest, TheLegIsMeasuredInMilesOrMetresAtTheButtonsChoice) {
    InteractionState interaction;
    // A route is being drawn with one point placed, so the leg runs from that anchor to the
    // cursor.
    interaction.ObjectEditActive = true;
    interaction.PointCount = 1;
    interaction.AnchorGeo = ToGeoPoint(LatLon{60, 5});
    interaction.CursorGeo = ToGeoPoint(LatLon{60.005, 5});
    const MessageTexts texts;
    RoutePanel panel(interaction, texts);
    panel.Refresh();
    auto* unit = panel.findChild<QAbstractButton*>("btnRouteNm");
    const auto figure = [&] { return panel.findChild<QLabel*>("txRouteDst")->text() + " " + unit->text(); };
    // 0.005 degrees of latitude are 0.3 minutes, hence 0.30 miles. In metres that would be 556 at
    // 1852 to the mile; the 557 below comes from the ellipsoid, on which a minute is longer at 60
    // degrees north.
    EXPECT_EQ(figure(), "0.30 NM");
    // The click converts the figure at once, without a Refresh, and the hint follows the unit now
    // shown.
    unit->click();
    EXPECT_EQ(figure(), "557 m");
    EXPECT_EQ(unit->toolTip(), texts[MessageText::kHintMetres]);
}

// Folded, the figures keep the next course, in whole degrees.
TEST(WaypointPanelTest, AClickFoldsTheNextCourseAndDeviationIntoAShortNextCourse) {
    const MessageTexts texts;
    WaypointPanel panel(texts);
    // Both forms of the course come from the caller; the panel shows them as given and does no
    // rounding.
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
        // The state is read anew for each part, because every click turns it over: after the three
        // parts the panel ends up folded.
        const bool folded = more->isHidden();
        QTest::mouseClick(panel.findChild<QWidget*>(part), Qt::LeftButton);
        EXPECT_NE(more->isHidden(), folded);
        EXPECT_EQ(fewer->isHidden(), folded);
    }
    const bool folded = more->isHidden();
    QTest::mouseClick(panel.findChild<QWidget*>("pnRouteName"), Qt::LeftButton);
    // The name takes the click for itself. If it also reached the panel, the figures would fold or
    // unfold along with the request for the route.
    EXPECT_EQ(more->isHidden(), folded);
    EXPECT_EQ(route_wanted, 1);
    // The same widget now holds a note, so the count must stay at the 1 from the click before.
    panel.Show({.title = "WP 3 note", .title_is_note = true});
    QTest::mouseClick(panel.findChild<QWidget*>("pnRouteName"), Qt::LeftButton);
    EXPECT_EQ(route_wanted, 1) << "a waypoint's note in its place opens nothing";
}

}  // namespace
}  // namespace kestrova
