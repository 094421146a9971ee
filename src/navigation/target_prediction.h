/// Moves the targets on between their reports.
#pragma once

#include <optional>
#include <vector>

#include "geo/geodesy.h"

namespace kestrova {

struct TargetTable;

/// The rhumb line that each target sails from its last report, kept until a report changes its start or course.
class PredictionLines {
public:
    const RhumbCourse& Of(int slot, GeoPoint from, double course);

private:
    std::vector<std::optional<RhumbCourse>> lines_;
};

/// Once per own-ship pass. A target that has been silent for long stays where it was last predicted.
void PredictTargets(TargetTable& table, PredictionLines& lines);
void PredictTargets(TargetTable& table);

}  // namespace kestrova
