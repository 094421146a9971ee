/// What follows from an alert's code, and what time does to an alert that nobody answers.
#pragma once

#include <optional>

#include "alerts/alarm.h"

namespace kestrova {

struct Settings;

/// Outside legacy mode a few alerts rank lower than their code says.
AlertPriority PriorityOfCode(AlertCode code, bool legacy_mode);
/// The alert number when `alarm_set_number_to_type` is on.
int NumberOfCode(AlertCode code);
/// The standard's name for an alert that we know as `own`, where it has one.
std::optional<AlertIdentity> StandardIdentity(AlertCode code, const AlertIdentity& own);
bool EscalatesWarning(AlertCode code, const Settings& settings);
bool EscalatesToBackup(AlertCode code, const Settings& settings);

/// An alarm has gone unanswered for so long that the back-up navigator is to be called.
bool CallsBackupNavigator(const TAlarm& alert, const AlertTime& now);

// Steps taken here. On the autopilot's escalating alerts they are remembered, and added to its own counters.
void EscalateLocally(TAlarm& alert);
void ReviseLocally(TAlarm& alert, const AlertTime& now);

// The timed changes. Each returns whether it has changed the alert; the caller stamps and sends it.
bool EscalateUnansweredWarning(TAlarm& alert, const AlertTime& now, const Settings& settings);
bool ExpireSilence(TAlarm& alert, const AlertTime& now);
/// After the warnings were announced: each announcement but an alert's first counts as an escalation.
bool CountAnnouncement(TAlarm& alert);
/// Two of the autopilot's warnings are repeated sooner than others. True when it is time.
bool TakeEarlyRepeat(TAlarm& alert, const AlertTime& now);

}  // namespace kestrova
