#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QTest>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using BearingsAreaTest = HelmdeckTest;

TEST_F(BearingsAreaTest, ARightClickOnTheBearingButtonOpensAndClosesTheList) {
    ASSERT_TRUE(Start());
    const TBrgList& list = Built().bearings.list_window;
    ASSERT_TRUE(list.isHidden());
    Shared().devices.OperatorActivityCounter = -1;
    Shared().commands.ExecuteRightClick(Command::kBearing);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Shared().devices.OperatorActivityCounter, 0) << "the officer is at the console";
    Shared().commands.ExecuteRightClick(Command::kBearing);
    EXPECT_TRUE(list.isHidden());
}

// A press of the Bearing button means the next clicks are for the tool: a line being re-anchored is let go. Only
// the button does it, for re-anchoring itself switches the tool off.
TEST_F(BearingsAreaTest, TheBearingButtonEndsAReAnchoring) {
    ASSERT_TRUE(Start());
    const GeoPoint here = ToGeoPoint(LatLon{54.5, 10.25});
    TBrgList& list = Built().bearings.list_window;
    list.AddBearing(MakeBearing(here, RL_DirPosComputation(here, 2, 45), {}, BearingKind::kOwnShipToCursor, false));
    ASSERT_TRUE(list.isVisible());
    auto* re_anchor = list.findChild<QAbstractButton*>("btnReAnchor");
    ASSERT_TRUE(re_anchor->isEnabled());
    CommandTable& commands = Shared().commands;

    commands.Execute(Command::kBearing, true);
    re_anchor->click();
    EXPECT_TRUE(list.ReAnchoring());
    EXPECT_FALSE(commands.IsDown(Command::kBearing));

    Shared().devices.OperatorActivityCounter = -1;
    commands.Execute(Command::kBearing);
    EXPECT_TRUE(commands.IsDown(Command::kBearing));
    EXPECT_EQ(Shared().devices.OperatorActivityCounter, 0);
    EXPECT_FALSE(list.ReAnchoring());
}

// With the bearing list open, a line placed on an object opens the cross-bearing entry beside it, empty for each new
// object: the bearing observed to the object lays the line.
TEST_F(BearingsAreaTest, WithTheListOpenABearingToTheLinesOriginMayBeTyped) {
    ASSERT_TRUE(Start());
    OwnShipState& ship = Shared().ship;
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = Built().chart.window.ShownViewport().centre;
    InteractionState& interaction = Shared().interaction;
    BearingsArea& bearings = Built().bearings;
    const CrossPanel& cross = bearings.Cross();
    bearings.list_window.show();
    Shared().commands.Execute(Command::kBearing, true);
    EXPECT_TRUE(cross.isHidden()) << "the line starts at the ship";

    const GeoPoint object = RL_DirPosComputation(ship.OwnShipGeo, 1, 0);
    interaction.EblOriginSet = true;
    interaction.AnchorGeo = object;
    interaction.CursorGeo = RL_DirPosComputation(object, 0.5, 300);
    Q_EMIT bearings.tool.Changed();
    ASSERT_TRUE(cross.isVisible());
    auto* field = cross.findChild<QLineEdit*>("edCross");
    QTest::keyClicks(field, "90");
    const std::optional<GeoSegment> line = bearings.tool.Line();
    ASSERT_TRUE(line);
    EXPECT_NEAR(RhumbLineInverse(line->start, line->end).bearing, 270, 1e-3);
    EXPECT_NEAR(RhumbLineInverse(line->start, line->end).distance, 0.5, 1e-4);

    interaction.AnchorGeo = RL_DirPosComputation(ship.OwnShipGeo, 1, 90);
    Q_EMIT bearings.tool.Changed();
    EXPECT_TRUE(cross.isVisible());
    EXPECT_TRUE(field->text().isEmpty()) << "another object";
    bearings.list_window.hide();
    EXPECT_TRUE(cross.isHidden());
}

// The question whether to make a route of the bearing line is asked with the pointer beside its buttons.
TEST_F(BearingsAreaTest, TheRouteQuestionOfALineFromElsewhereBringsThePointerToTheBox) {
    ASSERT_TRUE(StartShown());
    ChartPointer& pointer = Built().chart.pointer;
    const Viewport& shown = Built().chart.window.ShownViewport();
    OwnShipState& ship = Shared().ship;
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = shown.centre;
    Shared().commands.Execute(Command::kBearing, true);
    const QPoint middle = shown.CentrePixel();
    pointer.ChartClickAction(Qt::LeftButton, Qt::NoModifier, middle + QPoint(150, 0), true);
    ASSERT_TRUE(Shared().interaction.EblOriginSet);
    QCursor::setPos(Shared().form.mapToGlobal(QPoint(5, 5)));

    pointer.ChartClickAction(Qt::RightButton, Qt::NoModifier, middle + QPoint(150, 150), true);
    const TForm1& form = Shared().form;
    EXPECT_EQ(QCursor::pos(), form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60)));
}

}  // namespace
}  // namespace kestrova
