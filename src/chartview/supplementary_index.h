/// Which supplementary data sets a chart database offers, found from what its cells and the tide data hold.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "chartengine/store/chart_database.h"

namespace kestrova {

struct SupplementaryDataSet {
    int code = 0;
    QString title;
    QString remarks;
};

/// The object classes of the piracy data set: incidents, and the note that goes with them.
inline constexpr int kPiracyIncidentClass = 58600;
inline constexpr int kPiracyNoteClass = 58601;

struct TMapPiracy;

/// The record of an incident object: its texts, type and date as the piracy window shows them.
std::optional<TMapPiracy> ReadPiracyIncident(const Feature& feature);
/// The day (and time) that an incident states; none when it states no day.
std::optional<QDateTime> StatedIncidentDate(const Feature& incident);
/// The type that an incident states, whatever the number; none when it states none.
std::optional<int> StatedIncidentType(const Feature& incident);

/// Lowest code first. Tide data is offered where tide stations lie inside the database's cells, piracy data where a
/// cell holds incidents or the note.
std::vector<int> OfferedCodes(const ChartDatabase& database, bool has_tide_stations);
/// The title and remarks of a code that we know; none for any other.
std::optional<SupplementaryDataSet> DescribeSupplementaryCode(int code);

}  // namespace kestrova
