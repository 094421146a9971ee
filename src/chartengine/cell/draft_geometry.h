/// What is worked out once, when a cell is compiled, from the shape of a single path or feature.
#pragma once

#include <span>
#include <vector>

#include "chartengine/cell/cell_draft.h"
#include "chartengine/cell/cell_plane.h"

namespace kestrova {

/// The points of a path's edge, both its junctions included.
std::span<const GeoPoint> PointsOfEdge(const PathDraft& path, std::size_t edge);

/// See GeoPath::weights.
std::vector<std::uint8_t> ThinningWeights(const PathDraft& path, const CellPlane& plane);

/// In square chart units.
double RingArea(std::span<const GeoPoint> ring, const CellPlane& plane);
bool AreaContains(const FeatureDraft& area, GeoPoint point, const CellPlane& plane);

/// See Feature::Position.
GeoPoint AnchorOf(const FeatureDraft& feature, const CellPlane& plane);

}  // namespace kestrova
