/*
 * Installs chart cells into a named database and lists the cells that are installed.
 * InstallCommand leaves the work to the library and hands it PrintResult, which reports a cell as
 * soon as its result is known, in the words of Wording. CellsCommand only reads, and prints one
 * JSON line per cell.
 */
#include <algorithm>
#include <cstdio>

#include "charttool/commands.h"

namespace kestrova {
namespace {

QString Wording(const CellResult& cell) {
    const QString version = QString(", edition %1 update %2").arg(cell.edition).arg(cell.update);
    switch (cell.outcome) {
        case CellOutcome::kInstalled: return "installed" + version;
        case CellOutcome::kUpdated: return "updated" + version;
        case CellOutcome::kUpToDate: return "up to date" + version;
        case CellOutcome::kWithdrawn: return "cancelled by its producer, and removed";
        case CellOutcome::kRefused: return "refused. " + cell.reason;
        // Shares the wording after the switch. Without a default label a compiler can warn when an
        // outcome is added and not handled here.
        case CellOutcome::kCancelled: break;
    }
    return "not installed";
}

void PrintResult(const CellResult& cell, int done, int total) {
    std::FILE* stream = cell.outcome == CellOutcome::kRefused ? stderr : stdout;
    std::fprintf(stream, "[%d/%d] %s: %s\n", done, total, qUtf8Printable(cell.name), qUtf8Printable(Wording(cell)));
    // Flushed per cell, so that progress shows at once through a pipe and the lines of the two
    // streams keep their order.
    std::fflush(stream);
}

}  // namespace

int InstallCommand(const ChartLibrary& library, const QStringList& arguments) {
    // An option here is a mistake: no database is to be named after it.
    const bool option =
        std::ranges::any_of(arguments, [](const QString& argument) { return argument.startsWith('-'); });
    // The first argument names the database and the others are folders, hence at least two.
    if (arguments.size() < 2 || option) return kBadUsage;
    const InstallReport report = library.Install(arguments.front(), arguments.mid(1), PrintResult);
    if (!report.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(report.error));
    return report.Succeeded() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int CellsCommand(const ChartLibrary& library, const QStringList& arguments) {
    if (!arguments.isEmpty()) return kBadUsage;
    for (const ChartDatabasePtr& database : OpenAllDatabases(library)) {
        // Sorted in a copy, and per database: the list as a whole is grouped by database, not
        // ordered by name throughout.
        std::vector<CellInfo> cells(database->Cells().begin(), database->Cells().end());
        std::ranges::sort(cells, {}, &CellInfo::name);
        for (const CellInfo& cell : cells) {
            PrintJsonLine({{"name", cell.name},
                           {"edition", cell.edition},
                           {"update", cell.update},
                           {"scale", qint64{cell.scale}},
                           {"features", cell.feature_count},
                           {"database", database->Name()}});
        }
    }
    return EXIT_SUCCESS;
}

}  // namespace kestrova
