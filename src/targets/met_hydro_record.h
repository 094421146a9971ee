/// The readings of an AIS weather station, as they are broadcast and stored.
#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova {

/// In the order of the broadcast.
enum class MetReading {
    // clang-format off
    kDay, kHour, kMinute,
    kWindSpeed, kWindGust, kWindDirection, kGustDirection,
    kAirTemperature, kHumidity, kDewPoint, kAirPressure, kPressureTendency, kVisibility,
    kWaterLevel, kWaterLevelTrend,
    kCurrentSpeed, kCurrentDirection,
    kCurrent2Speed, kCurrent2Direction, kCurrent2Depth,
    kCurrent3Speed, kCurrent3Direction, kCurrent3Depth,
    kWaveHeight, kWavePeriod, kWaveDirection,
    kSwellHeight, kSwellPeriod, kSwellDirection,
    kSeaState, kWaterTemperature, kPrecipitation, kSalinity, kIce,
    // clang-format on
};
inline constexpr int kMetReadingCount = static_cast<int>(MetReading::kIce) + 1;

/// How many bits the reading has in the broadcast.
int MetReadingBits(MetReading reading);

/// The values are raw: unsigned, and neither scaled nor shifted.
struct MetHydroRecord {
    static constexpr qsizetype kStoredSize = 50;

    std::array<std::uint16_t, kMetReadingCount> values{};
    char channel = 0;

    std::uint16_t& operator[](MetReading reading) { return values[static_cast<std::size_t>(reading)]; }
    std::uint16_t operator[](MetReading reading) const { return values[static_cast<std::size_t>(reading)]; }
    bool operator==(const MetHydroRecord&) const = default;

    /// A station sends all ones for what it does not measure.
    bool Has(MetReading reading) const { return (*this)[reading] < (1 << MetReadingBits(reading)) - 1; }

    QByteArray ToBytes() const;
    /// Missing bytes read as 0.
    static MetHydroRecord FromBytes(QByteArray bytes);
};

}  // namespace kestrova
