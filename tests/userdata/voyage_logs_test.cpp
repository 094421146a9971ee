/*
 * Tests the logs written from replay files, and the ring that records which chart was in use at
 * each minute. Day makes replay records for chosen minutes and Times picks the times back out of
 * the finished text, so the two can be compared. The ring is tested first as plain bytes, then
 * through EncUsageLog, which keeps it in a file, and last through SealEncUsageLog, which copies
 * that file with a checksum under a name made of date and hour. A test calls Settle, or lets the
 * log go out of scope, before it relies on the file.
 */
#include "userdata/voyage/voyage_logs.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/inotify.h>
#include <unistd.h>

#include "core/crc32.h"
#include "platform/files.h"
#include "support/test_support.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {
namespace {

const QDate kDay(2024, 3, 23);
const LogHeading kHeading{.ship_name = "NORDKAPP", .mmsi = 257123000, .date = kDay};

/// Own ship, sailing north a mile a minute from 54 N, at the given minutes of a day.
QByteArray Day(const std::vector<int>& minutes, double start_latitude = 54) {
    QByteArray bytes;
    for (const int minute : minutes) {
        const auto at = static_cast<std::uint16_t>(minute);
        const GeoPoint own = ToGeoPoint(LatLon{start_latitude + minute / 60.0, 10});
        // Speed and angles are in tenths: 123, 3595 and 12 are printed as 12.3 kt, 359.5° and
        // 001.2°.
        bytes += EncodeReplayRecord({at, kOwnShipRecord, own, 123, 3595, 12});
        bytes += EncodeReplayRecord({at, kChartViewRecord, own, 10, replay_view_flag::kFollowing, 0});
        // Not own ship: the logs have to pass over this record.
        bytes += EncodeReplayRecord({at, 257000111, own, 0, 0, 0});
    }
    return bytes;
}

QStringList Times(const QString& log) {
    QStringList times;
    for (const QString& line : log.split('\n')) {
        // Only entry lines have a colon third and a speed in knots, which leaves out headings and
        // distance lines. The size check comes first to keep line[2] in range.
        if (line.size() > 5 && line[2] == ':' && line.contains(" kt")) times << line.left(5);
    }
    return times;
}

std::vector<int> Hourly(int from, int to) {
    std::vector<int> minutes;
    // Half-hour steps give each hour a second record that an hourly report must leave out.
    for (int minute = from; minute <= to; minute += 30) minutes.push_back(minute);
    return minutes;
}

TEST(VoyageLogs, TwentyMinuteLogTakesTheFirstRecordOfEachTwentyMinutes) {
    TempFolder temp;
    const QString path = temp.Write("Replay/240323.rpl", Day({0, 7, 21}));
    const std::optional<QString> log = Write20MinuteLog(path, kHeading);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->startsWith("20 min. log NORDKAPP  mmsi:257123000  ")) << log->toStdString();
    // Minute 7 falls in the first twenty minutes, which 0 already stands for. 21 opens the next
    // and keeps its own time, not 00:20.
    EXPECT_EQ(Times(*log), QStringList({"00:00", "00:21"}));
    EXPECT_TRUE(log->contains("   359.5°   001.2°   12.3 kt\n")) << log->toStdString();
    EXPECT_FALSE(Write20MinuteLog(temp.Path("Replay/240324.rpl"), kHeading));
}

TEST(VoyageLogs, NoonReportRunsFromNoonToNoonWithTheWatchDistances) {
    TempFolder temp;
    // Only a path so far; the file is written further down, so the first report has to do without
    // it.
    const QString day_before = temp.Path("Replay/240322.rpl");
    const QString day = temp.Write("Replay/240323.rpl", Day(Hourly(0, 23 * 60 + 30), 55));

    const std::optional<QString> alone = WriteNoonReport(day_before, day, kHeading, 3600);
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->contains("  (1h)")) << alone->toStdString();
    const QStringList times = Times(*alone);
    // With no day before, the report starts at noon of the day itself. Its 24 half-hourly records
    // from 12:00 give twelve lines.
    ASSERT_EQ(times.size(), 12) << alone->toStdString();
    EXPECT_EQ(times.front(), "12:00");
    EXPECT_EQ(times.back(), "23:00");

    temp.Write("Replay/240322.rpl", Day(Hourly(0, 23 * 60 + 30), 30));
    const std::optional<QString> both = WriteNoonReport(day_before, day, kHeading, 0);
    ASSERT_TRUE(both);
    const QStringList noon_to_noon = Times(*both);
    ASSERT_EQ(noon_to_noon.size(), 24) << both->toStdString();
    EXPECT_EQ(noon_to_noon.front(), "12:00");
    EXPECT_EQ(noon_to_noon[11], "23:00");
    EXPECT_EQ(noon_to_noon[12], "00:00");
    EXPECT_EQ(noon_to_noon.back(), "11:00");
    // The last watch runs from 08:00 to the first record at 12:00: four hours of a mile a minute.
    const QString tail = both->mid(both->lastIndexOf("11:00"));
    // 240 minutes give about 240 miles; the text stops at 24 to leave the last digits open.
    EXPECT_TRUE(tail.contains("Distance watch: 24")) << tail.toStdString();
    EXPECT_TRUE(both->contains("\nDistance total: ")) << both->toStdString();

    EXPECT_FALSE(WriteNoonReport(temp.Path("Replay/none.rpl"), temp.Path("Replay/nix.rpl"), kHeading, 0));
}

TEST(VoyageLogs, DetailLogShowsOneHourWithTheViewColumns) {
    TempFolder temp;
    // 22:59 lies a minute before the hour asked for and must not appear.
    const QString path = temp.Write("Replay/240323.rpl", Day({22 * 60 + 59, 23 * 60, 23 * 60 + 30}));
    const std::optional<QString> log = WriteDetailLog(path, kHeading, 23);
    ASSERT_TRUE(log);
    EXPECT_EQ(Times(*log), QStringList({"23:00", "23:30"}));
    // The X is for kFollowing, the only flag that Day sets.
    EXPECT_TRUE(log->contains("E 1:100000  X   -   -   -   -\n")) << log->toStdString();
    EXPECT_TRUE(log->startsWith("Ecdis log NORDKAPP"));
}

TEST(EncUsage, TheRingKeepsTheMinuteAndMarksTheNextSlot) {
    const QByteArray fresh(kEncUsageSize, '\0');
    const QString empty = WriteEnc12HourLog(fresh, kHeading);
    // A slot of zeros counts as unused and prints as a bare ---.
    EXPECT_EQ(empty.split('\n').filter(QRegularExpression("^---$")).size(), kEncUsageSlots);

    const EncUsage chart{.enc = true,
                         .agency = 550,
                         .cell = "US5BOSCC.000",
                         .edition = 3,
                         .edition_date = QDate(2009, 3, 15),
                         .update = 1,
                         .update_date = QDate(2010, 1, 2)};
    // From an empty array RecordEncUsage makes a ring of full size.
    const QByteArray ring = RecordEncUsage({}, QTime(14, 35), chart);
    ASSERT_EQ(ring.size(), kEncUsageSize);
    // The ring covers twelve hours, so 14:35 counts as 2:35: 2 * 60 + 35 = 155. The slot's first
    // byte tells the halves of the day apart.
    EXPECT_EQ(EncUsageSlot(QTime(14, 35)), 155);
    EXPECT_EQ(ring[155 * kEncUsageSlotSize], 1) << "afternoon";
    EXPECT_EQ(ring.mid(155 * kEncUsageSlotSize + 6, 8), "US5BOSCC");
    const QString log = WriteEnc12HourLog(ring, kHeading);
    EXPECT_TRUE(log.contains("14:35    550  US5BOSCC  X   3  ")) << log.toStdString();
    EXPECT_TRUE(log.contains('\n' + QString(57, '-') + '\n'));

    // 02:35 shares slot 155 with 14:35. Recording no chart must clear the old entry, not leave it
    // standing.
    const QByteArray without = RecordEncUsage(ring, QTime(2, 35), std::nullopt);
    EXPECT_EQ(without.mid(155 * kEncUsageSlotSize + 2, 4), QByteArray(4, '\0')) << "twelve hours later";
}

TEST(EncUsage, TheLogGoesOnFromItsFileAndSavesEveryMinuteSinceAFailedSave) {
    TempFolder temp;
    {
        EncUsageLog log(temp.Folder());
        // No Settle here: the log has to have its file written by the time it is destroyed.
        log.Record(QTime(9, 10), EncUsage{.agency = 550, .cell = "NO3A0001"});
    }
    const auto cell_at = [](const QByteArray& ring, QTime time) {
        return ring.mid(EncUsageSlot(time) * kEncUsageSlotSize + 6, 8);
    };
    EncUsageLog log(temp.Folder());
    EXPECT_EQ(cell_at(log.Ring(), QTime(9, 10)), "NO3A0001") << "read from the file a log left";
    // The log folder cannot be made while a file has its name: that minute's save fails, the next one's does not.
    ASSERT_TRUE(QFile::rename(temp.Path("log"), temp.Path("kept")));
    ASSERT_TRUE(QFile(temp.Path("log")).open(QIODevice::WriteOnly));
    log.Record(QTime(9, 11), EncUsage{.agency = 550, .cell = "NO3A0002"});
    // Waits for the save to fail while the file is still in the way; removed sooner, it might let
    // the save succeed.
    log.Settle();
    ASSERT_TRUE(QFile::remove(temp.Path("log")));
    log.Record(QTime(9, 12), EncUsage{.agency = 550, .cell = "NO3A0003"});
    log.Settle();
    const QByteArray ring = ReadWholeFile(temp.Path("log/ENCused.dat")).value_or(QByteArray());
    // The folder is a new one, as the old was renamed, so even this entry had to be written again
    // from memory.
    EXPECT_EQ(cell_at(ring, QTime(9, 10)), "NO3A0001");
    EXPECT_EQ(cell_at(ring, QTime(9, 11)), "NO3A0002");
    EXPECT_EQ(cell_at(ring, QTime(9, 12)), "NO3A0003");
    EXPECT_EQ(log.Ring(), ring);
}

TEST(EncUsage, ASealHoldsTheRingAndItsCrcAndIsNeverReplaced) {
    TempFolder temp;
    // The result is empty on success and a message on failure.
    EXPECT_FALSE(SealEncUsageLog(temp.Folder(), QDateTime(kDay, QTime(9, 12))).isEmpty()) << "nothing to seal";
    {
        EncUsageLog log(temp.Folder());
        log.Record(QTime(9, 11), EncUsage{.agency = 550, .cell = "NO3A0001"});
        log.Settle();
    }
    EXPECT_EQ(QFileInfo(temp.Path("log/ENCused.dat")).size(), kEncUsageSize);

    const QDateTime now(kDay, QTime(9, 12));
    // Read-only before it has its name: a stop at any moment leaves no seal that can be written.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // IN_ATTRIB reports a mode change under the name the file has at that moment, so a change made
    // before the renaming does not carry the final name.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(temp.Path("Log")).constData(), IN_ATTRIB), 0);
    EXPECT_EQ(SealEncUsageLog(temp.Folder(), now), "");
    alignas(inotify_event) char events[4096];
    // The watch does not block: with no events read returns -1 and the loop is skipped.
    const ssize_t got = read(watch, events, sizeof events);
    close(watch);
    for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        EXPECT_STRNE(event->len > 0 ? event->name : "", "24032309.enc") << "its mode changed after it had its name";
        // Events differ in length, since len bytes of name follow each header.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    // The name is 24-03-23 and hour 09 run together.
    const QString sealed = temp.Path("Log/24032309.enc");
    const QByteArray bytes = ReadWholeFile(sealed).value_or(QByteArray());
    ASSERT_EQ(bytes.size(), kEncUsageSize + 4);
    const std::uint32_t crc = Crc32Update(bytes.left(kEncUsageSize), kUserDataCrcSeed);
    EXPECT_EQ(bytes.right(4), QByteArray(reinterpret_cast<const char*>(&crc), 4));
    EXPECT_FALSE(QFileInfo(sealed).permissions() & QFile::WriteOwner);
    // 09:22 gives the same name as 09:12, so the second seal is refused and the first keeps its
    // bytes.
    EXPECT_FALSE(SealEncUsageLog(temp.Folder(), now.addSecs(600)).isEmpty()) << "the same hour";
    EXPECT_EQ(ReadWholeFile(sealed), bytes);
}

}  // namespace
}  // namespace kestrova
