#include "navigation/target_prediction.h"

#include "core/state/target_table.h"
#include "geo/units.h"

namespace kestrova {

const RhumbCourse& PredictionLines::Of(int slot, GeoPoint from, double course) {
    if (std::ssize(lines_) <= slot) lines_.resize(slot + 1);
    std::optional<RhumbCourse>& line = lines_[slot];
    if (!line || line->From() != from || line->Bearing() != course) line.emplace(from, course);
    return *line;
}

void PredictTargets(TargetTable& table, PredictionLines& lines) {
    constexpr int kLongestPredictionSeconds = 12;
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Arpa_typ& target = table[slot];
        // A simulated target is sailed by the second, and its age is that since it was made.
        if (target.IsFree() || target.kind == TargetKind::kSimulated || !target.HasMotion()) continue;
        if (target.age <= 0 || target.age > kLongestPredictionSeconds) continue;
        target.pos = lines.Of(slot, target.last_pos, target.course)
                         .At(static_cast<double>(target.age) * target.speed / kSecondsPerHour);
    }
}

void PredictTargets(TargetTable& table) {
    PredictionLines lines;
    PredictTargets(table, lines);
}

}  // namespace kestrova
