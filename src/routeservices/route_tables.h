/// The route generator's tables: ports, passages and restrictions, and the shipped files of the first two.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "chartengine/store/chart_database.h"

namespace kestrova {

/// Field numbers of a port record, as the port file lists them.
struct PortRecord {
    QString name;                 ///< 0
    QString country;              ///< 1
    double lat = 0;               ///< 2, degrees
    double lon = 0;               ///< 3, degrees
    double max_depth = 0;         ///< 4, metres; 0 when not known
    std::int32_t size_class = 0;  ///< 5: 0, 1, 2, 4 or 8
    /// 6: bit 0 listed in old chart systems; bits 1 to 6 fixed cranes, mobile cranes, floating cranes, pilotage
    /// compulsory, assist tugs, oil terminal.
    std::int32_t flags = 1;
    QString web;    ///< 7
    QString email;  ///< 8
};

struct PassageRecord {
    QString name;
    std::int32_t closed = 0;  ///< 0 allowed; any other value closed.
    std::vector<GeoPoint> polygon;
};

struct RestrictionRecord {
    QString name;  ///< Its decimal number.
    std::int32_t kind = 1;
    std::vector<GeoPoint> ring;  ///< Closed.
};

/// "Ports.txt": one port a line, the nine fields split by ";", Windows-1252; "#" starts a comment line.
std::vector<PortRecord> ParsePortFile(const QStringList& lines);
/// "Passages.txt": "name;closed;lat lon;lat lon;..." in degrees.
std::vector<PassageRecord> ParsePassageFile(const QStringList& lines);
/// The named harbour areas, harbour facilities and built-up areas of the cells, each once by name, with the country
/// of the cell's producer. Ports already in `known` are left out.
std::vector<PortRecord> PortsOfCells(const ChartDatabase& database, const std::vector<PortRecord>& known);

}  // namespace kestrova
