/// What own ship's motion adds to the distance total.
#pragma once

#include <chrono>

#include "geo/units.h"

namespace kestrova {

/// NM. The wander of a fix at the quay adds nothing.
inline double DistanceRun(double sog, std::chrono::duration<double> time) {
    constexpr double kLeastSpeed = 0.5;
    return sog > kLeastSpeed ? sog * time.count() / kSecondsPerHour : 0;
}

}  // namespace kestrova
