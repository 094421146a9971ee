/*
 * Exercises the bearing line from the pointer to the screen: clicks go to the tool, the readouts
 * turn the shared state into text, and the painters draw it on the chart. The fixture holds one
 * set of state objects that the tool and the readouts both work on, so a test changes a field and
 * then has the readouts updated to see the effect. Drawing is checked by looking for painted
 * pixels near a geographic position on a transparent image.
 */
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/view_state.h"
#include "geo/units.h"
#include "mainwindow/bearings/bearing_panels.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "mainwindow/bearings/cursor_readouts.h"
#include "mainwindow/frame/side_panel.h"
#include "navigation/bearings/bearing_line.h"
#include "overlays/bearing_painter.h"
#include "platform/clock.h"

namespace kestrova {
namespace {

// Own ship lies at 60 N 5 E, heading 100 at 10 knots, on a chart turned by 70. Heading and
// rotation differ on purpose-made values, so a mix-up of true, relative and screen directions
// changes the result. Members are built in the order they are declared: the state objects and the
// surface have to stay above the tool and the readouts that receive them.
class Bearings : public testing::Test {
protected:
    Bearings() {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = kHome;
        ship.Sog = 10;
        ship.Heading = ship.drawing_heading = 100;
        ship.HeadingValid = 5;
        settings.time_zone = 0;
        surface.resize(1280, 1024);
        surface.show();
        tool.BearingExecute(true);
    }

    // Positions are reckoned from kHome, not from own ship, so they stay put when a test moves the
    // ship.
    static GeoPoint At(double miles, double bearing) { return RL_DirPosComputation(kHome, miles, bearing); }
    // Stands in for a mouse move: stores the position and refreshes the readouts at once. A test
    // that changes the ship or the settings afterwards has to refresh them again.
    void Point(GeoPoint position) {
        interaction.CursorGeo = position;
        readouts.UpdateCursorReadouts();
    }
    // The pointer is moved first, as it would be with a real mouse. The last argument tells the
    // tool whether own ship was hit, which here takes exact equality with its position, so a click
    // on kHome counts as the ship only while the ship is there.
    ClickResult Click(Qt::MouseButton button, GeoPoint position) {
        Point(position);
        const Projection projection(viewport);
        return tool.Click(
            {{projection.ToWholePixel(position), position, projection}, button, true, position == ship.OwnShipGeo});
    }
    template <typename Control = QWidget>
    Control* Find(const char* name) {
        return surface.findChild<Control*>(name);
    }
    std::string Text(const char* name) { return Find<QLabel>(name)->text().toStdString(); }
    std::string Line() { return Text("txEbl") + " " + Text("txVrm"); }
    void Type(const char* name, const char* text) {
        // Selecting the old text lets the keys replace it, and Return commits the entry.
        Find<QDoubleSpinBox>(name)->selectAll();
        QTest::keyClicks(Find(name), text);
        QTest::keyClick(Find(name), Qt::Key_Return);
    }

    static inline const GeoPoint kHome = ToGeoPoint(LatLon{60, 5});
    Viewport viewport{.centre = kHome, .scale = 50000, .rotation = 70, .size = {600, 600}};
    BearingState state;
    InteractionState interaction;
    OwnShipState ship;
    Requests requests;
    Settings settings;
    ManualClock clock;
    MessageTexts texts;
    BearingTool tool{state, interaction, ship, requests};
    QWidget surface;
    PlainHost host{&surface};
    SidePanel side_panel{&surface};
    QWidget position_box;
    QWidget slave_panel;
    QVBoxLayout slave_layout{&slave_panel};
    CursorReadouts readouts{
        {tool, state, interaction, ship, settings, clock, texts}, host, side_panel, position_box, slave_panel};
};

TEST_F(Bearings, ThePointerIsMeasuredOnTheEllipsoidTrueOrRelative) {
    // A degree of longitude at 60 degrees north is 55,800 m.
    Point(ToGeoPoint(LatLon{60, 6}));
    // 55,800 / 1852 = 30.1 NM. In the second reading the distance is in kilometres, 55.8, and the
    // bearing is relative: 90 - 100 = -10, shown as 350.0.
    EXPECT_EQ(Text("txCursBrg") + " " + Text("txCursDst"), "090.0° 30.1");
    Find<QAbstractButton>("btnBrgTrue")->click();
    Find<QAbstractButton>("btnBrgNm")->click();
    EXPECT_EQ(Text("txCursBrg") + " " + Text("txCursDst"), "350.0° 55.8");
    // The line has units of its own, so switching those of the pointer leaves it true and in
    // nautical miles.
    EXPECT_EQ(Line(), "090.0° 30.1");

    tool.btnEblTrueXClick();
    EXPECT_TRUE(state.ebl_units.relative);
    // The heading is lost: both bearings turn true, and stay so.
    ship.HeadingValid = 0;
    tool.btnBearTRClick();
    tool.btnEblTrueXClick();
    EXPECT_EQ(Text("txCursBrg"), "090.0°");
    EXPECT_FALSE(state.ebl_units.relative);
    // Another click would normally go back to relative, but without a valid heading it has no
    // effect.
    Find<QAbstractButton>("btnBrgTrue")->click();
    EXPECT_EQ(Text("txCursBrg"), "090.0°");
}

TEST_F(Bearings, ClicksMoveTheOriginAndHoldTheEnd) {
    Click(Qt::RightButton, At(2, 45));
    Point(At(1, 200));
    // The right click holds the end at 2 NM on 045, so the later pointer position does not count.
    EXPECT_EQ(Line(), "045.0° 2.00");
    // A left click on own ship brings the origin back there and frees the end, and the line
    // follows the pointer again.
    Click(Qt::LeftButton, kHome);
    Point(At(1, 200));
    EXPECT_EQ(Line(), "200.0° 1.00");

    // The click falls slightly off the light, and the origin snaps to the position this function
    // returns.
    tool.light_near = [](QPoint) { return At(3, 0); };
    Click(Qt::LeftButton, At(3.1, 1));
    Click(Qt::RightButton, kHome);
    // The end was held on own ship, so it moves along with it: from 3 NM to 1 NM north of home
    // leaves 2.00. An end fixed at the clicked position would read 3.00.
    ship.OwnShipGeo = At(1, 0);
    Point(At(5, 90));
    EXPECT_EQ(Line(), "180.0° 2.00");

    std::vector<GeoPoint> offered;
    QObject::connect(&tool, &BearingTool::RouteOffered, [&](const auto& points) { offered = points; });
    Click(Qt::RightButton, At(5, 90));
    // The route runs from own ship over the tool's origin to the clicked point.
    EXPECT_EQ(offered, (std::vector{At(1, 0), At(3, 0), At(5, 90)}));
}

TEST_F(Bearings, TheLineLeadsBackToAnEventMarkWhateverElseIsDone) {
    tool.SetEventMark(kHome);
    interaction.EventMarkPending = true;
    requests.EventMarkCountdown.Arm(20);
    ship.OwnShipGeo = At(0.5, 30);
    // These positions are set far off to show that a pending event mark takes precedence over
    // them.
    interaction.AnchorGeo = interaction.SecondGeo = At(9, 9);
    EXPECT_EQ(Click(Qt::LeftButton, At(2, 300)), ClickResult::kPassed);
    // The ship is 0.5 NM from the mark on 030, so the way back is 30 + 180 = 210. The left click
    // is passed on and moves nothing.
    EXPECT_EQ(Line(), "210.0° 0.50");

    // Closing the tool also ends the event mark: the pending flag is cleared and its countdown
    // stopped.
    tool.BearingExecute(false);
    EXPECT_FALSE(interaction.EventMarkPending || requests.EventMarkCountdown.IsRunning());
    EXPECT_FALSE(Find("BrgPanel")->isVisible() || Find("EtaPanel")->isVisible());
}

TEST_F(Bearings, TheHintNamesWhatTheCentreAndRightButtonsDo) {
    settings.hints = true;
    readouts.UpdateCursorReadouts();
    const auto hint = [this] { return Text("txBrgHintMiddle") + " / " + Text("txBrgHintRight"); };
    ASSERT_TRUE(Find("pnBrgHint")->isVisible());
    // With the line starting at own ship the right button holds a target; once the origin is
    // elsewhere it offers a route instead.
    EXPECT_EQ(hint(), "Save / Target");
    Click(Qt::LeftButton, At(2, 300));
    EXPECT_EQ(hint(), "Save / WP 2") << "a line from elsewhere offers a route";
    tool.BearingExecute(false);
    readouts.UpdateCursorReadouts();
    EXPECT_FALSE(Find("pnBrgHint")->isVisible());
}

// A bearing observed from the ship to a charted object puts the observer on its reciprocal, as far out as the pointer.
TEST_F(Bearings, ABearingTypedForALineFromAnObjectLaysItFromTheObjectBack) {
    std::optional<double> typed;
    // The tool asks this function for the bearing when it works out the line, so a new value shows
    // at the next update.
    tool.typed_bearing = [&typed] { return typed; };
    const GeoPoint object = At(3, 0);
    Click(Qt::LeftButton, object);
    Point(RL_DirPosComputation(object, 2, 100));
    EXPECT_EQ(Line(), "100.0° 2.00") << "nothing typed: the line follows the pointer";
    typed = 45;
    readouts.UpdateCursorReadouts();
    // 45 + 180 = 225, laid from the object. The pointer still gives the length of 2 NM, though it
    // lies on 100.
    EXPECT_EQ(Line(), "225.0° 2.00");
    std::vector<GeoSegment> kept;
    QObject::connect(&tool, &BearingTool::BearingTaken, [&](BearingKind, GeoSegment line) { kept.push_back(line); });
    Click(Qt::MiddleButton, RL_DirPosComputation(object, 2, 100));
    ASSERT_EQ(kept.size(), 1U);
    // The segment is kept from the observer to the object, the reverse of how the line is laid, so
    // its bearing is the typed 45 and not 225.
    EXPECT_NEAR(RhumbLineInverse(kept[0].start, kept[0].end).bearing, 45, 1e-3) << "kept as observed";

    Click(Qt::RightButton, kHome);
    EXPECT_EQ(Line(), "180.0° 3.00") << "a line held on the ship is no longer the typed one";
}

TEST_F(Bearings, TypedValuesSetTheLine) {
    for (int i = 0; i < 2; ++i) QTest::mouseClick(Find("BrgPanel"), Qt::LeftButton, {}, {1, 1});
    ASSERT_TRUE(Find("BrgPanelY")->isVisible());
    Type("edEBL", "400");
    // Values outside the circle are limited, not wrapped: 400 becomes 359.9 and not 40, and -5
    // becomes 0.
    EXPECT_EQ(state.ebl, 359.9);
    EXPECT_EQ(Find<QDoubleSpinBox>("edEBL")->text(), "359.9°");
    Type("edEBL", "-5");
    EXPECT_EQ(state.ebl, 0);
    Type("edEBL", "20.5");
    EXPECT_EQ(Find<QDoubleSpinBox>("edEBL")->text(), "020.5°") << "three figures before the point";
    Type("edEBL", "7");
    EXPECT_EQ(state.ebl, 7) << "a figure typed without its leading zeros";
    Type("edEBL", "20.5");
    Type("edVRM", "2.5");
    EXPECT_EQ(tool.Line()->end, At(2.5, 20.5));

    // A change of unit takes the keys out of the field, back to the chart.
    Find("edVRM")->setFocus();
    Find<QAbstractButton>("btnEblNmY")->click();
    EXPECT_EQ(surface.focusWidget(), &surface);
    // The range is stored in nautical miles whatever unit is shown, so the switch leaves 2.5 as it
    // is. The field then takes metres: 926 / 1852 = 0.5.
    EXPECT_EQ(state.vrm, 2.5);
    Type("edVRM", "926");
    EXPECT_NEAR(state.vrm, 0.5, 1e-4);

    // The line goes through the point that was clicked, though its bearing is kept from the ship's head.
    Find<QAbstractButton>("btnEblTrueY")->click();
    Click(Qt::RightButton, At(1, 130));
    // The stored bearing is now relative to the heading: 130 - 100 = 30. The end of the line has
    // to come out true again, on the clicked point.
    EXPECT_NEAR(state.ebl, 30, 0.01);
    EXPECT_LT(RhumbLineInverse(tool.Line()->end, At(1, 130)).distance, 1e-4);
}

TEST_F(Bearings, TimeAndClosestApproachNeedWay) {
    Point(At(5, 30));
    // 5 NM at 10 knots take 30 minutes, right on the edge of a minute, so rounding may give either
    // text.
    EXPECT_TRUE(Text("txEtaEta") == "ETA: 12:30" || Text("txEtaEta") == "ETA: 12:29");
    QTest::mouseClick(Find("EtaPanel"), Qt::LeftButton);
    // Reckoned along a course of 000, not the heading of 100: the point is passed at 5 x sin 30 =
    // 2.50 NM, after 5 x cos 30 = 4.33 NM, which takes 26.0 minutes at 10 knots.
    EXPECT_EQ(Text("txCpaCpa") + " " + Text("txCpaTcpa"), "2.50 NM 26.0 min");

    // The origin moves away from own ship, which hides the closest approach. The time still counts
    // from the ship: 15 NM at 10 knots make 1.5 hours.
    Click(Qt::LeftButton, At(15, 0));
    EXPECT_FALSE(Find("CpaPanel")->isVisible());
    EXPECT_EQ(Text("txEtaEta"), "1.5  h");
    // At 1 knot the ship is too slow for a useful time, and the panel goes.
    ship.Sog = 1;
    readouts.UpdateCursorReadouts();
    EXPECT_FALSE(Find("EtaPanel")->isVisible());

    // The argument is in minutes. Long times are given in hours, and -30000 minutes, which is -500
    // hours, meets the lower limit of the display.
    EXPECT_EQ(TcpaText(120), "2.0 h");
    EXPECT_EQ(TcpaText(-30000), "<-500 h");
}

TEST_F(Bearings, TheEtaAndCpaPanelsTakeTurnsWhileTheLineStartsAtOwnShip) {
    QWidget elsewhere;
    // A host of its own keeps this second panel off the surface, where Find looks widgets up by
    // name and would meet the name twice.
    PlainHost other_host{&elsewhere};
    const EtaPanel fresh(other_host);
    EXPECT_EQ(fresh.findChild<QLabel*>("txEtaEta")->text(), "ETA: --:--") << "no time before the first measure";

    Point(At(5, 30));
    const auto shown = [this] { return std::pair(Find("EtaPanel")->isVisible(), Find("CpaPanel")->isVisible()); };
    readouts.txEtaEtaClick();
    EXPECT_TRUE(settings.CpaPanelShown);
    EXPECT_EQ(shown(), std::pair(false, true));
    readouts.txCpaCpaClick();
    EXPECT_FALSE(settings.CpaPanelShown);
    EXPECT_EQ(shown(), std::pair(true, false));

    Click(Qt::LeftButton, At(15, 0));
    readouts.txEtaEtaClick();
    EXPECT_FALSE(settings.CpaPanelShown) << "a line from elsewhere has no approach to swap to";
    // Unlike the click on the ETA, this one changes the setting even for a line from elsewhere.
    // What is shown depends on the origin as well, so the panels stay as they are.
    readouts.txCpaCpaClick();
    EXPECT_TRUE(settings.CpaPanelShown);
    EXPECT_EQ(shown(), std::pair(true, false)) << "the choice flips, and the ETA panel stays";
}

TEST_F(Bearings, RangeStepsGrowWithTheRadiusAndEndAtZero) {
    // Steps are in nautical miles and depend on the radius before the step. A limit belongs to the
    // coarser step: 23.99 grows by 0.01, but 24 already by 0.1. In metric units the steps are
    // whole metres: 1, 10 or 100.
    const struct {
        double miles;
        bool metric;
        double step;
    } cases[] = {{0.05, true, 1 / kMetresPerNm},
                 {0.95, true, 10 / kMetresPerNm},
                 {1, true, 100 / kMetresPerNm},
                 {23.99, false, 0.01},
                 {24, false, 0.1},
                 {240, false, 1}};
    for (const auto& row : cases) EXPECT_NEAR(SteppedRange(row.miles, 1, row.metric) - row.miles, row.step, 1e-9);
    // A step of 0.01 down from 0.004 would give -0.006, so the result stops at 0.
    EXPECT_EQ(SteppedRange(0.004, -1, false), 0);
}

TEST_F(Bearings, ACrossBearingBeyondTheCircleIsDropped) {
    CrossPanel panel(host);
    panel.ShowBeside({100, 100});
    QTest::keyClicks(Find("edCross"), "400");
    EXPECT_EQ(panel.Bearing(), std::nullopt);
    // Typed without clearing the field first: it reads 45, so nothing of the refused 400 is left
    // in front.
    QTest::keyClicks(Find("edCross"), "045");
    EXPECT_EQ(panel.Bearing(), 45);
}

TEST_F(Bearings, MarkersFollowTheirKnobsAndAreDrawnTrueOnATurnedChart) {
    state.ebls[1] = {.shown = true, .selected = true, .value = 0.5};
    state.vrms[0] = {.shown = true, .selected = true};
    tool.TurnEblKnob(-0.9);
    tool.TurnVrmKnob(0.05);
    // 0.5 - 0.9 = -0.4 wraps to 359.6. The range of 0.05 NM is shown as 93, in metres: 0.05 x 1852
    // = 92.6.
    EXPECT_EQ(Text("txEBL2") + " " + Text("txVRM1"), "359.6 93");
    // Brings the ring to 0.05 + 0.95 = 1 NM, the radius looked for in the picture.
    tool.TurnVrmKnob(0.95);

    QImage image(viewport.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const ChartColours colours;
    const ViewState view;
    DrawMarkers({painter, viewport, colours, view, settings}, state, ship);
    const auto inked = [&](GeoPoint position) {
        const QPoint pixel = Projection(viewport).ToWholePixel(position);
        // Looks through a square of 9 by 9 pixels round the position: i = 0 is the corner at (-4,
        // -4), i = 40 the centre. The margin allows for rounding and thin lines.
        for (int i = 0; i < 81; ++i) {
            if (qAlpha(image.pixel(pixel + QPoint(i % 9 - 4, i / 9 - 4))) > 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(inked(At(1.7, 359.6)));
    EXPECT_TRUE(inked(At(1, 200)));
    // The chart is turned by 70, so ink on 070 would mean that the rotation had been left out of
    // account. The point at 1.1 NM lies just outside the ring.
    EXPECT_FALSE(inked(At(1.7, 70)) || inked(At(1.1, 200)));
}

/// A picture of the window and whether anything was drawn near a position.
struct Picture {
    explicit Picture(const Viewport& shown) : viewport(shown), image(shown.size, QImage::Format_ARGB32) {
        image.fill(Qt::transparent);
    }
    bool Inked(GeoPoint position) const {
        const QPoint pixel = Projection(viewport).ToWholePixel(position);
        for (int i = 0; i < 81; ++i) {
            if (qAlpha(image.pixel(pixel + QPoint(i % 9 - 4, i / 9 - 4))) > 0) return true;
        }
        return false;
    }
    /// A filled dot there: a line through the point inks only a few of the pixels round it.
    bool Dotted(GeoPoint position) const {
        const QPoint centre = Projection(viewport).ToWholePixel(position);
        // Eight points about 2.2 pixels from the centre, of which a single bare one rules out a
        // dot. A thin line running straight across, for instance, leaves (1, 2) bare.
        for (const QPoint step : {QPoint(2, 1), QPoint(1, 2), QPoint(-1, 2), QPoint(-2, 1), QPoint(-2, -1),
                                  QPoint(-1, -2), QPoint(1, -2), QPoint(2, -1)}) {
            if (qAlpha(image.pixel(centre + step)) == 0) return false;
        }
        return true;
    }
    // Held by reference, so the viewport has to outlive the picture.
    const Viewport& viewport;
    QImage image;
    // Declared after the image because it starts painting on it when built; being destroyed first,
    // it also ends before the image goes.
    QPainter painter{&image};
};

TEST_F(Bearings, TheReceivedBearingRunsBackFromTheCalculatorsFirstEndWhileItsSecondIsAwaited) {
    ship.SourceBearing = 90;
    ship.SourceBearingValid = 1;
    const ChartColours colours;
    const ViewState view;
    Picture from_ship(viewport);
    DrawReceivedBearing({from_ship.painter, viewport, colours, view, settings}, ship, interaction);
    EXPECT_TRUE(from_ship.Inked(At(1, 90)));
    EXPECT_FALSE(from_ship.Inked(At(1, 270)));

    interaction.AnchorGeo = At(1, 0);
    for (const int step : {7, 9}) {
        interaction.LopPickStep = step;
        // A new picture for each step, so that ink from the one before cannot count.
        Picture reversed(viewport);
        DrawReceivedBearing({reversed.painter, viewport, colours, view, settings}, ship, interaction);
        // The reciprocal of 90 is 270, drawn from the anchor and no longer from own ship.
        EXPECT_TRUE(reversed.Inked(RL_DirPosComputation(interaction.AnchorGeo, 1, 270))) << step;
        EXPECT_FALSE(reversed.Inked(At(1, 90)) || reversed.Inked(RL_DirPosComputation(interaction.AnchorGeo, 1, 90)))
            << step;
    }
}

// The dot marks an origin of the tool's own; the line back to an event mark starts at the ship, and is not dotted.
TEST_F(Bearings, OnlyAnOriginOfTheToolsOwnIsDotted) {
    const ChartColours colours;
    const ViewState view;
    const auto dotted = [&](GeoPoint position) {
        Picture picture(viewport);
        tool.Preview({picture.painter, viewport, colours, view, settings});
        return picture.Dotted(position);
    };
    Click(Qt::LeftButton, At(1, 0));
    // After the click the pointer still lies on the origin; moving it away gives the line a
    // length.
    Point(At(2, 90));
    EXPECT_TRUE(dotted(At(1, 0)));
    EXPECT_FALSE(dotted(kHome));

    tool.SetEventMark(At(2, 200));
    interaction.EventMarkPending = true;
    // The mark's line does start at kHome, so there is ink, but not the full ring of pixels that
    // makes a dot.
    EXPECT_FALSE(dotted(kHome));
    EXPECT_FALSE(dotted(At(1, 0)));
}

TEST_F(Bearings, TheCameraSectorShowsItsFieldOfViewAndTheLineToItsAim) {
    const ChartColours colours;
    ViewState view;
    const GeoPoint aim = At(1, 40);
    const auto draw = [&](const CameraSector& camera) {
        // On the heap because the painter inside can be neither copied nor moved out of the
        // function.
        auto picture = std::make_unique<Picture>(viewport);
        DrawCameraSector({picture->painter, viewport, colours, view, settings}, camera, ship, QPointF());
        return picture;
    };
    const auto ready =
        draw({.CameraAvailable = true, .CameraState = 7, .CameraBearing = 40, .CameraViewAngle = 30, .aim = aim});
    // The edges of the sector lie half the view angle to either side of the bearing: 40 - 15 = 25
    // and 40 + 15 = 55.
    EXPECT_TRUE(ready->Inked(At(1.5, 25)) && ready->Inked(At(1.5, 55)));
    EXPECT_TRUE(ready->Inked(At(0.5, 40))) << "the line to the aim";
    // On the same bearing but beyond the aim at 1 NM, where the line has ended.
    EXPECT_FALSE(ready->Inked(At(1.8, 40)));

    const auto turning =
        draw({.CameraAvailable = true, .CameraState = 3, .CameraBearing = 40, .CameraViewAngle = 30, .aim = aim});
    EXPECT_TRUE(turning->Inked(At(1.5, 25)));
    EXPECT_FALSE(turning->Inked(At(0.5, 40))) << "no aim line before the camera is ready";

    const auto without_camera = draw({.CameraAvailable = false, .aim = aim});
    EXPECT_TRUE(without_camera->Inked(At(0.5, 40)));
    EXPECT_FALSE(without_camera->Inked(At(1.5, 25)));

    // At this zoom level neither the sector nor the aim line is drawn, though the camera is ready.
    view.ZoomLevel = 13;
    const auto small_scale =
        draw({.CameraAvailable = true, .CameraState = 7, .CameraBearing = 40, .CameraViewAngle = 30, .aim = aim});
    EXPECT_FALSE(small_scale->Inked(At(0.5, 40)) || small_scale->Inked(At(1.5, 25)));
}

// Near the pointer, where a small label would be hard to read, "CAM" stands in a box of the window's colour.
TEST_F(Bearings, TheCameraLabelIsBoxedWhileThePointerIsWithinTwelvePixelsOfTheAim) {
    const ChartColours colours;
    const ViewState view;
    const GeoPoint aim = At(1, 40);
    const QPointF aim_pixel = Projection(viewport).ToPixel(aim);
    const auto boxed = [&](QPointF pointer) {
        Picture picture(viewport);
        DrawCameraSector({picture.painter, viewport, colours, view, settings}, {.CameraAvailable = false, .aim = aim},
                         ship, pointer);
        // Left of and above the aim, away from the line that comes to it from own ship.
        const QRgb box = colours.Windows().window.background.rgb();
        const QPoint corner = aim_pixel.toPoint() + QPoint(-17, -9);
        // Sixteen pixels in a 4 by 4 block; one in the box's colour is enough.
        for (int i = 0; i < 16; ++i) {
            if (picture.image.pixel(corner + QPoint(i % 4, i / 4)) == box) return true;
        }
        return false;
    };
    // The distance is taken along each axis: (12, -12) is about 17 pixels away in a straight line
    // and still counts, while (13, 0) does not.
    EXPECT_TRUE(boxed(aim_pixel + QPointF(12, -12)));
    EXPECT_FALSE(boxed(aim_pixel + QPointF(13, 0)));
    EXPECT_FALSE(boxed(aim_pixel + QPointF(0, 40)));
}

// A floating marker starts at its own origin, which is dotted. From zoom level 17 on, where a range drawn as a circle
// would mislead, the range rings are left out and the bearing lines stay.
TEST_F(Bearings, AFloatingMarkerStartsAtItsDottedOriginAndRingsGoFromZoomLevelSeventeen) {
    const ChartColours colours;
    ViewState view;
    const GeoPoint origin = At(1, 180);
    state.ebls[0] = {.shown = true, .value = 90, .origin = origin};
    state.vrms[1] = {.shown = true, .value = 0.5, .origin = origin};
    const auto draw = [&] {
        auto picture = std::make_unique<Picture>(viewport);
        DrawMarkers({picture->painter, viewport, colours, view, settings}, state, ship);
        return picture;
    };
    const GeoPoint on_line = RL_DirPosComputation(origin, 1.5, 90);
    // On the ring of 0.5 NM, due north of the origin and so clear of the bearing line, which runs
    // east.
    const GeoPoint on_ring = RL_DirPosComputation(origin, 0.5, 0);
    for (const int level : {16, 17}) {
        SCOPED_TRACE(level);
        view.ZoomLevel = level;
        const auto picture = draw();
        EXPECT_TRUE(picture->Dotted(origin));
        EXPECT_TRUE(picture->Inked(on_line));
        EXPECT_FALSE(picture->Inked(At(1.5, 90))) << "nothing from own ship";
        EXPECT_EQ(picture->Inked(on_ring), level < 17);
    }
}

}  // namespace
}  // namespace kestrova
