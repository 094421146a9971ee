/// Decides, from editions and update numbers, what an offered cell does to the installed one.
#pragma once

#include "chartengine/cell/cell.h"
#include "chartengine/install/compile_job.h"
#include "chartengine/store/chart_library.h"

namespace kestrova {

struct CellPlan {
    CellOutcome outcome;
    CompileJob job = {};  ///< For kInstalled and kUpdated.
};

/// `installed` is null when there is none. Throws a Refusal.
CellPlan PlanCell(const OfferedCell& offered, const Cell* installed);

}  // namespace kestrova
