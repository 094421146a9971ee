/// The Mercator projection of the WGS 84 ellipsoid, in chart units: the equator is 2^32 long.
#pragma once

#include <cstdint>

namespace kestrova {

inline constexpr double kEquatorUnits = 4294967296.0;
/// The projection is cut off here; positions nearer to a pole are drawn on this parallel.
inline constexpr double kMercatorLimitDegrees = 89.0;

/// The distance of a parallel from the equator on the chart. Read from a table: it is called for every vertex.
double MercatorNorthing(std::int32_t latitude);
/// The inverse of MercatorNorthing.
std::int32_t MercatorLatitude(double northing);
/// The metres on the ground that one unit of the projection spans at a latitude.
double MetresPerMercatorUnit(std::int32_t latitude);

}  // namespace kestrova
