/// The simulated radar's echo sender: one antenna turn after another, each sweep of the picture in an echo datagram.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "radarsim/echo_encoder.h"
#include "radarsim/options.h"
#include "radarsim/picture.h"
#include "radarsim/radar_scene.h"

namespace radarsim {

/// The range of each range index, in NM, for sweeps of 496 samples.
double RangeOfIndex(int range_index);

/// Samples per sweep, and what the header gives as samples to the range.
constexpr int kSweepSamples = 496;
/// Every fourth sweep number is sent: 2048 sweeps a turn.
constexpr int kSweepStep = 4;
constexpr int kSentSweepsPerTurn = 8192 / kSweepStep;
/// 25 turns a minute.
constexpr std::chrono::milliseconds kTurnTime{2400};

/// The heading in sweep numbers (8192 to a turn), rounded to a whole sent sweep.
int HeadingSweeps(double heading);

class EchoSender : public PictureSender {
public:
    EchoSender(Picture picture, std::shared_ptr<RadarScene> scene);
    void Tick(std::chrono::steady_clock::time_point now, const RadarSetup& setup, DatagramOut& out) override;

    /// The samples of one sent sweep (bearing index 0 to 2047) as they go out.
    void Samples(int bearing, std::span<std::uint8_t> samples);

private:
    void SendBroken(const EchoFormat& format, DatagramOut& out);
    /// One sweep of another radar's picture, between two datagrams of this one's.
    void SendForeign(const EchoFormat& format, int sweep, DatagramOut& out);

    Picture picture_;
    std::shared_ptr<RadarScene> scene_;
    std::optional<std::chrono::steady_clock::time_point> start_;
    /// The first tick: the ships sail from there.
    std::optional<std::chrono::steady_clock::time_point> origin_;
    long long next_ = 0;  ///< sweeps sent since the start
    std::uint8_t sequence_ = 0;
    /// The last sweep sent, as the receiver decoded it, where the next datagram may copy it.
    std::vector<std::uint8_t> before_;
};

}  // namespace radarsim
