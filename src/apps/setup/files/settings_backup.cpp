/*
 * Packs a console's settings into one zip archive on a marked drive, and puts such an archive
 * back. The drive and the archive's name are worked out anew on each call from the platform data
 * given at construction. Restore accepts an archive from any path and picks its members by bare
 * file name, so the folders inside do not decide where a file lands.
 */
#include "apps/setup/files/settings_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "apps/setup/charts/setup_manager.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

namespace kestrova {
namespace {

constexpr char kMarkerFile[] = "lodex.xxx";
const QStringList kRecordFiles{"Dta4.res", "Dta42.res", "nmea24.res", "conf.res"};
/// One calibration: they are only good together.
const QStringList kCalibrationFiles{"s52-day.pal", "s52-dusk.pal", "s52-night.pal", "Monitor.cfg"};
// Write stores this file, but Restore's patterns do not name it, so the restoring computer keeps
// its own display type.
constexpr char kDisplayTypeFile[] = "HattelandDisplayType.txt";
/// These tell of this very computer and its voyage, and the archive may come from another.
const QStringList kNeverRestored{"Dta4.res", "Platform.ini", "Installation.ini", "Replication.ini"};
/// It holds the FTP login and the replication key, which are never to lie on a removable drive.
constexpr char kSecretsFile[] = "Platform.ini";

}  // namespace

QString SettingsBackup::BackupDrive() const {
    for (const auto& [letter, root] : platform_.drives) {
        // When several drives carry the marker, the order of `platform_.drives` decides.
        if (letter >= 'C' && letter <= 'G' && QFile::exists(FindPathIgnoringCase(root, kMarkerFile))) return root;
    }
    return {};
}

QString SettingsBackup::SystemId() const {
    return SystemIdDigits(platform_.weather_system_id);
}

QString SettingsBackup::ArchivePath() const {
    return FindPathIgnoringCase(BackupDrive(), "L-setup-" + SystemId() + ".tsz");
}

BackupResult SettingsBackup::Write() const {
    if (BackupDrive().isEmpty()) return BackupResult::kNoDrive;
    const QFileInfo marker(FindPathIgnoringCase(BackupDrive(), kMarkerFile));
    // The owner's write bit is tested as well, so a marker made read-only counts as protection
    // even where the process itself could still write.
    if (!marker.isWritable() || !marker.permission(QFile::WriteOwner)) return BackupResult::kWriteProtected;

    const QString archive = ArchivePath();
    QStringList files = kRecordFiles + QDir(folder_.Root()).entryList({"*.ini"}, QDir::Files);
    // QDir's name filter ignores case and would list "PLATFORM.INI" too, so the removal has to
    // ignore case as well.
    files.removeIf([](const QString& name) { return name.compare(kSecretsFile, Qt::CaseInsensitive) == 0; });
    for (const QString& name : kCalibrationFiles + QStringList{kDisplayTypeFile}) files << "Color/" + name;
    std::vector<ZipMember> members;
    for (const QString& file : files) {
        // A missing file is skipped, but one that exists and cannot be read ends the backup before
        // the archive is written.
        if (!folder_.Exists(file)) continue;
        const std::optional<QByteArray> content = ReadWholeFile(folder_.Path(file));
        if (!content) return BackupResult::kFailed;
        members.push_back({file, *content});
    }
    return SaveZip(archive, members) ? BackupResult::kWritten : BackupResult::kFailed;
}

bool SettingsBackup::Restore(const QString& archive) const {
    // A backup keeps the calibration below "Color/"; each file is placed by its name, whatever folder it came in.
    auto members = ReadZip(archive, kRecordFiles + kCalibrationFiles + QStringList{"*.ini"}, ZipFolders::kRead);
    if (!members) return false;
    // "Color/Monitor.cfg" becomes "Monitor.cfg". This has to precede the filter and the matching
    // below, which compare bare names.
    for (ZipMember& member : *members) member.name = member.name.section('/', -1);
    std::erase_if(*members, [](const ZipMember& member) { return QDir::match(kNeverRestored, member.name); });
    const std::optional<QByteArray> copy = ReadWholeFile(archive);
    // The tests run from left to right, so an archive without usable settings is refused before
    // the first write.
    if (members->empty() || !copy || !SaveFile(folder_.Path("restorefiles.zip"), *copy)) return false;

    // All four files must be present. With only three, they are saved in the program folder
    // itself, and the set in Color/ is not mixed with them.
    const bool has_calibration = std::ranges::all_of(kCalibrationFiles, [&](const QString& name) {
        return std::ranges::any_of(*members, [&](const ZipMember& member) { return QDir::match(name, member.name); });
    });
    if (has_calibration && !folder_.MakeFolder("Color")) return false;
    return std::ranges::all_of(*members, [&](const ZipMember& member) {
        const bool is_colour = has_calibration && QDir::match(kCalibrationFiles, member.name);
        return SaveFile(folder_.Path(is_colour ? "Color/" + member.name : member.name), member.content);
    });
}

}  // namespace kestrova
