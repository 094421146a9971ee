/*
 * Turns one acknowledge event into a single response, chosen by whether alerts wait, whether the
 * list is open and what gave the event. With the list open, a key or gesture answers the whole
 * list; otherwise waiting alerts are acknowledged, or a gesture asks for the list. ListWanted only
 * asks: the list counts as open once SetListShown says so.
 */
#include "alerts/alert_acknowledger.h"

#include "alerts/alarm_lines.h"
#include "alerts/alarm_manager.h"
#include "alerts/notice/alert_status.h"
#include "core/settings/settings.h"

namespace kestrova {

AlertAcknowledger::AlertAcknowledger(AlarmManager& alerts, AlarmLines& lines, const Settings& settings)
    : alerts_(alerts), lines_(lines), settings_(settings) {}

bool AlertAcknowledger::AcknowledgeAlerts(AcknowledgeBy by) {
    // Taken before anything is acknowledged, because the relay and the branches below both depend
    // on it.
    const bool waiting = !BuildStatusText(alerts_).acknowledged;
    if (waiting && settings_.remote_silence) lines_.PulseAlarmRelay();

    bool taken = false;
    if (list_shown_ && by != AcknowledgeBy::kContact) {
        taken = AcknowledgeOpenList(waiting);
    } else if (waiting) {
        AcknowledgeWaiting(by);
        // Leaves before LostTargetsNoted: a key press that acknowledges the top alert does not
        // also take note of lost targets.
        return true;
    }
    Q_EMIT LostTargetsNoted();
    return taken;
}

void AlertAcknowledger::SetListShown(bool shown) {
    list_shown_ = shown;
    if (!shown) list_opened_here_ = false;
}

bool AlertAcknowledger::AcknowledgeOpenList(bool waiting) {
    bool taken = true;
    if (waiting) {
        alerts_.AcknowledgeAll();
    } else if (list_opened_here_) {
        Q_EMIT ListWanted(false);
    } else {
        taken = false;
    }
    // Also when nothing was left to acknowledge: the announced point has been seen in the list.
    Q_EMIT ListAnswered();
    return taken;
}

void AlertAcknowledger::AcknowledgeWaiting(AcknowledgeBy by) {
    if (by == AcknowledgeBy::kContact) {
        alerts_.AcknowledgeAll();
        Q_EMIT LostTargetsNoted();
    } else if (by == AcknowledgeBy::kGesture && CountAlerts(alerts_).unacknowledged > 1) {
        // Lets a later key or gesture with nothing waiting close the list again; a list opened
        // elsewhere stays.
        list_opened_here_ = true;
        Q_EMIT ListWanted(true);
    } else {
        alerts_.AcknowledgeTopAlert();
    }
}

}  // namespace kestrova
