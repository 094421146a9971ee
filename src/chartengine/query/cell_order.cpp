/*
 * Collects the cells of each database that meet the box, then sorts them with IsBetterCell. The
 * sort is stable, so equal cells keep the order of their databases.
 */
#include "chartengine/query/cell_order.h"

#include <algorithm>

namespace kestrova {

std::vector<CellCandidate> CellsBestFirst(std::span<const ChartDatabasePtr> databases, const GeoRect& box) {
    std::vector<CellCandidate> cells;
    for (const ChartDatabasePtr& database : databases) {
        for (const std::size_t index : database->CellsIn(box)) cells.push_back({database.get(), index});
    }
    std::ranges::stable_sort(cells, IsBetterCell, &CellCandidate::Info);
    return cells;
}

}  // namespace kestrova
