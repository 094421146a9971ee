/*
 * Checks how an entry of the dead reckoning log is worded, sealed with a checksum and appended to
 * the file of its day. Entry() builds a record with a fixed time, position, course and speed, and
 * the tests vary its event or single fields. The formatted text is compared line by line; the
 * writing tests go through a temporary folder, and one of them reads the file back.
 */
#include "navigation/tools/dr_log.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

const GeoPoint kEp = ToGeoPoint(LatLon{59.5, 10.25});

// The 30 seconds show that the heading drops them and prints 00:00. The course of 45.26 must come
// out rounded as 045.3.
DrLogEntry Entry(DrLogEvent event, const LopState* lines = nullptr) {
    return {.event = event,
            .local_time = QDateTime(QDate(2025, 3, 5), QTime(0, 0, 30)),
            .position = kEp,
            .cog = 45.26,
            .sog = 12.5,
            .lines = lines};
}

TEST(DrLog, AnEntryNamesTheEventThePositionAndTheLinesUsed) {
    EXPECT_EQ(DrLogName(QDate(2025, 3, 5)), "Log/DR250305.txt");
    LopState lines;
    lines.lines[0] = {.TakenStart = kEp, .TakenEnd = kEp, .Age = 75, .shown = true, .value = " 045.0 °"};
    lines.lines[4] = {.TakenStart = kEp, .TakenEnd = kEp, .shown = true, .value = " 2.0 NM"};
    // Not shown, so it must leave no line in the entry. The names follow the index: 0 gives EBL 1,
    // and 4 gives VRM 2 because ranges begin at index 3.
    lines.lines[1] = {.TakenStart = kEp, .TakenEnd = kEp, .shown = false};
    const QList<QByteArray> text = FormatDrLogEntry(Entry(DrLogEvent::kFixFromLops, &lines)).split('\n');
    // Heading, EP, two lines and checksum make five parts; the two line ends that close the entry
    // add two empty ones.
    ASSERT_EQ(text.size(), 7);
    EXPECT_EQ(text[0], "Auto DR start from LOP's 05.03.25  00:00");
    EXPECT_EQ(text[1], "EP       59\xB0 30.000' N   010\xB0 15.000' E   COG:045.3\xB0   SOG:12.5kn");
    EXPECT_EQ(text[2], "EBL 1    59\xB0 30.000' N   010\xB0 15.000' E    045.0 \xB0   age: 1:15 min.");
    EXPECT_EQ(text[3], "VRM 2    59\xB0 30.000' N   010\xB0 15.000' E    2.0 NM   age: 0:00 min.");
    EXPECT_FALSE(text[4].isEmpty());  // The checksum.
    EXPECT_TRUE(text[5].isEmpty() && text[6].isEmpty());

    // The sensor's position closes an entry that ends dead reckoning; without one the reckoned one stands in.
    const QList<QByteArray> cancelled = FormatDrLogEntry(Entry(DrLogEvent::kDrCancelled, &lines)).split('\n');
    EXPECT_EQ(cancelled[0], "DR cancelled 05.03.25  00:00");
    EXPECT_TRUE(cancelled[1].startsWith("DR      "));
    EXPECT_EQ(cancelled[2], "GPS      59\xB0 30.000' N   010\xB0 15.000' E");
}

TEST(DrLog, TheChecksumSealsThePositions) {
    // Without lines of position the checksum is the third line, after the heading and the EP.
    const auto checksum = [](const DrLogEntry& entry) { return FormatDrLogEntry(entry).split('\n')[2]; };
    const DrLogEntry entry = Entry(DrLogEvent::kManualEp);
    DrLogEntry moved = entry;
    moved.position.Fi += 1000;
    DrLogEntry faster = entry;
    faster.sog = 12.6;
    EXPECT_EQ(checksum(entry), checksum(Entry(DrLogEvent::kManualEp)));
    EXPECT_NE(checksum(entry), checksum(moved));
    EXPECT_NE(checksum(entry), checksum(faster));
}

TEST(DrLog, EntriesAreAppendedToTheDaysFile) {
    TempFolder folder;
    ASSERT_TRUE(WriteDrLog(folder.Folder(), Entry(DrLogEvent::kManualEp)));
    ASSERT_TRUE(WriteDrLog(folder.Folder(), Entry(DrLogEvent::kDrCancelled)));
    QFile file(folder.Folder().Path("Log/DR250305.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("Manual positioned EP symbol 05.03.25  00:00\r\n"));
    // The empty line that closes the first entry separates it from the second. On disk the line
    // ends are CR LF, while the formatter returns bare LF.
    EXPECT_TRUE(text.contains("\r\n\r\nDR cancelled 05.03.25  00:00\r\n"));
}

TEST(DrLog, AnEntryThatCannotBeWrittenSaysWhy) {
    TempFolder folder;
    ASSERT_TRUE(folder.Folder().MakeFolder("Log/DR250305.txt"));  // A folder where the day's file belongs.
    QString failure;
    EXPECT_FALSE(WriteDrLog(folder.Folder(), Entry(DrLogEvent::kManualEp), &failure));
    EXPECT_TRUE(failure.contains("DR250305.txt")) << failure.toStdString();
}

}  // namespace
}  // namespace kestrova
