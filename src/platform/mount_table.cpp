/*
 * Reads the kernel's mount list and translates between mount points, drive letters and the bits of
 * a unit mask. MountWatcher keeps the list from its last look and compares it with a fresh one,
 * while the drive functions hold no state and work on the map they are given. Paths are cleaned
 * before they are compared, so "/media/usb/" and "/media/usb" count as one.
 */
#include "platform/mount_table.h"

#include <QDir>
#include <QRegularExpression>
#include <bit>

#include "platform/files.h"

namespace kestrova {
namespace {

constexpr int kMountPointField = 4;
constexpr int kDriveLetters = 26;

/// mountinfo writes a blank as \040, a tab as \011 and so on.
QString Unescape(const QByteArray& field) {
    // Collected as bytes and decoded once at the end, since a UTF-8 character may span several of
    // them.
    QByteArray plain;
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size()) {
            bool octal = false;
            const int value = field.mid(at + 1, 3).toInt(&octal, 8);
            if (octal) {
                plain.append(static_cast<char>(value));
                // With the loop's own step this passes all four characters, so "\040" becomes one
                // blank.
                at += 3;
                continue;
            }
        }
        plain.append(field[at]);
    }
    return QString::fromUtf8(plain);
}

QString Normalised(const QString& path) {
    return QDir::cleanPath(path);
}

}  // namespace

QStringList ReadMountPoints(const QString& mountinfo) {
    const std::optional<QByteArray> content = ReadWholeFile(mountinfo);
    QStringList points;
    if (!content) return points;
    for (const QByteArray& line : content->split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > kMountPointField) points << Unescape(fields[kMountPointField]);
    }
    return points;
}

char DriveLetterOfUnitMask(std::uint32_t mask) {
    // A mask of 8 has three zeros below its bit and gives 'D'. With none of the low 26 bits set
    // the cap gives '[', which is no drive letter.
    const int zeros = std::min(std::countr_zero(mask), kDriveLetters);
    return static_cast<char>('A' + zeros);
}

std::uint32_t UnitMaskOf(const QString& mount_point, const std::map<char, QString>& drives) {
    for (const auto& [letter, path] : drives) {
        if (Normalised(path) == Normalised(mount_point)) return 1u << (letter - 'A');
    }
    return 0;
}

QString MoveToDrive(const QString& folder, char drive, const std::map<char, QString>& drives) {
    const auto target = drives.find(drive);
    if (target == drives.end()) return folder;
    static const QRegularExpression kLettered(R"(^([A-Za-z]):[\\/]?(.*)$)");
    if (const QRegularExpressionMatch match = kLettered.match(folder); match.hasMatch())
        return Normalised(target->second + "/" + QString(match.captured(2)).replace('\\', '/'));
    const QString path = Normalised(folder);
    for (const auto& [letter, root] : drives) {
        const QString base = Normalised(root);
        // The added slash keeps "/media/usb2" from passing for a folder on "/media/usb".
        if (path == base || path.startsWith(base + "/")) return Normalised(target->second + path.mid(base.size()));
    }
    return folder;
}

// Reading the list here keeps Poll from reporting what was mounted at the start. mountinfo_ must
// stay declared before known_, which is filled from it.
MountWatcher::MountWatcher(QString mountinfo) : mountinfo_(std::move(mountinfo)), known_(ReadMountPoints(mountinfo_)) {}

MountWatcher::Changes MountWatcher::Poll() {
    const QStringList now = ReadMountPoints(mountinfo_);
    Changes changes;
    for (const QString& point : now) {
        if (!known_.contains(point)) changes.arrived << point;
    }
    for (const QString& point : known_) {
        if (!now.contains(point)) changes.removed << point;
    }
    known_ = now;
    return changes;
}

}  // namespace kestrova
