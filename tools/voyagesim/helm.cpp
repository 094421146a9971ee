#include "voyagesim/helm.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

/// Seconds without an order after which the autopilot gives up the track.
constexpr int kOrdersLapse = 5;
/// Knots a second, up or down.
constexpr double kSpeedChange = 0.5;
/// The most that the cross-track distance turns her off the leg's course, degrees.
constexpr double kMostIntercept = 45;

std::optional<double> Number(const QByteArray& field) {
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

Helm::Helm(const Vessel& ship, double turn_radius, int first_second)
    : ship_(ship),
      turn_radius_(std::max(turn_radius, 0.05)),
      second_(first_second),
      now_{ship.After(first_second), ship.speed} {}

std::optional<Helm::Order> Helm::ReadApb(const QByteArray& sentence) {
    // $--APB,status,status,XTE,L/R,N,arrived,passed,leg course,T,destination,bearing,T,heading,T
    constexpr qsizetype kFields = 13;
    const QList<QByteArray> fields = sentence.split(',');
    if (fields.size() < kFields || fields[0].size() != 6 || !fields[0].endsWith("APB")) return std::nullopt;
    if (fields[1] != "A" || fields[2] != "A" || (fields[4] != "L" && fields[4] != "R")) return std::nullopt;
    const std::optional<double> cross_track = Number(fields[3]);
    const std::optional<double> leg_course = Number(fields[8]);
    const std::optional<double> bearing = Number(fields[11]);
    if (!cross_track || !leg_course || !bearing || fields[9] != "T" || fields[12] != "T") return std::nullopt;
    return Order{.leg_course = *leg_course,
                 .bearing = *bearing,
                 .cross_track = fields[4] == "R" ? *cross_track : -*cross_track,
                 .destination = fields[10]};
}

void Helm::ReadWaypointList(const QByteArray& sentence) {
    // $PAESW,latitude,N,longitude,W,number,place in the list,turn radius,lane,A or L
    constexpr qsizetype kFields = 10;
    const QList<QByteArray> fields = sentence.split(',');
    if (fields.size() < kFields || fields[0] != "$PAESW") return;
    // The list runs in route order from the waypoint before the one steered for; where the route ends within it, empty
    // places follow.
    if (fields[6] == "1") listed_.clear();
    if (fields[5].isEmpty()) {
        if (!listed_.isEmpty()) last_waypoint_ = listed_;
        return;
    }
    listed_ = fields[5];
    if (const std::optional<double> radius = Number(fields[7]); radius && *radius > 0) turn_radii_[fields[5]] = *radius;
}

void Helm::Hear(const QByteArray& sentence) {
    ReadWaypointList(sentence);
    const std::optional<Order> order = ReadApb(sentence);
    if (!order) return;
    if (order_ && order_->destination != order->destination) BeginTurn(*order);
    order_ = order;
    order_age_ = 0;
    steered_ = true;
    holding_ = false;
}

void Helm::BeginTurn(const Order& order) {
    // The turn is at the waypoint that came before the new destination.
    bool numbered = false;
    const int at = order.destination.toInt(&numbered) - 1;
    const auto radius = numbered ? turn_radii_.find(QByteArray::number(at)) : turn_radii_.end();
    turn_ = Turn{.from = order_->leg_course, .radius = radius != turn_radii_.end() ? radius->second : turn_radius_};
}

double Helm::CourseToSteer(const Order& order) const {
    // While the first waypoint is steered for there is no leg yet: she makes for the waypoint.
    if (order.destination == "1") return order.bearing;
    // The track runs along the arc of the turn, and then along the leg.
    double track = order.leg_course;
    if (turn_) {
        const double change = CourseDifference(turn_->from, order.leg_course);
        const double turned = rad2deg(turn_->sailed / turn_->radius);
        if (turned < std::abs(change)) track = NormaliseCourse(turn_->from + std::copysign(turned, change));
    }
    // She aims at the track some way ahead: nearer than her turning circle she would swing across it.
    const double look_ahead = 2 * turn_radius_;
    const double intercept =
        std::clamp(rad2deg(std::atan2(order.cross_track, look_ahead)), -kMostIntercept, kMostIntercept);
    return NormaliseCourse(track + intercept);
}

void Helm::Step() {
    ++second_;
    if (order_ && ++order_age_ > kOrdersLapse) {
        holding_ = last_waypoint_.isEmpty() || order_->destination != last_waypoint_;
        order_.reset();
        turn_.reset();
    }
    if (!steered_) {
        now_ = {ship_.After(second_), ship_.speed};
        return;
    }
    const double speed = order_     ? std::min(ship_.speed, now_.speed + kSpeedChange)
                         : holding_ ? now_.speed
                                    : std::max(0.0, now_.speed - kSpeedChange);
    const double run = (now_.speed + speed) / 2 / kSecondsPerHour;
    const double most_change = rad2deg(run / turn_radius_);
    const double change =
        order_ ? std::clamp(CourseDifference(now_.place.course, CourseToSteer(*order_)), -most_change, most_change) : 0;
    if (turn_) turn_->sailed += run;
    const Circuit::Place& was = now_.place;
    now_ = {.place = {.position = RL_DirPosComputation(was.position, run, was.course + change / 2),
                      .course = NormaliseCourse(was.course + change),
                      .turn = run > 0 ? change / run : 0},
            .speed = speed};
}

}  // namespace kestrova
