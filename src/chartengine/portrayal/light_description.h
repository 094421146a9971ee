/// A light's character as charts print it.
#pragma once

#include <QString>
#include <span>

#include "chartengine/cell/feature.h"

namespace kestrova {

/// "Fl(2)G 10s 12m 5M". Several lights are taken as the sectors of one: "Oc WRG 6s 20m 12-9M".
QString LightDescription(std::span<const Feature> sectors);

}  // namespace kestrova
