/// Moves the targets on between their reports.
#pragma once

#include <optional>
#include <vector>

#include "geo/geodesy.h"

namespace kestrova {

struct TargetTable;

/// The rhumb line that each target sails from its last report, kept until a report changes its start or course, and
/// the last place predicted on it: passes come more often than a target's age grows by a second.
class PredictionLines {
public:
    /// Where the target of `slot` is once it has sailed `distance` NM from `from` on `course`.
    GeoPoint At(int slot, GeoPoint from, double course, double distance);

private:
    struct Line {
        RhumbCourse course;
        double distance = 0;
        GeoPoint at;
    };
    std::vector<std::optional<Line>> lines_;
};

/// Once per own-ship pass. A target that has been silent for long stays where it was last predicted.
void PredictTargets(TargetTable& table, PredictionLines& lines);
void PredictTargets(TargetTable& table);

}  // namespace kestrova
