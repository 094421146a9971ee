/// The chart databases installed below a program folder's Charts/: every program lists, installs and removes them here.
#pragma once

#include <QStringList>
#include <functional>
#include <stop_token>
#include <vector>

#include "chartengine/store/chart_database.h"

namespace kestrova {

enum class CellOutcome {
    kInstalled,  ///< A new cell, or a new edition.
    kUpdated,
    kUpToDate,   ///< What was offered is installed already.
    kWithdrawn,  ///< Its producer cancelled the cell, and it was removed.
    kRefused,    ///< What was installed stays.
    kCancelled,  ///< Not reached before the installation was stopped.
};

struct CellResult {
    QString name;
    CellOutcome outcome = CellOutcome::kCancelled;
    int edition = 0;  ///< Of what is installed now; 0 when nothing is.
    int update = 0;
    QString reason = {};  ///< Why it was refused: a sentence for the operator.
};

struct InstallReport {
    std::vector<CellResult> cells;  ///< By name.
    QString error = {};             ///< A failure of the whole: nothing found, a locked or unwritable database.

    bool Succeeded() const;  ///< No error, and no cell refused or cancelled.
};

/// Called on the installing thread after each cell.
using InstallProgress = std::function<void(const CellResult& result, int done, int total)>;

/// Keeps no state but its folder, so copies may be used on any thread.
class ChartLibrary {
public:
    explicit ChartLibrary(const QString& charts_folder);

    /// By name.
    std::vector<DatabaseInfo> List() const;
    /// Null when there is none of that name. The empty name is the default database.
    ChartDatabasePtr Open(const QString& name) const;
    bool Has(const QString& name) const;
    /// Where the database of that name is, or would be. Ends with a slash.
    QString FolderOf(const QString& name) const;

    /// The one that was chosen, else the first; empty when none is installed.
    QString DefaultName() const;
    bool SetDefault(const QString& name) const;

    /// Makes an empty database, unless there is one of that name.
    bool Create(const QString& name) const;
    /// Installs or updates every cell found below the folders, creating the database if need be. It blocks, so a
    /// window calls it on a worker. However it ends, each cell is whole: the old one or the new.
    InstallReport Install(const QString& name, const QStringList& source_folders, const InstallProgress& progress = {},
                          std::stop_token stop = {}) const;
    bool Remove(const QString& name) const;

private:
    QString charts_folder_;
};

}  // namespace kestrova
