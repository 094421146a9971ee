/// One chart database as it stood when it was opened: an immutable snapshot that any thread may read.
#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "chartengine/cell/cell.h"

namespace kestrova {

struct DatabaseInfo {
    QString name;      ///< Free text.
    QString folder;    ///< Ends with a slash. Empty for a database in memory.
    int edition = 0;   ///< Counts the installations that changed it.
    QDate issue_date;  ///< The latest of its cells' updates.
    int cell_count = 0;
};

class ChartDatabase {
public:
    /// Reads only the index. Null when the folder holds no database.
    static std::shared_ptr<const ChartDatabase> Open(const QString& folder);
    static std::shared_ptr<const ChartDatabase> FromCells(const QString& name, std::vector<CellPtr> cells);

    const DatabaseInfo& Info() const { return info_; }
    const QString& Name() const { return info_.name; }

    /// Best first (IsBetterCell). The indexes below are into this list.
    std::span<const CellInfo> Cells() const { return cells_; }
    /// The cells whose box meets `box`, best first.
    std::vector<std::size_t> CellsIn(const GeoRect& box) const;
    std::optional<std::size_t> FindCell(const QString& name) const;
    /// The cells that an object's id can point to: all but always one.
    std::vector<std::size_t> CellsWithKey(std::uint32_t cell_key) const;

    /// Reads the cell on first use and keeps it. Null when its file is damaged or gone.
    CellPtr OpenCell(std::size_t index) const;

private:
    ChartDatabase(DatabaseInfo info, std::vector<CellInfo> cells);

    DatabaseInfo info_;
    std::vector<CellInfo> cells_;
    std::vector<std::uint32_t> cell_keys_;
    mutable std::mutex mapped_lock_;  ///< Held only to read or set a pointer, never while a file is opened.
    mutable std::vector<CellPtr> mapped_;
};

using ChartDatabasePtr = std::shared_ptr<const ChartDatabase>;
using ChartDatabases = std::vector<ChartDatabasePtr>;

}  // namespace kestrova
