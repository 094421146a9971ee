/// The demo chart's own tide and tidal-stream stations, given by harmonic constants as a cell gives them.
#pragma once

#include "demochart/sheet.h"

namespace kestrova {

/// A tide station in Port Alder and a stream station in the entrance of the sound.
void AddTidalStations(Sheet& sheet);

}  // namespace kestrova
