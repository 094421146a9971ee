/// The depths that a picture shows, as points of the sea floor for the 3D programs.
#pragma once

#include <QPoint>
#include <vector>

#include "geo/position.h"

namespace kestrova {

struct Scene;

/// One point of the sea floor.
struct TMap3DPoint {
    int x = 0;      ///< Chart units; in relative mode east of the area's west edge, shrunk by the cosine of its south.
    int y = 0;      ///< Chart units; in relative mode north of the area's south edge.
    double z = 0;   ///< Height: negative below the datum.
    QPoint window;  ///< Where it shows in the view.

    bool operator==(const TMap3DPoint&) const = default;
};

struct DepthPointRequest {
    float foul_depth = 0;       ///< Metres, for an obstruction that is a foul area and has no sounding.
    float vertical_factor = 1;  ///< Multiplies every height.
    bool plain = false;         ///< Chart units as they are, else relative to the area's south-west corner.
};

/// Soundings, contours, coastlines, rocks, and obstructions and wrecks that are no areas, inside `area`, each from the
/// cell that shows at its place.
std::vector<TMap3DPoint> CollectDepthPoints(const Scene& scene, const GeoRect& area, const DepthPointRequest& request);

}  // namespace kestrova
