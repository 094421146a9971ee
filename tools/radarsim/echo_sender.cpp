#include "radarsim/echo_sender.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace radarsim {

namespace {

/// A sender that fell behind (after a fault, say) sends no more than this of the past at once.
constexpr long long kMostBehind = 64;
constexpr int kRingFirst = 248;
constexpr int kRingEnd = 256;
constexpr std::uint8_t kRingLevel = 254;
/// With copies across datagrams, every this many sent sweeps one is coded whole (8 a turn).
constexpr long long kWholeSweepEvery = 256;
/// The foreign sweep: another radar's echo out to 200 samples, on the far side of the turn.
constexpr int kForeignSamples = 200;
constexpr std::uint8_t kForeignLevel = 128;
constexpr int kForeignOffset = 4096;

void PutWord(std::vector<std::uint8_t>& datagram, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) datagram[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

double RangeOfIndex(int range_index) {
    static constexpr std::array<double, 19> kRanges = {0.125, 0.25, 0.5, 0.75, 1,  1.5, 2,  3,  4,  6,
                                                       8,     12,   16,  24,   32, 48,  72, 96, 120};
    return kRanges[static_cast<std::size_t>(std::clamp(range_index, 0, 18))];
}

int HeadingSweeps(double heading) {
    const auto sent = static_cast<int>(std::lround(heading / 360 * kSentSweepsPerTurn)) % kSentSweepsPerTurn;
    return (sent + kSentSweepsPerTurn) % kSentSweepsPerTurn * kSweepStep;
}

EchoSender::EchoSender(Picture picture, std::shared_ptr<RadarScene> scene)
    : picture_(picture), scene_(std::move(scene)) {}

void EchoSender::Samples(int bearing, std::span<std::uint8_t> samples) {
    if (picture_ == Picture::Ring) {
        std::ranges::fill(samples, 0);
        for (int j = kRingFirst; j < kRingEnd && static_cast<std::size_t>(j) < samples.size(); ++j)
            samples[static_cast<std::size_t>(j)] = kRingLevel;
        return;
    }
    scene_->Sweep(bearing, samples);
}

void EchoSender::Tick(std::chrono::steady_clock::time_point now, const RadarSetup& setup, DatagramOut& out) {
    if (!origin_) origin_ = now;
    if (!setup.transmitting) {
        start_.reset();  // in stand-by the antenna stands still
        before_.clear();
        return;
    }
    // With a heading the antenna's angle is counted from the bow, as a radar on a ship counts it, and the heading goes
    // with every sweep as its second angle. Kept to whole sent sweeps, so that the sweeps stay on their numbers.
    const int heading = HeadingSweeps(setup.heading);
    const EchoFormat format{.encoding = setup.encoding,
                            .samples = kSweepSamples,
                            .range_index = setup.range_index,
                            .range_value = kSweepSamples,
                            .antenna = setup.antenna,
                            .second_angle_flag = heading != 0 ? 1 : 0};
    if (picture_ == Picture::Chart) {
        scene_->Follow({setup.lat, setup.lon},
                       PolarGrid{.bearings = kSentSweepsPerTurn,
                                 .cells = kSweepSamples,
                                 .cell_nm = RangeOfIndex(setup.range_index) / kSweepSamples},
                       std::chrono::duration<double>(now - *origin_).count());
    }
    if (!start_) {
        start_ = now;
        next_ = 0;
    }
    const auto due = static_cast<long long>((now - *start_) * kSentSweepsPerTurn / kTurnTime);
    next_ = std::max(next_, due - kMostBehind);
    if (next_ >= due) return;

    const bool across = setup.copies_across && format.encoding == 3;
    if (!across) before_.clear();
    if (setup.foreign_sweep) SendForeign(format, static_cast<int>(next_ % kSentSweepsPerTurn) * kSweepStep, out);

    std::vector<std::uint8_t> samples(kSweepSamples);
    std::optional<EchoDatagram> datagram;
    auto finish = [&] {
        if (!datagram || datagram->Sweeps() == 0) return;
        if (across) before_ = datagram->Last();
        out.SendEcho(datagram->Finish());
    };
    auto send = [&] {
        finish();
        if (before_.empty()) {
            datagram.emplace(format, sequence_++);
        } else {
            datagram.emplace(format, sequence_++, before_);
        }
    };
    send();
    for (; next_ < due; ++next_) {
        const int antenna_angle = static_cast<int>(next_ % kSentSweepsPerTurn);
        if (antenna_angle == 0 && setup.faulty_lengths) SendBroken(format, out);
        Samples((antenna_angle + heading / kSweepStep) % kSentSweepsPerTurn, samples);
        const int sweep = antenna_angle * kSweepStep;
        const bool may_copy = !across || setup.copies_always || next_ % kWholeSweepEvery != 0;
        if (!datagram->Add(sweep, samples, heading, may_copy)) {
            send();
            datagram->Add(sweep, samples, heading, may_copy);
        }
    }
    finish();
}

void EchoSender::SendForeign(const EchoFormat& format, int sweep, DatagramOut& out) {
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(format.samples), 0);
    std::fill_n(samples.begin(), std::min(kForeignSamples, format.samples), kForeignLevel);
    // Numbered on as the radar's own are, so that only its sweep number tells it apart.
    EchoDatagram foreign(format, sequence_++);
    foreign.Add((sweep + kForeignOffset) % (kSentSweepsPerTurn * kSweepStep), samples, 0, false);
    out.SendEcho(foreign.Finish());
}

void EchoSender::SendBroken(const EchoFormat& format, DatagramOut& out) {
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(format.samples), 200);
    EchoDatagram sound(format, sequence_++);
    sound.Add(0, samples);
    const std::vector<std::uint8_t> whole = sound.Finish();

    // Cut off inside its sweep.
    out.SendEcho(std::span(whole).first(kEchoHeaderBytes + 3));
    // Announces far more sweeps than it holds.
    std::vector<std::uint8_t> counted = whole;
    PutWord(counted, 8,
            (static_cast<std::uint32_t>(counted[8]) | counted[9] << 8 | counted[10] << 16 |
             static_cast<std::uint32_t>(counted[11]) << 24 | 0x7Fu << 9));
    out.SendEcho(counted);
    // Raw samples, more of them to a sweep than any line holds.
    std::vector<std::uint8_t> wide(kLongestEchoDatagram, 100);
    std::copy_n(whole.begin(), kEchoHeaderBytes, wide.begin());
    PutWord(wide, 8, (kLongestEchoDatagram / 4 - 1) | 1u << 9 | 2047u << 16);
    PutWord(wide, 16, 0);
    out.SendEcho(wide);
    // Shorter than a header, and longer than any echo datagram.
    out.SendEcho(std::span(whole).first(5));
    std::vector<std::uint8_t> huge(2000, 0x55);
    huge[0] = 2;
    out.SendEcho(huge);
}

}  // namespace radarsim
