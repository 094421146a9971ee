/*
 * Finds the closest approach on a flat plane around the own ship, from the other ship's range and
 * bearing and the difference of the two velocities.
 */
#include "geo/cpa.h"

#include <complex>

#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kMetresPerSecondPerKnot = 0.51479;
constexpr double kLeastSquaredSpeed = 1e-8;

/// North is the real part, east the imaginary.
using Vector = std::complex<double>;

Vector Along(double bearing, double length) {
    return length * std::polar(1.0, deg2rad(bearing));
}

Vector Velocity(const MovingShip& ship) {
    return Along(ship.course, ship.speed * kMetresPerSecondPerKnot);
}

}  // namespace

ClosestApproach ComputeCpaTcpa(const MovingShip& own, const MovingShip& other) {
    const RangeBearing seen = InvPosComputation(own.position, other.position);
    const Vector gap = Along(seen.bearing, seen.distance * kMetresPerNm);
    const Vector closing = Velocity(own) - Velocity(other);
    // The real part of the quotient is the gap's share along the closing velocity, in seconds:
    // 1852 m ahead, closing at 5.1479 m/s, gives about 360. Nearly equal velocities would divide
    // by almost nothing, so the present distance stands.
    const double seconds = std::norm(closing) >= kLeastSquaredSpeed ? (gap / closing).real() : 0;
    return {.cpa = FiniteOrZero(std::abs(gap - seconds * closing) / kMetresPerNm), .tcpa = FiniteOrZero(seconds / 60)};
}

}  // namespace kestrova
