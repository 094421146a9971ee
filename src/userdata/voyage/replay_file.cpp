/*
 * Records the traffic picture once a minute into a file for each day, and reads it back for
 * replay. The recorder turns a situation into records of one fixed size and queues them for a
 * background append. The reader waits for that queue, seeks the start minute and then steps from
 * record to record through a buffer. The encoder and decoder share the layout, and must change
 * together.
 */
#include "userdata/voyage/replay_file.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/state/target_table.h"
#include "platform/files.h"
#include "platform/record_appender.h"

namespace kestrova {
namespace {

constexpr int kCenturyBase = 2000;
constexpr qsizetype kRecordsPerRead = 4096;
constexpr qint64 kSecondsPerMinute = 60;

/// A tenth-unit field, truncated; what lies outside the field is clamped to it.
std::uint16_t Tenths(double value) {
    // A float's 45.3 is 45.2999...: a truncation must not make it 45.2.
    constexpr double kRepresentationSlack = 1e-3;
    // A value that is not a number would pass through the clamp, and its conversion to an integer
    // is undefined.
    if (!std::isfinite(value)) return 0;
    constexpr double kLargest = std::numeric_limits<std::uint16_t>::max();
    // 45.3 held as a float gives 452.99999, with the slack 453.00099, and is stored as 453. A
    // value of -3 becomes 0, and 7000 becomes 65535.
    return static_cast<std::uint16_t>(std::clamp(std::trunc(value * 10 + kRepresentationSlack), 0.0, kLargest));
}

std::uint16_t TargetTenths(float value) {
    // A missing value is stored as 0, so a replay cannot tell it from a real zero.
    return value >= kNotAvailable ? std::uint16_t{0} : Tenths(value);
}

template <typename T>
void Put(char*& at, T value) {
    // Copied bytewise because fields lie unaligned: the 32-bit id starts at offset 2. The bytes
    // keep the machine's own order. The caller must have left room, since nothing is checked here.
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

template <typename T>
T Take(const char*& at) {
    T value{};
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

}  // namespace

// Fields are written one by one, as the padding of the structure would otherwise get into the
// file. The type of each field sets its width.
QByteArray EncodeReplayRecord(const ReplayRecord& record) {
    QByteArray bytes(kReplayRecordSize, '\0');
    char* at = bytes.data();
    Put(at, record.minute);
    Put(at, record.id);
    Put(at, record.position.La);
    Put(at, record.position.Fi);
    Put(at, record.a);
    Put(at, record.b);
    Put(at, record.c);
    return bytes;
}

// Needs a whole record at `bytes`: 2 + 4 + 4 + 4 + 2 + 2 + 2 = 20 bytes are taken, in the order in
// which the encoder put them.
ReplayRecord DecodeReplayRecord(const char* bytes) {
    ReplayRecord record;
    record.minute = Take<std::uint16_t>(bytes);
    record.id = Take<std::uint32_t>(bytes);
    record.position.La = Take<std::int32_t>(bytes);
    record.position.Fi = Take<std::int32_t>(bytes);
    record.a = Take<std::uint16_t>(bytes);
    record.b = Take<std::uint16_t>(bytes);
    record.c = Take<std::uint16_t>(bytes);
    return record;
}

QString ReplayFileName(QDate date) {
    // 5 March 2024 gives 240305.rpl, so names sort by date.
    return QString::asprintf("%02d%02d%02d.rpl", date.year() - kCenturyBase, date.month(), date.day());
}

QString ReplayFilePath(const ProgramFolder& folder, QDate date) {
    return folder.Path("Replay/" + ReplayFileName(date));
}

// All records of a minute carry the same minute and come in a fixed order: own ship, chart view,
// the offset if there is one, then the targets in use. With an offset and three targets that makes
// six.
std::vector<ReplayRecord> ReplayMinuteRecords(int minute, const ReplaySituation& situation, const TargetTable& table) {
    const auto at = static_cast<std::uint16_t>(minute);
    std::vector<ReplayRecord> records;
    records.push_back(
        {at, kOwnShipRecord, situation.own, Tenths(situation.sog), Tenths(situation.cog), Tenths(situation.heading)});
    // A negative level would wrap to a large number in the unsigned field.
    const auto zoom = static_cast<std::uint16_t>(std::max(situation.zoom_level, 0));
    records.push_back({at, kChartViewRecord, situation.view_centre, zoom, situation.view_flags, 0});
    if (situation.offset) records.push_back({at, kOffsetRecord, *situation.offset, zoom, situation.view_flags, 0});
    for (const Arpa_typ& target : table.targets) {
        if (target.IsFree()) continue;
        // Unlike own ship's heading, which is kept in tenths, a target's is cut to whole degrees:
        // 3599 becomes 359.
        const std::uint16_t heading = target.heading10 < kNoCog10 ? target.heading10 / 10 : kReplayNoHeading;
        records.push_back({at, static_cast<std::uint32_t>(target.id), target.pos, TargetTenths(target.speed),
                           TargetTenths(target.course), heading});
    }
    return records;
}

namespace {

/// The local time as if it were UTC: minutes of the clock on the wall, whatever its zone.
std::int64_t WallMinute(const QDateTime& local) {
    return QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch() / kSecondsPerMinute;
}

}  // namespace

bool ReplayRecorder::IsDue(const QDateTime& local) const {
    // Compares for difference, not for later, so that recording goes on when the clock is set
    // back.
    return WallMinute(local) != last_minute_;
}

bool ReplayRecorder::WriteReplayRecord(const QDateTime& local, const ReplaySituation& situation,
                                       const TargetTable& table) {
    const std::int64_t minute = WallMinute(local);
    // A latitude of 0 leaves the minute unclaimed, and a later tick within it can still write.
    if (minute == last_minute_ || situation.own.Fi == 0) return false;
    // Claimed before anything is written: after a failure the next attempt comes with the next
    // minute, not with the next tick.
    last_minute_ = minute;

    const QTime time = local.time();
    QByteArray bytes;
    // The minute of the day, 785 for 13:05. Its date is in the file name, taken from the same
    // local time.
    for (const ReplayRecord& record : ReplayMinuteRecords(time.hour() * 60 + time.minute(), situation, table)) {
        bytes += EncodeReplayRecord(record);
    }
    if (!folder_.MakeFolder("Replay")) return false;
    // The tick does not wait for the disk; readers of the file wait for the append.
    BackgroundAppends().Add(ReplayFilePath(folder_, local.date()), bytes, kReplayRecordSize);
    // Means that the records are queued, not that they are on the disk.
    return true;
}

bool ReplayReader::Open(const QString& path, int start_minute) {
    Close();
    // Without this wait, the minutes recorded last might not be in the file yet.
    BackgroundAppends().Settle();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) return false;
    while (Next()) {
        // Stops on the first record at or after the start: with minutes 598, 599 and 601, a start
        // of 600 finds 601. That record is already the current one, so it must be used before Next
        // is called.
        if (current_.minute >= start_minute) return true;
    }
    Close();
    return false;
}

void ReplayReader::Close() {
    file_.close();
    // The buffer and the offset into it are reset together, or the next file would be read from
    // the old place.
    buffer_.clear();
    at_ = 0;
}

bool ReplayReader::Next() {
    if (!file_.isOpen()) return false;
    // At the end of the file the current record stays as it was, and an incomplete one at the tail
    // is not given out.
    if (buffer_.size() - at_ < kReplayRecordSize && !Fill()) return false;
    current_ = DecodeReplayRecord(buffer_.constData() + at_);
    at_ += kReplayRecordSize;
    return true;
}

// Keeps what is left of the buffer, so that a record that a read split is whole again.
bool ReplayReader::Fill() {
    buffer_.remove(0, at_);
    at_ = 0;
    const QByteArray more = file_.read(kRecordsPerRead * kReplayRecordSize);
    if (more.isEmpty()) return false;
    buffer_ += more;
    // Still too short means that the file ended within a record. The piece stays in the buffer,
    // and a later call tries to complete it.
    return buffer_.size() >= kReplayRecordSize;
}

}  // namespace kestrova
