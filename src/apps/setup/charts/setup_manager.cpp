/*
 * Compares the charts found in a folder with the installed ones, and carries out installation,
 * removal and the choice of default. AnalyseFolder or SelectInstalled fills current_ and state_;
 * AnalyseFolder also sets source_, the folder that InstallDatabase reads from. Installing runs
 * through loader_, whose Finished signal leads to EndInstallation, while removal and setting the
 * default give their result on return. installed_ is a copy of the library's list and is read
 * again after these operations.
 */
#include "apps/setup/charts/setup_manager.h"

#include <QStorageInfo>

#include "chartengine/install/cell_plan.h"
#include "chartengine/install/database_copy.h"
#include "chartengine/s57/data_set_header.h"
#include "chartengine/s57/refusal.h"
#include "chartloader/database_selection.h"

namespace kestrova {
namespace {

// 16 MiB, in bytes.
constexpr qint64 kNearlyFull = 16 << 20;
constexpr int kMostDetailLines = 6;

// Every data set must be older: against installed edition 5, files of editions 3 and 4 are older,
// 3 and 5 are not. An edition of 0 or less proves nothing. The test for empty is needed because
// all_of is true for an empty list.
bool IsOlderEdition(const OfferedCell& offered, const Cell& installed) {
    return !offered.data_sets.empty() && std::ranges::all_of(offered.data_sets, [&](const OfferedFile& file) {
        const int edition = ReadDataSetHeader(file.Name(), ReadIso8211(file.Name(), file.Read())).edition;
        return edition > 0 && edition < installed.Info().edition;
    });
}

DatabaseState CompareCell(const OfferedCell& offered, const ChartDatabase& database) {
    const std::optional<std::size_t> index = database.FindCell(offered.name);
    const CellPtr installed = index ? database.OpenCell(*index) : nullptr;
    try {
        // A cell that is missing or cannot be opened counts as newer, so that installing is
        // offered for it.
        if (!installed) return DatabaseState::kNewerEdition;
        if (IsOlderEdition(offered, *installed)) return DatabaseState::kOlderEdition;
        if (PlanCell(offered, installed.get()).outcome == CellOutcome::kUpToDate) return DatabaseState::kInstalled;
    } catch (const Refusal&) {
        // The update will say what is wrong with it.
    }
    return DatabaseState::kNewerEdition;
}

DatabaseState CompareCell(const CellInfo& offered, const ChartDatabase& database) {
    const std::optional<std::size_t> index = database.FindCell(offered.name);
    if (!index || IsNewerCell(offered, database.Cells()[*index])) return DatabaseState::kNewerEdition;
    return IsNewerCell(database.Cells()[*index], offered) ? DatabaseState::kOlderEdition : DatabaseState::kInstalled;
}

/// A database's edition only counts the installations on its own console, so the cells decide which is newer.
template <typename Cells>
DatabaseState Compare(const Cells& offered, const ChartDatabasePtr& installed) {
    // One newer cell settles the matter, while an older one only counts if no newer one follows:
    // same, older, same gives kOlderEdition, but older, newer gives kNewerEdition.
    if (!installed) return DatabaseState::kNotInstalled;
    DatabaseState state = DatabaseState::kInstalled;
    for (const auto& cell : offered) {
        const DatabaseState of_cell = CompareCell(cell, *installed);
        if (of_cell == DatabaseState::kNewerEdition) return of_cell;
        if (of_cell == DatabaseState::kOlderEdition) state = of_cell;
    }
    return state;
}

QString DetailsOf(const InstallReport& report) {
    QStringList lines;
    for (const CellResult& cell : report.cells) {
        if (cell.outcome == CellOutcome::kRefused) lines << cell.name + ": " + cell.reason;
    }
    // Nine refused cells give six lines and "... and 3 more."; the report's own error goes in
    // front afterwards, so it is never cut off.
    if (const qsizetype more = lines.size() - kMostDetailLines; more > 0) {
        lines = lines.first(kMostDetailLines) << QString("... and %1 more.").arg(more);
    }
    if (!report.error.isEmpty()) lines.prepend(report.error);
    return lines.join('\n');
}

}  // namespace

QString SystemIdDigits(const QString& system_id) {
    const auto digit = std::ranges::find_if(system_id, [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Without a digit the search stops at the end, and slicing there gives an empty string.
    return system_id.sliced(digit - system_id.begin());
}

// folder_ is declared before loader_, so it is ready when the library's path is taken from it; the
// parameter has been moved from by then. The qualified call is needed because the getter of the
// same name hides the free function.
SetupManager::SetupManager(ProgramFolder folder, const QString& system_id)
    : folder_(std::move(folder)),
      system_id_(system_id),
      system_id_digits_(kestrova::SystemIdDigits(system_id)),
      loader_(ChartLibrary(folder_.Path("Charts"))) {
    connect(&loader_, &ChartLoader::CellDone, this,
            [this](const CellResult&, int done, int total) { Q_EMIT Progress(100 * done / total); });
    connect(&loader_, &ChartLoader::Finished, this, &SetupManager::EndInstallation);
    ReadInstalledDatabases();
}

bool SetupManager::CanInstall() {
    return !FindCellCompiler().isEmpty();
}

void SetupManager::ReadInstalledDatabases() {
    // Pointers from FindInstalled end here. current_ is a copy and keeps its values until a folder
    // is analysed or a database selected.
    installed_.clear();
    const QString default_name = loader_.Library().DefaultName();
    for (const DatabaseInfo& database : loader_.Library().List()) {
        installed_.push_back({database.name, database.edition, database.name == default_name});
        if (database.name == "World") world_installed_ = true;
    }
    if (!installed_.empty()) charts_installed_ = true;
}

const TSetupDatabase* SetupManager::FindInstalled(const QString& name) const {
    const auto found = std::ranges::find(installed_, name, &TSetupDatabase::name);
    return found == installed_.end() ? nullptr : &*found;
}

void SetupManager::AnalyseFolder(const QString& folder) {
    current_ = {};
    // This stays when neither helper finds anything, as they set state_ only on success. Loose
    // cells win over a database, and the first subfolder that holds a database ends the search.
    state_ = DatabaseState::kNoneFound;
    if (folder.isEmpty() || AnalyseCells(folder) || AnalyseDatabase(folder)) return;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (AnalyseDatabase(entry.filePath())) return;
    }
}

bool SetupManager::AnalyseCells(const QString& folder) {
    const std::vector<OfferedCell> cells = FindOfferedCells({folder});
    if (cells.empty()) return false;
    const TSetupDatabase* installed = FindInstalled(kEncDatabase);
    source_ = folder;
    current_ = installed ? *installed : TSetupDatabase{kEncDatabase};
    state_ = Compare(cells, loader_.Library().Open(kEncDatabase));
    // Gives the edition that installing would lead to: installed edition 3 with a newer cell
    // becomes 4, nothing installed becomes 1, and without a newer cell 3 stays 3.
    if (state_ == DatabaseState::kNotInstalled || state_ == DatabaseState::kNewerEdition) ++current_.edition;
    return true;
}

bool SetupManager::AnalyseDatabase(const QString& folder) {
    const ChartDatabasePtr offered = OpenOfferedDatabase(folder);
    if (!offered) return false;
    const TSetupDatabase* installed = FindInstalled(offered->Name());
    source_ = folder;
    // The edition is the offered one, but whether it is the default comes from the installed
    // database of that name.
    current_ = {offered->Name(), offered->Info().edition, installed && installed->is_default};
    state_ = Compare(offered->Cells(), loader_.Library().Open(offered->Name()));
    return true;
}

void SetupManager::SelectInstalled(const QString& name) {
    if (const TSetupDatabase* installed = FindInstalled(name)) {
        current_ = *installed;
        state_ = DatabaseState::kInstalled;
    }
}

void SetupManager::InstallDatabase() {
    loader_.Start({current_.name, source_});
}

DatabaseResult SetupManager::ResultOf(const InstallReport& report) const {
    if (report.Succeeded()) return DatabaseResult::kSuccess;
    // The order of the tests decides the result. A failure that names neither an error nor a
    // refused cell is taken as cancelled. A full disk is judged by the space left now: 10 MiB free
    // gives kDiskFull, while with 20 MiB free, refused cells alone give kCorrupted and a report
    // error gives kFileSystemError.
    if (DetailsOf(report).isEmpty()) return DatabaseResult::kCancelled;
    if (!QFileInfo(source_).isDir()) return DatabaseResult::kPathError;
    // In a chroot the folder may lie on no mount that the system lists; then its free space is unknown, not nil.
    const QStorageInfo storage(folder_.Root());
    if (storage.isValid() && storage.bytesAvailable() < kNearlyFull) return DatabaseResult::kDiskFull;
    return report.error.isEmpty() ? DatabaseResult::kCorrupted : DatabaseResult::kFileSystemError;
}

void SetupManager::EndInstallation(const InstallReport& report) {
    const ChartLibrary& library = loader_.Library();
    DatabaseResult result = ResultOf(report);
    // The main program's first start leaves an empty database, which is as good as none: the first database that
    // holds charts becomes the default, whatever its name.
    const auto is_empty = [](const TSetupDatabase& database) { return database.edition == 0; };
    // These three are worked out from the list as it was before the installation, so they must
    // come before ReadInstalledDatabases, which would also leave the pointer dangling.
    const TSetupDatabase* before = FindInstalled(current_.name);
    const bool is_new = !before || is_empty(*before);
    // Also true when nothing was installed at all. A later new database is selected for display
    // but leaves the default as it is.
    const bool is_first = std::ranges::all_of(installed_, is_empty);
    if (const ChartDatabasePtr database = library.Open(current_.name); database && is_new) {
        // This runs after a failed or cancelled installation too: a new database that got no cells
        // is removed again, and one that got some is kept and selected.
        if (database->Cells().empty()) {
            library.Remove(current_.name);
        } else if ((is_first && !library.SetDefault(current_.name)) || !SelectForDisplay(folder_, current_.name)) {
            result = DatabaseResult::kFileSystemError;
        }
    }
    ReadInstalledDatabases();
    Q_EMIT Finished(result, DetailsOf(report));
}

DatabaseResult SetupManager::RemoveDatabase() {
    if (!FindInstalled(current_.name)) return DatabaseResult::kUnknownError;
    const bool removed = loader_.Library().Remove(current_.name);
    // Read again even when the removal failed, so that the list shows what the library still
    // holds.
    ReadInstalledDatabases();
    return removed ? DatabaseResult::kSuccess : DatabaseResult::kFileSystemError;
}

DatabaseResult SetupManager::SetDefaultDatabase() {
    if (!loader_.Library().SetDefault(current_.name)) return DatabaseResult::kUnknownError;
    ReadInstalledDatabases();
    return DatabaseResult::kSuccess;
}

}  // namespace kestrova
