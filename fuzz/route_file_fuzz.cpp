/// Any bytes as a route list file: reading them, and laying and calculating their routes, must be safe.
#include <cstdlib>

#include "core/settings/settings.h"
#include "userdata/exchange/exchange_fields.h"
#include "userdata/exchange/exchange_reader.h"
#include "userdata/routes/route_calculation.h"
#include "userdata/routes/route_conversion.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

// Aborts rather than asserts, so that the check also holds in builds with NDEBUG and the fuzzer
// sees a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// The waypoint limit is checked right after the great circles are expanded, before the route is
// laid. Whatever the expansion adds must be gone again in stored order, where the count has to
// equal the one at the start.
void Sail(const StoredRoute& stored, RouteDirection direction) {
    static const Settings kSettings{};
    R_typ route = ToSailingOrder(stored, direction);
    route.id = 1;
    route.EditMode = RouteMode::kDefined;
    route.defaults = stored.defaults;
    ExpandGreatCircles(route);
    Require(route.Count() <= kMaxWaypoints);
    LayRoute(route, kSettings);
    Require(std::isfinite(CalculateRoute(route, {})->total_hours));
    Require(ToStoredOrder(route).Count() == stored.Count());
}

void Check(const ExchangeObject& object) {
    Require(DecodeObject(Encode(object.record)) == object.record);
    int last_number = 0;
    for (const UserPointRecord& point : object.points) {
        // The exchange stores this number and returns the one before, so numbers must rise
        // strictly from 1 up: 1, 2, 5 passes, while 0 or a repeated 2 aborts.
        Require(std::exchange(last_number, point.number) < point.number);
        const QByteArray written = FormatPosition(point.position);
        // Texts are compared, not positions, because writing may round. If our own text does not
        // read, value() throws, and nothing here catches it.
        Require(FormatPosition(ParsePosition(QString(written).split(','), 0).value()) == written);
    }
    if (object.record.kind != ObjectKind::kRoute) return;
    const StoredRoute stored = AssembleRoute(object.record, object.points, object.notes, object.index_lines);
    Sail(stored, RouteDirection::kForward);
    Sail(stored, RouteDirection::kReversed);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto& object : kestrova::ParseRouteExchangeFile(content, 0, 0).objects) kestrova::Check(object);
    return 0;
}
