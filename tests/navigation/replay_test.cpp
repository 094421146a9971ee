/*
 * Checks the recording of a day's traffic into a file of fixed-size records, and its replay.
 * ReplayRecorder writes a group of records for each minute through background appends, which must
 * be settled before the file is read. ReplayPlayer reads the groups back, one per step, into own
 * ship and the target table; PlayerRig writes such a file itself and plays it. ReplayPace holds
 * the seconds between steps and the factor by which recorded time runs faster, and the player's
 * second count and its reckoning between steps go by it.
 */
#include <QFileInfo>
#include <QSignalSpy>

#include "navigation/replay/replay_player.h"
#include "platform/files.h"
#include "platform/record_appender.h"
#include "support/held_syncs.h"
#include "targets/target_rig.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {
namespace {

const QDate kDay(2024, 3, 23);

QDateTime Local(int hour, int minute, int second = 0, QDate day = kDay) {
    return QDateTime(day, QTime(hour, minute, second));
}

ReplaySituation Situation(LatLon own, float sog = 12.3F, float cog = 45, float heading = 44) {
    return {.own = ToGeoPoint(own), .sog = sog, .cog = cog, .heading = heading, .view_centre = ToGeoPoint(own)};
}

// A missing file gives no records, and an incomplete record at the end is dropped.
std::vector<ReplayRecord> ReadAll(const QString& path) {
    const QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    std::vector<ReplayRecord> records;
    for (qsizetype at = 0; at + kReplayRecordSize <= bytes.size(); at += kReplayRecordSize)
        records.push_back(DecodeReplayRecord(bytes.constData() + at));
    return records;
}

TEST(ReplayFile, OwnShipRecordByteForByte) {
    const ReplayRecord record = ReplayMinuteRecords(12 * 60 + 35, Situation({59.9, 10.7}), TargetTable{}).front();
    // The bytes fix the layout on disk. Encoding and decoding could change together and still
    // agree with each other, but files already recorded would no longer read.
    EXPECT_EQ(EncodeReplayRecord(record).toHex(), "f302cb159d0124e09b075476982a7b00c201b801");
    EXPECT_EQ(DecodeReplayRecord(EncodeReplayRecord(record).constData()), record);
    EXPECT_EQ(ReplayFileName(kDay), "240323.rpl");
}

TEST(ReplayFile, MinuteHoldsOwnShipViewOffsetAndTargetsInSlotOrder) {
    TargetTable table;
    Arpa_typ& radar = table[3];
    radar.id = 1004;
    radar.speed = kNotAvailable;
    radar.course = 123.45F;
    radar.heading10 = kNoHeading;
    Arpa_typ& vessel = table[1];
    vessel.id = 257000111;
    vessel.speed = 8.2F;
    vessel.course = kNotAvailable;
    vessel.heading10 = 2705;
    ReplaySituation situation = Situation({54, 10});
    situation.zoom_level = 7;
    situation.view_flags = replay_view_flag::kFollowing | replay_view_flag::kGpsFix;
    situation.offset = ToGeoPoint(LatLon{0.01, -0.02});

    const std::vector<ReplayRecord> records = ReplayMinuteRecords(5, situation, table);
    // Own ship, view, offset and two targets. The offset has a record only when one is set: the
    // recorder tests below set none and count two records a minute.
    ASSERT_EQ(records.size(), 5U);
    EXPECT_EQ(records[0].id, kOwnShipRecord);
    EXPECT_EQ(records[1].id, kChartViewRecord);
    EXPECT_EQ(records[1].a, 7);
    EXPECT_EQ(records[1].b, 18);
    EXPECT_EQ(records[2].id, kOffsetRecord);
    // Slot order, not id order; an unknown speed or course is 0, a heading whole degrees or 511.
    EXPECT_EQ(records[3], (ReplayRecord{5, 257000111, vessel.pos, 82, 0, 270}));
    // Speeds and courses are in tenths with the rest cut off, so 123.45 becomes 1234. The vessel
    // above has 8.2 knots as 82, and its heading10 of 2705 as 270 whole degrees.
    EXPECT_EQ(records[4], (ReplayRecord{5, 1004, radar.pos, 0, 1234, kReplayNoHeading}));
}

struct RecorderRig {
    bool Write(const QDateTime& local, LatLon own = {54, 10}) {
        return recorder.WriteReplayRecord(local, Situation(own), table);
    }
    std::vector<ReplayRecord> Day(QDate day = kDay) const {
        // The appends run in the background, so without settling them a read could miss minutes
        // just written.
        BackgroundAppends().Settle();
        return ReadAll(ReplayFilePath(temp.Folder(), day));
    }

    TempFolder temp;
    TargetTable table;
    ReplayRecorder recorder{temp.Folder()};
};

TEST(ReplayRecorder, WritesEachMinuteOnceAndBeginsANewFileAtMidnight) {
    RecorderRig rig;
    EXPECT_TRUE(rig.Write(Local(23, 58, 1)));
    EXPECT_FALSE(rig.Write(Local(23, 58, 59)));
    // Latitude 0 counts as no position. The refusal does not use up the minute: 23:59:30 is still
    // written.
    EXPECT_FALSE(rig.Write(Local(23, 59, 0), {0, 10})) << "no position";
    EXPECT_TRUE(rig.Write(Local(23, 59, 30)));
    EXPECT_TRUE(rig.Write(Local(0, 0, 0, kDay.addDays(1))));

    const std::vector<ReplayRecord> day = rig.Day();
    ASSERT_EQ(day.size(), 4U);
    EXPECT_EQ(day[0].minute, 23 * 60 + 58);
    EXPECT_EQ(day[2].minute, 23 * 60 + 59);
    const std::vector<ReplayRecord> next = rig.Day(kDay.addDays(1));
    ASSERT_EQ(next.size(), 2U);
    EXPECT_EQ(next[0].minute, 0);
}

TEST(ReplayRecorder, TheTickDoesNotWaitForABusyDiskAndWhatReadsNextWaitsForTheWrite) {
    RecorderRig rig;
    HeldAppends disk;
    disk.Hold();
    // True means that the minute was taken on, not that it is on disk.
    EXPECT_TRUE(rig.Write(Local(10, 0)));
    EXPECT_TRUE(rig.Write(Local(10, 1)));
    EXPECT_TRUE(disk.SyncWaiting());
    // Nothing is on disk before it is written.
    const QString path = ReplayFilePath(rig.temp.Folder(), kDay);
    EXPECT_FALSE(QFileInfo::exists(path));

    // The hold has to end first, because opening the file waits for the queued appends.
    disk.Release();
    ReplayReader reader;
    ASSERT_TRUE(reader.Open(path, 10 * 60 + 1)) << "the reader waits for both minutes";
    EXPECT_EQ(reader.Current().minute, 10 * 60 + 1);
    EXPECT_FALSE(disk.WaitedTooLong());
    EXPECT_EQ(QFileInfo(path).size(), 4 * kReplayRecordSize);
}

TEST(ReplayRecorder, CutsATornRecordBeforeItAppends) {
    RecorderRig rig;
    ASSERT_TRUE(rig.Write(Local(10, 0)));
    // The first minute must be on disk before the test itself appends to the same file.
    BackgroundAppends().Settle();
    const QString path = ReplayFilePath(rig.temp.Folder(), kDay);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Five bytes, less than a record. If they stayed, the records after them would begin five
    // bytes off, since reading goes in steps of the record size.
    file.write("torn!");
    file.close();

    ASSERT_TRUE(rig.Write(Local(10, 1)));
    EXPECT_EQ(rig.Day().size(), 4U);
    // Day() has settled the appends just above, so the size is final.
    EXPECT_EQ(QFileInfo(path).size(), 4 * kReplayRecordSize);
    EXPECT_EQ(rig.Day().back().minute, 10 * 60 + 1);
}

TEST(ReplayRecorder, AnUnwritableFolderPassesTheMinuteOver) {
    TempFolder temp;
    temp.Write("Replay", "a file where the folder should be");
    TargetTable table;
    ReplayRecorder recorder(temp.Folder());
    EXPECT_FALSE(recorder.WriteReplayRecord(Local(8, 0), Situation({54, 10}), table));
    EXPECT_FALSE(recorder.WriteReplayRecord(Local(8, 0, 30), Situation({54, 10}), table)) << "the minute counts";
}

/// A recorded day played into a target table around own ship.
struct PlayerRig : TargetRig {
    PlayerRig() {
        // Takes the place of the real placing of own ship: it counts the calls and copies the
        // replayed position. The lambda holds the rig's address, so a rig must not be copied or
        // moved.
        player.SetOwnShipPass([this] {
            ++passes;
            ship.OwnShipGeo = ship.Antenna1Geo = ToGeoPoint(ship.position);
        });
    }
    void Record(const std::vector<ReplayRecord>& records) {
        QByteArray bytes;
        for (const ReplayRecord& record : records) bytes += EncodeReplayRecord(record);
        temp.Write("Replay/" + ReplayFileName(kDay), bytes);
    }
    bool Open(int minute) { return player.OpenReplayFile(ReplayFilePath(temp.Folder(), kDay), kDay, minute); }

    TempFolder temp;
    ReplayPace pace;
    ReplayPlayer player{ship, table, updater, pace};
    int passes = 0;
};

// Speed and course are in tenths, the heading in whole degrees, as in the file.
ReplayRecord Own(int minute, LatLon at, std::uint16_t sog, std::uint16_t cog, std::uint16_t heading) {
    return {static_cast<std::uint16_t>(minute), kOwnShipRecord, ToGeoPoint(at), sog, cog, heading};
}

TEST(ReplayPlayer, OpensAtTheFirstRecordOfTheMinuteOrLater) {
    PlayerRig rig;
    rig.Record({Own(720, {54, 10}, 0, 0, 0), Own(724, {54.1, 10}, 0, 0, 0), Own(726, {54.2, 10}, 0, 0, 0)});
    QSignalSpy shown(&rig.player, &ReplayPlayer::MinuteShown);
    // There is no record for minute 725, so the replay opens at the next one, 726.
    ASSERT_TRUE(rig.Open(12 * 60 + 5));
    EXPECT_FALSE(rig.player.StepReplay()) << "the file ends with the minute shown";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][1].toInt(), 726);
    // The expected latitude goes through GeoPoint as well, because the file keeps positions at
    // that resolution.
    EXPECT_DOUBLE_EQ(rig.ship.position.lat, ToLatLon(ToGeoPoint(LatLon{54.2, 10})).lat);

    EXPECT_FALSE(rig.Open(727)) << "after the last record";
    EXPECT_FALSE(rig.player.IsOpen());
    EXPECT_FALSE(rig.player.StepReplay());
    EXPECT_FALSE(rig.player.OpenReplayFile(rig.temp.Path("Replay/991231.rpl"), kDay, 0));
}

TEST(ReplayPlayer, AppliesOwnShipAndTargetsOfOneMinuteAStep) {
    PlayerRig rig;
    const GeoPoint vessel_at = ToGeoPoint(LatLon{54.05, 10.02});
    const GeoPoint echo_at = ToGeoPoint(LatLon{53.98, 10});
    rig.Record({Own(600, {54, 10}, 123, 450, 0),
                {600, 257000111, vessel_at, 101, 900, 360},
                {600, 1004, echo_at, 55, 1800, kReplayNoHeading},
                Own(601, {54.01, 10}, 123, 3, 0),
                {601, 257000111, vessel_at, 101, 900, 90}});
    ASSERT_TRUE(rig.Open(0));
    ASSERT_TRUE(rig.player.StepReplay());

    EXPECT_FLOAT_EQ(rig.ship.Sog, 12.3F);
    EXPECT_FLOAT_EQ(rig.ship.Cog, 45);
    // The file holds heading 0, which counts as not recorded while the course clearly differs from
    // north.
    EXPECT_FLOAT_EQ(rig.ship.drawing_heading, 45) << "no heading recorded: drawn along the course";
    EXPECT_EQ(rig.passes, 2) << "after own ship, and at the end of the minute";
    const std::optional<int> vessel = rig.slots.FindByMmsi(257000111);
    ASSERT_TRUE(vessel);
    EXPECT_EQ(rig.table[*vessel].heading10, kAisHeadingMissing) << "360 is no heading";
    EXPECT_EQ(rig.table[*vessel].sog10, 101);
    const std::optional<int> echo = rig.slots.FindByNumber(1004);
    ASSERT_TRUE(echo);
    EXPECT_FLOAT_EQ(rig.table[*echo].speed, 5.5F);
    EXPECT_LT(RL_InvPosComputation(rig.table[*echo].pos, echo_at).distance, 0.01);

    // False tells that no further minute follows; this one is still applied, as the checks below
    // show.
    EXPECT_FALSE(rig.player.StepReplay()) << "the file ends with this minute";
    EXPECT_FLOAT_EQ(rig.ship.drawing_heading, 0) << "a course under half a degree keeps the heading";
    EXPECT_EQ(rig.table[*vessel].heading10, 900);
}

TEST(ReplayPlayer, TheSearchedShipIsReportedOnceWhereSheWasFirstReplayed) {
    PlayerRig rig;
    const GeoPoint first = ToGeoPoint(LatLon{54.05, 10.02});
    rig.Record({Own(600, {54, 10}, 0, 0, 0),
                {600, 257000222, ToGeoPoint(LatLon{54.2, 10}), 0, 0, 0},
                {600, 257000111, first, 0, 0, 0},
                Own(601, {54, 10}, 0, 0, 0),
                {601, 257000111, ToGeoPoint(LatLon{54.06, 10.02}), 0, 0, 0}});
    rig.player.SetSearchMmsi(257000111);
    QSignalSpy met(&rig.player, &ReplayPlayer::SearchedShipMet);
    ASSERT_TRUE(rig.Open(0));
    ASSERT_TRUE(rig.player.StepReplay());
    rig.player.StepReplay();
    // She is in both minutes, but only the first meeting is signalled, with her position in that
    // minute.
    ASSERT_EQ(met.size(), 1);
    EXPECT_EQ(met[0][0].value<GeoPoint>(), first);
}

TEST(ReplayPlayer, AFileThatEndsInAMinuteEndsTheReplayAfterWhatWasRead) {
    PlayerRig rig;
    QByteArray bytes = EncodeReplayRecord(Own(600, {54, 10}, 0, 0, 0));
    // Twelve bytes of a twenty-byte record: the minute breaks off inside its target.
    bytes += EncodeReplayRecord({600, 257000111, ToGeoPoint(LatLon{54.05, 10}), 0, 0, 0}).left(12);
    rig.temp.Write("Replay/" + ReplayFileName(kDay), bytes);
    ASSERT_TRUE(rig.Open(0));
    QSignalSpy stopped(&rig.player, &ReplayPlayer::Stopped);
    rig.pace.running = true;
    // With an interval of 1 s a single counted second brings the step.
    rig.pace.interval = 1;
    rig.player.CountSecond();
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_FALSE(rig.pace.running);
    EXPECT_FALSE(rig.slots.FindByMmsi(257000111));
}

TEST(ReplayPlayer, StepsEveryIntervalWhileRunningAndReckonsBetween) {
    PlayerRig rig;
    std::vector<ReplayRecord> records;
    for (int minute = 0; minute < 5; ++minute) records.push_back(Own(minute, {54 + minute * 0.01, 10}, 100, 0, 0));
    rig.Record(records);
    ASSERT_TRUE(rig.Open(0));
    ASSERT_TRUE(rig.player.StepReplay());
    // The argument picks a step on the speed scale and is not the factor itself: step 6 gives x
    // 10, and step 10 gives x 60.
    rig.pace.SetSpeed(6);  // x 10: a recorded minute every 6 s
    EXPECT_EQ(rig.pace.factor, 10);
    EXPECT_EQ(rig.pace.interval, 6);

    // Created after the first step, so that minute 0 is not counted.
    QSignalSpy shown(&rig.player, &ReplayPlayer::MinuteShown);
    QSignalSpy advanced(&rig.player, &ReplayPlayer::ClockAdvanced);
    // Two whole intervals go by, but nothing is counted while the pace is not running.
    for (int second = 0; second < 12; ++second) rig.player.CountSecond();
    EXPECT_EQ(advanced.size(), 0);
    EXPECT_EQ(shown.size(), 0) << "standing until it runs";

    rig.pace.running = true;
    rig.player.CountSecond();  // 1 s of the interval gone: 10 knots x 10 for a second
    const LatLon before = rig.ship.position;
    rig.player.SailOn(1);
    EXPECT_NEAR(RL_InvPosComputation(before, rig.ship.position).distance, 10.0 * 10 / 3600, 1e-9);
    // With the one above these make six seconds. The sixth brings minute 1 and does not signal a
    // clock advance, hence five advances of 10 recorded seconds each.
    for (int second = 0; second < 5; ++second) rig.player.CountSecond();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][1].toInt(), 1);
    ASSERT_EQ(advanced.size(), 5) << "each second between the two minutes";
    EXPECT_EQ(advanced[0][0].toInt(), 10);
    rig.player.SailOn(1);
    EXPECT_DOUBLE_EQ(rig.ship.position.lat, ToLatLon(ToGeoPoint(LatLon{54.01, 10})).lat)
        << "no reckoning in the second that brought a recorded position";
}

TEST(ReplayPace, ASpeedChangeKeepsTheShareOfTheStepGone) {
    ReplayPace pace;
    pace.elapsed = 30;
    pace.SetSpeed(1);  // 60 s -> 30 s
    EXPECT_EQ(pace.elapsed, 15);
    // 15 of 30 s would become half a second of a 1 s interval; only whole seconds are kept, so 0
    // remains.
    pace.SetSpeed(10);
    EXPECT_EQ(pace.interval, 1);
    EXPECT_EQ(pace.factor, 60);
    EXPECT_EQ(pace.elapsed, 0);
}

}  // namespace
}  // namespace kestrova
