/// Keeps the safety depth deeper than the ship.
#pragma once

namespace kestrova {

struct Settings;

/// Takes this entry of kSafetyDepthChoices, or the first that is deep enough for the draught and `safe_depth`.
void ChooseSafetyDepth(Settings& settings, int index);

/// In 0.1 m, held within the ship's limits. True when the safety depth had to be raised with it.
bool SetDraught(Settings& settings, int draught);

}  // namespace kestrova
