/// The monitored sensor inputs, and how long each one's last data stays good.
#pragma once

#include <array>
#include <cstddef>

namespace kestrova {

/// The numbers are those that the alert manager knows the inputs by.
enum class SensorInput {
    kPosition1 = 0,
    kPosition2 = 1,
    kCourse1 = 2,  ///< COG and SOG.
    kCourse2 = 3,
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
    kTime = 15,
    kSpare = 16,
    kStreamerContours = 17,  ///< $PRTNS.
    kMonitorPanel = 18,
    kStreamerPositions = 19,  ///< $DNCN, $DNPS, $DNPE.
    kAlertHeartbeat = 20,
    kAlertKeepAlive = 21,
    kCurrent = 22,  ///< Set and drift from VDR.
    kAlertSentences = 23,
};
inline constexpr int kSensorInputCount = 24;

/// The input of the first or second (index 0 or 1) of two like sensors, given the first one's.
constexpr SensorInput InputOfPair(SensorInput first, int index) {
    return static_cast<SensorInput>(static_cast<int>(first) + index);
}

/// Seconds left for each input. Data sets an entry; supervision counts it down to 0 (just lost), then to -1.
class SensorDataAges {
public:
    static constexpr int kNotMonitored = -1;

    SensorDataAges() { seconds_.fill(kNotMonitored); }

    int& operator[](SensorInput input) { return seconds_[static_cast<std::size_t>(input)]; }
    int operator[](SensorInput input) const { return seconds_[static_cast<std::size_t>(input)]; }

    bool IsAlive(SensorInput input) const { return (*this)[input] > 0; }
    /// Alive, or lost within this very second.
    bool IsMonitored(SensorInput input) const { return (*this)[input] >= 0; }

private:
    std::array<int, kSensorInputCount> seconds_;
};

}  // namespace kestrova
