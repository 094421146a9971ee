/// Marks the dangers that the look-ahead check has found, as far as they lie in its sector.
#pragma once

#include "chartview/dangers/danger_jobs.h"

namespace kestrova {

struct PaintContext;

/// Only those of a database that `shown` holds: a chart that has been taken away is not marked.
void DrawDangerHighlights(const PaintContext& context, const DangerSector& sector,
                          std::span<const TDatabaseDangerObjects> dangers, const ChartDatabases& shown);

}  // namespace kestrova
