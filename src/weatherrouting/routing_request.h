/// The request that asks the weather-routing service to evaluate or optimise a route.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "core/state/route_buffers.h"
#include "xmlbind/routing_acceptor.h"

namespace kestrova {

/// What "Optimize for" offers, in its order.
enum class RoutingPriority { kEvaluate, kTargetArrival, kShortestTime, kLowestFuel, kLowestTotalCost };

/// The request page as the operator filled it. Numbers are the texts typed; a point is a decimal point.
struct RoutingRequestForm {
    QString route_name;
    QDateTime departure;  ///< Local time, sent without a zone.
    RoutingPriority priority = RoutingPriority::kEvaluate;

    QString draught, trim, displacement, lcg, tpi, containers;

    QDateTime arrival;
    bool max_waves_on = false;
    int max_waves = 0;  ///< Half metres.
    int speed_min = 0;  ///< 0.1 kn.
    int speed_max = 0;
    int accuracy = 2;    ///< "Low", "Normal", "High".
    int geo_spread = 1;  ///< "Narrow", "Normal", "Wide".

    QString fuel_costs, day_costs, early_costs, late_costs;
};

/// A new request id: a GUID as 36 lower-case characters, without braces.
QString NewRequestId();

/// The number in a text that the operator typed: a point or the locale's separator; 0 when it is none.
double FormNumber(const QString& text);

/// Nothing unless the route is stored and has at least two waypoints. `today` names a request left unnamed.
std::unique_ptr<routing::Request> BuildRoutingRequest(const RoutingRequestForm& form, const R_typ& route,
                                                      const QString& id, const QDate& today);

/// The document as the service reads it: the prolog, then the whole document on one line.
std::string PrintRoutingRequest(const routing::Request& request);

}  // namespace kestrova
