/*
 * Brings cells over from an already compiled database, one at a time. CopyCells walks the source's
 * list and CopyCell decides on each cell, reads its file and puts it into the target. A cell that
 * fails gives a refused result and does not end the run.
 */
#include "chartengine/install/database_copy.h"

#include <QDir>

#include "chartengine/store/database_folder.h"
#include "platform/files.h"

namespace kestrova {
namespace {

CellResult CopyCell(const QString& source_folder, const CellInfo& offered, DatabaseWriter& database) {
    // A cell that is not installed is compared as a default CellInfo.
    const CellInfo installed = database.InfoOf(offered.name).value_or(CellInfo());
    CellResult result{offered.name, CellOutcome::kUpToDate, installed.edition, installed.update};
    if (!IsNewerCell(offered, installed)) return result;

    // Assumes failure from here on; only a successful Put replaces the result, so a refused one
    // still names the installed version.
    result.outcome = CellOutcome::kRefused;
    const QByteArray bytes = ReadWholeFile(CellPath(source_folder, offered.name)).value_or(QByteArray());
    const CellPtr cell = Cell::FromBytes(bytes);
    // The list and the file may disagree, so the file's own name and version are tested again, and
    // they are what gets saved and reported.
    if (!cell || cell->Info().name != offered.name || !IsNewerCell(cell->Info(), installed)) {
        result.reason = "The cell's file is missing or damaged.";
    } else if (!database.Put(cell->Info(), bytes)) {
        result.reason = "The cell could not be saved.";
    } else {
        const bool same_edition = cell->Info().edition == installed.edition;
        result = {offered.name, same_edition ? CellOutcome::kUpdated : CellOutcome::kInstalled, cell->Info().edition,
                  cell->Info().update};
    }
    return result;
}

}  // namespace

ChartDatabasePtr OpenOfferedDatabase(const QString& folder) {
    // A database without a name is turned down too.
    const ChartDatabasePtr database = ChartDatabase::Open(QDir(folder).absolutePath() + '/');
    return database && !database->Name().isEmpty() && !database->Cells().empty() ? database : nullptr;
}

bool IsNewerCell(const CellInfo& cell, const CellInfo& than) {
    // Equal versions are not newer, so copying the same database twice changes nothing the second
    // time.
    return std::pair(cell.edition, cell.update) > std::pair(than.edition, than.update);
}

std::vector<CellResult> CopyCells(const ChartDatabase& source, DatabaseWriter& database,
                                  const InstallProgress& progress, std::stop_token stop) {
    std::vector<CellResult> results;
    for (const CellInfo& cell : source.Cells()) {
        if (stop.stop_requested()) {
            // Goes on instead of leaving the loop, so that the remaining cells are reported as
            // cancelled. A copy under way is finished first.
            results.push_back({cell.name, CellOutcome::kCancelled});
            continue;
        }
        results.push_back(CopyCell(source.Info().folder, cell, database));
        if (progress) progress(results.back(), static_cast<int>(results.size()), source.Info().cell_count);
    }
    database.ReachEdition(source.Info().edition);
    // Only now, since progress reports results.back() and needs the order of copying.
    std::ranges::sort(results, {}, &CellResult::name);
    return results;
}

}  // namespace kestrova
