/*
 * Cuts a closed track into arcs and straight runs, each kept with its starting place and its
 * mileage. The constructor lays them in order, so the mileages rise; `At` wraps a distance to one
 * lap, finds the stretch by binary search and reckons on from its start.
 */
#include "voyagesim/circuit.h"

#include <algorithm>

#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {

Circuit::Circuit(const std::vector<GeoPoint>& corners, double turn_radius) {
    const std::size_t count = corners.size();
    const auto leg = [&](std::size_t i) { return RL_InvPosComputation(corners[i % count], corners[(i + 1) % count]); };
    const auto change_at = [&](std::size_t i) { return CourseDifference(leg(i + count - 1).bearing, leg(i).bearing); };
    // A turn that would reach past the middle of a leg on either side, such as one back along her track, is made on the
    // spot.
    const auto wheel_over = [&](std::size_t i) {
        // A change of 90 degrees on a radius of 1 mile begins 1 mile before the corner, since tan
        // 45 is 1.
        const double distance = turn_radius * std::tan(deg2rad(std::abs(change_at(i)) / 2));
        const double room = std::min(leg(i + count - 1).distance, leg(i).distance) / 2;
        return distance <= room ? distance : 0;
    };

    for (std::size_t i = 0; i < count; ++i) {
        const double course_in = leg(i + count - 1).bearing;
        if (wheel_over(i) > 0) {
            const double turn = std::copysign(rad2deg(1 / turn_radius), change_at(i));
            stretches_.push_back(
                {{RL_DirPosComputation(corners[i], -wheel_over(i), course_in), course_in, turn}, length_});
            length_ += change_at(i) / turn;
        }
        stretches_.push_back(
            {{RL_DirPosComputation(corners[i], wheel_over(i), leg(i).bearing), leg(i).bearing}, length_});
        length_ += std::max(0.0, leg(i).distance - wheel_over(i) - wheel_over(i + 1));
    }
}

Circuit::Place Circuit::At(double miles) const {
    // A single corner makes a length of 0, and fmod by 0 is NaN.
    const double along = FiniteOrZero(std::fmod(miles, length_));
    // Where mileages are equal the last stretch is taken, which passes over empty ones.
    const Stretch& stretch = *std::prev(std::ranges::upper_bound(stretches_, along, {}, &Stretch::from));
    const Place& start = stretch.start;
    const double run = along - stretch.from;
    const double turned = start.turn * run;
    // On a radius of 0.5, 90 degrees take 0.785 miles of arc and give a chord of 0.707, laid off
    // at half the turn.
    const double chord = turned == 0 ? run : run * std::sin(deg2rad(turned / 2)) / deg2rad(turned / 2);
    return {RL_DirPosComputation(start.position, chord, start.course + turned / 2),
            NormaliseCourse(start.course + turned), start.turn};
}

}  // namespace kestrova
