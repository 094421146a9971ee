/// Packs sweeps of echo samples into the radar's echo datagrams, in any of its four sample encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace radarsim {

/// What a receiver takes at most.
constexpr std::size_t kLongestEchoDatagram = 1608;
constexpr std::size_t kEchoHeaderBytes = 16;
constexpr int kMostSweepsPerDatagram = 127;
constexpr int kMostSamplesPerSweep = 1024;

/// The header fields that all sweeps of one datagram share.
struct EchoFormat {
    int encoding = 1;       ///< 0 raw, 1 runs, 2 runs and copies of the sweep before, 3 coarser runs and copies
    int samples = 496;      ///< per sweep, at most 1024
    int range_index = 9;    ///< the range table's index (9 is 6 NM)
    int range_value = 496;  ///< samples to the range
    int antenna = 0;
    /// 0: sweep numbers are true bearings and carry no second angle; 1: they are taken from the bow and each sweep's
    /// second angle is the heading, which the receiver adds.
    int second_angle_flag = 0;
};

/// The value a sample arrives with in an encoding: the encodings with runs drop its lowest bit or bits.
std::uint8_t ArrivingLevel(int encoding, std::uint8_t level);

/// One echo datagram being filled.
class EchoDatagram {
public:
    EchoDatagram(const EchoFormat& format, std::uint8_t sequence);
    /// In encoding 3 the first sweep may copy `before`, the last sweep of the datagram before, as the receiver
    /// decoded it.
    EchoDatagram(const EchoFormat& format, std::uint8_t sequence, std::span<const std::uint8_t> before);

    /// Adds a sweep of `format.samples` samples; false, with nothing added, when it does not fit any more. Sweep
    /// numbers and the second angle count 8192 to a turn. A sweep that may not copy is coded whole, so that a
    /// receiver that missed the sweep before has a sweep to start from again.
    bool Add(int sweep, std::span<const std::uint8_t> samples, int second_angle = 0, bool may_copy = true);
    int Sweeps() const { return sweeps_; }
    /// The last sweep added, as the receiver decodes it.
    const std::vector<std::uint8_t>& Last() const { return previous_; }
    /// The finished datagram: header filled in, padded to whole words.
    std::vector<std::uint8_t> Finish() const;

private:
    std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> samples, bool may_copy) const;

    EchoFormat format_;
    std::vector<std::uint8_t> bytes_;
    /// The last sweep as the receiver decoded it: what encodings 2 and 3 copy from.
    std::vector<std::uint8_t> previous_;
    int sweeps_ = 0;
    bool copies_before_ = false;  ///< the first sweep may copy the datagram before
};

}  // namespace radarsim
