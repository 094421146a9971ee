/// A light's character: as a rhythm to flash it in, and in the chart's abbreviations.
#pragma once

#include "chartview/chart_lights.h"

namespace kestrova {

inline constexpr std::uint8_t kFixedLight = 1;  ///< As character.

/// Whether it is one that can be flashed.
bool HasRhythm(const LightRecord& light);
/// `phase` counts steps of 200 ms; all lights of one period are in step.
bool IsLitAt(const LightRecord& light, std::uint64_t phase);

/// "Fl(3) W 10s", at most 16 characters.
QString LightCharacteristicText(const LightRecord& light);

}  // namespace kestrova
