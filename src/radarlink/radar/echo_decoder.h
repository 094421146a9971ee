/// Turns the radar's echo datagrams into sweep lines: decodes the four sample encodings, fills gaps between sweeps or
/// thins them out, and suppresses weak echoes, then hands each line to the echo callback.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kestrova::radar {

/// Samples per line that the decoder keeps; a packet that announces more is not decoded.
constexpr int kEchoLineSamples = 1024;
/// Room past a line's end that a run may scribble on; never delivered.
constexpr int kEchoLineSlack = 16;
/// Sweep numbers of one antenna turn.
constexpr int kSweepsPerTurn = 8192;

enum class EchoLineKind : std::int32_t { kReceived = 1, kInterpolated = 4 };

/// One delivered line; `samples` is valid only during the call.
struct EchoLine {
    std::int16_t source = 0;
    EchoLineKind kind = EchoLineKind::kReceived;
    const std::uint8_t* samples = nullptr;
    std::uint16_t sample_count = 0;
    std::uint16_t range_value = 0;
    std::uint16_t range_index = 0;
    std::uint16_t sweep = 0;
    std::uint16_t second_angle = 0;
    std::int32_t second_angle_flag = 0;
};

/// Where a line goes; null delivers nothing.
using EchoSink = void (*)(const EchoLine& line, void* context);

/// Maps (link channel, antenna) to a radar source index, or -1.
using EchoSourceLookup = int (*)(int channel, int antenna, void* context);

enum class EchoInterpolation : int { kNone = 0, kFill = 1, kFillAndThin = 2 };

/// The settings are written by the caller's thread and read by the decoding task; a change takes effect with the
/// next packet. The per-source lines are touched only by the decoding task.
class EchoDecoder {
public:
    /// Both are called on the decoding task; the lookup is not called for a sender of no link channel.
    EchoDecoder(EchoSourceLookup lookup, EchoSink sink, void* context);

    /// 0, 1 or 2; else -4.
    int SetInterpolation(int mode);
    /// Choice 0, 1, 2 gives a sweep step of 8, 4, 2; else -4.
    int SetSweepTotal(int choice);
    /// 0 or 1; else -4.
    int SetLowLevelSuppression(int on);
    /// Until delivery is switched on, packets are decoded into the lines but nothing reaches the sink.
    void StartDelivery() { delivery_on_ = true; }

    /// `channel` is the link channel whose radar sent it, or -1 for a sender of no channel: then the antenna number
    /// is the source. 0, or -1 when the packet belongs to no radar source.
    int Decode(const std::uint8_t* packet, std::size_t length, int channel);

private:
    /// A line's samples, and which of them are not known: a copy of a sweep that was not the one just before it
    /// holds another bearing's echoes, or lost ones, and so does every copy of such a sample. Those samples read 0.
    struct Line {
        std::array<std::uint8_t, kEchoLineSamples + kEchoLineSlack> samples{};
        std::array<std::uint8_t, kEchoLineSamples + kEchoLineSlack> unknown{};  ///< 1 where it is not known
        int sweep = -1;  ///< the sweep number it holds; -1 for the zeros of a reset
    };
    struct SourceState {
        int range_index = -1;
        int sample_count = 0;
        int last_sweep = -1;
        int last_sequence = -1;  ///< the sequence byte of the source's last datagram
        int selected = 0;
        std::array<Line, 2> lines{};
    };
    struct Packet;

    bool DecodeSweep(const Packet& packet, std::size_t& at, int index, int sweep, SourceState& state) const;
    static bool CopiesMayTake(const Packet& packet, int index, int sweep, const Line& previous);
    void DeliverSweep(const Packet& packet, int sweep, int second_angle, SourceState& state);
    void Deliver(const Packet& packet, EchoLineKind kind, std::uint8_t* samples, int sweep, int second_angle);

    std::atomic<int> mode_{static_cast<int>(EchoInterpolation::kFill)};
    std::atomic<int> step_{4};
    std::atomic<int> low_level_{0};
    std::atomic<bool> delivery_on_{false};
    EchoSourceLookup lookup_;
    EchoSink sink_;
    void* context_;
    std::array<SourceState, 2> sources_{};
    std::array<std::uint8_t, kEchoLineSamples> between_{};
};

}  // namespace kestrova::radar
