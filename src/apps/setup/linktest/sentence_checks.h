/// Tells which rows of the sensor table a received sentence would serve.
#pragma once

#include <string_view>
#include <vector>

#include "core/settings/settings.h"

namespace kestrova {

/// The slots on that port whose chosen sentence this is, provided its values make sense. `text` ends before the "*".
std::vector<SensorSlot> SlotsServedBy(std::string_view text, int port, const Settings& settings);

}  // namespace kestrova
