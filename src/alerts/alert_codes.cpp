/*
 * Holds the fixed properties of the alert codes in one constant table and finds the row for a
 * code. A row gives, by position, the code, whether the alert outlives its acknowledgement, a
 * letter, an identifier, a size and the title. AlarmManager makes alerts and their identities from
 * such a row, and the title stands in for an empty message. A title does not identify an alert:
 * "Heading 1" is reported as lost under three codes with the same text, so the lookup goes by
 * code. The table never changes at run time, so there is nothing to set up before a lookup.
 */
#include "alerts/alert_codes.h"

#include <algorithm>
#include <iterator>

namespace kestrova {
namespace {

using enum AlertCode;

// For conditions that last. With kOffTrack, an acknowledgement while the ship is still off track
// leaves the alert in place, and so does a return to the track that nobody has acknowledged; it
// takes both to end it. The choice is made for each code, not for a family: kLostWind stays, but
// kLostDepth ends.
constexpr bool kStays = true;  // Until it is both rectified and acknowledged.
// For kNewWaypoint the acknowledgement alone is the end, with no need for the condition to be
// cleared. A row changed from this to kStays would keep its alert after the acknowledgement until
// something also clears it.
constexpr bool kEnds = false;  // When it is acknowledged.
// The rows with this value have a title of one line and at most ten characters, such as "Danger
// OBJ".
constexpr int kLarge = 32;
// Every title with a line break has this value, and so do the longer ones on a single line, such
// as "Refer to paper charts". The break is part of the text, so code that needs the title on one
// line has to replace it.
constexpr int kSmall = 15;
// Rows are filled by position, and this number stands right before the size, so the names keep the
// two apart. A new row has to give it as well, since the size and the title come after it.
constexpr int kOwnIdentifier = 0;  // Every row: the alert is named by the console's own identifier.

// Other equipment receives these texts, so their spelling stays as it is.
constexpr TAlarmBoxMsg kCodeTable[] = {
    {kUnspecified, kEnds, 'B', kOwnIdentifier, kLarge, "ALARM"},
    {kDanger, kStays, 'A', kOwnIdentifier, kLarge, "DANGER"},
    {kLostCpa, kEnds, 'A', kOwnIdentifier, kLarge, "Lost CPA"},
    {kShipCpa, kStays, 'A', kOwnIdentifier, kLarge, "Ship CPA"},
    {kLostAisTarget, kEnds, 'A', kOwnIdentifier, kLarge, "Lost AIS"},
    {kCriticalPoint, kEnds, 'A', kOwnIdentifier, kLarge, "Point Info"},
    {kOffTrack, kStays, 'A', kOwnIdentifier, kLarge, "OFF TRACK"},
    {kNewWaypoint, kEnds, 'A', kOwnIdentifier, kLarge, "New WP"},
    {kLostPosition1, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nPosition 1"},
    {kLostPosition2, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nPosition 2"},
    {kAllPositionSensorsLost, kStays, 'B', kOwnIdentifier, kSmall, "ALL POSITION\nSENSORS LOST"},
    {kLostHeading1, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 2"},
    {kAllHeadingSensorsLost, kStays, 'B', kOwnIdentifier, kSmall, "ALL HEADING\nSENSORS LOST"},
    {kLostWaterSpeed, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nWater Speed"},
    {kMonitor, kStays, 'B', kOwnIdentifier, kLarge, "MONITOR"},
    {kWrongDatum1, kStays, 'B', kOwnIdentifier, kSmall, "Sensor Error\nPos.1 Wrong Datum"},
    {kWrongDatum2, kStays, 'B', kOwnIdentifier, kSmall, "Sensor Error\nPos.2 Wrong Datum"},
    {kMarinersDanger, kStays, 'A', kOwnIdentifier, kLarge, "Danger OBJ"},
    {kHeadingDifference, kStays, 'B', kOwnIdentifier, kSmall, "Heading difference\nlimit exeeded"},
    {kPositionDifference, kStays, 'B', kOwnIdentifier, kSmall, "Pos sensors difference\nlimit exeeded"},
    {kNavigator, kEnds, 'A', kOwnIdentifier, kLarge, "NAVIGATOR"},
    {kAutopilot, kStays, 'B', kOwnIdentifier, kLarge, "AUTOPILOT"},
    {kFinalWaypoint, kEnds, 'A', kOwnIdentifier, kLarge, "Final WP"},
    {kLowSpeed, kStays, 'B', kOwnIdentifier, kLarge, "Low Speed"},
    {kAisWatch, kStays, 'B', kOwnIdentifier, kSmall, "Ais vessel watch\narea alert"},
    {kAnchor, kStays, 'B', kOwnIdentifier, kLarge, "ANCHOR"},
    {kSpecialAreaWarning, kStays, 'A', kOwnIdentifier, kSmall, "Area with\nspecial conditions"},
    {kLostPosition1Warning, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nPosition 1"},
    {kLostPosition2Warning, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nPosition 2"},
    {kLostCogSog1, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nCOG/SOG 1"},
    {kLostCogSog2, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nCOG/SOG 2"},
    {kLostHeading1Warning, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2Warning, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 2"},
    {kLostWaterSpeedWarning, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nWater Speed"},
    {kLostRadarTargets1, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRadar Arpa 1"},
    {kLostRadarTargets2, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRadar Arpa 2"},
    {kLostRadarCursor1, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRadar Cursor 1"},
    {kLostRadarCursor2, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRadar Cursor 2"},
    {kLostAisSensor, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nAIS"},
    {kLostDepth, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nDepth"},
    {kLostWind, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRelative Wind"},
    {kLostRouteInput, kEnds, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nRoute"},
    {kPossibleDangerWarning, kStays, 'A', kOwnIdentifier, kSmall, "Possible Danger"},
    {kGenericAlarm, kEnds, 'B', kOwnIdentifier, kLarge, "ALARM"},
    {kGenericWarning, kEnds, 'B', kOwnIdentifier, kLarge, "WARNING"},
    {kLostBackupLink, kStays, 'B', kOwnIdentifier, kSmall, "Lost backup link\nto other Holmvik"},
    {kCourseChangeEarly, kEnds, 'A', kOwnIdentifier, kSmall, "Change Course\nearly warning"},
    {kCourseChangeLast, kEnds, 'A', kOwnIdentifier, kSmall, "Change Course\nLAST warning"},
    {kApproachingFinalWaypoint, kEnds, 'A', kOwnIdentifier, kSmall, "Approaching final\nwaypoint"},
    {kShipCpaWarning, kStays, 'A', kOwnIdentifier, kLarge, "Ship CPA"},
    {kMissingNetwork, kStays, 'B', kOwnIdentifier, kSmall, "Missing netw. connection\n(Holmvik Setup Export IP)"},
    {kTargetBufferNearlyFull, kEnds, 'B', kOwnIdentifier, kSmall, "Target buffer use > 95%\nReduce Ais range)"},
    {kTargetBufferFull, kEnds, 'B', kOwnIdentifier, kSmall, "Target buffer full\nReduce Ais range)"},
    {kAisWatchWarning, kStays, 'B', kOwnIdentifier, kSmall, "Ais vessel watch\narea alert"},
    {kAnchorWarning, kStays, 'B', kOwnIdentifier, kLarge, "ANCHOR"},
    {kSounderPosition, kStays, 'B', kOwnIdentifier, kSmall, "Sounder position err.\nSetup / Sounder"},
    {kLostChartSynchronisation, kStays, 'B', kOwnIdentifier, kSmall, "Lost synchronization\nlink for charts"},
    {kUpdatingCharts, kStays, 'B', kOwnIdentifier, kSmall, "Updating charts, Anti\ngrounding is not active"},
    {kLostKeypad, kStays, 'B', kOwnIdentifier, kSmall, "Lost connection\nto Holmvik Keypad"},
    {kWatchdogOffline, kStays, 'B', kOwnIdentifier, kSmall, "System watchdog\noffline"},
    {kLostBam, kStays, 'B', kOwnIdentifier, kSmall, "Lost connection to\nBAM"},
    {kTrackControlStopped, kEnds, 'A', kOwnIdentifier, kSmall, "TRACK CONTROL\nSTOPPED"},
    {kBackupNavigator, kStays, 'B', kOwnIdentifier, kSmall, "Back-up Navigator\nalarm active"},
    {kSwitchToHeadingControl, kStays, 'B', kOwnIdentifier, kSmall, "Switch to Heading\nControl or Manual"},
    {kCourseDifference, kStays, 'A', kOwnIdentifier, kSmall, "Course difference\nlimit exceeded"},
    {kLowSpeedWarning, kStays, 'B', kOwnIdentifier, kLarge, "Low Speed"},
    {kAutopilotWarning, kStays, 'B', kOwnIdentifier, kLarge, "AUTOPILOT"},
    {kLostAutopilotAlerts, kStays, 'B', kOwnIdentifier, kSmall, "Lost autopilot alert\ncommunication"},
    {kPositionSourceAvailable, kEnds, 'B', kOwnIdentifier, kSmall, "Valid Position\nSource is available"},
    {kSpeedSourceAvailable, kEnds, 'B', kOwnIdentifier, kSmall, "Valid Speed Source\nis available"},
    {kAllDatesShown, kStays, 'B', kOwnIdentifier, kSmall, "All time limited chart\nobjects shown"},
    {kReferToPaperCharts, kStays, 'B', kOwnIdentifier, kSmall, "Refer to paper charts"},
    {kReferToPaperChartsOrS52, kStays, 'B', kOwnIdentifier, kSmall, "Refer to paper charts or S52 presentation"},
    {kSleepingAisFilter, kStays, 'B', kOwnIdentifier, kSmall, "Sleeping AIS target\nfilter is active"},
    {kSleepingClassBFilter, kStays, 'B', kOwnIdentifier, kSmall, "Sleeping AIS class B\nfilter is active"},
    {kLostTargetAlertDisabled, kStays, 'B', kOwnIdentifier, kSmall, "AIS lost target\nalert disabled"},
    {kNavtexHidden, kStays, 'B', kOwnIdentifier, kSmall, "Refer to Navtex window\nfor full message list"},
    {kSpecialAreaCaution, kStays, 'B', kOwnIdentifier, kSmall, "Area with\nspecial conditions"},
    {kPossibleDangerCaution, kStays, 'B', kOwnIdentifier, kSmall, "Possible Danger"},
    {kLostHeading1Caution, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 1"},
    {kLostHeading2Caution, kStays, 'B', kOwnIdentifier, kSmall, "Lost Sensor\nHeading 2"},
};

}  // namespace

// The result points into the table itself, which lasts as long as the program: a caller may keep
// the pointer and must not free it. A code without a row gives null. AlarmManager's MakeAlert and
// IdentityOf take the row by reference, so null has to be dealt with before they are called.
const TAlarmBoxMsg* FindAlertCode(AlertCode code) {
    // Compares the code of each row from the top, so the rows need not follow the order of the
    // enum. The first match wins: a second row with the same code would compile but never be
    // found. kDanger, in the second row, is found after two comparisons.
    const auto* row = std::ranges::find(kCodeTable, code, &TAlarmBoxMsg::code);
    // Without a match the search ends one past the last row, where there is nothing to read, so
    // that position is turned into null. The end is taken from the array, so adding a row needs no
    // count to be changed.
    return row == std::end(kCodeTable) ? nullptr : row;
}

}  // namespace kestrova
