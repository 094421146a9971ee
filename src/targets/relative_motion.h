/// From a target's motion as seen from own ship to its true motion.
#pragma once

namespace kestrova {

struct OsdRecord;
struct OwnShipState;

struct Motion {
    double course = 0;  ///< Degrees.
    double speed = 0;   ///< Knots.
};

/// Which of own ship's figures stand for her motion where no radar's own-ship data does. Each acts alone.
struct OwnMotionChoice {
    bool water_speed = false;  ///< Speed through the water, while it is valid, in place of speed over ground.
    bool heading = false;      ///< Heading in place of course over ground.
};

/// Adds own ship's motion: as the reporting radar knows it while that sends OSD, else over ground or as `choice` says.
Motion ConvertRelativeMotion(Motion relative, const OwnShipState& ship, const OsdRecord& radar,
                             OwnMotionChoice choice = {});

}  // namespace kestrova
