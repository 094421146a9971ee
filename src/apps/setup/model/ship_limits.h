/// The ranges of the ship's particulars and of the track-control limits, and the rules between them.
#pragma once

#include "core/settings/settings.h"

namespace kestrova {

using IntSetting = int Settings_typ::*;

struct ValueRange {
    int least = 0;
    int most = 0;
};

/// In the setting's own unit. The range of the default turn radius follows the least radius allowed.
ValueRange RangeOf(const Settings& settings, IntSetting field);

/// Brings every such value within its range, so that what the pages show is what is saved.
void LimitShipValues(Settings& settings);

/// Stores the value and carries along those that depend on it. False, and nothing stored, when the draughts would
/// cross or the safe depth be less than the least draught.
bool SetShipValue(Settings& settings, IntSetting field, int value);

/// The least whole depth in which the ship floats at its least draught.
int LeastSafeDepth(const Settings& settings);

/// "Erase Secondary past track": no point left in the secondary past track.
void btnTrackEraseClick(Settings& settings);

}  // namespace kestrova
