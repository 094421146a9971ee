/*
 * Loads a database's cell headers, sorts them best first, and from then on refers to a cell by its
 * position in that list. Headers, keys and opened cells are parallel vectors, so one position
 * serves all three, but only within this object. Searches use the headers and keys alone; after
 * construction only `mapped_` changes, as cells are opened.
 */
#include "chartengine/store/chart_database.h"

#include <algorithm>

#include "chartengine/store/database_folder.h"

namespace kestrova {

ChartDatabasePtr ChartDatabase::Open(const QString& folder) {
    const QString with_slash = folder.endsWith('/') ? folder : folder + '/';
    if (!IsDatabaseFolder(with_slash)) return nullptr;
    DatabaseIndex index = ReadDatabaseIndex(with_slash);
    std::ranges::sort(index.cells, IsBetterCell);
    return ChartDatabasePtr(new ChartDatabase(std::move(index.info), std::move(index.cells)));
}

ChartDatabasePtr ChartDatabase::FromCells(const QString& name, std::vector<CellPtr> cells) {
    // Sorted before the headers are copied out, so that a position in `infos` and in `mapped_`
    // means the same cell. No pointer may be null.
    std::ranges::sort(cells, IsBetterCell, &Cell::Info);
    std::vector<CellInfo> infos;
    infos.reserve(cells.size());
    for (const CellPtr& cell : cells) infos.push_back(cell->Info());
    ChartDatabasePtr database(new ChartDatabase(Summarise({.name = name, .edition = 1}, infos), infos));
    database->mapped_ = std::move(cells);
    return database;
}

// `mapped_` is sized from the member, since the parameter has been moved from by then. This relies
// on `cells_` being declared before it.
ChartDatabase::ChartDatabase(DatabaseInfo info, std::vector<CellInfo> cells)
    : info_(std::move(info)), cells_(std::move(cells)), mapped_(cells_.size()) {
    for (const CellInfo& cell : cells_) cell_keys_.push_back(ChartObjectId::CellKeyOf(cell.name));
}

std::vector<std::size_t> ChartDatabase::CellsIn(const GeoRect& box) const {
    std::vector<std::size_t> found;
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        if (cells_[index].box.Intersects(box)) found.push_back(index);
    }
    return found;
}

std::optional<std::size_t> ChartDatabase::FindCell(const QString& name) const {
    const auto found = std::ranges::find(cells_, name, &CellInfo::name);
    return found != cells_.end() ? std::optional<std::size_t>(found - cells_.begin()) : std::nullopt;
}

std::vector<std::size_t> ChartDatabase::CellsWithKey(std::uint32_t cell_key) const {
    std::vector<std::size_t> found;
    for (std::size_t index = 0; index < cell_keys_.size(); ++index) {
        if (cell_keys_[index] == cell_key) found.push_back(index);
    }
    return found;
}

CellPtr ChartDatabase::OpenCell(std::size_t index) const {
    {
        const std::scoped_lock guard(mapped_lock_);
        if (mapped_[index]) return mapped_[index];
    }
    // Two threads may both open the same cell here; the first to store its pointer wins and both
    // return that one. A failed open leaves the slot null, so a later call tries the file again.
    const CellPtr cell = Cell::Open(CellPath(info_.folder, cells_[index].name));
    const std::scoped_lock guard(mapped_lock_);
    if (!mapped_[index]) mapped_[index] = cell;
    return mapped_[index];
}

}  // namespace kestrova
