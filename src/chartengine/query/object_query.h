/// Finds the objects, lights and cells at a place.
#pragma once

#include <functional>
#include <vector>

#include "chartengine/query/chart_object.h"

namespace kestrova {

/// Says whether a feature counts, for instance because it is displayed. An empty filter admits all.
using FeatureFilter = std::function<bool(const Feature&)>;

/// The objects of one cell that truly meet the box: points and single soundings, then lines, then areas, the smaller
/// first. The caller picks the cell, usually the one that the picture shows there.
std::vector<ChartObject> ObjectsInBox(const QString& database, const CellPtr& cell, const GeoRect& box,
                                      const FeatureFilter& filter = {});

/// The lights of one cell inside the box, those of one position together.
std::vector<ChartObject> LightsInBox(const QString& database, const CellPtr& cell, const GeoRect& box);

/// OBJNAM of the feature, else that of the structure that carries it.
QString ObjectName(const Feature& feature);

/// The cells that have data at the point, best first, as indexes into ChartDatabase::Cells().
std::vector<std::size_t> CellsCovering(const ChartDatabase& database, GeoPoint point);

}  // namespace kestrova
