#include "geo/docking_speeds.h"

#include <cmath>

#include "geo/units.h"

namespace kestrova {

DockingSpeeds DockingSpeedComponents(double course, double speed, double previous_heading, double heading,
                                     double ship_length) {
    constexpr double kKnotsPerMetrePerSecond = kSecondsPerHour / 1852;

    const double drift = deg2rad(course - previous_heading);
    const double across = speed * std::sin(drift);
    // The shorter way round: from 359 to 1 is a turn of two degrees.
    const double swing = deg2rad(CourseDifference(previous_heading, heading));
    const double turn = ship_length * swing * kKnotsPerMetrePerSecond;
    return {.bow = across + turn, .stern = across - turn, .longitudinal = speed * std::cos(drift)};
}

}  // namespace kestrova
