#include "chartview/view_settings.h"

namespace kestrova {

TMapMarinerSettings InitialMarinerSettings() {
    // Until the ship's own figures arrive, only water that is safe for any ship is shown as safe.
    TMapMarinerSettings settings;
    settings.Set(DrawParameter::kShallowContour, 2);
    settings.Set(DrawParameter::kSafetyContour, 30);
    settings.Set(DrawParameter::kDeepContour, kNewConsoleDeepContour);
    settings.Set(DrawParameter::kSafetyDepth, 30);
    settings.Set(DrawParameter::kSafetyHeight, 5);
    return settings;
}

}  // namespace kestrova
