/// The ships the simulated radar is told of, from its command line or from a log of AIS sentences: each sails on at
/// its course and speed from where it was last reported.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/position.h"

namespace radarsim {

struct Ship {
    int mmsi = 0;               ///< 0 for a ship of the command line
    kestrova::LatLon position;  ///< at the radar's start
    double course = 0;          ///< degrees true
    double knots = 0;

    kestrova::LatLon After(double seconds) const;
};

/// "LAT,LON,COURSE,KNOTS"; nothing when it is not.
std::optional<Ship> ParseShip(const std::string& text);

/// The last position report of each vessel in a log of VDM sentences (a line may begin with anything, such as a
/// time); own ship's VDO reports are left out. A sentence whose checksum is wrong is dropped. Nothing when the file
/// cannot be read.
std::optional<std::vector<Ship>> ReadAisShips(const std::string& path);

}  // namespace radarsim
