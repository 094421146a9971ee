/// The invented coast of the demo, Alder Sound, which lies where the real ocean is empty.
#pragma once

#include <cmath>
#include <vector>

#include "geo/position.h"
#include "geo/units.h"

namespace kestrova {

/// Miles east and north of the mouth of the sound.
struct Spot {
    double x = 0;
    double y = 0;
};
using Outline = std::vector<Spot>;

inline LatLon ToLatLon(Spot spot) {
    constexpr LatLon kOrigin = {.lat = 56, .lon = -20};
    return {.lat = kOrigin.lat + spot.y / 60, .lon = kOrigin.lon + spot.x / 60 / std::cos(deg2rad(kOrigin.lat))};
}

inline GeoPoint ToGeoPoint(Spot spot) {
    return ToGeoPoint(ToLatLon(spot));
}

/// The centre line of the buoyed fairway, from seaward.
inline const Outline kFairway = {{0.3, -3.4}, {0.2, -1.2}, {0.5, 0.6}, {-0.1, 2.0}, {-0.1, 3.1}};

/// Of high water, where the coastline is drawn.
inline constexpr double kShoreHeight = 2;

/// Metres above chart datum; the sea bed is negative.
double HeightAt(Spot spot);

}  // namespace kestrova
