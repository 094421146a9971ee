/// Puts a cell together: GDAL's geometry, the ledger's attributes, and the files that those name.
#pragma once

#include "chartengine/cell/cell_draft.h"
#include "chartengine/install/compile_job.h"

namespace kestrova {

/// Throws a Refusal.
CellDraft AssembleCell(const CompileJob& job);

}  // namespace kestrova
