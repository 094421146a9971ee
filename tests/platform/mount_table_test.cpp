/*
 * Rewrites a fake mountinfo file under a live MountWatcher and checks what each Poll reports as
 * arrived or removed, then checks how mount points, unit masks and drive letters convert into one
 * another through a fixed map.
 */
#include "platform/mount_table.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(MountTable, MapsMountPointsToDriveLettersAndMovesFoldersBetweenThem) {
    TempFolder folder;
    const QString table = folder.Path("mountinfo");
    const QByteArray root = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    ASSERT_TRUE(SaveFile(table, root));
    // The watcher starts while the table holds just the root, so the root does not count as
    // arrived in the first Poll.
    MountWatcher watcher(table);
    ASSERT_TRUE(SaveFile(table, root + "98 22 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"));
    MountWatcher::Changes changes = watcher.Poll();
    EXPECT_THAT(changes.arrived, testing::ElementsAre("/media/usb stick"));
    EXPECT_TRUE(changes.removed.isEmpty());
    ASSERT_TRUE(SaveFile(table, root));
    changes = watcher.Poll();
    EXPECT_THAT(changes.removed, testing::ElementsAre("/media/usb stick"));

    const std::map<char, QString> drives{{'D', "/media/dvd"}, {'F', "/media/usb stick/"}};
    // F is the sixth letter, hence bit 5; the slash at the end of the mapped mount point must not
    // spoil the match.
    EXPECT_EQ(UnitMaskOf("/media/usb stick", drives), 1u << 5);
    EXPECT_EQ(UnitMaskOf("/mnt/other", drives), 0u);
    EXPECT_EQ(DriveLetterOfUnitMask(1u << 5), 'F');
    // Bits 3 and 4 stand for D and E, and the lowest set bit wins.
    EXPECT_EQ(DriveLetterOfUnitMask(0b1000 | 0b10000), 'D');
    EXPECT_EQ(DriveLetterOfUnitMask(0), 'A' + 26);

    EXPECT_EQ(MoveToDrive("D:\\ENC\\ROOT", 'F', drives), "/media/usb stick/ENC/ROOT");
    EXPECT_EQ(MoveToDrive("/media/dvd/ENC", 'F', drives), "/media/usb stick/ENC");
    EXPECT_EQ(MoveToDrive("/srv/charts/ENC", 'F', drives), "/srv/charts/ENC") << "on no drive";
    EXPECT_EQ(MoveToDrive("D:\\ENC", 'G', drives), "D:\\ENC") << "a letter that names no mount point";
}

}  // namespace
}  // namespace kestrova
