/*
 * Collects incident records by narrowing step by step: databases with piracy data on, their cells
 * in the box, incidents inside the box, then the filter. Databases and cells that cannot be had
 * are skipped, so the result may be partial. The filter judges the date and type that the object
 * states, before any record is built.
 */
#include "chartview/piracy_filter.h"

#include <QTimeZone>

#include "chartview/supplementary_index.h"

namespace kestrova {

bool PiracyFilter::PiracyIncidentShown(const Feature& incident) const {
    if (const auto date = StatedIncidentDate(incident); date && (*date < from || *date > to)) return false;
    const std::optional<int> type = StatedIncidentType(incident);
    if (!type) return true;
    // The range is checked before the array is read: type 8 uses types[7], while 0 and 9 are
    // refused.
    return *type >= 1 && *type <= kPiracyTypes && types[static_cast<std::size_t>(*type - 1)];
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
                // A cell found for the box can also reach beyond it.
                if (!box.Contains(feature.Position())) continue;
                if (!filter.PiracyIncidentShown(feature)) continue;
                if (const std::optional<TMapPiracy> incident = ReadPiracyIncident(feature)) shown.push_back(*incident);
            }
        }
    }
    return shown;
}

}  // namespace kestrova
