/*
 * Translates the loss or return of one input into alert changes, with the choice of alert
 * depending on legacy mode and on whether a twin sensor still delivers. ReportInput picks the
 * codes for the input; positions and headings pass through helpers that set every alert concerned
 * on each call, so a return clears what a loss raised. Nothing is remembered here, so the
 * circumstances must be current at each call.
 */
#include "alerts/input_alerts.h"

#include "alerts/alarm_manager.h"

namespace kestrova {
namespace {

using enum AlertCode;

/// The lost transponder is numbered among the targets' alerts and goes out with that instance; its code tells it from
/// the alerts of target slot 534.
constexpr int kLostAisSensorId = kTargetAlertIdBase + static_cast<int>(kLostAisSensor);

void ReportPosition(AlarmManager& alerts, bool lost, const InputCircumstances& circumstances, AlertCode legacy_alarm,
                    AlertCode warning) {
    if (circumstances.legacy_mode) {
        alerts.SetAlert(legacy_alarm, lost);
    } else {
        // With position 2 alive, losing position 1 gives the warning alone; losing position 2 as
        // well adds this alert. When either returns, this one clears while the other's warning
        // stands.
        alerts.SetAlert(kAllPositionSensorsLost, lost && !circumstances.twin_present);
        alerts.SetAlert(warning, lost);
    }
    // A difference takes two positions, so it cannot outlast the loss of one.
    if (lost) alerts.ClearAlert(kPositionDifference);
}

void ReportHeading(AlarmManager& alerts, bool lost, const InputCircumstances& circumstances, AlertCode warning,
                   AlertCode caution) {
    // One of the two alerts at most is set. A lost heading with a working twin gives the caution;
    // without a twin, or in legacy mode, the warning.
    const bool caution_will_do = !circumstances.legacy_mode && circumstances.twin_present;
    alerts.SetAlert(warning, lost && !caution_will_do);
    alerts.SetAlert(caution, lost && caution_will_do);
    if (lost) alerts.ClearAlert(kHeadingDifference);
}

}  // namespace

void ReportInput(AlarmManager& alerts, SensorInput input, bool present, const InputCircumstances& circumstances) {
    const bool lost = !present;
    switch (input) {
        case SensorInput::kPosition1:
            return ReportPosition(alerts, lost, circumstances, kLostPosition1, kLostPosition1Warning);
        case SensorInput::kPosition2:
            return ReportPosition(alerts, lost, circumstances, kLostPosition2, kLostPosition2Warning);
        // Outside legacy mode the condition is false, so a lost course raises nothing.
        case SensorInput::kCourse1: return alerts.SetAlert(kLostCogSog1, lost && circumstances.legacy_mode);
        case SensorInput::kCourse2: return alerts.SetAlert(kLostCogSog2, lost && circumstances.legacy_mode);
        case SensorInput::kHeading1:
            return ReportHeading(alerts, lost, circumstances, kLostHeading1Warning, kLostHeading1Caution);
        case SensorInput::kHeading2:
            return ReportHeading(alerts, lost, circumstances, kLostHeading2Warning, kLostHeading2Caution);
        case SensorInput::kWaterSpeed: return alerts.SetAlert(kLostWaterSpeedWarning, lost);
        case SensorInput::kAis:
            // Until AIS messages have been received, its alert is neither raised nor cleared.
            if (!circumstances.ais_messages_received) return;
            if (lost) return alerts.RaiseAlert(kLostAisSensorId, kLostAisSensor);
            // The id must be the one used for raising, as it does not follow from the code alone.
            alerts.ClearAlert(kLostAisSensorId, kLostAisSensor);
            return;
        case SensorInput::kWind: return alerts.SetAlert(kLostWind, lost);
        case SensorInput::kMonitorPanel:
            // With the monitor alarm off, even a loss reports false.
            return alerts.SetAlert(kMonitor, lost && circumstances.monitor_alarm,
                                   QStringLiteral("Lost monitor control and alert buzzer"));
        case SensorInput::kAlertHeartbeat: return alerts.SetAlert(kLostBam, lost);
        default: return;
    }
}

}  // namespace kestrova
