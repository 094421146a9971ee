/// The "83P" swath record of a multibeam sonar, as the console receives it over UDP.
#pragma once

#include <QByteArray>
#include <vector>

#include "geo/position.h"

namespace kestrova {

struct SwathShape {
    GeoPoint ship;
    double heading = 0;        ///< Degrees; negative: not valid.
    double first_angle = -60;  ///< Degrees, starboard positive.
    double angle_step = 1;     ///< Degrees, at most 2.55.
    int sound_velocity = 0;    ///< 0.1 m/s; 0: not valid (the console takes 1500 m/s).
    int sample_interval = 100;
    int claimed_beams = -1;  ///< The beam count written; -1: that of the ranges.
};

/// One range a beam, in samples; 0 is no return.
QByteArray SwathRecord(const SwathShape& shape, const std::vector<int>& ranges);

/// The range in samples of a beam that meets a flat seabed `depth` metres down.
int RangeToSeabed(const SwathShape& shape, int beam, double depth);

}  // namespace kestrova
