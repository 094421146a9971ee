/// Who sails where in a simulated voyage.
#pragma once

#include <QString>

#include "chartengine/store/chart_database.h"
#include "voyagesim/circuit.h"

namespace kestrova {

struct Settings;

/// Metres.
inline constexpr double kOwnShipDraught = 5;

struct Vessel {
    enum class Seen { kClassA, kClassB, kRadarOnly };

    QString name;
    Circuit circuit;
    double speed = 0;  ///< Knots.
    double start = 0;  ///< Miles along the circuit.
    Seen seen = Seen::kClassA;
    int ship_type = 70;  ///< As AIS numbers them.
    int length = 100;    ///< Metres.
    int mmsi = 0;        ///< Also numbers a radar target. 0: after own ship's, by its place in the traffic.

    Circuit::Place After(double seconds) const { return circuit.At(start + speed * seconds / 3600); }
};

struct Voyage {
    Vessel own_ship;
    QString route_name;
    std::vector<GeoPoint> route;  ///< The first stretch of own ship's circuit.
    double turn_radius = 0;       ///< NM.
    std::vector<Vessel> traffic;
    QString note;            ///< Why she does not sail her loop, where she does not.
    bool demo_port = false;  ///< She sails into the demo chart's harbour, which the console's port table needs.
    bool afloat = true;      ///< False: the charts have no water for her, the note says so, and she does not sail.
};

/// What the console takes for a danger ahead of her. Her own loop must meet none, or the alarm would sound at once.
struct DangerLimits {
    double depth = 10;                 ///< Metres: the console's safety contour, or her draught where that is deeper.
    double draught = kOwnShipDraught;  ///< Metres: hers, or the console's where that is deeper.
    double look_ahead = 180;           ///< Seconds of her run that the console searches ahead of her.
};
DangerLimits DangerLimitsOf(const Settings& console);

/// Into Port Alder on the demo chart. On any other, round the widest water of its most detailed cells that the console
/// finds clear all along her loop, at a speed at which it does; where there is none, she lies still in clear water, or
/// where the water about her is deeper than her draught; where there is none of that either, she is not afloat.
Voyage PlanVoyage(const ChartDatabasePtr& charts, const DangerLimits& limits = {});

/// Adds so many ships at random around own ship, to try a console under load.
void AddCrowd(Voyage& voyage, int count);

}  // namespace kestrova
