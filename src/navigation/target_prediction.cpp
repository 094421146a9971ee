#include "navigation/target_prediction.h"

#include "core/state/target_table.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {

void PredictTargets(TargetTable& table) {
    constexpr int kLongestPredictionSeconds = 12;
    for (Arpa_typ& target : table.targets) {
        // A simulated target is sailed by the second, and its age is that since it was made.
        if (target.IsFree() || target.kind == TargetKind::kSimulated || !target.HasMotion()) continue;
        if (target.age <= 0 || target.age > kLongestPredictionSeconds) continue;
        target.pos = RL_DirPosComputation(
            target.last_pos, static_cast<double>(target.age) * target.speed / kSecondsPerHour, target.course);
    }
}

}  // namespace kestrova
