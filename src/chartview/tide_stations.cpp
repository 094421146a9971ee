/*
 * Turns harmonic stations into ports of a chart layer and finds the one nearest to a position.
 * Ports come from two sources: a ready list of stations, kept where a cell's box holds them, and
 * the tidal objects read out of the database's cells. Both give the same record, so NearestPort
 * can search either list.
 */
#include "chartview/tide_stations.h"

#include <limits>

#include "chartengine/tides/tidal_objects.h"
#include "geo/geodesy.h"

namespace kestrova {

int TideStationObject::ClassCode() const {
    // Without a station the object counts as a tide station, so a caller gets a valid class even
    // for an empty object.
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
    // The id rests on the record number alone, so two stations with one number would share an id.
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
        // A station is added once however many boxes hold it, because any_of asks only whether
        // there is one.
        if (inside) ports.push_back({.position = position, .objectId = TideStationId(*station), .station = station});
    }
    return ports;
}

std::vector<TMapTidePort> ChartedStations(const ChartDatabase& database,
                                          const std::shared_ptr<const ConstituentTable>& table) {
    std::vector<TMapTidePort> ports;
    if (!table) return ports;
    for (std::size_t i = 0; i < database.Cells().size(); ++i) {
        const CellPtr cell = database.OpenCell(i);
        // A cell that does not open is passed over, and the other cells still give their stations.
        if (!cell) continue;
        for (const ObjectClass object_class : {ObjectClass::T_HMON, ObjectClass::TS_PRH}) {
            for (const Feature& feature : cell->FeaturesOf(object_class)) {
                std::optional<HarmonicStation> station = ReadTidalObject(feature, table);
                if (!station) continue;
                const GeoPoint position = feature.Position();
                // The kind counts too, so a tide and a stream station at one place under one name
                // both stay. Positions must match exactly. The first cell in database order
                // supplies the object id.
                const bool known = std::ranges::any_of(ports, [&](const TMapTidePort& port) {
                    return port.position == position && port.station->name == station->name &&
                           port.station->kind == station->kind;
                });
                if (known) continue;
                ports.push_back({.position = position,
                                 .objectId = feature.Id(),
                                 .station = std::make_shared<const HarmonicStation>(std::move(*station))});
            }
        }
    }
    return ports;
}

const TMapTidePort* NearestPort(const std::vector<TMapTidePort>& ports, GeoPoint position) {
    const TMapTidePort* nearest = nullptr;
    double least = std::numeric_limits<double>::max();
    for (const TMapTidePort& port : ports) {
        const double distance = InvPosComputation(position, port.position).distance;
        // With <= a later port at the same distance replaces the earlier one; < would keep the
        // first. The pointer leads into the caller's vector and lasts only as long as its elements
        // stay put.
        if (distance <= least) {
            least = distance;
            nearest = &port;
        }
    }
    return nearest;
}

}  // namespace kestrova
