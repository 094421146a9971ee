/// Marks the dangers that the look-ahead check has found, as far as they lie in the water that it searched.
#pragma once

#include "chartview/dangers/danger_jobs.h"

namespace kestrova {

struct PaintContext;

/// Only those of a database that `shown` holds: a chart that has been taken away is not marked.
void DrawDangerHighlights(const PaintContext& context, std::span<const GeoPoint> searched,
                          std::span<const TDatabaseDangerObjects> dangers, const ChartDatabases& shown);

}  // namespace kestrova
