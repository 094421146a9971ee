/// A light's character: as a rhythm to flash it in, and in the chart's abbreviations.
#pragma once

#include <array>

#include "chartview/chart_lights.h"

namespace kestrova {

inline constexpr std::uint8_t kFixedLight = 1;  ///< As character.

/// One phase counter for each period class, in steps of 200 ms: all lights of one class flash in step.
using LightPhases = std::array<std::int8_t, LightRecord::kNotFlashed>;

/// Every counter one step on, each back to 0 after the last phase of its period.
void StepLightPhases(LightPhases& phases);

/// Whether it is one that can be flashed.
bool HasRhythm(const LightRecord& light);
/// Whether its rhythm has it lit at its class's phase.
bool IsLitAt(const LightRecord& light, const LightPhases& phases);

/// "Fl(3) W 10s", at most 16 characters.
QString LightCharacteristicText(const LightRecord& light);

}  // namespace kestrova
