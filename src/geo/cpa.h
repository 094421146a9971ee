/// The closest point of approach of two ships that hold their course and speed.
#pragma once

#include "geo/position.h"

namespace kestrova {

struct MovingShip {
    GeoPoint position;
    double course = 0;  ///< Degrees true.
    double speed = 0;   ///< Knots.
};

struct ClosestApproach {
    double cpa = 0;   ///< NM.
    double tcpa = 0;  ///< Minutes; negative when it has passed, 0 when the two keep their distance.
};

ClosestApproach ComputeCpaTcpa(const MovingShip& own, const MovingShip& other);

}  // namespace kestrova
