/// A closed way over the sea: rhumb lines joined by turns of one radius.
#pragma once

#include <vector>

#include "geo/position.h"

namespace kestrova {

class Circuit {
public:
    struct Place {
        GeoPoint position;
        double course = 0;
        double turn = 0;  ///< Degrees per mile, starboard positive.
    };

    /// A single corner is a place to lie still.
    Circuit(const std::vector<GeoPoint>& corners, double turn_radius);

    /// After so many miles from the first corner, round and round.
    Place At(double miles) const;
    double Length() const { return length_; }

private:
    struct Stretch {
        Place start;
        double from = 0;  ///< Miles along the circuit.
    };

    std::vector<Stretch> stretches_;
    double length_ = 0;
};

}  // namespace kestrova
