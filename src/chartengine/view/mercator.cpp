/*
 * Converts between latitudes and northings on the ellipsoid. The forward way, used for drawing,
 * reads a table of cubics filled from the exact formulas on first use; the inverse iterates on the
 * closed formula instead. Latitudes and northings share one unit, 2^31 to half a turn, and both
 * ways stop at the same limit.
 */
#include "chartengine/view/mercator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geo/position.h"

namespace kestrova {
namespace {

constexpr double kEquatorialRadius = 6378137.0;
constexpr double kEccentricity = 0.0818191908426215;
constexpr double kUnitsPerRadian = (1U << 31) / std::numbers::pi;
constexpr auto kLimit = static_cast<std::int32_t>(kMercatorLimitDegrees * kChartUnitsPerDegree);

double ExactNorthing(double radians) {
    const double sine = std::sin(radians);
    return (std::atanh(sine) - kEccentricity * std::atanh(kEccentricity * sine)) * kUnitsPerRadian;
}

// The derivative of ExactNorthing, in northing units per latitude unit: about 0.9933 at the
// equator, growing without bound towards a pole.
double ExactSlope(double radians) {
    const double e_sine = kEccentricity * std::sin(radians);
    return (1 - kEccentricity * kEccentricity) / ((1 - e_sine * e_sine) * std::cos(radians));
}

/// Cubic pieces of 0.04 degrees: true to a fraction of a millimetre wherever ships sail.
class NorthingTable {
public:
    // Each cubic takes the exact value and slope at both of its ends, so neighbouring pieces join
    // without a step or a kink. The slopes are multiplied by kStep because t runs from 0 to 1 over
    // a piece.
    NorthingTable() {
        for (int i = 0; i <= kLimit >> kShift; ++i) {
            const double from = i * kStep / kUnitsPerRadian;
            const double to = (i + 1) * kStep / kUnitsPerRadian;
            const double rise = ExactNorthing(to) - ExactNorthing(from);
            const double first = ExactSlope(from) * kStep;
            const double last = ExactSlope(to) * kStep;
            pieces_[i] = {ExactNorthing(from), first, 3 * rise - 2 * first - last, first + last - 2 * rise};
        }
    }

    // The high bits choose the piece and the low 19 bits the place in it: 786432 is one and a half
    // steps, so piece 1 at t = 0.5. The argument must lie between 0 and kLimit.
    double At(std::int32_t north_latitude) const {
        const auto& c = pieces_[north_latitude >> kShift];
        const double t = (north_latitude & ((1 << kShift) - 1)) * (1 / kStep);
        return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
    }

private:
    static constexpr int kShift = 19;
    static constexpr double kStep = 1 << kShift;
    std::array<std::array<double, 4>, (kLimit >> kShift) + 1> pieces_{};
};

}  // namespace

double MercatorNorthing(std::int32_t latitude) {
    static const NorthingTable table;
    // Clamping comes before the sign change, which would overflow for the lowest 32-bit value. The
    // table covers the north only, as the projection is symmetric about the equator.
    latitude = std::clamp(latitude, -kLimit, kLimit);
    return latitude < 0 ? -table.At(-latitude) : table.At(latitude);
}

std::int32_t MercatorLatitude(double northing) {
    // A NaN would pass through the clamp below and has no defined rounding. An infinite northing
    // needs no such test: it ends at the limit.
    if (std::isnan(northing)) return 0;
    constexpr int kIterations = 6;  // Each gains more than two digits.
    const double isometric = northing / kUnitsPerRadian;
    // Starts from the latitude on a sphere, which the loop then corrects for the ellipsoid.
    double sine = std::tanh(isometric);
    for (int i = 0; i < kIterations; ++i)
        sine = std::tanh(isometric + kEccentricity * std::atanh(kEccentricity * sine));
    const double latitude = std::clamp<double>(std::asin(sine) * kUnitsPerRadian, -kLimit, kLimit);
    return static_cast<std::int32_t>(std::lround(latitude));
}

double MetresPerMercatorUnit(std::int32_t latitude) {
    const double radians = std::clamp(latitude, -kLimit, kLimit) / kUnitsPerRadian;
    const double e_sine = kEccentricity * std::sin(radians);
    return kEquatorialRadius * std::cos(radians) / std::sqrt(1 - e_sine * e_sine) / kUnitsPerRadian;
}

}  // namespace kestrova
