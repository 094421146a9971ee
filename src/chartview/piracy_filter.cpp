#include "chartview/piracy_filter.h"

#include <QTimeZone>

#include "chartview/supplementary_index.h"

namespace kestrova {

bool PiracyFilter::Passes(const TMapPiracy& incident) const {
    if (incident.date < from || incident.date > to) return false;
    return incident.type < 1 || incident.type > kPiracyTypes || types[static_cast<std::size_t>(incident.type - 1)];
}

std::vector<TMapPiracy> ShownPiracyIncidents(const MapManager& manager, const GeoRect& box,
                                             const PiracyFilter& filter) {
    std::vector<TMapPiracy> shown;
    for (const QString& name : manager.PiracyDatabases()) {
        const ChartDatabasePtr database = manager.FindDatabase(name);
        if (!database) continue;
        for (const std::size_t index : database->CellsIn(box)) {
            const CellPtr cell = database->OpenCell(index);
            if (!cell) continue;
            for (const Feature& feature : cell->FeaturesOf(static_cast<ObjectClass>(kPiracyIncidentClass))) {
                if (!box.Contains(feature.Position())) continue;
                const std::optional<TMapPiracy> incident = ReadPiracyIncident(feature);
                if (incident && filter.Passes(*incident)) shown.push_back(*incident);
            }
        }
    }
    return shown;
}

}  // namespace kestrova
