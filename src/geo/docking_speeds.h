/// The ship's motion resolved along and across the hull, for the docking display.
#pragma once

namespace kestrova {

/// In knots; across the hull, starboard is positive.
struct DockingSpeeds {
    double bow = 0;
    double stern = 0;
    double longitudinal = 0;
};

/// Course and headings in degrees, the headings taken one second apart; speed in knots; length in metres.
DockingSpeeds DockingSpeedComponents(double course, double speed, double previous_heading, double heading,
                                     double ship_length);

}  // namespace kestrova
