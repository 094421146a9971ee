#include "navigation/own_ship/set_and_drift.h"

#include <algorithm>
#include <complex>
#include <numeric>

#include "core/state/own_ship_state.h"
#include "geo/units.h"

namespace kestrova {
namespace {

/// North is the real axis and east the imaginary one, so that the argument is the course.
std::complex<double> Velocity(double knots, double course) {
    return knots * std::polar(1.0, deg2rad(course));
}

}  // namespace

void SetAndDrift::Update() {
    if (ship_.SensorDataAge.IsAlive(SensorInput::kCurrent)) return;

    const std::complex<double> current = Velocity(ship_.Sog, ship_.Cog) - Velocity(ship_.WaterSpeed, ship_.Heading);
    // Without compass or log, own speed would pass for a current.
    const bool measured = ship_.HeadingValid > 0 && ship_.WaterSpeedValid > 0;
    if (!measured || ship_.Sog == 0 || std::abs(current) == 0) {
        ship_.CurrentSet = ship_.CurrentDrift = 0;
        return;
    }
    std::shift_right(DriftHistory.begin(), DriftHistory.end(), 1);
    DriftHistory.front() = std::abs(current);
    ship_.CurrentSet = NormaliseCourse(rad2deg(std::arg(current)));
    ship_.CurrentDrift =
        std::reduce(DriftHistory.begin(), DriftHistory.end()) / static_cast<double>(DriftHistory.size());
}

}  // namespace kestrova
