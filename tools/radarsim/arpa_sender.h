/// The simulated radar's tracked (ARPA) targets: every half second a "$ARPA" message for each fixed target of the
/// scene, in datagrams to the target port.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "radarsim/picture.h"
#include "radarsim/radar_scene.h"

namespace radarsim {

constexpr std::chrono::milliseconds kArpaInterval{500};
/// The most targets one radar tracks.
constexpr int kMostArpaTargets = 255;

/// One "$ARPA" message: the header text, padded to 25 characters with its "$", then the record.
std::vector<std::uint8_t> ArpaMessage(int mark, std::span<const std::uint8_t> record);
/// The target record: position east and north of the radar in NM and its motion east and north in knots, true and
/// relative alike (the radar stands still), 16.16; the second point is where it comes closest.
std::vector<std::uint8_t> FixedTargetRecord(int number, const FixedTarget& target);
/// Its judgement: the closest approach in NM and the minutes until then, 16.16.
std::vector<std::uint8_t> JudgementRecord(int number, const FixedTarget& target);

/// Where a target comes closest to the radar, east and north in NM, and in how many minutes (0 when it is past).
struct ClosestApproach {
    double east = 0;
    double north = 0;
    double minutes = 0;
};
ClosestApproach ClosestApproachOf(const FixedTarget& target);

class ArpaSender : public PictureSender {
public:
    explicit ArpaSender(std::shared_ptr<RadarScene> scene);
    void Tick(std::chrono::steady_clock::time_point now, const RadarSetup& setup, DatagramOut& out) override;

private:
    std::shared_ptr<RadarScene> scene_;
    std::optional<std::chrono::steady_clock::time_point> last_;
    std::uint8_t sequence_ = 0;
};

}  // namespace radarsim
