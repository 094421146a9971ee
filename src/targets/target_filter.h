/// Which targets the chart shows, and the cautions that tell the officer that some are hidden.
#pragma once

#include <QPoint>

#include "core/state/target_table.h"

namespace kestrova {

class AlarmManager;
struct Settings;

/// An AIS-SART, a man-overboard transmitter or an EPIRB.
bool IsDistressTransmitter(const Arpa_typ& target);

/// Whether the tool-bar button for this kind of target is down.
bool IsTargetLayerOn(const Arpa_typ& target, const Settings& settings);
/// By the operator's filters. Of an associated pair, the association then decides which one is drawn.
bool IsTargetShown(const Arpa_typ& target, const Settings& settings, bool hide_streamers = false);
/// Whether a target at this window point is near enough to be worth drawing. Its past track may reach the window from
/// any distance to the side.
bool IsWithinDrawingReach(QPoint window_point, bool ignore_horizontal = false);

/// Activates the targets within `ais_active`, and puts the others to sleep, but for those the operator has decided on.
void ApplyActiveRange(TargetTable& targets, const Settings& settings);

/// At start-up, and when the sleeping-target range changes.
void UpdateSleepingAisNotice(AlarmManager& alerts, const Settings& settings);
/// At start-up, and when the class B filter or the AIS display range changes.
void UpdateSleepingClassBNotice(AlarmManager& alerts, const Settings& settings);

}  // namespace kestrova
