/// The backup of a console's settings: one zip archive in the root of the drive that holds the file "lodex.xxx".
#pragma once

#include "platform/platform_config.h"
#include "platform/program_folder.h"

namespace kestrova {

enum class BackupResult { kWritten, kNoDrive, kWriteProtected, kFailed };

class SettingsBackup {
public:
    SettingsBackup(ProgramFolder folder, PlatformConfig platform)
        : folder_(std::move(folder)), platform_(std::move(platform)) {}

    /// The root of the first marked drive of C to G; empty when there is none.
    QString BackupDrive() const;
    /// The digits of the console's chart system id (Platform.ini [Weather] SystemID): they tell the backups apart.
    QString SystemId() const;
    QString ArchivePath() const;

    BackupResult Write() const;
    /// False when the archive is damaged or holds no settings, and nothing is changed, or when a file cannot be saved.
    [[nodiscard]] bool Restore(const QString& archive) const;

private:
    ProgramFolder folder_;
    PlatformConfig platform_;
};

}  // namespace kestrova
