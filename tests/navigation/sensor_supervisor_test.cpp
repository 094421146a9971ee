/*
 * Drives the supervision of the sensors pass by pass and checks what happens when input stops,
 * returns, disagrees or never comes. Hearing an input reports it as delivering and sets its
 * counter to 10; the passes count it down, and when it runs out the loss is reported and the data
 * withdrawn. Time to deliver is counted in calls, so the tests make them by hand. Ship, devices,
 * targets and alerts are shared state, written before a pass and read after it.
 */
#include "navigation/sensor_supervisor.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/target_table.h"
#include "geo/geodesy.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum SensorInput;

class SensorSupervisorTest : public testing::Test {
protected:
    SensorSupervisorTest() { program.DevicesReady = true; }

    // The status alone ends a standing loss alert, without a supervision pass; the counter gives
    // the input its time anew.
    void Hear(SensorInput input) {
        alerts.SetSensorStatus(input, true);
        ship.SensorDataAge[input] = 10;
    }
    void Pass(int seconds, std::initializer_list<SensorInput> delivering = {}) {
        for (int i = 0; i < seconds; ++i) {
            // Heard before the pass, so a delivering input enters the second with its full count
            // and does not run out.
            for (const SensorInput input : delivering) Hear(input);
            clock.Advance(std::chrono::seconds(1));
            supervisor.SuperviseSensors();
        }
    }
    bool IsActive(AlertCode code) const {
        const TAlarm* alert = alerts.FindAlert(SingleAlertId(code), code);
        return alert && alert->active;
    }

    ManualClock clock;
    Settings settings;
    ProgramState program;
    OwnShipState ship;
    DeviceState devices;
    TargetTable targets;
    Requests requests;
    AlarmManager alerts{clock, settings};
    SensorSupervisor supervisor{{settings, program, ship, devices, targets, requests, alerts}};
};

TEST_F(SensorSupervisorTest, TenSecondsAfterTheLastFixThePositionIsLostOnce) {
    int losses = 0;
    QObject::connect(&supervisor, &SensorSupervisor::PositionLost, [&] { ++losses; });
    ship.PositionReceived = true;
    ship.SensorRecords[0].Quality = FixQuality::kDifferential;
    Hear(kPosition1);
    // A counter set to 10 lasts nine passes; the tenth is the loss.
    Pass(9);
    EXPECT_TRUE(alerts.Alerts().empty());
    EXPECT_TRUE(requests.SensorChoiceRequest.Take());
    Pass(1);
    EXPECT_TRUE(IsActive(AlertCode::kLostPosition1));
    EXPECT_FALSE(ship.SensorRecords[0].HasFix());
    Pass(20);
    EXPECT_EQ(losses, 1);
    // With the input out of the count, the twenty further passes do not report the loss again.
    EXPECT_EQ(ship.SensorDataAge[kPosition1], SensorDataAges::kNotMonitored);
    Hear(kPosition1);
    EXPECT_FALSE(IsActive(AlertCode::kLostPosition1));
}

TEST_F(SensorSupervisorTest, AConsoleThatNeverHadAFixSaysSoAsALostFixWould) {
    const struct {
        bool legacy;
        PositionSource sensor;
        std::vector<AlertCode> raised;
    } cases[] = {
        {true, PositionSource::kSensor1, {AlertCode::kLostPosition1}},
        {true, PositionSource::kSensor2, {AlertCode::kLostPosition2}},
        {false, PositionSource::kSensor1, {AlertCode::kAllPositionSensorsLost, AlertCode::kLostPosition1Warning}},
    };
    for (const auto& c : cases) {
        // Manager, ship and supervisor are made anew for each case, since alerts and counters
        // would otherwise carry over. The manager comes first, because the supervisor is given it.
        AlarmManager manager{clock, settings};
        manager.Reset(c.legacy);
        OwnShipState fresh;
        fresh.PositionSourceMode = c.sensor;
        SensorSupervisor watch{{settings, program, fresh, devices, targets, requests, manager}};
        const auto raised = [&manager] {
            std::vector<AlertCode> codes;
            for (const TAlarm& alert : manager.Alerts()) {
                if (alert.active) codes.push_back(alert.code);
            }
            return codes;
        };
        // The clock stands still here: the time to deliver is counted in passes. Ten are not
        // enough to raise the alert, fifteen are.
        for (int second = 0; second < 10; ++second) watch.SuperviseSensors();
        EXPECT_TRUE(raised().empty()) << "the sensor has its time to deliver";
        for (int second = 0; second < 5; ++second) watch.SuperviseSensors();
        EXPECT_EQ(raised(), c.raised);
        EXPECT_EQ(manager.Alerts().size(), c.raised.size()) << "raised once";
        // The first fix ends it as a returning one does.
        manager.SetSensorStatus(InputOfPair(kPosition1, static_cast<int>(c.sensor)), true);
        EXPECT_TRUE(raised().empty());
    }
}

TEST_F(SensorSupervisorTest, AFixWithinTheSensorsTimeRaisesNothing) {
    Pass(5);
    Hear(kPosition1);
    Pass(5, {kPosition1});
    Pass(5, {kPosition1});
    EXPECT_TRUE(alerts.Alerts().empty());
}

TEST_F(SensorSupervisorTest, ALostInputTakesItsDataWithIt) {
    targets[0].id = 1001;
    targets[1].id = 3001;
    ship.WindSpeed = ship.Heading = ship.Depth = 7;
    devices.streamers.StreamerA[5] = 7;
    // Heading, depth and the radar's age have counters of their own, which run out in the same ten
    // passes as the inputs heard below.
    ship.HeadingValid = ship.DepthValid = targets.radars[1].osd_age = 10;
    targets.radars[1].heading_valid = true;
    for (const SensorInput input : {kRadarTargets2, kWind, kStreamerContours, kAlertHeartbeat}) Hear(input);
    Pass(10);
    EXPECT_FALSE(targets[0].IsLost());
    EXPECT_TRUE(targets[1].IsLost());
    EXPECT_FALSE(targets.radars[1].heading_valid);
    EXPECT_EQ(std::tuple(ship.WindSpeed, ship.Heading, ship.Depth, devices.streamers.StreamerA[5]),
              std::tuple(-1, 0, 0, 0));
    EXPECT_TRUE(IsActive(AlertCode::kLostBam));
}

TEST_F(SensorSupervisorTest, SensorsThatDisagreeForFiveSecondsAlarmUntilWellWithinTheLimit) {
    const auto all = {kHeading1, kHeading2, kPosition1, kPosition2};
    settings.tc_heading_diff = 5;
    settings.tc_position_diff = 50;
    const auto disagree = [&](double fraction_of_limit, int seconds) {
        ship.Heading = 359;
        // Measured across north: a factor of 1.1 gives 4.5 against 359, a difference of 5.5
        // degrees for a limit of 5. The position differs in step, by 0.55 mile for 0.5.
        ship.SecondHeading = static_cast<float>(5 * fraction_of_limit - 1);
        ship.SensorRecords[1].position =
            RL_DirPosComputation(ship.SensorRecords[0].position, 0.5 * fraction_of_limit, 0);
        Pass(seconds, all);
        return std::pair(IsActive(AlertCode::kHeadingDifference), IsActive(AlertCode::kPositionDifference));
    };
    EXPECT_EQ(disagree(1.1, 4), std::pair(false, false));
    EXPECT_EQ(disagree(1.1, 1), std::pair(true, true));
    // Back within the limit is not enough: at 4.5 degrees and 0.45 mile both alerts stand for nine
    // seconds more, at 3.5 and 0.35 they end in one pass.
    EXPECT_EQ(disagree(0.9, 9), std::pair(true, true));
    EXPECT_EQ(disagree(0.7, 1), std::pair(false, false));
}

TEST_F(SensorSupervisorTest, LowSpeedMattersOnlyUnderTrackSteering) {
    settings.tc_speed_min = 4;
    ship.Sog = 3;
    Pass(1);
    devices.autopilot.AutopilotMode = 'T';
    settings.tc_ap_type = AutopilotType::kNp5500;
    // Track steering with this type of autopilot still raises nothing; the update state of 2, set
    // next, is needed too.
    Pass(1);
    EXPECT_TRUE(alerts.Alerts().empty());
    settings.tc_np5000_update_state = 2;
    Pass(1);
    EXPECT_TRUE(IsActive(AlertCode::kLowSpeedWarning));
    settings.tc_ap_type = AutopilotType::kEmri;
    Pass(1);
    EXPECT_TRUE(IsActive(AlertCode::kLowSpeed));
}

TEST_F(SensorSupervisorTest, DeadReckoningTakesUpAReturningCompassAndLogWithoutAJump) {
    PositionSensorRecord& record = ship.Record(PositionSource::kDeadReckoning);
    ship.dead_reckoning.shown = true;
    record.Cog = 2;
    record.Sog = 12;
    Pass(1);
    // Without compass or log the settings are the course and speed themselves, the speed in tenths
    // of a knot.
    EXPECT_EQ(std::pair(ship.dead_reckoning.course_setting, ship.dead_reckoning.speed_setting), std::pair(2, 120));
    ship.Heading = 358;
    ship.WaterSpeed = 11;
    ship.HeadingValid = ship.WaterSpeedValid = 10;
    Pass(1);
    // The settings now act as corrections: 358 plus 4 is 2, and 11 plus 1 is 12, so nothing jumps.
    // At a heading of 10 the same 4 degrees give 14.
    EXPECT_EQ(std::pair(record.Cog, record.Sog), std::pair(2.0F, 12.0F));
    ship.Heading = 10;
    Pass(1);
    EXPECT_EQ(record.Cog, 14);
}

// The panel takes corrections of up to 30 degrees and 10 knots: what it shows is what is steered.
TEST_F(SensorSupervisorTest, AReturningCompassOrLogFarFromTheReckoningIsCorrectedWithinThePanelsLimits) {
    PositionSensorRecord& record = ship.Record(PositionSource::kDeadReckoning);
    ship.dead_reckoning.shown = true;
    record.Cog = 100;
    record.Sog = 25;
    Pass(1);
    ship.Heading = 40;
    ship.WaterSpeed = 5;
    ship.HeadingValid = ship.WaterSpeedValid = 10;
    Pass(1);
    EXPECT_EQ(std::pair(ship.dead_reckoning.course_setting, ship.dead_reckoning.speed_setting), std::pair(30, 100));
    // Keeping the old course and speed would take corrections of 60 degrees and 20 knots. Cut to
    // 30 and 10, they give 40 + 30 = 70 and 5 + 10 = 15.
    EXPECT_EQ(std::pair(record.Cog, record.Sog), std::pair(70.0F, 15.0F));
}

}  // namespace
}  // namespace kestrova
