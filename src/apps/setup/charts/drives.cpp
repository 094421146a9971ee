/*
 * Builds the list of drive letters C to H, naming each by the file system under its folder, and
 * picks the one to start from. Letters without a folder stay in the list with an empty root, so
 * index 0 is always C.
 */
#include "apps/setup/charts/drives.h"

#include <QStorageInfo>

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kDisc[] = "CD/DVD";
constexpr char kStick[] = "USB - stick";
constexpr char kNetwork[] = "network";

constexpr std::pair<const char*, const char*> kKindsByFileSystem[] = {
    {"iso9660", kDisc}, {"udf", kDisc},     {"vfat", kStick},  {"exfat", kStick},
    {"nfs", kNetwork},  {"cifs", kNetwork}, {"smb", kNetwork}, {"tmpfs", "RAM - disk"},
};

QString KindOf(const QString& root) {
    if (root.isEmpty()) return "not present";
    const QStorageInfo storage(root);
    if (!storage.isValid()) return "unknown type";
    for (const auto& [file_system, kind] : kKindsByFileSystem) {
        // Only the start has to match, so "nfs4" counts as a network drive through "nfs".
        if (storage.fileSystemType().startsWith(file_system)) return kind;
    }
    return "harddisk";
}

}  // namespace

std::vector<ChartDrive> ListDrives(const PlatformConfig& platform) {
    std::vector<ChartDrive> drives;
    for (char letter = 'C'; letter <= 'H'; ++letter) {
        const auto mapped = platform.drives.find(letter);
        const bool present = mapped != platform.drives.end() && QFileInfo(mapped->second).isDir();
        const QString root = present ? mapped->second : QString();
        const QString kind = KindOf(root);
        drives.push_back({Format(" %c:  %s", letter, kind), root, kind == kDisc});
    }
    return drives;
}

int LikeliestDrive(const std::vector<ChartDrive>& drives) {
    int best = 0;
    for (int i = 0; i < std::ssize(drives); ++i) {
        // A disc always has a root, so once one is chosen only a later disc replaces it: stick,
        // disc, harddisk, disc gives 3.
        if (drives[i].is_disc || (drives[best].root.isEmpty() && !drives[i].root.isEmpty())) best = i;
    }
    return best;
}

}  // namespace kestrova
