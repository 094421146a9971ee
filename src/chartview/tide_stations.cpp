#include "chartview/tide_stations.h"

#include <limits>

#include "geo/geodesy.h"

namespace kestrova {

int TideStationObject::ClassCode() const {
    return station && station->kind == StationKind::kStream ? kStreamStationClass : kTideStationClass;
}

QString TideStationObject::Name() const {
    return station ? station->name : QString();
}

double TideStationObject::Zone(const QDateTime& time) const {
    return station ? StationZoneHours(*station, time) : 0;
}

ChartObjectId TideStationId(const HarmonicStation& station) {
    static const std::uint32_t layer_key = ChartObjectId::CellKeyOf(QStringLiteral("TIDESTATIONS"));
    return ChartObjectId::Make(layer_key, static_cast<std::uint64_t>(station.record), 0);
}

std::vector<TMapTidePort> StationsInside(const std::vector<HarmonicStationPtr>& stations,
                                         std::span<const CellInfo> cells) {
    std::vector<TMapTidePort> ports;
    for (const HarmonicStationPtr& station : stations) {
        const GeoPoint position = ToGeoPoint(station->position);
        // The box, not the coverage: a stream station off a cell's edge still serves the water that it shows.
        const bool inside =
            std::ranges::any_of(cells, [&](const CellInfo& cell) { return cell.box.Contains(position); });
        if (inside) ports.push_back({.position = position, .objectId = TideStationId(*station), .station = station});
    }
    return ports;
}

const TMapTidePort* NearestPort(const std::vector<TMapTidePort>& ports, GeoPoint position) {
    const TMapTidePort* nearest = nullptr;
    double least = std::numeric_limits<double>::max();
    for (const TMapTidePort& port : ports) {
        const double distance = InvPosComputation(position, port.position).distance;
        if (distance <= least) {
            least = distance;
            nearest = &port;
        }
    }
    return nearest;
}

}  // namespace kestrova
