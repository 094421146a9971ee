/// What a planned route must keep clear of, besides the charts' dangers at the ship's draught.
#pragma once

#include <vector>

#include "chartengine/cell/cell_info.h"

namespace kestrova {

struct RouteOptions {
    double draught = 0;             ///< Metres. 0 still keeps the route off what dries.
    double ship_height = 0;         ///< Metres: she passes under a bridge or cable of more clearance.
    bool inshore = true;            ///< It may pass close along the coast.
    bool rivers = false;            ///< It may run up rivers and canals.
    bool deep_water_first = false;  ///< Water outside the deep-water routes costs more.
    /// Metres kept from land, shoal water and dangers. The danger search sees the charted shapes, so a route that
    /// keeps this far from them passes it.
    double clearance = 90;
    /// Bridges, cables and the areas that a restriction closes are open: a way planned so, at no draught, crosses
    /// what closes the way where the plan finds none.
    bool diagnosing = false;
};

/// Areas that the route may not enter: closed passages and the operator's restrictions.
struct RouteBarriers {
    std::vector<GeoRing> areas;
};

}  // namespace kestrova
