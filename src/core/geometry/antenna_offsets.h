/// From where things are mounted on board to the offsets that move a fix to them and draw the hull around it.
#pragma once

#include "core/state/own_ship_state.h"

namespace kestrova {

struct Settings_typ;

/// Whose antenna the position comes from.
struct AntennaChoice {
    PositionSource primary = PositionSource::kSensor1;
    PositionSource secondary = PositionSource::kNone;
    PositionSource reckoned_from = PositionSource::kNone;  ///< The sensor that dead reckoning started from.
    bool radar_1_first = true;
};

AntennaGeometry ComputeAntennaOffsets(const Settings_typ& ship, const AntennaChoice& choice);

}  // namespace kestrova
