/// The two antigrounding checks as plain functions: the sector ahead of the ship, and the corridor of a route.
#pragma once

#include <array>

#include "chartview/dangers/danger_object.h"
#include "chartview/view_settings.h"

namespace kestrova {

/// The ship, the port end, the end dead ahead, the starboard end, and the ship again.
using DangerSector = std::array<GeoPoint, 5>;

/// As long as the run in `seconds`, and wider on the side that the ship is turning to.
DangerSector LayDangerSector(const ReferencePosition& ship, double seconds, double half_angle);

/// The water about and ahead of the ship; a search that fails counts as a danger.
DangerLists CheckAhead(const DangerSearch& search, std::span<const GeoPoint> area, std::stop_token stop = {});

/// One piece of a route's corridor.
struct TRouteCheckLeg {
    int LegIndex = 0;
    bool LegFlag = false;  ///< The turn at the start of that leg.
    std::vector<GeoPoint> Points;

    bool operator==(const TRouteCheckLeg&) const = default;
};

enum class RepeatedAreas { kOncePerLeg, kOncePerRoute };

/// In order of legs, a leg's turn first. A piece whose search fails leaves a marker among the areas.
DangerLists CheckRoute(const DangerSearch& search, std::span<const TRouteCheckLeg> pieces, RepeatedAreas repeated,
                       std::stop_token stop = {});

}  // namespace kestrova
