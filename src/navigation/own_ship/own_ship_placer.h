/// Puts own ship on the chart from the chosen sources, and sails her on between fixes.
#pragma once

#include <chrono>
#include <optional>

#include "geo/position.h"

namespace kestrova {

class Clock;
struct OwnShipState;
struct Requests;

/// What the operator adds to every position, where the chart's datum and the sensor's disagree.
struct PositionOffset {
    bool applied = false;  ///< While its panel is shown, so that it is never forgotten.
    LatLon degrees;
};

/// Says on which ticks the own-ship pass runs: soon after a fix, and about once a second without.
class OwnShipCadence {
public:
    OwnShipCadence(const OwnShipState& ship, Requests& requests) : ship_(ship), requests_(requests) {}

    /// Every 100 ms.
    bool IsPassDue();
    /// At the pole own ship has no position that a pass could use: the passes wait for a fix.
    bool IsAtPole() const;

private:
    const OwnShipState& ship_;
    Requests& requests_;
    int SensorChoiceCountdown = 20;  ///< The sensors get two seconds to be heard first.
};

class OwnShipPlacer {
public:
    OwnShipPlacer(OwnShipState& ship, const PositionOffset& offset, const Clock& clock)
        : ship_(ship), offset_(offset), clock_(clock) {}

    /// After the sources have been chosen.
    void PlaceOwnShip();
    /// Moves every sensor record on by the run since the last pass; a fix that comes replaces the result.
    void AdvanceSensorRecords();

private:
    GeoPoint AntennaNow(LatLon reported) const;

    OwnShipState& ship_;
    const PositionOffset& offset_;
    const Clock& clock_;
    std::optional<std::chrono::milliseconds> last_advance_;
};

}  // namespace kestrova
