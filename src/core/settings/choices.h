/// The choices that settings hold: enumerations, and the tables that turn the index of a list entry into a value.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace kestrova {

/// The rows of the sensor table. A row's keys in the settings file carry its number plus 1.
enum class SensorSlot {
    kPosition1 = 0,
    kPosition2 = 1,
    kCogSog1 = 2,
    kCogSog2 = 3,
    kHeading1 = 4,
    kHeading2 = 5,
    kWaterSpeed = 6,
    kRadarTargets1 = 7,
    kRadarTargets2 = 8,
    kRadarCursor1 = 9,
    kRadarCursor2 = 10,
    kAis = 11,
    kDepth = 12,
    kWind = 13,
    kRoute = 14,
    kAutopilotPosition = 19,  ///< Output: the position sentence for the NP5500.
    kAlarmControl = 20,
    kOption1 = 21,
    kOption2 = 22,
    kOption3 = 23,
    kOption4 = 24,
    kNavtex = 25,
    kCamera = 26,
    kControlUnit = 27,
    kTrackControl = 28,
    kMonitorControl = 29,
};

enum class AlarmComType { kContact = 0, kAlr = 1, kAlf = 2 };
enum class AutopilotType { kNp2025 = 0, kEmri = 1, kNp5500 = 2, kAp80 = 3 };
enum class FitnessAlarmMode { kContact = 0, kSentences = 1 };
enum class AnchorWatchMode { kOff = 0, kView = 1, kWarn = 2, kAlarm = 3 };
enum class PresentationMode { kS52 = 0, kInt1 = 1 };
enum class SafeHazardsMode { kAutoOff = 0, kAutoOn = 1, kAutoOnAndOff = 2 };
enum class TrackStyle { kOff = 0, kThin = 1, kDepthMarks = 2, kWide = 3 };
enum class DataOperation { kExport = 0, kImport = 1, kSend = 2, kDelete = 3 };
enum class DepthGrid { kFine, kMedium, kCoarse };

// Bits of `port_xmit`.
inline constexpr int kXmitApb = 1;
inline constexpr int kXmitRmb = 2;
inline constexpr int kXmitRmc = 4;
inline constexpr int kXmitRoute = 8;  ///< WPL and RTE.

// Bits of `user_chart`.
inline constexpr int kUserChartSelectionMask = 0x03;  ///< 0 base display, 1 to 3 the operator's own selections.
inline constexpr int kUserChartInt1 = 0x04;
inline constexpr int kUserChartStandard = 0x10;  ///< Holds over the selection bits.

// Bits of `data_selection`.
inline constexpr int kDataSelectAll = 1;
inline constexpr int kDataSelectShown = 2;
inline constexpr int kDataSelectArea = 4;

inline constexpr int kNoRangeLimitNm = 9999;

inline constexpr std::array kBaudChoices{0, 4800, 9600, 38400, 19200};
inline constexpr std::array kVectorMinutesChoices{1, 2, 3, 4, 5, 6, 10, 12, 15, 18, 20, 24, 30};
inline constexpr std::array kLookAheadSecondsChoices{10, 20, 30, 60, 120, 180, 240, 300, 360, 600, 900, 1200, 1800};
inline constexpr std::array kLookAheadSectorChoices{1, 2, 5, 10, 15, 20, 25, 30, 35, 40};
inline constexpr std::array kSafetyDepthChoices{2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 20, 25, 30, 40, 50, 100, 200};
inline constexpr std::array kShallowContourChoices{0, 1, 2, 5, 10, 20, 30, 40, 50, 100};
inline constexpr std::array kDeepContourChoices{0, 5, 10, 20, 30, 40, 50, 100, 200};
inline constexpr std::array kCpaMinutesChoices{0.25, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 15.0, 20.0, 30.0};
inline constexpr std::array kCpaDistanceChoices{0.0135, 0.027, 0.054, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 2.0};
inline constexpr std::array kSleepingRangeChoices{3, 6, 12, 20, 30, 40, 50, kNoRangeLimitNm};
inline constexpr std::array kLostRangeChoices{0, 1, 2, 3, 5, 10};
inline constexpr std::array kActiveRangeChoices{1, 2, 3, 5, 10, 15, 20, kNoRangeLimitNm};
inline constexpr std::array kTargetTrackPointsChoices{3, 6, 12, 20, 30, 45, 60, 90, 120, 120, 120, 120, 120};
inline constexpr std::array kTrackDaysChoices{0, 1, 2, 3, 7, 14, 30, 90, 1000, 2000, 3000};

/// The entry at a stored index; an index outside the table takes the nearest end.
template <typename T, std::size_t N>
constexpr T ChoiceAt(const std::array<T, N>& choices, int index) {
    return choices[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

}  // namespace kestrova
