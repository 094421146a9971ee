/// The current, as the difference between own ship's motion over the ground and through the water.
#pragma once

#include <array>

namespace kestrova {

struct OwnShipState;

class SetAndDrift {
public:
    explicit SetAndDrift(OwnShipState& ship) : ship_(ship) {}

    /// Once per own-ship pass. What a current meter reports is left as it is.
    void Update();

private:
    OwnShipState& ship_;
    std::array<double, 15> DriftHistory{};  ///< Newest first; the drift is their mean.
};

}  // namespace kestrova
