/// Every kind of alert, the ids that tell alerts of one kind apart, and the alert-code table.
#pragma once

namespace kestrova {

/// The bits give the priority: 0x100 alarm, 0x200 warning, 0x400 caution.
enum class AlertCode : int {
    kUnspecified = 0,
    kReceived = 1,            ///< From another device.
    kReceivedEscalating = 2,  ///< From the autopilot, and escalated here when nobody answers.

    // Alarms.
    kDanger = 257,
    kLostCpa = 258,
    kShipCpa = 259,
    kCriticalPoint = 260,
    kOffTrack = 261,
    kNewWaypoint = 262,
    kLostPosition1 = 263,
    kLostPosition2 = 264,
    kWrongDatum1 = 265,
    kWrongDatum2 = 266,
    kMarinersDanger = 267,
    kHeadingDifference = 268,
    kNavigator = 269,
    kAutopilot = 270,
    kFinalWaypoint = 271,
    kPositionDifference = 272,
    kMonitor = 273,
    kLostHeading1 = 274,
    kLostHeading2 = 275,
    kLostWaterSpeed = 276,
    kLowSpeed = 277,
    kLostAisTarget = 281,
    kAisWatch = 282,
    kAnchor = 283,
    kAllPositionSensorsLost = 284,
    kAllHeadingSensorsLost = 285,
    kGenericAlarm = 511,

    // Warnings.
    kSpecialAreaWarning = 524,
    kLostCogSog1 = 525,
    kLostCogSog2 = 526,
    kLostHeading1Warning = 527,
    kLostHeading2Warning = 528,
    kLostWaterSpeedWarning = 529,
    kLostRadarTargets1 = 530,
    kLostRadarTargets2 = 531,
    kLostRadarCursor1 = 532,
    kLostRadarCursor2 = 533,
    kLostAisSensor = 534,
    kLostDepth = 535,
    kLostWind = 536,
    kLostRouteInput = 537,
    kPossibleDangerWarning = 538,
    kLostBackupLink = 539,
    kCourseChangeEarly = 540,
    kCourseChangeLast = 541,
    kShipCpaWarning = 542,
    kMissingNetwork = 547,
    kTargetBufferNearlyFull = 548,
    kTargetBufferFull = 549,
    kAisWatchWarning = 550,
    kAnchorWarning = 551,
    kSounderPosition = 552,
    kLostChartSynchronisation = 553,
    kUpdatingCharts = 554,
    kLostKeypad = 555,
    kWatchdogOffline = 556,
    kLostBam = 557,
    kLostPosition1Warning = 558,
    kLostPosition2Warning = 559,
    kTrackControlStopped = 560,
    kBackupNavigator = 561,
    kSwitchToHeadingControl = 562,
    kCourseDifference = 563,
    kLowSpeedWarning = 564,
    kAutopilotWarning = 565,
    kLostAutopilotAlerts = 566,
    kApproachingFinalWaypoint = 567,
    kPositionSourceAvailable = 568,
    kSpeedSourceAvailable = 569,
    kGenericWarning = 767,

    // Cautions.
    kAllDatesShown = 1025,
    kReferToPaperCharts = 1026,
    kReferToPaperChartsOrS52 = 1027,
    kSleepingAisFilter = 1028,
    kSleepingClassBFilter = 1029,
    kLostTargetAlertDisabled = 1030,
    kNavtexHidden = 1032,
    kSpecialAreaCaution = 1033,
    kPossibleDangerCaution = 1034,
    kLostHeading1Caution = 1035,
    kLostHeading2Caution = 1036,
    kGenericCaution = 1279,
};

// An alert's key is its id and its code. Route alerts use waypoint numbers as ids; the others use these:

inline constexpr int kSingleAlertIdBase = 1000;
inline constexpr int kTargetAlertIdBase = 3000;
inline constexpr int kReceivedAlertIdBase = 18000;

/// The id of an alert of which there is only one.
constexpr int SingleAlertId(AlertCode code) {
    return kSingleAlertIdBase + static_cast<int>(code);
}

/// The id of the collision and lost-target alerts of a slot of the target table.
constexpr int TargetAlertId(int slot) {
    return kTargetAlertIdBase + slot;
}

/// The id of the AIS watch area alerts about a target.
constexpr int AisWatchAlertId(int target) {
    return kSingleAlertIdBase + target;
}

/// The alerts about what lies ahead of the ship.
constexpr bool IsDangerAhead(AlertCode code) {
    return code == AlertCode::kDanger || code == AlertCode::kPossibleDangerWarning ||
           code == AlertCode::kPossibleDangerCaution;
}

/// The alerts about one chart area with special conditions each.
constexpr bool IsSpecialArea(AlertCode code) {
    return code == AlertCode::kSpecialAreaWarning || code == AlertCode::kSpecialAreaCaution;
}

/// One row of the alert-code table.
struct TAlarmBoxMsg {
    AlertCode code;
    bool needsRectification;  ///< False: the alert ends when it is acknowledged.
    char category;
    int identifier;  ///< 0: the console's own identifier, code + 10000 with the mnemonic "QJT".
    int titleFontSize;
    const char* title;  ///< May hold one line break.
};

/// Null for a code without a row, which cannot be raised.
const TAlarmBoxMsg* FindAlertCode(AlertCode code);

}  // namespace kestrova
