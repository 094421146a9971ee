/*
 * Keeps databases as subfolders of one charts folder and looks them up on disk at each call, so
 * changes by other programs are seen. Create, Install and Remove each build a DatabaseWriter,
 * whose lock lasts until the method returns, and check IsLocked before using it. Install settles
 * its source first, then changes the cells, commits, and may set the default.
 */
#include "chartengine/store/chart_library.h"

#include <QDir>
#include <algorithm>

#include "chartengine/install/compile_job.h"
#include "chartengine/install/database_copy.h"
#include "chartengine/install/installer.h"
#include "chartengine/store/database_folder.h"
#include "platform/files.h"

namespace kestrova {
namespace {

/// Holds the default database's name in UTF-8.
constexpr char kDefaultFile[] = "/default.txt";

}  // namespace

bool InstallReport::Succeeded() const {
    // An empty list of cells with no error counts as success.
    return error.isEmpty() && std::ranges::none_of(cells, [](const CellResult& cell) {
               return cell.outcome == CellOutcome::kRefused || cell.outcome == CellOutcome::kCancelled;
           });
}

ChartLibrary::ChartLibrary(const QString& charts_folder) : charts_folder_(QDir::cleanPath(charts_folder)) {}

std::vector<DatabaseInfo> ChartLibrary::List() const {
    std::vector<DatabaseInfo> databases;
    // Hidden folders are not listed, which keeps out a database that RemoveDatabase has renamed
    // but not yet deleted.
    for (const QFileInfo& entry : QDir(charts_folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = entry.filePath() + '/';
        if (IsDatabaseFolder(folder)) databases.push_back(ReadDatabaseIndex(folder).info);
    }
    std::ranges::sort(databases, {}, &DatabaseInfo::name);
    return databases;
}

ChartDatabasePtr ChartLibrary::Open(const QString& name) const {
    const QString meant = name.isEmpty() ? DefaultName() : name;
    return meant.isEmpty() ? nullptr : ChartDatabase::Open(FolderOf(meant));
}

QString ChartLibrary::FolderOf(const QString& name) const {
    return charts_folder_ + '/' + FolderNameOfDatabase(name) + '/';
}

bool ChartLibrary::Has(const QString& name) const {
    return !name.isEmpty() && IsDatabaseFolder(FolderOf(name));
}

QString ChartLibrary::DefaultName() const {
    QString chosen = QString::fromUtf8(ReadWholeFile(charts_folder_ + kDefaultFile).value_or(QByteArray()));
    // A choice whose database is gone falls through to the first by name, and so does a missing
    // file, which reads as the empty name.
    if (Has(chosen)) return chosen;
    const std::vector<DatabaseInfo> databases = List();
    return databases.empty() ? QString() : databases.front().name;
}

bool ChartLibrary::SetDefault(const QString& name) const {
    return Has(name) && SaveFile(charts_folder_ + kDefaultFile, name.toUtf8());
}

bool ChartLibrary::Create(const QString& name) const {
    if (name.isEmpty()) return false;
    if (Has(name)) return true;
    DatabaseWriter database(FolderOf(name));
    // The writer's Create makes only the cells folder and the marker; Commit then writes the index
    // and clears the marker.
    return database.IsLocked() && database.Create() && database.Commit();
}

InstallReport ChartLibrary::Install(const QString& name, const QStringList& source_folders,
                                    const InstallProgress& progress, std::stop_token stop) const {
    if (name.isEmpty()) return {.error = "A chart database needs a name."};
    for (const QString& folder : source_folders) {
        if (!QFileInfo(folder).isDir()) return {.error = "There is no folder " + folder + '.'};
    }
    const QString compiler = FindCellCompiler();
    if (compiler.isEmpty()) return {.error = "The program cellcompiler is missing."};
    const std::vector<OfferedCell> cells = FindOfferedCells(source_folders);
    // A folder without S-57 cells may be that of a database.
    const ChartDatabasePtr compiled =
        cells.empty() ? OpenOfferedDatabase(source_folders.value(0, charts_folder_)) : nullptr;
    if (cells.empty() && !compiled) return {.error = "No S-57 cells were found."};

    // Asked before anything is written: once the new database stands, DefaultName would find it
    // and no longer be empty.
    const bool is_first = DefaultName().isEmpty();
    DatabaseWriter database(FolderOf(name));
    if (!database.IsLocked())
        return {.error = "The chart database is being changed by another program, or is protected."};
    InstallReport report{.cells = compiled ? CopyCells(*compiled, database, progress, stop)
                                           : InstallCells(cells, database, compiler, progress, stop)};
    // Runs after a stop or a refusal too, so that cells already replaced get into the index. If it
    // fails they stay in place, and the marker makes readers take the headers from the files.
    if (!database.Commit()) report.error = "The index of the chart database could not be saved.";
    // Does nothing if no cell got in and the folder was never made, because SetDefault checks Has.
    if (is_first) SetDefault(name);
    return report;
}

bool ChartLibrary::Remove(const QString& name) const {
    if (!Has(name)) return false;
    DatabaseWriter database(FolderOf(name));
    return database.IsLocked() && database.RemoveDatabase();
}

}  // namespace kestrova
