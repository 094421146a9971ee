/// The values of `sensor_id`: which sentence a slot of the sensor table takes.
#pragma once

namespace kestrova {

/// A sentence that serves several quantities has an id for each.
enum class SentenceId {
    kPositionGns = 0,
    kPositionGga = 1,
    kPositionGll = 2,
    kPositionRmc = 3,
    kPositionVdo = 4,
    kPositionCombined = 5,
    kOrcaStreamers = 7,
    kWpl = 8,
    kTargetsTtm = 9,
    kCourseVtg = 10,
    kCourseRmc = 11,
    kCourseOsd = 12,
    kCourseVdo = 13,
    kCourseCombined = 14,
    kAlf = 15,
    kTrinavStreamers = 16,
    kContact = 17,
    kAlr = 18,
    kRsd = 19,
    kHeadingHdt = 20,
    kHeadingOsd = 21,
    kHeadingVhw = 22,
    kHeadingVdo = 23,
    kHeadingThs = 24,
    kHeadingCombined = 25,
    kAp80 = 26,
    kVhfBearing = 27,
    kOpticalBearing = 28,
    kAis = 29,
    kDepthDpt = 30,
    kDepthDbt = 31,
    kDepthCombined = 32,
    kCurrentCamera = 34,
    kFlirCamera = 35,
    kDynamicObjects = 36,
    kNrx = 37,
    kNp2025 = 38,
    kMwv = 39,
    kWaterVhw = 40,
    kWaterOsd = 41,
    kWaterVbw = 42,
    kWaterCombined = 43,
    kEmri = 45,
    kNp5500 = 46,
    kControlUnit = 47,
    kMonitor = 48,
    kNone = 49,
    kTargetsTtd = 50,
};
inline constexpr int kSentenceIdCount = 51;

}  // namespace kestrova
