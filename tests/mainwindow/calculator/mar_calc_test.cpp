/*
 * Drives the calculator window through its own widgets and simulated chart clicks, then reads back
 * the lines of position, the fixes and the worked-out fields. The fixture keeps the state objects
 * the window works on, so a button press shows up in lops and interaction, while a change to ship
 * or typed reaches the window through the references and callbacks it was given. Chart input
 * starts as a place on the ground and is turned into a pixel by one fixed viewport. The fixture
 * leaves the window on page 1, where the lines are taken, so a test of the calculations has to
 * turn to page 0 first.
 */
#include "mainwindow/calculator/mar_calc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/text/formatting.h"
#include "geo/geodesy.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

const GeoPoint kHome = ToGeoPoint(LatLon{60, 5});
// The window gets its time from here through the now callback, so a line is stamped 08:30 and an
// arrival can be checked as kNow plus an exact number of seconds.
const QDateTime kNow(QDate(2026, 5, 1), QTime(8, 30));

GeoPoint At(double miles, double bearing, GeoPoint from = kHome) {
    return RL_DirPosComputation(from, miles, bearing);
}

class MarCalcTest : public testing::Test {
protected:
    MarCalcTest() {
        // A field reports isVisible only while the widgets above it are shown too, so showing
        // comes before any test. The ship is filled in before window.show(); a test that changes
        // the ship later hides and shows the window again.
        surface.resize(1280, 1024);
        surface.show();
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = kHome;
        ship.Sog = 10;
        window.show();
        window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    }

    ClickResult ClickAt(GeoPoint position, Qt::MouseButton button = Qt::LeftButton) {
        // The pixel is rounded but the position is passed on exactly, which is why some tests can
        // compare a picked place with == and need no tolerance.
        const Projection projection(viewport);
        return window.Click({{projection.ToWholePixel(position), position, projection}, button});
    }
    std::optional<DragMode> DragKindAt(GeoPoint position) {
        const Projection projection(viewport);
        const std::optional<DragChoice> choice =
            window.ChooseDragKind({projection.ToWholePixel(position), position, projection});
        return choice ? std::optional(choice->kind) : std::nullopt;
    }
    template <typename Control>
    Control* Find(const QString& name) {
        return window.findChild<Control*>(name);
    }
    void TypeTo(GeoPoint position) {
        const LatLon to = ToLatLon(position);
        Find<QLineEdit>("edToLat")->setText(CoordinateText(to.lat, Axis::kLatitude));
        Find<QLineEdit>("edToLon")->setText(CoordinateText(to.lon, Axis::kLongitude));
    }
    /// Presses the line's button and clicks the landmark, then the line's other end.
    void TakeLine(int number, GeoPoint first, GeoPoint second) {
        if (number > 1 || !Find<QPushButton>("btnAutoLop")->isChecked())
            Find<QPushButton>(Format("btnLop%d", number))->click();
        ClickAt(first);
        ClickAt(second);
    }

    // Members are built in this order and destroyed in reverse. The host, the state and the clock
    // must stand before the window, which is handed them at construction and has to be gone before
    // they are.
    Viewport viewport{.centre = kHome, .scale = 50000, .rotation = 0, .size = {800, 800}};
    QWidget surface;
    PlainHost host{&surface};
    LopState lops;
    InteractionState interaction;
    OwnShipState ship;
    Requests requests;
    ManualClock clock;
    TMarCalc window{host,
                    {.lops = lops,
                     .interaction = interaction,
                     .ship = ship,
                     .requests = requests,
                     .clock = clock,
                     .now = [] { return kNow; },
                     .projection = [this] { return Projection(viewport); },
                     .window = [this] { return QRectF(QPointF(0, 0), viewport.size); },
                     .chart_centre = [] { return kHome; },
                     .pixels_per_nm = [] { return 50.0; },
                     .typed_cross = [this] { return typed; }}};
    // Stands in for the typed cross bearing or range. The callback reads it at each call, so a
    // test may set it at any moment; empty means nothing is typed.
    std::optional<double> typed;
};

TEST_F(MarCalcTest, TwoBearingsTakenOnTheChartGiveAFix) {
    // Two landmarks, north and east of the ship; both lines pass through a point 1 NM south-west of her.
    const GeoPoint fix = At(1, 225);
    const GeoPoint north = At(2, 0, fix);
    const GeoPoint east = At(2, 90, fix);
    // By drag as by two clicks: the landmark where the drag starts, the other end where it ends.
    EXPECT_EQ(DragKindAt(north), std::nullopt);
    Find<QPushButton>("btnLop1")->click();
    EXPECT_EQ(DragKindAt(north), DragMode::kPickAndDrop);
    ClickAt(north);
    EXPECT_EQ(DragKindAt(north), DragMode::kDrop);
    ClickAt(fix);
    EXPECT_EQ(interaction.LopPickStep, 0);
    TakeLine(2, east, At(1, 270, fix));
    ASSERT_TRUE(lops.lines[0].IsSet() && lops.lines[1].IsSet());
    EXPECT_TRUE(lops.lines[0].Anchored);
    EXPECT_EQ(lops.lines[0].value, " 000.0 °");
    EXPECT_EQ(lops.lines[1].value, " 090.0 °");
    EXPECT_EQ(lops.lines[0].time, " 08:30");
    EXPECT_TRUE(Find<QCheckBox>("ckLop2")->isChecked());

    window.ShowDeadReckoning(false, true);
    QSignalSpy fixes(&window, &TMarCalc::FixFound);
    Find<QPushButton>("btnAutoDR")->click();
    ASSERT_EQ(fixes.size(), 1);
    const GeoPoint found = fixes[0][0].value<GeoPoint>();
    EXPECT_LT(InvPosComputation(found, fix).distance * 1852, 40);  // A pixel or so.
}

TEST_F(MarCalcTest, ATypedCrossBearingOrRangeSetsTheSecondPoint) {
    const GeoPoint landmark = At(2, 45);
    QSignalSpy steps(&window, &TMarCalc::LineStepChanged);
    Find<QPushButton>("btnLop1")->click();
    EXPECT_FALSE(window.LineOrigin());
    ClickAt(landmark);
    EXPECT_EQ(window.LineOrigin(), landmark);
    EXPECT_EQ(steps.size(), 1);
    typed = 30;  // The landmark bears 030 from the ship: the line runs 210 from it, as far as the pointer.
    window.CrossTyped();
    EXPECT_EQ(lops.lines[0].value, " 030.0 °");
    // The pointer is due south of the landmark, so an untyped line would read 000.0 here. The
    // typed bearing keeps the direction at 210, which is 30 + 180, and the pointer gives only the
    // length of 1.5 NM.
    const GeoPoint pointer = At(1.5, 180, landmark);
    const Projection projection(viewport);
    window.PointerMoved({projection.ToWholePixel(pointer), pointer, projection});
    ClickAt(pointer);
    EXPECT_EQ(lops.lines[0].value, " 030.0 °");
    const RangeBearing line = RL_InvPosComputation(lops.lines[0].TakenStart, lops.lines[0].TakenEnd);
    EXPECT_NEAR(line.bearing, 210, 1e-3);  // Chart units round the far end.
    EXPECT_NEAR(line.distance, 1.5, 0.01);
    EXPECT_FALSE(window.LineOrigin());
    // One signal had come once the landmark was picked and the second comes with the finished
    // line; typing the bearing and moving the pointer add none.
    EXPECT_EQ(steps.size(), 2);

    typed = 3;  // A range of 3 NM, towards the pointer.
    Find<QPushButton>("btnLop4")->click();
    ClickAt(landmark);
    // The click is only 1 NM east of the landmark. It gives the direction, 090, while the typed 3
    // gives the length.
    ClickAt(At(1, 90, landmark));
    EXPECT_EQ(lops.lines[3].value, " 3.0 NM");
    EXPECT_NEAR(RL_InvPosComputation(landmark, lops.lines[3].TakenEnd).bearing, 90, 1e-3);
}

TEST_F(MarCalcTest, ALinesFirstEndIsWhereTheReceivedBearingIsDrawnBackFrom) {
    // Left there by the bearing tool, say; the calculator's line must not be drawn from it.
    interaction.AnchorGeo = At(3, 300);
    const GeoPoint landmark = At(2, 45);
    Find<QPushButton>("btnLop1")->click();
    ClickAt(landmark);
    EXPECT_EQ(interaction.LopPickStep, 7);
    EXPECT_EQ(interaction.AnchorGeo, landmark);
}

TEST_F(MarCalcTest, Auto2xLopTakesTwoLinesInARowAndFixesAtOnce) {
    const GeoPoint fix = At(1, 225);
    QSignalSpy fixes(&window, &TMarCalc::FixFound);
    Find<QPushButton>("btnAutoLop")->click();
    Find<QCheckBox>("ckAutoDr")->click();
    EXPECT_EQ(interaction.LopPickStep, 1);
    TakeLine(1, At(2, 0, fix), fix);
    EXPECT_EQ(interaction.LopPickStep, 2);  // Line 2 is armed.
    ClickAt(At(2, 90, fix));
    ClickAt(fix);
    EXPECT_EQ(fixes.size(), 1);
    EXPECT_FALSE(Find<QPushButton>("btnAutoLop")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("ckAutoDr")->isEnabled());
}

TEST_F(MarCalcTest, AReleasedLineButtonOrClearDropsTheLine) {
    Find<QPushButton>("btnLop4")->click();
    ClickAt(At(1, 0));
    EXPECT_EQ(interaction.LopPickStep, 10);
    Find<QPushButton>("btnLop4")->click();
    EXPECT_EQ(interaction.LopPickStep, 0);
    EXPECT_TRUE(lops.lines[3].IsEmpty());

    TakeLine(4, kHome, At(2, 90));
    EXPECT_EQ(lops.lines[3].value, " 2.0 NM");
    Find<QPushButton>("btnLop1")->click();
    ClickAt(At(1, 0));
    Find<QPushButton>("btnClearLop")->click();
    EXPECT_EQ(interaction.LopPickStep, 0);
    for (const LopLine& line : lops.lines) EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(Find<QLineEdit>("edText4")->text(), "Rng.1");
}

TEST_F(MarCalcTest, ReAnchorMovesABearingLineParallel) {
    TakeLine(1, At(1, 0), kHome);
    // Kept as a copy, because TakenStart itself moves with the line further down.
    const GeoPoint start = lops.lines[0].TakenStart;
    Find<QPushButton>("btnReAnchor")->click();
    EXPECT_EQ(DragKindAt(At(0.3, 90)), DragMode::kPan);
    EXPECT_EQ(DragKindAt(start), DragMode::kPickAndDrop);
    Find<QCheckBox>("ckExtendLop")->click();
    // The line runs from 1 NM north of the ship down to her. A place 3 NM north is on its
    // extension, 2 NM beyond the start, so it can be picked up only while lines are extended.
    EXPECT_EQ(DragKindAt(At(3, 0)), DragMode::kPickAndDrop) << "anywhere on the extended line";
    Find<QCheckBox>("ckExtendLop")->click();
    EXPECT_EQ(DragKindAt(At(3, 0)), DragMode::kPan);
    EXPECT_EQ(ClickAt(At(0.3, 90)), ClickResult::kTaken);  // Not near the start: nothing picked.
    EXPECT_EQ(lops.MovingLine, -1);
    ClickAt(start);
    EXPECT_EQ(lops.MovingLine, 0);
    EXPECT_EQ(DragKindAt(At(0.3, 90)), DragMode::kDrop);
    const GeoPoint there = At(1, 90, start);
    ClickAt(there);
    EXPECT_EQ(lops.MovingLine, -1);
    EXPECT_LT(InvPosComputation(lops.lines[0].TakenStart, there).distance, 0.001);
    EXPECT_NEAR(RL_InvPosComputation(lops.lines[0].TakenStart, lops.lines[0].TakenEnd).bearing, 180, 0.1);
}

TEST_F(MarCalcTest, MarkEpPlacesTheMarkWhereTheChartIsClicked) {
    QSignalSpy marks(&window, &TMarCalc::EpMarked);
    Find<QPushButton>("btnMarkEP")->click();
    EXPECT_EQ(ClickAt(At(1, 45)), ClickResult::kTaken);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0][0].value<GeoPoint>(), At(1, 45));
    EXPECT_FALSE(Find<QPushButton>("btnMarkEP")->isChecked());
    // The mark is good for one click. The same click again is passed on, free for whatever else
    // wants it.
    EXPECT_EQ(ClickAt(At(1, 45)), ClickResult::kPassed);
}

TEST_F(MarCalcTest, TheCalculationsPageMeasuresFromOwnShip) {
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    TypeTo(At(50, 90));
    Find<QCheckBox>("ckMeter")->click();
    Find<QPushButton>("btnCalcDist")->click();
    EXPECT_NEAR(Find<QLineEdit>("edLoxDst")->text().toDouble(), 50 * kCalculatorMetresPerNm, 2);
    EXPECT_EQ(Find<QLineEdit>("edLoxBrg")->text(), "090.0");
    EXPECT_EQ(Find<QLineEdit>("edRetBrg")->text(), "270.0");
    // The expected time is worked from the distance as shown, read back in metres, so the rounding
    // of the field is the same on both sides.
    EXPECT_EQ(Find<QLineEdit>("edDistTime")->text(),
              FormatTimeToGo(ReadDistanceField(Find<QLineEdit>("edLoxDst")->text(), true), 10));
}

TEST_F(MarCalcTest, WithoutAPositionOfHerOwnOwnShipGivesNoFrom) {
    ship = {};
    // Hiding and showing makes the window take up the emptied ship state, after which own ship no
    // longer fills From.
    window.hide();
    window.show();
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    for (const char* name : {"edFromLat", "edFromLon", "edToLat", "edToLon", "edLoxDst", "edLoxBrg", "edDistTime"}) {
        EXPECT_EQ(Find<QLineEdit>(name)->text(), "") << name;
    }
    QSignalSpy pans(&window, &TMarCalc::PanWanted);
    for (const char* button : {"btnCalcDist", "btnCalcTo", "btnShowFrom"}) Find<QPushButton>(button)->click();
    EXPECT_EQ(Find<QLineEdit>("edToLat")->text(), "");
    EXPECT_EQ(Find<QLineEdit>("edLoxDst")->text(), "");
    EXPECT_EQ(pans.count(), 0);

    // A From of the officer's own works as ever.
    Find<QPushButton>("btnCenterFrom")->click();
    TypeTo(At(50, 90));
    Find<QPushButton>("btnCalcDist")->click();
    EXPECT_EQ(Find<QLineEdit>("edLoxBrg")->text(), "090.0");
}

TEST_F(MarCalcTest, EachCalculateSitsInTheBoxOfWhatItWorksOut) {
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    const auto box_of = [this](const char* name) {
        QWidget* widget = Find<QPushButton>(name);
        while (widget && !qobject_cast<QGroupBox*>(widget)) widget = widget->parentWidget();
        // A missing button, or one outside any group box, gives an empty string, which matches
        // none of the titles expected below.
        return widget ? static_cast<QGroupBox*>(widget)->title() : QString();
    };
    EXPECT_EQ(box_of("btnCalcTo"), "To");
    EXPECT_EQ(box_of("btnCalcDist"), "Distance and bearing");
    EXPECT_EQ(box_of("btnShowTo"), "To");
    EXPECT_EQ(box_of("btnShowFrom"), "From");

    // The one in the To box lays the To position off from From.
    Find<QLineEdit>("edLoxDst")->setText("20.000");
    Find<QLineEdit>("edLoxBrg")->setText("180.0");
    Find<QPushButton>("btnCalcTo")->click();
    const LatLon to = ToLatLon(At(20, 180));
    EXPECT_EQ(Find<QLineEdit>("edToLat")->text(), CoordinateText(to.lat, Axis::kLatitude));
    // Its time to go and arrival are those of the 20 miles laid off, at 10 kn.
    EXPECT_EQ(Find<QLineEdit>("edDistTime")->text(), FormatTimeToGo(20, 10));
    // 20 NM at 10 kn take two hours, 7200 seconds, so the arrival is 10:30 on the same day.
    EXPECT_EQ(QDateTime(Find<QDateEdit>("dtToD")->date(), Find<QTimeEdit>("dtToH")->time()), kNow.addSecs(7200));
    EXPECT_NE(Find<QPushButton>("btnCalcTo")->text(), Find<QPushButton>("btnCalcDist")->text());
}

TEST_F(MarCalcTest, TheCalculationsStandAtTheFootAndTheSmallWindowKeepsItsFootOrItsTop) {
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    // The page is changed while the window is hidden, so that showing it places it with the
    // calculations page in front.
    window.hide();
    pages->setCurrentIndex(0);
    window.show();
    const QRect area = host.ChartArea();
    EXPECT_EQ(window.geometry().bottom(), area.bottom());

    pages->setCurrentIndex(1);
    Find<QPushButton>("btnMini")->click();
    EXPECT_LT(window.height(), 100);
    EXPECT_EQ(window.geometry().bottom(), area.bottom()) << "low on the chart it keeps its foot";
    Find<QPushButton>("btnMaxi")->click();
    EXPECT_EQ(window.geometry().bottom(), area.bottom());

    window.move(window.x(), area.top() + 10);
    Find<QPushButton>("btnMini")->click();
    EXPECT_EQ(window.y(), area.top() + 10) << "high up it keeps its top";
}

TEST_F(MarCalcTest, AShipThatMakesNoWayHasNoArrival) {
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    TypeTo(At(25, 90));
    Find<QPushButton>("btnCalcDist")->click();
    auto* arrival_date = Find<QDateEdit>("dtToD");
    auto* arrival_time = Find<QTimeEdit>("dtToH");
    auto* none = Find<QLabel>("txNoArrival");
    EXPECT_TRUE(arrival_date->isVisible());
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(QDateTime(arrival_date->date(), arrival_time->time()), kNow.addSecs(9000));

    auto* speed = Find<QLineEdit>("edSpeed");
    for (const char* stopped : {"0.0", "", "-3"}) {
        speed->selectAll();
        QTest::keyClicks(speed, stopped);
        // An empty string sends no keys and would leave the selected speed standing, so Backspace
        // deletes it.
        if (QString(stopped).isEmpty()) QTest::keyClick(speed, Qt::Key_Backspace);
        EXPECT_FALSE(arrival_date->isVisible()) << stopped;
        EXPECT_FALSE(arrival_time->isVisible()) << stopped;
        EXPECT_TRUE(none->isVisible()) << stopped;
        EXPECT_FALSE(none->text().isEmpty());
    }
    speed->selectAll();
    QTest::keyClicks(speed, "5");
    EXPECT_TRUE(arrival_date->isVisible());
    EXPECT_FALSE(none->isVisible());
    // The arrival follows the speed as it is typed, with no new press on btnCalcDist: 25 NM take
    // 9000 seconds at 10 kn and 18000 at 5 kn.
    EXPECT_EQ(QDateTime(arrival_date->date(), arrival_time->time()), kNow.addSecs(18000));
}

}  // namespace
}  // namespace kestrova
