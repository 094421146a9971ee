/*
 * Packs small bitmaps with BuildSkinPack, writes them to a temporary folder and reads them back
 * through LoadBitmapFromPack and ReadPackMember, comparing a pixel or the whole bytes. Damaged
 * copies of a valid pack and wrong arguments then check which PackResult comes back and that the
 * target picture stays as it was. The last test needs no pack: it draws a skin pixel by pixel and
 * compares the region that ShapeFromSkin makes of it.
 */
#include "core/skins/skin_pack.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

// The picture is encoded into memory, and the same colour and size give the same bytes again,
// which lets a test compare a member read back with a second call.
QByteArray Bitmap(QColor colour, QSize size = {3, 2}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(picture);
    return bytes;
}

TEST(SkinPack, MembersAreFoundByTheirExactName) {
    TempFolder folder;
    const QString pack = folder.Write("osv2.dat", BuildSkinPack({{"skin3C1.bmp", Bitmap(Qt::red)},
                                                                 {"skin3C3.bmp", Bitmap(Qt::blue)},
                                                                 {"skin3C1.bmp", Bitmap(Qt::green)}}));
    QImage picture;
    EXPECT_EQ(LoadBitmapFromPack(&picture, pack, "skin3C3.bmp"), PackResult::kOk);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(LoadBitmapFromPack(&picture, pack, "skin3C1.bmp"), PackResult::kOk);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));  // The first of two of one name.
    QByteArray data;
    EXPECT_EQ(ReadPackMember(pack, "skin3C3.bmp", data), PackResult::kOk);
    EXPECT_EQ(data, Bitmap(Qt::blue));
    // The names are not stored as they read.
    EXPECT_FALSE(folder.Read("osv2.dat").contains("skin3C"));
}

TEST(SkinPack, FailuresHaveTheirNumbersAndLeaveTheBitmapAlone) {
    TempFolder folder;
    const QString pack = folder.Write("osv2.dat", BuildSkinPack({{"skin3CM.bmp", Bitmap(Qt::black)}}));
    QByteArray other = folder.Read("osv2.dat");
    other[0] = 'X';
    const QString unsigned_pack = folder.Write("other.dat", other);
    // Ten bytes cut from the end leave the start, and so the signature, whole: the damage shows as
    // a missing member, not as a bad signature.
    const QString short_pack = folder.Write("short.dat", folder.Read("osv2.dat").chopped(10));

    QImage kept(1, 1, QImage::Format_RGB32);
    kept.fill(Qt::yellow);
    struct Row {
        QImage* target;
        QString pack;
        QString member;
        PackResult result;
    };
    // The first row has nothing usable in it and still expects kNoTarget, so the target is checked
    // before the pack and the name.
    const Row rows[] = {
        {nullptr, "", "", PackResult::kNoTarget},
        {&kept, "", "skin3CM.bmp", PackResult::kCannotOpen},
        {&kept, pack, "", PackResult::kNoMember},
        {&kept, pack, "SKIN3CM.BMP", PackResult::kNoMember},
        {&kept, pack, "skin3C1.bmp", PackResult::kNoMember},
        {&kept, unsigned_pack, "skin3CM.bmp", PackResult::kBadSignature},
        {&kept, folder.Path("none.dat"), "skin3CM.bmp", PackResult::kCannotOpen},
        {&kept, short_pack, "skin3CM.bmp", PackResult::kNoMember},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LoadBitmapFromPack(row.target, row.pack, row.member), row.result) << row.member.toStdString();
        EXPECT_EQ(kept.pixelColor(0, 0), QColor(Qt::yellow));
    }
}

TEST(SkinPack, TheShapeLeavesOutWhatIsNearlyWhite) {
    QImage skin(6, 3, QImage::Format_RGB32);
    skin.fill(Qt::white);
    skin.setPixelColor(0, 0, QColor(250, 250, 250));  // Off-white: still outside.
    skin.setPixelColor(1, 0, QColor(244, 255, 255));  // One channel too dark: inside.
    skin.setPixelColor(1, 2, Qt::black);
    skin.setPixelColor(2, 2, Qt::black);
    skin.setPixelColor(4, 2, Qt::black);
    const QRegion shape = ShapeFromSkin(skin);
    // A QRegion gives its rectangles from top to bottom and from left to right, so fixed indexes
    // can be checked. Black pixels 1 and 2 of row 2 merge into one rectangle two wide, while the
    // white pixel 3 keeps pixel 4 apart.
    const std::vector<QRect> rectangles(shape.begin(), shape.end());
    // Row 0 one run, row 1 none, row 2 two.
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[0], QRect(1, 0, 1, 1));
    EXPECT_EQ(rectangles[1], QRect(1, 2, 2, 1));
    EXPECT_EQ(rectangles[2], QRect(4, 2, 1, 1));
    EXPECT_TRUE(ShapeFromSkin(QImage()).isEmpty());
}

}  // namespace
}  // namespace kestrova
