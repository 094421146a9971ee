/// The monitored sensor inputs, and how long each one's last data stays good.
#pragma once

#include <array>
#include <cstddef>

namespace kestrova {

/// The numbers are those that the alert manager knows the inputs by.
enum class SensorInput {
    Position1 = 0,
    Position2 = 1,
    Course1 = 2,  ///< COG and SOG.
    Course2 = 3,
    Heading1 = 4,
    Heading2 = 5,
    WaterSpeed = 6,
    RadarTargets1 = 7,
    RadarTargets2 = 8,
    RadarCursor1 = 9,
    RadarCursor2 = 10,
    Ais = 11,
    Depth = 12,
    Wind = 13,
    Route = 14,
    Time = 15,
    Spare = 16,
    StreamerContours = 17,  ///< $PRTNS.
    MonitorPanel = 18,
    StreamerPositions = 19,  ///< $DNCN, $DNPS, $DNPE.
    AlertHeartbeat = 20,
    AlertKeepAlive = 21,
    Current = 22,  ///< Set and drift from VDR.
    AlertSentences = 23,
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
