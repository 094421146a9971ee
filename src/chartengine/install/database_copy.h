/// Installs from the folder of a database that was compiled elsewhere, such as on another console.
#pragma once

#include "chartengine/store/chart_library.h"

namespace kestrova {

class DatabaseWriter;

/// Null unless the folder is that of a database with cells.
ChartDatabasePtr OpenOfferedDatabase(const QString& folder);

bool IsNewerCell(const CellInfo& cell, const CellInfo& than);

/// Copies the cells that are missing or newer. A cell is never replaced by an older one.
std::vector<CellResult> CopyCells(const ChartDatabase& source, DatabaseWriter& database,
                                  const InstallProgress& progress, std::stop_token stop);

}  // namespace kestrova
