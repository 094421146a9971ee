/*
 * The text that goes with a backup is compared with what the summary's fields should produce, down
 * to line ends and the closing zero byte. The tests start from one shared summary and switch on
 * kinds, dates or filters; a kind is listed because its flag is set, not because it has a count.
 * The last test derives the text's path from the archive's.
 */
#include "userdata/exchange/backup_summary.h"

#include <gtest/gtest.h>

#include "core/text/formatting.h"

namespace kestrova {
namespace {

// Counts are given here but no kind flags, so the 3 lines stay out of the first text below.
BackupSummary Summary() {
    BackupSummary summary{.path = "/home/Data/voyage.txt", .today = "Tuesday, 29 December 2026"};
    summary.report = {.routes = 1, .tracks = 4, .symbols = 2, .lines = 3, .route_name = "Oslofjord"};
    return summary;
}

TEST(BackupSummary, AllAfterTheLogDate) {
    BackupSummary summary = Summary();
    summary.copy_after = "Monday, 1 June 2026";
    summary.routes = summary.tracks = summary.symbols = true;
    // The length of 147 takes in the written zero byte; without a length the constructor would
    // stop before it.
    EXPECT_EQ(BackupSummaryText(summary), QByteArray("Kestrova ECS backup Tuesday, 29 December 2026: \r\n"
                                                     "--> /home/Data/voyage.txt\r\n"
                                                     "\r\nAll after Monday, 1 June 2026\r\n\r\n"
                                                     "1 routes\r\n"
                                                     "4 tracks, \r\n"
                                                     "2 symbols, \r\n\0",
                                                     147));
}

// Only what is shown went: the filters' dates and colours say what that was.
TEST(BackupSummary, DisplaySelectionNamesTheFilters) {
    BackupSummary summary = Summary();
    // The first two dates come out as a span and the third behind a plus sign. Bits 0 and 2 of the
    // mask give red,green; bits 1, 4 and 5 of the next one give blue,violet,black.
    summary.tracks_filter = SummaryFilter{QDate(2026, 3, 4), QDate(2026, 3, 9), QDate(2026, 12, 1), 0b000101};
    summary.objects_filter = SummaryFilter{QDate(2025, 11, 30), QDate(2026, 1, 2), QDate(2027, 1, 1), 0b110010};
    summary.area = MinuteBox{.south = 35'400'000, .north = 35'460'000, .west = 6'000'000, .east = 6'120'000};
    summary.routes = summary.tracks = summary.lines = summary.depths = true;
    summary.depth_count = 812;
    const QByteArray text = BackupSummaryText(summary);
    const QByteArray expected =
        "--> /home/Data/voyage.txt\r\n" +
        (FormatLatLon(35'400'000, Axis::kLatitude) + " - " + FormatLatLon(35'460'000, Axis::kLatitude) + "\r\n" +
         FormatLatLon(6'000'000, Axis::kLongitude) + " - " + FormatLatLon(6'120'000, Axis::kLongitude) + "\r\n")
            .toLatin1() +
        "1 route Oslofjord\r\n"
        "4 tracks, 04/03-2026->09/03-2026+01/12-2026,red,green\r\n"
        "3 lines, 30/11-2025->02/01-2026+01/01-2027,blue,violet,black\r\n"
        "812 depths";
    EXPECT_TRUE(text.endsWith(expected + '\0')) << text.toStdString();
    EXPECT_FALSE(text.contains("All after"));

    // The name is shown for a single route; with two, the line falls back to the bare count.
    summary.report.routes = 2;
    EXPECT_TRUE(BackupSummaryText(summary).contains("\r\n2 routes\r\n"));
}

TEST(BackupSummary, SitsBesideTheArchive) {
    EXPECT_EQ(BackupSummaryPath("/home/Data/deleted.zip"), "/home/Data/deleted.txt");
    // Just the last suffix is replaced, so .old goes and .zip stays.
    EXPECT_EQ(BackupSummaryPath("/home/Data/backup.zip.old"), "/home/Data/backup.zip.txt");
}

}  // namespace
}  // namespace kestrova
