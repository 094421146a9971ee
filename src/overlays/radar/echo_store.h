/// The echo store of the radar overlay: the last sweep of each pair of sweep numbers of a turn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace kestrova {

inline constexpr int kSweepsPerTurn = 8192;
inline constexpr int kStoreSlots = kSweepsPerTurn / 2;
inline constexpr int kMaxSamples = 1024;

/// One slot of the store.
struct RadarSweep {
    std::int32_t rotation = 0;                        ///< The turns closed when it was stored.
    std::array<std::uint8_t, kMaxSamples> samples{};  ///< From the antenna outwards; `sample_count` of them are set.
    std::uint16_t sample_count = 0;
    std::uint16_t range_value = 0;   ///< Samples from the antenna to the selected range; 0 when not given.
    std::uint16_t sweep_number = 0;  ///< 0 to 8191 for one turn.
    std::uint16_t second_angle = 0;  ///< Added to the sweep number for the bearing on the chart.
    std::uint16_t range_index = 0;
    std::uint16_t kind = 0;  ///< 1 received, 4 interpolated by the radar library.
    std::uint16_t second_angle_flag = 0;
};

using EchoStore = std::array<RadarSweep, kStoreSlots>;
/// A copy taken at the close of a turn, that any thread may read.
using EchoSnapshot = std::shared_ptr<const EchoStore>;

}  // namespace kestrova
