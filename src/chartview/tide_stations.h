/// The tide and tidal-stream stations of the published harmonic data and of the cells, as point objects of the chart.
#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

#include "chartengine/cell/cell_info.h"
#include "chartengine/cell/object_id.h"
#include "chartengine/store/chart_database.h"
#include "chartengine/tides/harmonic_station.h"

namespace kestrova {

/// Object classes and attributes of the station objects, in the chart engine's numbering.
inline constexpr int kTideStationClass = 53362;
inline constexpr int kStreamStationClass = 53363;
inline constexpr int kObjectNameAttribute = 116;
inline constexpr int kStationZoneAttribute = 54017;

/// One station of the layer.
struct TMapTidePort {
    GeoPoint position;
    ChartObjectId objectId;
    HarmonicStationPtr station;
};

/// A station as a chart object: what the tide window is given.
struct TideStationObject {
    ChartObjectId id;
    GeoPoint position;
    HarmonicStationPtr station;

    int ClassCode() const;
    /// Attribute 116.
    QString Name() const;
    /// Attribute 54017 at that moment: hours, local time = UTC - zone.
    double Zone(const QDateTime& time) const;
};

/// Stable across runs: made of the station's number in the harmonics file.
ChartObjectId TideStationId(const HarmonicStation& station);
/// The stations that lie inside the box of one of the cells.
std::vector<TMapTidePort> StationsInside(const std::vector<HarmonicStationPtr>& stations,
                                         std::span<const CellInfo> cells);
/// The harmonic prediction objects of the database's cells, predicted with the table; an object that two cells
/// carry at one place under one name is taken once.
std::vector<TMapTidePort> ChartedStations(const ChartDatabase& database,
                                          const std::shared_ptr<const ConstituentTable>& table);
/// The port at the least distance; of equal ones, the later. Null for none.
const TMapTidePort* NearestPort(const std::vector<TMapTidePort>& ports, GeoPoint position);

}  // namespace kestrova
