/// Own ship's steering: round her own circuit, or under track control along the console's monitored route.
#pragma once

#include <QByteArray>
#include <map>
#include <optional>

#include "voyagesim/voyage.h"

namespace kestrova {

/// Where she is and how she goes at one moment.
struct OwnShipMotion {
    Circuit::Place place;
    double speed = 0;  ///< Knots over the ground.
};

/// She sails her circuit until the console's autopilot sentence (APB) gives her a track. From then on she steers as an
/// autopilot under track control would: for the course of the track, turned towards it by the cross-track distance.
/// When the console steers for the next waypoint she turns onto the new leg on the radius that the route's waypoint
/// list ($PAESW) gives for that turn, never tighter than her own turning circle. When the sentences stop while she
/// steers for the route's last waypoint, the route has ended: she stops her engine and lies still until a track comes
/// again. When they stop before, the officer has stopped monitoring or the line is gone: as an autopilot that loses its
/// track she holds her heading and speed.
class Helm {
public:
    Helm(const Vessel& ship, double turn_radius, int first_second);

    /// One sentence from the console's autopilot line, without its checksum. Others than APB and $PAESW are not for
    /// her.
    void Hear(const QByteArray& sentence);
    /// Moves her on by a second.
    void Step();

    const OwnShipMotion& Now() const { return now_; }
    /// Under track control, or stopped after it.
    bool IsSteered() const { return steered_; }
    /// The console steers her now.
    bool HasOrders() const { return order_.has_value(); }
    /// The orders stopped before the route's end: she holds her heading and speed.
    bool IsHolding() const { return holding_; }

private:
    struct Order {
        double leg_course = 0;
        double bearing = 0;      ///< To the waypoint steered for.
        double cross_track = 0;  ///< Miles; positive means steer to starboard.
        QByteArray destination;  ///< The number of the waypoint steered for.
    };
    /// From the leg that she sailed onto the new one, along the arc.
    struct Turn {
        double from = 0;    ///< Course.
        double radius = 0;  ///< Miles.
        double sailed = 0;  ///< Miles along the arc so far.
    };
    static std::optional<Order> ReadApb(const QByteArray& sentence);
    void ReadWaypointList(const QByteArray& sentence);
    void BeginTurn(const Order& order);
    double CourseToSteer(const Order& order) const;

    const Vessel& ship_;
    double turn_radius_;
    int second_;
    OwnShipMotion now_;
    bool steered_ = false;
    std::optional<Order> order_;
    int order_age_ = 0;  ///< Seconds since the last one came.
    std::optional<Turn> turn_;
    std::map<QByteArray, double> turn_radii_;  ///< Miles, by waypoint number.
    QByteArray listed_;                        ///< The number of the last waypoint of the list so far.
    QByteArray last_waypoint_;                 ///< The number of the route's last waypoint, once the list shows it.
    bool holding_ = false;                     ///< Holds her heading and speed after the track was given up.
};

}  // namespace kestrova
