/// The table of contents of the program: what is done at start-up, on each beat and at switch-off, in this order.
///
/// An area adds its work to a step; work on one step runs in the order in which it was added. Work that fits no step
/// gets a new one here.
#pragma once

namespace kestrova {

/// Each stage has a turn of the event loop to itself. The settings have been read, and the areas built, before the
/// first.
enum class Stage {
    kChartSystem,   ///< Databases and views: `InitChartSystem`.
    kLoadInitials,  ///< `InitPortsAndDevices`, first half: the settings go into the controls and take effect.
    kOpenPorts,     ///< Its second half: ports, output threads, keyboards. `DevicesReady` is set after it.
    kLanguage,
    kDaylight,
    kSystemReady,  ///< Scale and centre of the first picture.
    kChartsReady,  ///< The routes of the last run.
    kAllCreated,   ///< The servers.
    kMaximize,     ///< The chart is drawn. Then the splash goes and the beats begin.
};

/// Every 100 ms.
enum class Tick {
    kPointer,
    kDangerResults,
    kZoomToRadar,
    kColourScheme,
    kViewChange,
    kNewPictures,
    kRedraw,
    kAutoCentre,
    kRouteRecalculation,
    kOverlayRedraw,
    kSensorInput,
    kMarinerDangers,
    kOwnShipPass,  ///< Runs the OwnShipStep table, about once a second.
    kDepth,
    kAlerts,
    kAckKeyHold,  ///< The key keyboards' acknowledge key scrolls again a second after it acknowledged.
    kPointerShape,
    kNameBaseMark,
    kLightFlashing,
    kRadarDrawingTime,
};

enum class OwnShipStep {
    kSourceChoice,
    kReplayMotion,  ///< In a replay own ship is where the replay has her, not where the sensors say.
    kPlaceOwnShip,
    kAnchorWatch,
    kReadouts,
    kTrackRecording,
    kOrientation,
    kLookAhead,
    kTargets,
    kDeadReckoning,
    kLinesOfPosition,
    kOverview,
    kSentenceOutput,
    kRouteMonitoring,
    kThreeDCursor,  ///< The 3D viewer's pointer is shown in the cursor figures.
    kSetAndDrift,
};

/// Every 200 ms.
enum class Blink { kKeyboardLamps, kThreeDPicture, kDepthSample, kLightPhases, kNotice, kOdometer };

enum class Second {
    kMaximize,  ///< A console that is no longer full screen, minimised too, takes its screen back.
    kClock,
    kToolStates,
    kLookAheadView,
    kDisplaySettings,
    kSaveSettings,
    kCountdowns,
    kConning,  ///< The conning panel's one-second histories of the heading.
    kRouteCheck,
    kWind,
    kAgeTargets,
    kTrackControl,
    kPanelMessage,
    kMinuteWork,  ///< Runs the Minute table when the minute has changed.
    kSensorSupervision,
    kCamera,  ///< Follows the camera, and hands it where to look.
    kReplay,  ///< Steps a replay on, or records the minute.
    kWindows,
    kOperatorActivity,
    kWeatherGraph,  ///< A graph of the weather at own ship follows the ship.
};

enum class FiveSeconds { kWindowPlacement, kDepthHistory };

enum class TenSeconds {
    kPeriodicSentences,
    kScaleBands,
    kDevices,
    kLists,
    kRouteTransfer,
    kPartnerNetwork,
    kChartMedia,
    kHourlyWork,  ///< Runs the Hourly table.
    kCriticalPoints,
    kPanelVisibility,
    kWeatherRouting,  ///< Answers of the routing service, and the results of the routes.
};

/// On the minute, and when own ship has first been placed.
enum class Minute { kPastTracks, kRouteTimes, kDisplayTime, kNetworkLines, kTargetRedraw, kEncUsage, kChartPresence };

/// Never while a chart is being drawn.
enum class Hourly {
    kChartDisplay,
    kDailyTransfer,  ///< Around noon the user data go to the other console even when nothing changed.
    kSaveSettings,
    kSaveMessages,
    kChartMedia,
};

enum class ExitStep {
    kOverlaysBack,  ///< An overlay that gave way to another is saved as the operator left it.
    kSaveSettings,
    kAlarmsOff,
    kDevicesToRest,  ///< The display and the keyboard go back to their day brightness.
    kCloseTrack,
    kEndRoute,  ///< Other equipment is told that no route is sailed.
    kCloseNetwork,
    kStopBeats,
    kSaveMessages,
    kWeatherRequests,  ///< A weather download under way is kept for the next start.
    kCloseDown,
};

}  // namespace kestrova
