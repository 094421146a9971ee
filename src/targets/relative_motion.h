/// From a target's motion as seen from own ship to its true motion.
#pragma once

namespace kestrova {

struct OsdRecord;
struct OwnShipState;

struct Motion {
    double course = 0;  ///< Degrees.
    double speed = 0;   ///< Knots.
};

/// Adds own ship's motion: as the reporting radar knows it while that sends OSD, else over ground or through the water.
Motion ConvertRelativeMotion(Motion relative, const OwnShipState& ship, const OsdRecord& radar, bool through_water);

}  // namespace kestrova
