/// Lights over the chart: sector limits, range circles, flares and labels.
#pragma once

#include "chartview/light_list.h"

namespace kestrova {

struct PaintContext;

/// A flare stays within this many pixels of its light.
inline constexpr int kFlareReach = 9;

/// The sectors and range of the selected lights; with `narrow_sectors`, also each narrow white one that the observer is
/// in.
void DrawLightSectors(const PaintContext& context, const LightList& list, bool narrow_sectors);
/// The character of each light that cannot be flashed.
void DrawUnflashedLabels(const PaintContext& context, const LightList& list);
/// The flare of a light while its rhythm has it lit; a dark light shows none.
void DrawLightFlare(const PaintContext& context, const ShownLight& light);
void DrawLightFlares(const PaintContext& context, const LightList& list);
/// Name and character, boxed, beside the light. Returns the width of the character's label or of the last name
/// written, whichever is the wider.
int DrawLightLabel(const PaintContext& context, const LightList& list, const ShownLight& light);

}  // namespace kestrova
