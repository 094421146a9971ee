/*
 * Tests the motion figures worked out for the conning display, the status word that carries them,
 * and the anchor watch. UpdateMotion stands for one second in these tests, so rates follow from
 * the headings set between calls. The anchor tests place the ship by distance on the watch plot,
 * run one check and read the alerts, the drift and the plot. Both objects read the shared ship and
 * settings, so a test steers them by writing those.
 */
#include <gtest/gtest.h>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "navigation/own_ship/anchor_watch.h"
#include "navigation/own_ship/conning_motion.h"
#include "platform/clock.h"

namespace kestrova {
namespace {

const GeoPoint kAnchorage = ToGeoPoint(LatLon{57.7, 11.9});

class ConningTest : public testing::Test {
protected:
    ConningTest() {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = kAnchorage;
    }
    /// Own ship this many plot pixels from the anchor.
    void PlaceAtPixels(double pixels, double bearing = 30) {
        ship.OwnShipGeo = RL_DirPosComputation(kAnchorage, pixels / kAnchorCircleRadius * watch.RadiusNm(), bearing);
    }
    bool Active(AlertCode code) const {
        // The lookup may find nothing, which counts as not active.
        const TAlarm* alert = alerts.FindAlert(SingleAlertId(code), code);
        return alert && alert->active;
    }

    ManualClock clock;
    Settings settings;
    OwnShipState ship;
    Requests requests;
    AlarmManager alerts{clock, settings};
    RouteBuffers routes;
    ConningMotion motion{ship, settings, routes.monitoring};
    AnchorWatch watch{ship, settings, &alerts, requests};
};

TEST_F(ConningTest, RateOfTurnIsTheTurnOfNineSecondsAsDegreesAMinute) {
    ship.Heading = 355.5;
    motion.UpdateMotion();
    EXPECT_FLOAT_EQ(ship.RateOfTurn, 0);  // The first heading seeds the history: no turn from 0 degrees.
    // Nine steps of one degree are 9 degrees in 9 seconds, and 9 x 60 / 9 = 60 degrees a minute.
    // The step from 359.5 to 0.5 must count as +1, not -359.
    for (int second = 1; second <= 9; ++second) {
        ship.Heading = static_cast<float>(std::fmod(355.5 + second, 360.0));  // Through north: 359.5 then 0.5.
        motion.UpdateMotion();
    }
    EXPECT_NEAR(ship.RateOfTurn, 60, 1e-3);  // One degree a second, not 0.9 of it.
    EXPECT_NEAR(HeadingChange(359.5, 0.5), 1, 1e-9);
    EXPECT_NEAR(HeadingChange(0.5, 359.5), -1, 1e-9);

    for (int second = 0; second < 25; ++second) motion.UpdateMotion();
    EXPECT_NEAR(ship.smoothed_rate_of_turn, 0, 1e-6);  // Steady again.

    ship.RotValid = 5;  // A sensor gives it.
    ship.RateOfTurn = 12;
    // A jump of 10 degrees would change a worked-out rate, so the unchanged 12 shows that the
    // sensor's value is left alone.
    ship.Heading += 10;
    motion.UpdateMotion();
    EXPECT_FLOAT_EQ(ship.RateOfTurn, 12);
}

TEST_F(ConningTest, SmoothedRateFollowsASteadyTurn) {
    for (int second = 0; second < 40; ++second) {
        // Half a degree a second is 30 degrees a minute; the heading passes north at second 20,
        // which must not disturb the average.
        ship.Heading = static_cast<float>(std::fmod(350 + 0.5 * second, 360.0));
        motion.UpdateMotion();
    }
    EXPECT_NEAR(ship.smoothed_rate_of_turn, 30, 0.01);
}

TEST_F(ConningTest, HullSpeedsAreWorkedOutOnlyWhereTheLogGivesNone) {
    ship.Heading = ship.Cog = 90;
    ship.Sog = 5;
    // Marked valid, this stays at 0.05 although heading and course agree and would give 0. The
    // lengthwise speed has no such reading and becomes 5 x cos 0 = 5.
    ship.TransverseGroundSpeed = {.knots = 0.05f, .valid = 3};
    motion.UpdateMotion();
    motion.UpdateMotion();
    EXPECT_NEAR(ship.LongitudinalGroundSpeed.knots, 5, 1e-3);
    EXPECT_FLOAT_EQ(ship.TransverseGroundSpeed.knots, 0.05f);
    EXPECT_TRUE(motion.Directions().ahead);
    EXPECT_FALSE(motion.Directions().astern);
    EXPECT_FALSE(motion.Directions().bow_starboard || motion.Directions().bow_port);  // Below 0.1 kn.

    // Heading 90 against course 270 gives 5 x cos 180 = -5, so the ship moves astern.
    ship.Cog = 270;  // Going astern.
    motion.UpdateMotion();
    EXPECT_TRUE(motion.Directions().astern);
}

TEST_F(ConningTest, TheStatusWordCarriesTheDirectionsAndKeepsTheOperatorsBits) {
    // Bits 0, 1, 10 and 11 must come through; bits 5 and 12 must be cleared, or an old direction
    // would stay lit.
    settings.conning = 0b1100'0000'0011 | 1 << 12 | 1 << 5;  // The operator's bits, a stale bow-to-port, a stray bit.
    ship.Heading = ship.Cog = 90;
    ship.Sog = 5;
    routes.monitoring.WaypointSwitched = true;
    ship.SensorDataAge[SensorInput::kWind] = SensorDataAges::kNotMonitored;
    ship.SensorDataAge[SensorInput::kRoute] = 0;
    motion.UpdateMotion();
    EXPECT_EQ(settings.conning, 0b1100'0000'0011 | 1 << 2 | 1 << 8 | 1 << 9);  // Ahead, in a turn, bit 9.

    // Course 90 degrees right of the heading leaves no speed ahead, so bit 2 goes out and bits 4
    // and 6 come on. Bits 8 and 9 are gone as well, now that no waypoint is switched and the wind
    // has an age.
    ship.Cog = 180;  // Sliding sideways to starboard: bow and stern alike.
    routes.monitoring.WaypointSwitched = false;
    ship.SensorDataAge[SensorInput::kWind] = 5;
    motion.UpdateMotion();
    EXPECT_EQ(settings.conning, 0b1100'0000'0011 | 1 << 4 | 1 << 6);
}

TEST_F(ConningTest, AnchorAlertsComeAsTheShipLeavesTheCircle) {
    settings.anchor_range = 6;  // 100 m.
    ASSERT_EQ(AnchorRangeMetres(6), 100);
    watch.SetMode(AnchorWatchMode::kAlarm);
    EXPECT_EQ(watch.Anchor(), kAnchorage);  // Dropped where she lies.
    EXPECT_FALSE(settings.anchor_up);

    struct Case {
        double pixels;
        AnchorWatchMode mode;
        bool alarm;
        bool warning;
    };
    // Above 93 pixels she is outside; the circle is drawn at 94.
    for (const Case& c :
         {Case{92.9, AnchorWatchMode::kAlarm, false, false}, Case{94, AnchorWatchMode::kAlarm, true, false},
          Case{50, AnchorWatchMode::kAlarm, false, false}, Case{99, AnchorWatchMode::kView, false, false},
          Case{100, AnchorWatchMode::kWarn, false, true}}) {
        settings.anchor_mode = c.mode;
        PlaceAtPixels(c.pixels);
        watch.CheckAnchorWatch();
        EXPECT_EQ(Active(AlertCode::kAnchor), c.alarm) << c.pixels;
        EXPECT_EQ(Active(AlertCode::kAnchorWarning), c.warning) << c.pixels;
    }
    // The drawn radius of 94 pixels stands for 100 m, so 100 pixels are about 106.4 m.
    EXPECT_NEAR(watch.DriftMetres(), 100 * 100.0 / 94, 0.5);
    ASSERT_TRUE(watch.Plot().marker);
    EXPECT_GT(watch.Plot().marker->y(), 0);  // North-east of the anchor: up and to the right.
    EXPECT_GT(watch.Plot().marker->x(), 0);

    PlaceAtPixels(120);
    watch.CheckAnchorWatch();
    EXPECT_TRUE(watch.Plot().outside);

    // Written straight into the settings, so the anchor stays where it was dropped and she is
    // still 120 pixels from it.
    settings.anchor_mode = AnchorWatchMode::kAlarm;
    watch.CheckAnchorWatch();
    EXPECT_TRUE(Active(AlertCode::kAnchor));
    watch.SetMode(AnchorWatchMode::kOff);
    EXPECT_FALSE(Active(AlertCode::kAnchor));
    EXPECT_TRUE(settings.anchor_up);
    EXPECT_EQ(watch.DriftMetres(), 0);
    EXPECT_TRUE(watch.Plot().trail.empty());
}

// With a 10 m circle, 9000 pixels are about 957 m and the view goes on; 10,100 are about 1074 m
// and the watch switches itself off.
TEST_F(ConningTest, ViewGivesUpOnceTheShipHasSailedAway) {
    settings.anchor_range = 11;  // 10 m.
    watch.SetMode(AnchorWatchMode::kView);
    PlaceAtPixels(9000);
    watch.CheckAnchorWatch();
    EXPECT_EQ(settings.anchor_mode, AnchorWatchMode::kView);
    PlaceAtPixels(10'100);
    watch.CheckAnchorWatch();
    EXPECT_EQ(settings.anchor_mode, AnchorWatchMode::kOff);
}

TEST_F(ConningTest, AMovedAnchorIsNotWatchedUntilDropped) {
    settings.anchor_range = 6;
    watch.SetMode(AnchorWatchMode::kAlarm);
    // 150 pixels is far outside the circle, so without picking the anchor first the check would
    // raise the alarm.
    PlaceAtPixels(150);
    watch.PickAnchor();
    watch.CheckAnchorWatch();
    EXPECT_FALSE(Active(AlertCode::kAnchor));
    watch.MoveAnchor(ship.OwnShipGeo);
    watch.DropAnchor();
    watch.CheckAnchorWatch();
    EXPECT_FALSE(Active(AlertCode::kAnchor));
    // The marker is the ship as seen from the anchor, so with the anchor dropped at her own
    // position it sits at the origin.
    EXPECT_EQ(watch.Plot().marker, QPoint(0, 0));
}

}  // namespace
}  // namespace kestrova
