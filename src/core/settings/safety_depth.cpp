/*
 * Picks the safety depth by walking down the table from the wanted entry; SetDraught starts that
 * walk again from the top when the draught has outgrown the depth.
 */
#include "core/settings/safety_depth.h"

#include <algorithm>

#include "core/settings/settings.h"

namespace kestrova {

void ChooseSafetyDepth(Settings& settings, int index) {
    const auto too_shallow = [&](int metres) {
        // The draught is in 0.1 m and must be exceeded: 60 rules out 6 m but not 7 m.
        return metres * 10 <= settings.draught || metres < settings.safe_depth;
    };
    const int last = static_cast<int>(kSafetyDepthChoices.size()) - 1;
    index = std::clamp(index, 0, last);
    while (index < last && too_shallow(kSafetyDepthChoices[index])) ++index;
    settings.user_safe = index;
    settings.safety = kSafetyDepthChoices[index];
}

bool SetDraught(Settings& settings, int draught) {
    constexpr int kDeepestDraught = 500;
    // The lower limit wins over the upper one, and 500 wins over both.
    settings.draught =
        std::min(std::max(std::min(draught, settings.draught_max), settings.draught_min), kDeepestDraught);
    if (settings.draught < settings.safety * 10) return false;
    ChooseSafetyDepth(settings, 0);
    return true;
}

}  // namespace kestrova
