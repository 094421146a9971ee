#include <QAbstractButton>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using BearingsAreaTest = HelmdeckTest;

TEST_F(BearingsAreaTest, ARightClickOnTheBearingButtonOpensAndClosesTheList) {
    ASSERT_TRUE(Start());
    const TBrgList& list = Built().bearings.list_window;
    ASSERT_TRUE(list.isHidden());
    Shared().commands.ExecuteRightClick(Command::kBearing);
    EXPECT_TRUE(list.isVisible());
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

    commands.Execute(Command::kBearing);
    EXPECT_TRUE(commands.IsDown(Command::kBearing));
    EXPECT_FALSE(list.ReAnchoring());
}

}  // namespace
}  // namespace kestrova
