#include "radarlink/radar/echo_decoder.h"

#include <algorithm>
#include <cstring>

namespace kestrova::radar {
namespace {

constexpr std::size_t kPacketHeader = 16;
constexpr std::size_t kSweepHeader = 4;
constexpr int kEchoFormat = 2;
/// A sweep number this far below the last one is a wrap of the turn, not a step back.
constexpr int kStepBackLimit = 8000;
/// Gaps this wide are a lost stretch, not filled.
constexpr int kWidestGap = 64;
constexpr std::uint8_t kWeakEcho = 32;
/// The byte of an echo datagram's header that the radar counts up by one a datagram.
constexpr std::size_t kSequenceByte = 1;
constexpr int kSequences = 256;

std::uint32_t Word(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint32_t Bits(std::uint32_t word, int first, int count) {
    return (word >> first) & ((1u << count) - 1);
}

void SuppressWeak(std::uint8_t* samples, int count) {
    for (int i = 0; i < count; ++i)
        if (samples[i] <= kWeakEcho) samples[i] = 0;
}

/// Run lengths of the byte's upper bits; a zero stands for the longest run.
int RunLength(std::uint8_t byte, int shift) {
    const int length = byte >> shift;
    return length == 0 ? (256 >> shift) : length;
}

/// Where a sweep is decoded, and the sweep before that copies read: its samples and which of them are not known.
/// A copy of a sweep that may not be taken reads nothing known.
struct RunTarget {
    std::uint8_t* line;
    std::uint8_t* unknown;
    const std::uint8_t* previous;
    const std::uint8_t* previous_unknown;
    bool previous_trusted;
};

/// One sweep in a run-length encoding; false when it runs past the packet or the line. A sample that is copied
/// from one not known is not known either, and reads 0; so does a repeat of it. Without branches on the bytes
/// themselves: each writes a fixed block (the lines have room past their end), the run overwrites the rest.
template <int kEncoding>
bool DecodeRuns(const std::uint8_t* bytes, std::size_t length, int wanted, std::size_t& at, const RunTarget& target) {
    constexpr int kShift = kEncoding == 3 ? 2 : 1;
    constexpr std::uint8_t kLiteralMask = kEncoding == 3 ? 0xFC : 0xFE;
    // What a copy of a sweep that may not be taken reads.
    static constexpr std::uint8_t kNothing[kEchoLineSamples + kEchoLineSlack] = {};
    static const auto kAllUnknown = [] {
        std::array<std::uint8_t, kEchoLineSamples + kEchoLineSlack> all{};
        all.fill(1);
        return all;
    }();
    const std::uint8_t* previous = target.previous_trusted ? target.previous : kNothing;
    const std::uint8_t* previous_unknown = target.previous_trusted ? target.previous_unknown : kAllUnknown.data();
    int written = 0;
    std::uint8_t last = 0;
    std::uint8_t last_unknown = 0;
    std::uint8_t splat[kEchoLineSlack];
    std::uint8_t splat_unknown[kEchoLineSlack];
    while (written < wanted) {
        if (at >= length) return false;
        const std::uint8_t byte = bytes[at++];
        const bool literal = kEncoding == 3 ? (byte & 3) == 0 : (byte & 1) == 0;
        const bool copy = !literal && (kEncoding == 2 || (kEncoding == 3 && (byte & 3) == 2));
        const int run = literal ? 1 : RunLength(byte, kShift);
        if (written + run > kEchoLineSamples) return false;
        if (literal) {
            last = static_cast<std::uint8_t>(byte & kLiteralMask);
            last_unknown = 0;
        }
        std::memset(splat, last, sizeof splat);
        std::memset(splat_unknown, last_unknown, sizeof splat_unknown);
        std::uint8_t* to = target.line + written;
        std::uint8_t* to_unknown = target.unknown + written;
        const std::uint8_t* from = copy ? previous + written : splat;
        const std::uint8_t* from_unknown = copy ? previous_unknown + written : splat_unknown;
        std::memcpy(to, from, sizeof splat);
        std::memcpy(to_unknown, from_unknown, sizeof splat_unknown);
        for (int i = kEchoLineSlack; i < run; ++i) {
            to[i] = copy ? from[i] : last;
            to_unknown[i] = copy ? from_unknown[i] : last_unknown;
        }
        last = to[run - 1];
        last_unknown = to_unknown[run - 1];
        written += run;
    }
    return true;
}

}  // namespace

struct EchoDecoder::Packet {
    const std::uint8_t* bytes;
    std::size_t length;
    bool in_order;
    int source;
    int sweeps;
    int samples;
    int encoding;
    int range_index;
    int range_value;
    int second_angle_flag;
};

EchoDecoder::EchoDecoder(EchoSourceLookup lookup, EchoSink sink, void* context)
    : lookup_(lookup), sink_(sink), context_(context) {}

int EchoDecoder::SetInterpolation(int mode) {
    if (mode < 0 || mode > 2) return -4;
    mode_ = mode;
    return 0;
}

int EchoDecoder::SetSweepTotal(int choice) {
    static constexpr int kSteps[] = {8, 4, 2};
    if (choice < 0 || choice > 2) return -4;
    step_ = kSteps[choice];
    return 0;
}

int EchoDecoder::SetLowLevelSuppression(int on) {
    if (on != 0 && on != 1) return -4;
    low_level_ = on;
    return 0;
}

int EchoDecoder::Decode(const std::uint8_t* bytes, std::size_t length, int channel) {
    if (bytes == nullptr || length < kPacketHeader) return 0;
    const std::uint32_t format = Word(bytes);
    const std::uint32_t layout = Word(bytes + 8);
    const std::uint32_t range = Word(bytes + 12);
    const int antenna = static_cast<int>(Bits(range, 30, 2));
    int source = antenna;
    if (channel != -1) {
        source = lookup_ != nullptr ? lookup_(channel, antenna, context_) : -1;
        if (source < 0) return -1;
    }
    if (source > 1) return 0;
    if (Bits(format, 0, 8) != kEchoFormat) return 0;

    Packet packet{bytes,
                  length,
                  false,
                  source,
                  static_cast<int>(Bits(layout, 9, 7)),
                  static_cast<int>(Bits(layout, 16, 11)),
                  static_cast<int>(Bits(layout, 27, 2)),
                  static_cast<int>(Bits(range, 0, 6)),
                  static_cast<int>(Bits(range, 16, 11)),
                  static_cast<int>(Bits(range, 28, 2))};
    SourceState& state = sources_[source];
    if (packet.range_index != state.range_index || packet.samples != state.sample_count) {
        for (Line& line : state.lines) line = Line{};
        state.selected = 0;
        state.range_index = packet.range_index;
        state.sample_count = packet.samples;
    }
    // Whether this datagram is the one that came right after the source's last: only then may its first sweep copy
    // the last sweep of that one.
    const int sequence = bytes[kSequenceByte];
    const bool in_order = state.last_sequence >= 0 && sequence == (state.last_sequence + 1) % kSequences;
    packet.in_order = in_order;
    // Until this one is decoded whole, the next datagram follows none.
    state.last_sequence = -1;
    // The lines hold no more; such a packet is not decoded at all, in any encoding.
    if (packet.samples > kEchoLineSamples) return 0;

    std::size_t at = kPacketHeader;
    for (int index = 0; index < packet.sweeps; ++index) {
        // A sweep's bytes are rounded up to whole words, which may reach past the end of the packet.
        if (at > length || length - at < kSweepHeader) return 0;
        const std::uint32_t header = Word(bytes + at);
        at += kSweepHeader;
        const int sweep = static_cast<int>(Bits(header, 0, 13));
        const int second_angle = packet.second_angle_flag == 0 ? 0 : static_cast<int>(Bits(header, 16, 13));
        if (!DecodeSweep(packet, at, index, sweep, state)) return 0;
        DeliverSweep(packet, sweep, second_angle, state);
        state.selected ^= 1;
    }
    state.last_sequence = sequence;
    return 0;
}

bool EchoDecoder::DecodeSweep(const Packet& packet, std::size_t& at, int index, int sweep, SourceState& state) const {
    Line& line = state.lines[state.selected];
    const Line& previous = state.lines[state.selected ^ 1];
    const int wanted = packet.samples;
    line.sweep = sweep;
    if (packet.encoding == 0) {
        if (packet.length - at < static_cast<std::size_t>(wanted)) return false;
        std::memcpy(line.samples.data(), packet.bytes + at, static_cast<std::size_t>(wanted));
        std::memset(line.unknown.data(), 0, static_cast<std::size_t>(wanted));
        at += static_cast<std::size_t>(wanted);
        return true;
    }
    // Encoding 2 codes the first sweep of a packet as encoding 1.
    const int encoding = packet.encoding == 2 && index == 0 ? 1 : packet.encoding;
    const std::size_t start = at;
    // Copies of a sweep that was not the one before would draw another bearing's echoes here, or lost ones: what is
    // copied stays empty, what the sweep codes itself is drawn.
    const RunTarget target{line.samples.data(), line.unknown.data(), previous.samples.data(), previous.unknown.data(),
                           CopiesMayTake(packet, index, sweep, previous)};
    const bool decoded = encoding == 1   ? DecodeRuns<1>(packet.bytes, packet.length, wanted, at, target)
                         : encoding == 2 ? DecodeRuns<2>(packet.bytes, packet.length, wanted, at, target)
                                         : DecodeRuns<3>(packet.bytes, packet.length, wanted, at, target);
    if (!decoded) return false;
    // Each sweep's bytes fill whole words.
    at = start + ((at - start + 3) & ~std::size_t{3});
    return true;
}

bool EchoDecoder::CopiesMayTake(const Packet& packet, int index, int sweep, const Line& previous) {
    // Within a datagram the sweep before is the one the radar coded against; the zeros of a reset are known.
    if (index > 0 || previous.sweep < 0) return true;
    int gap = sweep - previous.sweep;
    if (gap < 0) gap += kSweepsPerTurn;
    return packet.in_order && gap > 0 && gap < kWidestGap;
}

void EchoDecoder::DeliverSweep(const Packet& packet, int sweep, int second_angle, SourceState& state) {
    const int last = state.last_sweep;
    if (last > sweep && last - sweep < kStepBackLimit) {
        state.last_sweep = sweep;
        return;
    }
    if (!delivery_on_) return;
    std::uint8_t* line = state.lines[state.selected].samples.data();
    const auto mode = static_cast<EchoInterpolation>(mode_.load(std::memory_order_relaxed));
    if (mode == EchoInterpolation::kNone) {
        Deliver(packet, EchoLineKind::kReceived, line, sweep, second_angle);
        state.last_sweep = sweep;
        return;
    }
    const int step = step_.load(std::memory_order_relaxed);
    const bool fine = mode == EchoInterpolation::kFillAndThin;
    const int thinning = fine ? step / 2 : 1;
    const int narrowest = fine ? 2 : step / 2;
    const int stride = fine ? 1 : step / 2;

    int gap = 1;
    if (last != -1) {
        gap = sweep - last;
        if (gap < 0) gap += kSweepsPerTurn;
    }
    if (gap < kWidestGap && gap != 0 && gap >= narrowest) {
        const std::uint8_t* previous = state.lines[state.selected ^ 1].samples.data();
        for (int j = stride; j < gap; j += stride) {
            for (int i = 0; i < packet.samples; ++i) {
                const int p = previous[i];
                const int q = line[i];
                between_[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(q > p   ? p + (q - p) * j / gap
                                              : q < p ? q + (p - q) * (gap - j) / gap
                                                      : p);
            }
            int number = last + j;
            if (number >= kSweepsPerTurn) number -= kSweepsPerTurn;
            if (number % thinning == 0)
                Deliver(packet, EchoLineKind::kInterpolated, between_.data(), number, second_angle);
        }
    }
    if (sweep % thinning == 0 && sweep != last) Deliver(packet, EchoLineKind::kReceived, line, sweep, second_angle);
    state.last_sweep = sweep;
}

void EchoDecoder::Deliver(const Packet& packet, EchoLineKind kind, std::uint8_t* samples, int sweep, int second_angle) {
    if (low_level_.load(std::memory_order_relaxed) != 0) SuppressWeak(samples, packet.samples);
    if (sink_ == nullptr) return;
    sink_(
        EchoLine{static_cast<std::int16_t>(packet.source), kind, samples, static_cast<std::uint16_t>(packet.samples),
                 static_cast<std::uint16_t>(packet.range_value), static_cast<std::uint16_t>(packet.range_index),
                 static_cast<std::uint16_t>(sweep), static_cast<std::uint16_t>(second_angle), packet.second_angle_flag},
        context_);
}

}  // namespace kestrova::radar
