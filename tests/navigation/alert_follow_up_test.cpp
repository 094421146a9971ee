/*
 * Checks what acknowledging an alert does to the target or critical point behind it. The tests
 * mostly work on the AlarmManager alone and then look for the effect in the target table and the
 * route buffers, which the fixture's objects share. Only the release of lost targets is called on
 * the follow-up directly.
 */
#include "navigation/alert_follow_up.h"

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "targets/target_slots.h"

namespace kestrova {
namespace {

using enum AlertCode;

class AlertFollowUpTest : public testing::Test {
protected:
    // Takes a slot as the program would, then writes the alert state straight into the table, so
    // no alert exists until the test raises one.
    int AddTarget(TargetKind kind, int id, TargetAlertState state) {
        const int slot = target_slots.Take(kind, id).value();
        targets[slot].alert_state = state;
        return slot;
    }
    void RaiseAndAcknowledge(int id, AlertCode code) {
        alerts.RaiseAlert(id, code);
        EXPECT_TRUE(alerts.AcknowledgeAlertById(id));
    }

    ManualClock clock;
    Settings settings;
    TargetTable targets;
    RouteBuffers routes;
    Requests requests;
    AlarmManager alerts{clock, settings};
    TargetSlots target_slots{targets, alerts};
    // Declared last because it is built from the members above it, and so it is also the first to
    // be destroyed.
    AlertFollowUp follow_up{alerts, targets, target_slots, routes, requests};
};

// Both alerts use the id derived from the slot. The first acknowledgement only changes the state,
// the second frees the slot, and no alert may be left for a target that is gone.
TEST_F(AlertFollowUpTest, ADangerousTargetStopsBlinkingAndALostOneGoes) {
    const int slot = AddTarget(TargetKind::kAisVessel, 211'000'000, TargetAlertState::kDangerous);
    RaiseAndAcknowledge(TargetAlertId(slot), kShipCpa);
    EXPECT_EQ(targets[slot].alert_state, TargetAlertState::kAcknowledged);
    RaiseAndAcknowledge(TargetAlertId(slot), kLostAisTarget);
    EXPECT_FALSE(targets.HasTarget(slot));
    EXPECT_TRUE(alerts.Alerts().empty());
}

// Both targets are lost, so only their kind can decide which one is removed when the AIS input
// drops out.
TEST_F(AlertFollowUpTest, TheLostTransponderTakesOnlyItsOwnTargetsWithIt) {
    const int vessel = AddTarget(TargetKind::kAisVessel, 211'000'000, TargetAlertState::kLost);
    const int echo = AddTarget(TargetKind::kRadar, 1001, TargetAlertState::kLost);
    alerts.SetSensorStatus(SensorInput::kAis, true);
    alerts.NoteAisMessageReceived();
    alerts.SetSensorStatus(SensorInput::kAis, false);
    alerts.AcknowledgeTopAlert();
    EXPECT_FALSE(targets.HasTarget(vessel));
    EXPECT_TRUE(targets.HasTarget(echo));
}

TEST_F(AlertFollowUpTest, ReleasingTheLostTargetsAcknowledgesNothing) {
    const int lost = AddTarget(TargetKind::kAisVessel, 211'000'000, TargetAlertState::kLost);
    alerts.RaiseAlert(SingleAlertId(kOffTrack), kOffTrack);
    follow_up.ReleaseLostTargets();
    EXPECT_FALSE(targets.HasTarget(lost));
    ASSERT_NE(alerts.GetTopAlert(), nullptr);
    EXPECT_FALSE(alerts.GetTopAlert()->acknowledged);
}

// The alert id is the point's number: first number + 1 means index 1, hence the two points.
// Acknowledging also sets the monitored number back to 0.
TEST_F(AlertFollowUpTest, ACriticalPointStopsBlinking) {
    routes.PrimaryRoute.critical_points.resize(2);
    routes.monitoring.CriticalPointIndex = kFirstCriticalPointNumber + 1;
    RaiseAndAcknowledge(kFirstCriticalPointNumber + 1, kCriticalPoint);
    EXPECT_TRUE(routes.PrimaryRoute.critical_points[1].CriticalDone);
    EXPECT_EQ(routes.monitoring.CriticalPointIndex, 0);
}

}  // namespace
}  // namespace kestrova
