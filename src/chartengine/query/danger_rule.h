/// What counts as a danger, and what as an area with special conditions.
#pragma once

#include "chartengine/query/danger_search.h"

namespace kestrova {

class DangerRule {
public:
    DangerRule(const Cell& cell, const DangerCriteria& criteria);

    /// The class under which the feature is reported as a danger, if it is one. Soundings are judged singly.
    std::optional<ObjectClass> DangerClassOf(const Feature& feature) const;
    bool IsDanger(const Sounding& sounding) const;
    static bool HasSpecialConditions(const Feature& feature);

private:
    bool IsSafetyContour(const Feature& contour) const;
    double SafetyDepth() const { return criteria_.safety_depth.value_or(criteria_.safety_contour); }

    DangerCriteria criteria_;
    std::optional<double> contour_in_use_;  ///< The safety contour, or the next deeper one that the cell has.
};

}  // namespace kestrova
