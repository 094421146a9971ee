/*
 * Runs the closest-approach check against targets placed around an own ship doing 10 knots, and
 * reads the verdict from the target table and the alert list. A report fills a slot, Passes runs
 * the evaluator over it, and the slot's dangerous flag follows at once, while alert_state and the
 * alert lag behind by kHoldPasses. Tests change limits and own motion between passes, so the order
 * of their steps matters.
 */
#include "navigation/target_danger_evaluator.h"

#include "targets/target_rig.h"

namespace kestrova {
namespace {

struct TargetDangers : testing::Test, TargetRig {
    TargetDangers() {
        settings.ais_alarm_cpa = true;
        settings.cpa_time = 6;  // 10 minutes
        settings.cpa_dist = 6;  // 0.5 NM
        ship.Sog = 10;
        ship.SensorDataAge[SensorInput::kPosition1] = 5;
    }
    void Passes(int count) {
        for (int i = 0; i < count; ++i) evaluator.EvaluateTargetDangers();
    }
    bool Alerted() const { return IsActive(TargetAlertId(0), AlertCode::kShipCpa); }

    // Member initialisers run before the constructor's body, so the limits set there count only
    // because the evaluator reads the rig's settings when it runs.
    TargetDangerEvaluator evaluator{table, ship, settings, alerts};
};

TEST_F(TargetDangers, AShipOnTheReciprocalCourseRaisesAnAlertThatOutlastsTheDanger) {
    Report(Vessel(kShip));
    table[0].name = "ALPHA";
    Passes(1);
    EXPECT_NEAR(table[0].cpa, 0, 0.001);
    // The ship is 1 NM ahead and both make 10 knots, so they close at 20 and meet in 3 minutes.
    EXPECT_NEAR(table[0].tcpa, 3, 0.01);
    ASSERT_TRUE(Alerted());
    EXPECT_EQ(alerts.Alerts().front().message, "Danger CPA: ALPHA");

    // Two ships of one speed on square courses pass at their distance over the root of two.
    ship.Cog = 90;
    Passes(TargetDangerEvaluator::kHoldPasses - 1);
    EXPECT_NEAR(table[0].cpa, 0.7071, 0.001);
    EXPECT_FALSE(table[0].dangerous);
    EXPECT_TRUE(Alerted());
    Passes(1);
    EXPECT_FALSE(Alerted());

    slots.ReleaseLostTarget(0);
    Passes(1);
    ship.Cog = 0;
    Passes(1);
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kDangerous) << "blinks again after a late acknowledgement";
}

TEST_F(TargetDangers, WithoutAlertsADangerIsDrawnAndForgottenWhenTheHoldRunsOut) {
    using enum TargetAlertState;
    settings.ais_alarm_cpa = false;
    Report(Vessel(kShip));
    Passes(1);
    EXPECT_TRUE(table[0].dangerous);
    EXPECT_EQ(table[0].alert_state, kAcknowledged);
    EXPECT_FALSE(Alerted());

    ship.Cog = 90;
    Passes(1);
    EXPECT_EQ(table[0].alert_state, kHolding);
    // The pass above was the first of the hold, so these bring it to one short of kHoldPasses.
    Passes(TargetDangerEvaluator::kHoldPasses - 2);
    EXPECT_EQ(table[0].alert_state, kHolding);
    Passes(1);
    EXPECT_EQ(table[0].alert_state, kNone);
}

TEST_F(TargetDangers, WhatIsNoDanger) {
    const auto is_dangerous = [this](double miles, double knots = 10) {
        Report(Vessel(kShip, miles, knots));
        Passes(1);
        return table[0].dangerous;
    };
    // Closing at 20 knots, 3.3 NM takes 9.9 minutes and 3.4 NM takes 10.2, on either side of the
    // 10-minute limit.
    EXPECT_TRUE(is_dangerous(3.3));
    EXPECT_FALSE(is_dangerous(3.4)) << "too late";
    EXPECT_FALSE(is_dangerous(-0.1)) << "passed";
    // At a closing speed of 100 knots this is 6 minutes away, so time alone would not rule it out.
    EXPECT_FALSE(is_dangerous(10.1, 90)) << "too far";
    ship.Sog = 1;
    EXPECT_FALSE(is_dangerous(1)) << "own ship lies still";
    ship.Sog = 10;
    ship.SensorDataAge[SensorInput::kPosition1] = 0;
    EXPECT_FALSE(is_dangerous(1)) << "own motion unknown";
}

TEST_F(TargetDangers, ARadarIsBelieved) {
    settings.ais_alarm_cpa = false;
    TargetReport echo = Echo(1001);
    // Both values sit exactly on the limits, which still counts as danger.
    echo.cpa = 0.5;
    echo.tcpa = 10;
    updater.UpdateRadarTarget(echo);
    echo = Echo(1002);
    echo.from_ttd = true;
    echo.cpa_alarm = TargetReport::CpaAlarm::kRaised;
    updater.UpdateRadarTarget(echo);
    Passes(1);
    EXPECT_TRUE(table[0].dangerous);
    EXPECT_TRUE(table[1].dangerous);
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kAcknowledged);
    EXPECT_FALSE(Alerted());
}

}  // namespace
}  // namespace kestrova
