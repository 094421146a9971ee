/// Tide and tidal-stream stations that a cell carries itself, as harmonic prediction objects.
#pragma once

#include <memory>
#include <optional>

#include "chartengine/cell/feature.h"
#include "chartengine/tides/harmonic_station.h"

namespace kestrova {

/// T_HMON (a tide) or TS_PRH (a stream), predicted from the constituents of its T_VAHC with the node factors and
/// equilibrium arguments of the table. T_VAHC lists "NAME,AMPLITUDE,PHASE" items separated by ";": amplitudes in
/// metres, or knots along the flood for a stream, phases in degrees against UTC; the item "Z0,LEVEL" is the mean
/// level above chart datum. A stream floods towards its ORIENT and ebbs the opposite way.
///
/// None for another class, a non-harmonic method (T_MTOD 3), a stream without ORIENT, or no constituent that the
/// table knows. The station's identity is the object's, and it has no time zone of its own: its times are UTC.
std::optional<HarmonicStation> ReadTidalObject(const Feature& feature,
                                               const std::shared_ptr<const ConstituentTable>& table);

}  // namespace kestrova
