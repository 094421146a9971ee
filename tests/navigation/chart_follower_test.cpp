/*
 * Tests when the chart is moved to follow own ship, and where she then lies in the window. The
 * fixture uses a real map view of 1000 x 800 pixels on an empty chart, so positions can be given
 * and checked in pixels from the centre. Each step moves the ship, lets the follower decide, and
 * waits for the picture before measuring. The last tests check the line geometry and the switching
 * of danger highlights without a chart.
 */
#include "navigation/own_ship/chart_follower.h"

#include <QRegion>

#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "navigation/own_ship/look_ahead.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

const QPoint kCentre(500, 400);

class ChartFollowerTest : public testing::Test {
protected:
    ChartFollowerTest() {
        chart.SetSize({1000, 800});
        manager.AddDatabase(ChartDatabase::FromCells("Empty", {}));
        manager.AddView(chart, {});
        settings.boat_off = 4;
        settings.boat_sens = 5;
        choices.follow_own_ship = true;
        view.ZoomLevel = 8;
        ship.OwnShipGeo = ToGeoPoint(LatLon{-33, 151});
        Settle();
    }

    // The picture is not ready when the follower returns, so measuring must wait for it.
    // RecentreDone is cleared by hand here, so that the next call may move the chart again. The
    // assertion needs a function returning void, which is why the constructor calls this one.
    void Settle() {
        ASSERT_TRUE(WaitUntil([this] { return !chart.IsDrawing(); }));
        view.RecentreDone = false;
    }
    /// Where own ship then lies, from the centre of the window.
    std::optional<QPoint> Follow() {
        if (!follower.UpdateNorthUp()) return std::nullopt;
        EXPECT_FALSE(follower.UpdateNorthUp()) << "one picture at a time";
        Settle();
        return chart.GeoToPoint(ship.OwnShipGeo) - kCentre;
    }
    // Reads the position off the chart as now shown, so call it after Settle; x grows to the right
    // and y downwards.
    void SailTo(QPoint from_centre) { ship.OwnShipGeo = chart.PointToGeo(kCentre + from_centre); }

    TempFolder folder;
    MapManager manager{folder.Folder()};
    MapView chart{ViewId::kMain};
    Settings settings;
    OperatorChoices choices;
    OwnShipState ship;
    ViewState view;
    ChartFollower follower{settings, choices, ship, view, chart};
};

// Sailing east she is put 200 pixels left of the centre, a fifth of the width. The chart stays at
// -70 and moves at -60, which fits the look-ahead line of 64 pixels worked out further down.
TEST_F(ChartFollowerTest, UnderWayTheWaterAheadIsShown) {
    ship.Sog = 10;
    ship.Cog = 90;
    EXPECT_EQ(Follow(), QPoint(-200, 0));
    SailTo({-70, 0});
    EXPECT_EQ(Follow(), std::nullopt);
    SailTo({-60, 0});
    EXPECT_EQ(Follow(), QPoint(-200, 0));
}

// A window over the foot of the chart takes that part away: sailing towards it, own ship is kept in the rest, with
// the water ahead of her in view there.
TEST_F(ChartFollowerTest, OwnShipKeepsClearOfAWindowAtTheFoot) {
    constexpr int kWindowTop = 480;
    chart.SetCoveredRegion(QRegion(0, kWindowTop, 1000, 800 - kWindowTop));
    ship.Sog = 10;
    ship.Cog = 180;
    ASSERT_TRUE(Follow());
    int recentred = 0;
    // Sixty steps of 10 pixels make 600, more than the 480 free ones, so she could not stay clear
    // without the chart being moved.
    for (int step = 0; step < 60; ++step) {
        const QPoint at = chart.GeoToPoint(ship.OwnShipGeo);
        ASSERT_LT(at.y(), kWindowTop) << "step " << step;
        EXPECT_LT(at.y(), kWindowTop / 2) << "she has the free water ahead of her, step " << step;
        ship.OwnShipGeo = chart.PointToGeo(at + QPoint(0, 10));
        recentred += Follow().has_value();
    }
    EXPECT_GT(recentred, 1);
}

TEST_F(ChartFollowerTest, TheLookAheadLineIsKeptForOwnShip) {
    ship.Sog = 10;
    ship.Cog = 0;
    ASSERT_TRUE(Follow());
    EXPECT_EQ(view.LookAheadPixels, 64) << "5 x 800 x 4 x 0.004";

    // Due north on a north-up chart, 5 pixels below the middle, is past a line 10 pixels behind it.
    view.LookAheadPixels = 10;
    SailTo({0, 5});
    EXPECT_TRUE(follower.IsOwnShipPastLookAheadLine(0));
    // 15 pixels below the centre is 5 short of the line for a northerly course. For a southerly
    // one the line lies 10 above the centre, so the same point is well past it.
    SailTo({0, 15});
    EXPECT_FALSE(follower.IsOwnShipPastLookAheadLine(0));
    EXPECT_TRUE(follower.IsOwnShipPastLookAheadLine(180)) << "sailing down the screen she has passed it";

    settings.boat_sens = 0;
    // Far behind the line but 10 pixels from the window's edge, she is still recentred; a
    // sensitivity of 0 must not give a line of 0 pixels.
    SailTo({0, 390});
    ASSERT_TRUE(Follow());
    EXPECT_EQ(view.LookAheadPixels, 1) << "at least one pixel";
}

// At 1 kn, or in an overview at 10 kn, there is no room ahead: she goes to the middle, and a small
// drift at rest is left alone.
TEST_F(ChartFollowerTest, AtRestAndInOverviewsOwnShipIsCentred) {
    ship.Sog = 1;
    EXPECT_EQ(Follow(), QPoint(0, 0));
    SailTo({115, 90});
    EXPECT_EQ(Follow(), std::nullopt);
    ship.Sog = 10;
    view.ZoomLevel = kFirstOverviewZoomLevel;
    SailTo({0, 100});
    EXPECT_EQ(Follow(), QPoint(0, 0));

    SailTo({400, 0});
    choices.follow_own_ship = false;
    EXPECT_EQ(Follow(), std::nullopt);
    EXPECT_EQ(follower.GetRecentrePoint(kCentre, 0), std::nullopt);
    view.ZoomLevel = 8;
    // This gives the point to be centred for a ship at that pixel, even with following off: 800 /
    // 5 = 160 pixels ahead of her, upwards for course 0.
    EXPECT_EQ(follower.GetRecentrePoint(kCentre, 0), kCentre + QPoint(0, -160));
}

TEST_F(ChartFollowerTest, HeadUpTurnsWithTheShipAndGoesOnAfterAPause) {
    settings.disp_mode = static_cast<int>(ChartOrientation::kHeadUp);
    ship.Sog = 1;
    ship.drawing_heading = 120;
    // After each new heading Follow runs twice and the second call still moves the chart, so the
    // position is checked there; a third finds nothing to do. Here she lies 160 pixels below the
    // centre even at 1 kn.
    Follow();
    EXPECT_EQ(Follow(), QPoint(0, 160));
    EXPECT_EQ(chart.ShownViewport().rotation, 120);

    EXPECT_EQ(Follow(), std::nullopt);
    EXPECT_FALSE(view.RecentreDone);
    ship.drawing_heading = 130;
    Follow();
    EXPECT_EQ(Follow(), QPoint(0, 160));
    EXPECT_EQ(chart.ShownViewport().rotation, 130);
}

TEST_F(ChartFollowerTest, TheLookAheadViewKeepsOwnShipAtItsFoot) {
    ship.OwnShipPlaced = true;
    ship.position_kind = PositionKind::kGps;
    ship.Sog = 10;
    // The chart turns only when the course is far enough from its rotation. From 355 to 4 is 9
    // degrees and is ignored, to 6 is 11 and is followed, so the difference must be taken through
    // north.
    for (const auto& [cog, rotation] : {std::pair{355, 355}, {4, 355}, {6, 6}}) {
        ship.Cog = static_cast<float>(cog);
        FollowInLookAheadView(chart, ship);
        Settle();
        EXPECT_EQ(chart.ShownViewport().rotation, rotation);
        EXPECT_EQ(chart.GeoToPoint(ship.OwnShipGeo), QPoint(500, 747));
    }
}

TEST(LookAheadLineTest, ItLiesSquareToTheCourseAndSnapsToTheAxes) {
    EXPECT_TRUE(IsPointPastLookAheadLine({0, 5}, 0, 10));
    EXPECT_FALSE(IsPointPastLookAheadLine({300, 10}, -5, 10));
    EXPECT_TRUE(IsPointPastLookAheadLine({300, 10}, 15, 10));
    // Along course 45, (-7,7) lies 14 x 0.707 = 9.9 pixels behind the centre, inside the 10;
    // (-8,7) lies 10.6 behind and is not past. The last case mirrors that for 225.
    EXPECT_TRUE(IsPointPastLookAheadLine({-7, 7}, 45, 10));
    EXPECT_FALSE(IsPointPastLookAheadLine({-8, 7}, 45, 10));
    EXPECT_FALSE(IsPointPastLookAheadLine({8, -7}, 225, 10));
}

TEST(LookAheadTest, DangerHighlightingDoesNotFlickerAroundOneKnot) {
    DangerCheckControl check;
    check.SetDangerHighlighting(true, true);
    DangerHighlightSwitch highlight;
    // The same 1.0 kn gives on at first and off after 0.8, so the state near one knot depends on
    // the one before.
    for (const auto& [sog, on] : {std::pair{1.0, true}, {0.8, false}, {1.0, false}, {1.2, true}}) {
        highlight.Update(sog, check);
        EXPECT_EQ(check.HighlightsDangers(), on) << sog;
    }
}

}  // namespace
}  // namespace kestrova
