#include "alerts/alert_codes.h"

#include <algorithm>
#include <iterator>

namespace kestrova {
namespace {

using enum AlertCode;

constexpr bool kStays = true;  // Until it is both rectified and acknowledged.
constexpr bool kEnds = false;  // When it is acknowledged.
constexpr int kLarge = 32;
constexpr int kSmall = 15;

// Other equipment receives these texts, so their spelling stays as it is.
constexpr TAlarmBoxMsg kCodeTable[] = {
    {kUnspecified, kEnds, 'B', kLarge, "ALARM"},
    {kDanger, kStays, 'A', kLarge, "DANGER"},
    {kLostCpa, kEnds, 'A', kLarge, "Lost CPA"},
    {kShipCpa, kStays, 'A', kLarge, "Ship CPA"},
    {kCriticalPoint, kEnds, 'A', kLarge, "Point Info"},
    {kOffTrack, kStays, 'A', kLarge, "OFF TRACK"},
    {kNewWaypoint, kEnds, 'A', kLarge, "New WP"},
    {kLostPosition1, kStays, 'B', kSmall, "Lost Sensor\nPosition 1"},
    {kLostPosition2, kStays, 'B', kSmall, "Lost Sensor\nPosition 2"},
    {kWrongDatum1, kStays, 'B', kSmall, "Sensor Error\nPos.1 Wrong Datum"},
    {kWrongDatum2, kStays, 'B', kSmall, "Sensor Error\nPos.2 Wrong Datum"},
    {kMarinersDanger, kStays, 'A', kLarge, "Danger OBJ"},
    {kHeadingDifference, kStays, 'B', kSmall, "Heading difference\nlimit exeeded"},
    {kNavigator, kEnds, 'A', kLarge, "NAVIGATOR"},
    {kAutopilot, kStays, 'B', kLarge, "AUTOPILOT"},
    {kFinalWaypoint, kEnds, 'A', kLarge, "Final WP"},
    {kPositionDifference, kStays, 'B', kSmall, "Pos sensors difference\nlimit exeeded"},
    {kMonitor, kStays, 'B', kLarge, "MONITOR"},
    {kLostHeading1, kStays, 'B', kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2, kStays, 'B', kSmall, "Lost Sensor\nHeading 2"},
    {kLostWaterSpeed, kStays, 'B', kSmall, "Lost Sensor\nWater Speed"},
    {kLowSpeed, kStays, 'B', kLarge, "Low Speed"},
    {kLostAisTarget, kEnds, 'A', kLarge, "Lost AIS"},
    {kAisWatch, kStays, 'B', kSmall, "Ais vessel watch\narea alert"},
    {kAnchor, kStays, 'B', kLarge, "ANCHOR"},
    {kAllPositionSensorsLost, kStays, 'B', kSmall, "ALL POSITION\nSENSORS LOST"},
    {kAllHeadingSensorsLost, kStays, 'B', kSmall, "ALL HEADING\nSENSORS LOST"},
    {kGenericAlarm, kEnds, 'B', kLarge, "ALARM"},
    {kSpecialAreaWarning, kStays, 'A', kSmall, "Area with\nspecial conditions"},
    {kLostCogSog1, kStays, 'B', kSmall, "Lost Sensor\nCOG/SOG 1"},
    {kLostCogSog2, kStays, 'B', kSmall, "Lost Sensor\nCOG/SOG 2"},
    {kLostHeading1Warning, kStays, 'B', kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2Warning, kStays, 'B', kSmall, "Lost Sensor\nHeading 2"},
    {kLostWaterSpeedWarning, kStays, 'B', kSmall, "Lost Sensor\nWater Speed"},
    {kLostRadarTargets1, kEnds, 'B', kSmall, "Lost Sensor\nRadar Arpa 1"},
    {kLostRadarTargets2, kEnds, 'B', kSmall, "Lost Sensor\nRadar Arpa 2"},
    {kLostRadarCursor1, kEnds, 'B', kSmall, "Lost Sensor\nRadar Cursor 1"},
    {kLostRadarCursor2, kEnds, 'B', kSmall, "Lost Sensor\nRadar Cursor 2"},
    {kLostAisSensor, kStays, 'B', kSmall, "Lost Sensor\nAIS"},
    {kLostDepth, kEnds, 'B', kSmall, "Lost Sensor\nDepth"},
    {kLostWind, kStays, 'B', kSmall, "Lost Sensor\nRelative Wind"},
    {kLostRouteInput, kEnds, 'B', kSmall, "Lost Sensor\nRoute"},
    {kPossibleDangerWarning, kStays, 'A', kSmall, "Possible Danger"},
    {kLostBackupLink, kStays, 'B', kSmall, "Lost backup link\nto other Holmvik"},
    {kCourseChangeEarly, kEnds, 'A', kSmall, "Change Course\nearly warning"},
    {kCourseChangeLast, kEnds, 'A', kSmall, "Change Course\nLAST warning"},
    {kShipCpaWarning, kStays, 'A', kLarge, "Ship CPA"},
    {kMissingNetwork, kStays, 'B', kSmall, "Missing netw. connection\n(Holmvik Setup Export IP)"},
    {kTargetBufferNearlyFull, kEnds, 'B', kSmall, "Target buffer use > 95%\nReduce Ais range)"},
    {kTargetBufferFull, kEnds, 'B', kSmall, "Target buffer full\nReduce Ais range)"},
    {kAisWatchWarning, kStays, 'B', kSmall, "Ais vessel watch\narea alert"},
    {kAnchorWarning, kStays, 'B', kLarge, "ANCHOR"},
    {kSounderPosition, kStays, 'B', kSmall, "Sounder position err.\nSetup / Sounder"},
    {kLostChartSynchronisation, kStays, 'B', kSmall, "Lost synchronization\nlink for charts"},
    {kUpdatingCharts, kStays, 'B', kSmall, "Updating charts, Anti\ngrounding is not active"},
    {kLostKeypad, kStays, 'B', kSmall, "Lost connection\nto Holmvik Keypad"},
    {kWatchdogOffline, kStays, 'B', kSmall, "System watchdog\noffline"},
    {kLostBam, kStays, 'B', kSmall, "Lost connection to\nBAM"},
    {kLostPosition1Warning, kStays, 'B', kSmall, "Lost Sensor\nPosition 1"},
    {kLostPosition2Warning, kStays, 'B', kSmall, "Lost Sensor\nPosition 2"},
    {kTrackControlStopped, kEnds, 'A', kSmall, "TRACK CONTROL\nSTOPPED"},
    {kBackupNavigator, kStays, 'B', kSmall, "Back-up Navigator\nalarm active"},
    {kSwitchToHeadingControl, kStays, 'B', kSmall, "Switch to Heading\nControl or Manual"},
    {kCourseDifference, kStays, 'A', kSmall, "Course difference\nlimit exceeded"},
    {kLowSpeedWarning, kStays, 'B', kLarge, "Low Speed"},
    {kAutopilotWarning, kStays, 'B', kLarge, "AUTOPILOT"},
    {kLostAutopilotAlerts, kStays, 'B', kSmall, "Lost autopilot alert\ncommunication"},
    {kApproachingFinalWaypoint, kEnds, 'A', kSmall, "Approaching final\nwaypoint"},
    {kPositionSourceAvailable, kEnds, 'B', kSmall, "Valid Position\nSource is available"},
    {kSpeedSourceAvailable, kEnds, 'B', kSmall, "Valid Speed Source\nis available"},
    {kGenericWarning, kEnds, 'B', kLarge, "WARNING"},
    {kAllDatesShown, kStays, 'B', kSmall, "All time limited chart\nobjects shown"},
    {kReferToPaperCharts, kStays, 'B', kSmall, "Refer to paper charts"},
    {kReferToPaperChartsOrS52, kStays, 'B', kSmall, "Refer to paper charts or S52 presentation"},
    {kSleepingAisFilter, kStays, 'B', kSmall, "Sleeping AIS target\nfilter is active"},
    {kSleepingClassBFilter, kStays, 'B', kSmall, "Sleeping AIS class B\nfilter is active"},
    {kLostTargetAlertDisabled, kStays, 'B', kSmall, "AIS lost target\nalert disabled"},
    {kNavtexHidden, kStays, 'B', kSmall, "Refer to Navtex window\nfor full message list"},
    {kSpecialAreaCaution, kStays, 'B', kSmall, "Area with\nspecial conditions"},
    {kPossibleDangerCaution, kStays, 'B', kSmall, "Possible Danger"},
    {kLostHeading1Caution, kStays, 'B', kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2Caution, kStays, 'B', kSmall, "Lost Sensor\nHeading 2"},
};

}  // namespace

const TAlarmBoxMsg* FindAlertCode(AlertCode code) {
    const auto* row = std::ranges::find(kCodeTable, code, &TAlarmBoxMsg::code);
    return row == std::end(kCodeTable) ? nullptr : row;
}

}  // namespace kestrova
