/// A made chart for the simulated radar's picture: round a centre, one square island of land from 2 to 3 NM due east,
/// a buoy 4 NM away on 200 degrees, and coverage 12 NM out.
#pragma once

#include <cmath>
#include <numbers>

#include "chartengine/cell/cell_draft.h"
#include "geo/geodesy.h"

namespace radarlink_test {

inline kestrova::CellDraft IslandCell(kestrova::LatLon centre) {
    using namespace kestrova;
    auto point = [&](double bearing, double range) { return ToGeoPoint(DirPosComputation(centre, range, bearing)); };
    auto at = [](double lat, double lon) { return ToGeoPoint(LatLon{lat, lon}); };
    // West side 2 NM east of the centre, north and south sides 0.5 NM from the line due east.
    const double lat_half = 0.5 / 60;
    const double lon_per_nm = 1 / (60 * std::cos(centre.lat * std::numbers::pi / 180));
    const double west = centre.lon + 2 * lon_per_nm, east = centre.lon + 3 * lon_per_nm;
    FeatureDraft island{ObjectClass::LNDARE,
                        Primitive::kArea,
                        {},
                        {{{at(centre.lat - lat_half, west), at(centre.lat - lat_half, east),
                           at(centre.lat + lat_half, east), at(centre.lat + lat_half, west)}}}};
    FeatureDraft buoy{ObjectClass::BOYLAT, Primitive::kPoint, {}, {{{point(200, 4)}}}};
    FeatureDraft coverage{ObjectClass::M_COVR,
                          Primitive::kArea,
                          {{Attribute::CATCOV, "1"}},
                          {{{point(225, 12), point(135, 12), point(45, 12), point(315, 12)}}}};
    return CellDraft{.info = {.name = "ZZ5ISLND",
                              .edition = 1,
                              .issue_date = QDate(2026, 1, 1),
                              .update_date = QDate(2026, 1, 1),
                              .scale = 20000,
                              .usage = UsageBand::kHarbour},
                     .features = {coverage, island, buoy}};
}

/// The distance from the centre to the island's west or east coast along the line due east, NM.
inline double IslandCoast(kestrova::LatLon centre, double nm) {
    const double lon_per_nm = 1 / (60 * std::cos(centre.lat * std::numbers::pi / 180));
    return kestrova::InvPosComputation(centre, kestrova::LatLon{centre.lat, centre.lon + nm * lon_per_nm}).distance;
}

}  // namespace radarlink_test
