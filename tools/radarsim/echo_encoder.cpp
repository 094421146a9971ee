/*
 * Packs sweeps into one datagram at a time: construct an EchoDatagram, call Add until it returns
 * false, then take the bytes from Finish. Encode shortens a sweep by runs of one value or by
 * copies from the sweep before. Add then stores the sweep with its levels masked, as the receiver
 * will hold it, so that both sides copy from the same values.
 */
#include "radarsim/echo_encoder.h"

#include <algorithm>

namespace radarsim {

namespace {

constexpr std::uint8_t kFormat = 2;
/// Encodings 1 and 2 keep seven bits of a level, encoding 3 six.
constexpr std::uint8_t kFineMask = 0xFE;
// The bits cleared here mark the run bytes: a literal sample has them all zero, so a decoder can
// tell the two apart.
constexpr std::uint8_t kCoarseMask = 0xFC;
constexpr int kLongestFineRun = 128;
constexpr int kLongestCoarseRun = 64;

/// A run byte of encodings 1 and 2: bit 0 set, the count above it; the full count is written as 0.
std::uint8_t FineRun(int count) {
    // A run of 5 becomes 0x0B. 128 does not fit in the seven bits and takes the place of 0, so an
    // empty run must never be passed in.
    return static_cast<std::uint8_t>(count == kLongestFineRun ? 0x01 : count << 1 | 1);
}
/// Encoding 3: `tag` 1 repeats the last value, 2 copies the sweep before.
std::uint8_t CoarseRun(int count, int tag) {
    // A run of 5 copied samples becomes 0x16; a full 64 leaves only the tag.
    return static_cast<std::uint8_t>(count == kLongestCoarseRun ? tag : count << 2 | tag);
}

/// How many samples from `at` on equal `value` (or the sweep before), up to `longest`.
template <typename Same>
int RunFrom(std::size_t at, std::size_t count, int longest, Same same) {
    int run = 0;
    while (at + static_cast<std::size_t>(run) < count && run < longest && same(at + static_cast<std::size_t>(run)))
        ++run;
    return run;
}

void PadToWord(std::vector<std::uint8_t>& bytes) {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// 0x57 arrives as 0x56 in encodings 1 and 2, and as 0x54 in encoding 3.
std::uint8_t ArrivingLevel(int encoding, std::uint8_t level) {
    switch (encoding) {
        case 0: return level;
        case 3: return level & kCoarseMask;
        default: return level & kFineMask;
    }
}

EchoDatagram::EchoDatagram(const EchoFormat& format, std::uint8_t sequence) : format_(format) {
    // Keeps the count within its header field and previous_ at one entry or more.
    format_.samples = std::clamp(format_.samples, 1, kMostSamplesPerSweep);
    bytes_.assign(kEchoHeaderBytes, 0);
    // The link's own senders write the sequence and then 00 01 00 00 00 00.
    bytes_[0] = kFormat;
    bytes_[1] = sequence;
    bytes_[3] = 1;
    previous_.assign(static_cast<std::size_t>(format_.samples), 0);
}

EchoDatagram::EchoDatagram(const EchoFormat& format, std::uint8_t sequence, std::span<const std::uint8_t> before)
    : EchoDatagram(format, sequence) {
    // In any other encoding, or with a sweep of another length, the datagram starts as if nothing
    // had come before, and its first sweep holds no copies.
    if (format_.encoding != 3 || before.size() != previous_.size()) return;
    std::copy(before.begin(), before.end(), previous_.begin());
    copies_before_ = true;
}

bool EchoDatagram::Add(int sweep, std::span<const std::uint8_t> samples, int second_angle, bool may_copy) {
    if (sweeps_ >= kMostSweepsPerDatagram) return false;
    // Must run before previous_ is replaced below, since it copies from the sweep before.
    std::vector<std::uint8_t> encoded = Encode(samples, may_copy);
    // A sweep takes at most a byte per sample, 1024 in all, so the first one fits in an empty
    // datagram.
    if (bytes_.size() + 4 + encoded.size() > kLongestEchoDatagram) return false;
    std::uint8_t header[4];
    // Both angles are cut to 13 bits, so they wrap at a full turn: 8192 becomes 0 and -1 becomes
    // 8191.
    Put32(header, (static_cast<std::uint32_t>(sweep) & 0x1FFF) | (static_cast<std::uint32_t>(second_angle) & 0x1FFF)
                                                                     << 16);
    bytes_.insert(bytes_.end(), header, header + 4);
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
    // Samples missing at the end count as 0, just as Encode treats them.
    for (std::size_t i = 0; i < previous_.size(); ++i)
        previous_[i] = i < samples.size() ? ArrivingLevel(format_.encoding, samples[i]) : 0;
    ++sweeps_;
    return true;
}

std::vector<std::uint8_t> EchoDatagram::Finish() const {
    // Works on a copy, so further sweeps can still be added afterwards.
    std::vector<std::uint8_t> datagram = bytes_;
    PadToWord(datagram);
    // Three raw sweeps of 496 samples make 16 + 3 * 500 = 1516 bytes, and the count is 378.
    const auto words = static_cast<std::uint32_t>(datagram.size() / 4 - 1);
    // The sweep count has bits 9 to 15 and the samples bits 16 to 26; the limits of 127 and 1024
    // keep each from running into its neighbour.
    Put32(datagram.data() + 8, (words & 0x1FF) | static_cast<std::uint32_t>(sweeps_) << 9 |
                                   static_cast<std::uint32_t>(format_.samples) << 16 |
                                   static_cast<std::uint32_t>(format_.encoding & 3) << 27);
    Put32(datagram.data() + 12, static_cast<std::uint32_t>(format_.range_index & 0x3F) |
                                    static_cast<std::uint32_t>(format_.range_value & 0x7FF) << 16 |
                                    static_cast<std::uint32_t>(format_.second_angle_flag & 3) << 28 |
                                    static_cast<std::uint32_t>(format_.antenna & 3) << 30);
    return datagram;
}

std::vector<std::uint8_t> EchoDatagram::Encode(std::span<const std::uint8_t> given, bool may_copy) const {
    const auto count = static_cast<std::size_t>(format_.samples);
    auto level = [&](std::size_t i) {
        return ArrivingLevel(format_.encoding, i < given.size() ? given[i] : std::uint8_t{0});
    };
    std::vector<std::uint8_t> out;
    if (format_.encoding == 0) {
        for (std::size_t i = 0; i < count; ++i) out.push_back(level(i));
        return out;
    }
    // Unless asked, copies come only from a sweep of the same datagram, so that a lost datagram spoils no other.
    const bool copies = may_copy && format_.encoding >= 2 && (sweeps_ > 0 || copies_before_);
    auto same_as_before = [&](std::size_t i) { return level(i) == previous_[i]; };
    // Starts at 0 for each sweep, so leading zeros become a run without a literal before them.
    std::uint8_t last = 0;
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t value = level(i);
        if (format_.encoding == 3) {
            const int repeated = RunFrom(i, count, kLongestCoarseRun, [&](std::size_t j) { return level(j) == last; });
            const int copied = copies ? RunFrom(i, count, kLongestCoarseRun, same_as_before) : 0;
            // A tie goes to the repeat.
            if (copied > repeated) {
                out.push_back(CoarseRun(copied, 2));
                i += static_cast<std::size_t>(copied);
                // Keeps the value that later repeats refer to in step with the last sample copied.
                last = previous_[i - 1];
            } else if (repeated > 0) {
                out.push_back(CoarseRun(repeated, 1));
                i += static_cast<std::size_t>(repeated);
            } else {
                out.push_back(value);
                last = value;
                ++i;
            }
        } else if (copies) {
            // Encoding 2 after the first sweep: literal samples and copies, no repeats.
            const int copied = RunFrom(i, count, kLongestFineRun, same_as_before);
            // The one tag bit cannot tell a copy from a repeat, so a sweep coded here uses copies
            // alone and needs no last value.
            if (copied > 0) {
                out.push_back(FineRun(copied));
                i += static_cast<std::size_t>(copied);
            } else {
                out.push_back(value);
                ++i;
            }
        } else {
            // The levels 0 0 0 8 8 become 07 08 03: a run of three zeros, the literal 8 and a run
            // of one.
            const int repeated = RunFrom(i, count, kLongestFineRun, [&](std::size_t j) { return level(j) == last; });
            if (repeated > 0) {
                out.push_back(FineRun(repeated));
                i += static_cast<std::size_t>(repeated);
            } else {
                out.push_back(value);
                last = value;
                ++i;
            }
        }
    }
    // Keeps the next sweep's header on a word boundary. The zeros added look like literal samples,
    // so a decoder has to stop at the sample count.
    PadToWord(out);
    return out;
}

}  // namespace radarsim
