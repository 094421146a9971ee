/// Moves the targets on between their reports.
#pragma once

namespace kestrova {

struct TargetTable;

/// Once per own-ship pass. A target that has been silent for long stays where it was last predicted.
void PredictTargets(TargetTable& table);

}  // namespace kestrova
