/// Installs offered cells into one database, side by side.
#pragma once

#include "chartengine/install/exchange_set.h"
#include "chartengine/store/chart_library.h"
#include "chartengine/store/database_folder.h"

namespace kestrova {

/// A result for each cell, in their order. `compiler` is the path of the cellcompiler program.
std::vector<CellResult> InstallCells(const std::vector<OfferedCell>& cells, DatabaseWriter& database,
                                     const QString& compiler, const InstallProgress& progress,
                                     const std::stop_token& stop);

}  // namespace kestrova
