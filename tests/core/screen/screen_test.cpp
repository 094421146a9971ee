/*
 * Checks the grid that records where chart labels lie, and the saving of a screen image as a JPEG
 * file. The grid is marked and then read back by screen points, including a mark outside its area.
 * The screenshot cases write to a temporary folder with a fixed time, so the file name is known
 * beforehand.
 */
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>

#include "core/screen/label_grid.h"
#include "core/screen/screenshot.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(LabelGrid, MarksAroundAPointAndStaysInside) {
    using enum LabelGrid::Cell;
    LabelGrid grid({1920, 1080});
    grid.MarkLabelGrid({1705, 55});
    EXPECT_EQ(grid.At({1700, 50}), kLabel);
    EXPECT_EQ(grid.At({1690, 60}), kNearLabel);
    // The near zone is not the same above and below: 10 pixels to the left, y 60 is near the label
    // but y 40 is free.
    EXPECT_EQ(grid.At({1690, 40}), kFree);
    EXPECT_EQ(grid.At({1800, 50}), kFree);

    // A mark outside the grid is held at its edge, so x -5 is found again at x 0.
    grid.MarkLabelGrid({-5, 2000});
    EXPECT_EQ(grid.At({0, 1180}), kLabel);
    EXPECT_EQ(grid.At({10, 1170}), kNearLabel);
}

TEST(Screenshot, IsNamedAfterTheTime) {
    const TempFolder home;
    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(Qt::blue);
    const QDateTime time(QDate(2026, 3, 5), QTime(7, 8, 9), Qt::UTC);
    EXPECT_TRUE(SaveScreenshot(home.Folder(), screen, time));
    // The name is year, month, day, hour, minute and second with two digits each: 26 03 05 07 08
    // 09.
    EXPECT_EQ(QImage(home.Path("Screens/260305070809.jpg")).size(), screen.size());
    EXPECT_FALSE(SaveScreenshot(home.Folder(), QImage(), time));

    // A second one in the same second takes the place of the first, in the library's own JPEG settings.
    QImage wider(80, 48, QImage::Format_RGB32);
    wider.fill(Qt::darkCyan);
    EXPECT_TRUE(SaveScreenshot(home.Folder(), wider, time));
    QBuffer plain;
    ASSERT_TRUE(wider.save(&plain, "JPEG"));
    QFile saved(home.Path("Screens/260305070809.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), plain.data());
}

}  // namespace
}  // namespace kestrova
