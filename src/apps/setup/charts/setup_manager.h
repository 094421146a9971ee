/// Installs, updates and removes the chart databases of a console, and chooses its default one.
#pragma once

#include "chartloader/chart_loader.h"
#include "platform/program_folder.h"

namespace kestrova {

struct TSetupDatabase {
    QString name;
    int edition = 0;
    bool is_default = false;
};

enum class DatabaseState { kNoneFound, kNotAnalysed, kNotInstalled, kInstalled, kNewerEdition, kOlderEdition };

enum class DatabaseResult { kSuccess, kUnknownError, kDiskFull, kPathError, kCorrupted, kFileSystemError, kCancelled };

/// The system id from its first decimal digit to its end; empty when it holds no digit.
QString SystemIdDigits(const QString& system_id);

/// Every operation is on the current database: the one last found in a folder, or selected.
class SetupManager : public QObject {
    Q_OBJECT

public:
    /// `system_id` is the chart vendor's id of this console (Platform.ini [Weather] SystemID).
    explicit SetupManager(ProgramFolder folder, const QString& system_id = {});

    void ReadInstalledDatabases();

    /// The program that compiles cells is there.
    static bool CanInstall();
    const std::vector<TSetupDatabase>& Installed() const { return installed_; }
    /// Set once a refresh has found a database, and kept when they are all removed again.
    bool ChartsInstalled() const { return charts_installed_; }
    /// Set once a refresh has found the database "World", and kept.
    bool WorldInstalled() const { return world_installed_; }
    const QString& SystemId() const { return system_id_; }
    const QString& SystemIdDigits() const { return system_id_digits_; }
    const TSetupDatabase& Current() const { return current_; }
    DatabaseState State() const { return state_; }

    /// Looks for S-57 cells anywhere below the folder, else for another console's database in it or one level down.
    void AnalyseFolder(const QString& folder);
    void SelectInstalled(const QString& name);
    void ForgetCurrent() { state_ = DatabaseState::kNotAnalysed; }

    /// Installs or updates in the background; Finished follows.
    void InstallDatabase();
    /// The same as installing: the cells that are new or newer than the installed ones go in.
    void UpdateDatabase() { InstallDatabase(); }
    void Cancel() { loader_.Cancel(); }
    DatabaseResult RemoveDatabase();
    DatabaseResult SetDefaultDatabase();

Q_SIGNALS:
    void Progress(int percent);
    /// `details` names what was refused, and why.
    void Finished(DatabaseResult result, const QString& details);

private:
    const TSetupDatabase* FindInstalled(const QString& name) const;
    bool AnalyseCells(const QString& folder);
    bool AnalyseDatabase(const QString& folder);
    void EndInstallation(const InstallReport& report);
    DatabaseResult ResultOf(const InstallReport& report) const;

    ProgramFolder folder_;
    QString system_id_;
    QString system_id_digits_;
    bool charts_installed_ = false;
    bool world_installed_ = false;
    ChartLoader loader_;
    std::vector<TSetupDatabase> installed_;
    QString source_;
    TSetupDatabase current_;
    DatabaseState state_ = DatabaseState::kNotAnalysed;
};

}  // namespace kestrova
