/// What the conning panel shows of the ship's motion, worked out once a second from the heading: the rate of turn
/// when no sensor gives it, the speeds along and across the hull when the log does not measure them, and the smoothed
/// rate of turn that the predictions use.
#pragma once

#include <array>

namespace kestrova {

struct OwnShipState;
struct RouteMonitoring;
struct Settings;

/// Which way the ship moves, each only from 0.1 kn.
struct MotionDirections {
    bool ahead = false;
    bool astern = false;
    bool bow_starboard = false;
    bool bow_port = false;
    bool stern_starboard = false;
    bool stern_port = false;
};

/// The conning bits of the own-status word that goes out in the conning sentence: the six directions, the turn at a
/// wheel-over point (bit 8) and bit 9 from the wind and route inputs' ages. Bits 0, 1, 10 and 11 are the operator's;
/// from 12 up the word is cleared.
int ConningStatusBits(int word, const MotionDirections& directions, bool waypoint_turn, int wind_age, int route_age);

/// The shorter way round: -180 to +180 degrees.
double HeadingChange(double from, double to);

class ConningMotion {
public:
    ConningMotion(OwnShipState& ship, Settings& settings, const RouteMonitoring& monitoring)
        : ship_(ship), settings_(settings), monitoring_(monitoring) {}

    /// On the second beat only: the histories are one-second steps.
    void UpdateMotion();
    const MotionDirections& Directions() const { return directions_; }

private:
    void UpdateHullSpeeds();
    void UpdateRateOfTurn();
    void UpdateSmoothedRate();

    void Seed();

    OwnShipState& ship_;
    Settings& settings_;
    const RouteMonitoring& monitoring_;
    bool seeded_ = false;
    MotionDirections directions_;
    double speeds_heading_ = 0;
    std::array<double, 9> turn_changes_{};
    double turn_heading_ = 0;
    std::array<double, 5> headings_{};
    std::array<double, 21> smoothed_changes_{};
    double smoothed_heading_ = 0;
    double previous_smoothed_ = 0;
};

}  // namespace kestrova
