/// The file systems mounted on this machine, and the drive letters that Platform.ini gives their mount points.
#pragma once

#include <QStringList>
#include <cstdint>
#include <map>

namespace kestrova {

/// The mount points listed in a mountinfo file, in its order.
QStringList ReadMountPoints(const QString& mountinfo = QStringLiteral("/proc/self/mountinfo"));

/// The drive letter of the lowest of the 26 lowest bits; 'A' plus the count of zero bits below it.
char DriveLetterOfUnitMask(std::uint32_t mask);
/// The bit of the letter under which [Drives] names the mount point; 0 for one it does not name.
std::uint32_t UnitMaskOf(const QString& mount_point, const std::map<char, QString>& drives);

/// The folder on the drive `drive` in place of the one it lies on: "D:\ENC" or a folder below the mount point of
/// drive D becomes the same folder below F's. A folder on no drive stays as it is.
QString MoveToDrive(const QString& folder, char drive, const std::map<char, QString>& drives);

/// Tells what was mounted and unmounted since it last looked.
class MountWatcher {
public:
    struct Changes {
        QStringList arrived;
        QStringList removed;
    };

    explicit MountWatcher(QString mountinfo = QStringLiteral("/proc/self/mountinfo"));
    Changes Poll();

private:
    const QString mountinfo_;
    QStringList known_;
};

}  // namespace kestrova
