/*
 * Derives hull speeds, direction flags and two rates of turn from successive headings, and writes
 * them back to the own-ship state and the conning word. UpdateMotion seeds the histories from the
 * first heading after the ship is placed, then runs the steps in turn. Measured values take
 * precedence: computed speeds fill only the components without a valid reading, and the plain rate
 * is worked out only while RotValid is 0. The smoothed rate is computed in either case.
 */
#include "navigation/own_ship/conning_motion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/route_buffers.h"
#include "geo/docking_speeds.h"

namespace kestrova {
namespace {

constexpr double kLeastSpeed = 0.1;  // kn: slower shows no direction.
constexpr double kDefaultLength = 100;
// The mean over 21 changes, so a turn counts once they add up to at least 3.15 degrees.
constexpr double kStillMeanChange = 0.15;  // Degrees a second.
constexpr double kStillRate = 9.0 / 20;    // Degrees a minute.

// The oldest value is at the front and drops out; the newest goes to the back.
template <std::size_t N>
void Shift(std::array<double, N>& values, double newest) {
    std::shift_left(values.begin(), values.end(), 1);
    values.back() = newest;
}

constexpr int kOperatorBits = 0b1100'0000'0011;

}  // namespace

int ConningStatusBits(int word, const MotionDirections& directions, bool waypoint_turn, int wind_age, int route_age) {
    // The order fixes the bit numbers: entry i goes to bit i + 2, so ahead is bit 2 and the last
    // entry bit 9.
    const bool bits[] = {directions.ahead,
                         directions.astern,
                         directions.bow_starboard,
                         directions.bow_port,
                         directions.stern_starboard,
                         directions.stern_port,
                         waypoint_turn,
                         wind_age == SensorDataAges::kNotMonitored && route_age >= 0};
    // Clears the computed bits first, so a direction that has ended does not linger. A word of 3
    // with only ahead set becomes 7.
    word &= kOperatorBits;
    for (std::size_t i = 0; i < std::size(bits); ++i) {
        if (bits[i]) word |= 1 << (i + 2);
    }
    return word;
}

double HeadingChange(double from, double to) {
    // From 350 to 10 gives -340, then +20. One correction is enough for differences below 540
    // degrees.
    double change = to - from;
    if (change > 180) change -= 360;
    if (change < -180) change += 360;
    return change;
}

void ConningMotion::UpdateMotion() {
    if (!ship_.OwnShipPlaced) return;  // Nor has she a heading yet.
    if (!seeded_) Seed();
    UpdateHullSpeeds();
    if (ship_.RotValid == 0) UpdateRateOfTurn();
    UpdateSmoothedRate();
}

/// Histories that started from a heading of 0 would show a turn of up to 1200 degrees a minute in the first seconds.
void ConningMotion::Seed() {
    seeded_ = true;
    // A first heading of 180 measured against 0 would give 180 * 60 / 9 = 1200.
    speeds_heading_ = turn_heading_ = smoothed_heading_ = previous_smoothed_ = ship_.Heading;
    headings_.fill(ship_.Heading);
}

void ConningMotion::UpdateHullSpeeds() {
    // Must stay in the same order as values below: along the hull, bow, stern.
    SpeedComponent* components[] = {&ship_.LongitudinalGroundSpeed, &ship_.TransverseGroundSpeed,
                                    &ship_.SternTransverseSpeed};
    if (std::ranges::any_of(components, [](const SpeedComponent* component) { return component->valid < 1; })) {
        const double length = settings_.boat_length > 0 ? settings_.boat_length : kDefaultLength;
        const DockingSpeeds speeds =
            DockingSpeedComponents(ship_.Cog, ship_.Sog, speeds_heading_, ship_.Heading, length);
        const double values[] = {speeds.longitudinal, speeds.bow, speeds.stern};
        for (std::size_t i = 0; i < std::size(components); ++i) {
            // A component with a valid reading keeps it, even when another had to be computed.
            if (components[i]->valid < 1) components[i]->knots = static_cast<float>(values[i]);
        }
    }
    // Kept up to date even when nothing was computed, so a later computation spans one step only.
    speeds_heading_ = ship_.Heading;
    const auto sense = [](float knots, bool& positive, bool& negative) {
        const bool moving = std::abs(knots) >= kLeastSpeed;
        positive = moving && knots > 0;
        negative = moving && !positive;
    };
    // Below 0.1 kn both flags of a pair are false; otherwise exactly one is true.
    sense(ship_.LongitudinalGroundSpeed.knots, directions_.ahead, directions_.astern);
    sense(ship_.TransverseGroundSpeed.knots, directions_.bow_starboard, directions_.bow_port);
    sense(ship_.SternTransverseSpeed.knots, directions_.stern_starboard, directions_.stern_port);
    settings_.conning =
        ConningStatusBits(settings_.conning, directions_, monitoring_.WaypointSwitched,
                          ship_.SensorDataAge[SensorInput::kWind], ship_.SensorDataAge[SensorInput::kRoute]);
}

/// The turn over the last nine seconds, as degrees a minute.
void ConningMotion::UpdateRateOfTurn() {
    Shift(turn_changes_, HeadingChange(turn_heading_, ship_.Heading));
    turn_heading_ = ship_.Heading;
    const double sum = std::accumulate(turn_changes_.begin(), turn_changes_.end(), 0.0);
    // A steady turn of 1 degree a second sums to 9 over the nine steps, and 9 * 60 / 9 is 60
    // degrees a minute.
    ship_.RateOfTurn = static_cast<float>(sum * 60.0 / static_cast<double>(turn_changes_.size()));
}

/// The heading is smoothed over six seconds, and its changes over 21 are weighted to the newest.
void ConningMotion::UpdateSmoothedRate() {
    const double heading = ship_.Heading;
    // Brings the earlier headings to within 180 degrees of the present one, so that they can be
    // averaged across north: at heading 1, an earlier 359 becomes -1, and the mean is 0 instead of
    // 180.
    for (double& earlier : headings_) earlier = heading + HeadingChange(heading, earlier);
    // Five earlier headings and the present one make six.
    smoothed_heading_ = (std::accumulate(headings_.begin(), headings_.end(), 0.0) + heading) / 6;
    Shift(headings_, heading);

    Shift(smoothed_changes_, HeadingChange(previous_smoothed_, smoothed_heading_));
    previous_smoothed_ = smoothed_heading_;
    const double sum = std::accumulate(smoothed_changes_.begin(), smoothed_changes_.end(), 0.0);
    double rate = 0;
    if (std::abs(sum / static_cast<double>(smoothed_changes_.size())) >= kStillMeanChange) {
        double weighted = 0;
        double weights = 0;
        for (std::size_t i = 0; i < smoothed_changes_.size(); ++i) {
            // The weights run from 0 for the oldest to 20 for the newest, 210 in all. A steady 0.5
            // degrees a second gives 30 a minute.
            weighted += static_cast<double>(i) * smoothed_changes_[i];
            weights += static_cast<double>(i);
        }
        rate = 60 * weighted / weights;
        // The weighted rate can be near zero although the mean is not, when the turning lies in
        // the oldest steps.
        if (std::abs(rate) <= kStillRate) rate = 0;
    }
    ship_.smoothed_rate_of_turn = static_cast<float>(rate);
}

}  // namespace kestrova
