/// A stand-in for the weather-routing service: answers each request file of a folder with the processed request and
/// a response, as the service does through the ship's communication box.
#pragma once

#include <QString>
#include <memory>
#include <set>

#include "xmlbind/routing_acceptor.h"

namespace kestrova {

struct ResponderOptions {
    enum class Fault {
        kNone,
        kError,        ///< "CompletedWithError" with a message.
        kHalfWritten,  ///< The ".prc" first, then the ".rsp" in two halves, a few seconds apart.
        kUnrequested,  ///< Also an answer to a request that nobody sent.
    };
    Fault fault = Fault::kNone;
    double half_pause_seconds = 12;
};

/// The weather it routes through: a storm over the middle of the route, whose wind passes 40 kn there and stays
/// below 20 kn at the ends.
struct StormField {
    double centre_lat = 0;
    double centre_lon = 0;
    double radius_nm = 1;
    double peak_kn = 48;
    double calm_kn = 14;

    static StormField Over(const routing::Route& route);
    double WindAt(double lat, double lon) const;
};

/// The answer to one request: the route evaluated, or its speeds (and the track where a leg allows it) optimised.
std::unique_ptr<routing::Response> AnswerRequest(const routing::Request& request, const QString& id,
                                                 const ResponderOptions& options);

/// Answers the requests of the folder that have no answer yet; returns how many it answered.
class RoutingResponder {
public:
    RoutingResponder(QString folder, ResponderOptions options) : folder_(std::move(folder)), options_(options) {}

    int AnswerNew();

private:
    bool Answer(const QString& id);

    QString folder_;
    ResponderOptions options_;
    std::set<QString> answered_;
};

}  // namespace kestrova
