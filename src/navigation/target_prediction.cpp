/*
 * Places moving targets where they should be between two reports. PredictTargets turns a target's
 * age and speed into a distance, and PredictionLines turns that into a place on the line from the
 * last report, working out again only what has changed.
 */
#include "navigation/target_prediction.h"

#include "core/state/target_table.h"
#include "geo/units.h"

namespace kestrova {

GeoPoint PredictionLines::At(int slot, GeoPoint from, double course, double distance) {
    if (std::ssize(lines_) <= slot) lines_.resize(slot + 1);
    std::optional<Line>& line = lines_[slot];
    if (!line || line->course.From() != from || line->course.Bearing() != course) {
        // A new line skips the shortcut below, since its place is not yet worked out although its
        // distance already matches.
        line.emplace(Line{.course = RhumbCourse(from, course), .distance = distance, .at = {}});
    } else if (line->distance == distance) {
        return line->at;
    }
    line->distance = distance;
    line->at = line->course.At(distance);
    return line->at;
}

void PredictTargets(TargetTable& table, PredictionLines& lines) {
    constexpr int kLongestPredictionSeconds = 12;
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Arpa_typ& target = table[slot];
        // A simulated target is sailed by the second, and its age is that since it was made.
        if (target.IsFree() || target.kind == TargetKind::kSimulated || !target.HasMotion()) continue;
        if (target.age <= 0 || target.age > kLongestPredictionSeconds) continue;
        // Reckoned from the last report and not from the previous prediction, so errors do not add
        // up: 10 s at 18 knots is 0.05 NM.
        target.pos = lines.At(slot, target.last_pos, target.course,
                              static_cast<double>(target.age) * target.speed / kSecondsPerHour);
    }
}

void PredictTargets(TargetTable& table) {
    PredictionLines lines;
    PredictTargets(table, lines);
}

}  // namespace kestrova
