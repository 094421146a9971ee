/// The cells of several databases that meet a box, in the order in which they take a place: the best first.
#pragma once

#include "chartengine/store/chart_database.h"

namespace kestrova {

struct CellCandidate {
    const ChartDatabase* database;
    std::size_t index;

    const CellInfo& Info() const { return database->Cells()[index]; }
};

std::vector<CellCandidate> CellsBestFirst(std::span<const ChartDatabasePtr> databases, const GeoRect& box);

}  // namespace kestrova
