/// The voyage logs that are made from the replay files on demand, and the record of the charts used in the last twelve
/// hours with its sealed copies. Line ends are LF; SaveReport writes them as CR LF.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/program_folder.h"
#include "platform/record_appender.h"

namespace kestrova {

/// What every report's first line names.
struct LogHeading {
    QString ship_name;
    std::int32_t mmsi = 0;
    QDate date;  ///< The log date.
};

/// "log/log20min.txt": own ship at the first record of each 20 minutes. Nothing when the file cannot be read.
std::optional<QString> Write20MinuteLog(const QString& replay_path, const LogHeading& heading);
/// "log/logNoon.txt": noon to noon, hourly, with the distance run in each watch and in all. Either day's file may be
/// missing; nothing when both are. `zone_seconds` is the ship's time zone, east positive.
std::optional<QString> WriteNoonReport(const QString& day_before_path, const QString& replay_path,
                                       const LogHeading& heading, int zone_seconds);
/// "log/logDetail.txt": own ship, the chart view and the offset position of every minute of one hour.
std::optional<QString> WriteDetailLog(const QString& replay_path, const LogHeading& heading, int hour);

/// The chart in use in one minute: a slot of the charts-in-use ring.
struct EncUsage {
    bool enc = false;  ///< An official chart.
    std::int32_t agency = 0;
    QString cell;  ///< Its first 8 characters are kept.
    int edition = 0;
    QDate edition_date;
    int update = 0;
    QDate update_date;
};

inline constexpr int kEncUsageSlots = 720;
inline constexpr qsizetype kEncUsageSlotSize = 22;
inline constexpr qsizetype kEncUsageSize = kEncUsageSlots * kEncUsageSlotSize;
inline constexpr std::int32_t kEncUsageEndMark = 999999;

/// The minute of a 12-hour clock.
int EncUsageSlot(QTime time);
/// The ring with the slot of `time` holding the chart (or none), and the slot after it marked as the end.
QByteArray RecordEncUsage(QByteArray ring, QTime time, const std::optional<EncUsage>& chart);
/// "log/ENCused.dat", kept in memory and saved after each minute on a writer thread of its own, so that the minute's
/// work does not wait for the disk. A save that fails is made good by the next, which holds every minute since.
class EncUsageLog {
public:
    /// Takes up the ring that the file holds.
    explicit EncUsageLog(ProgramFolder folder);

    /// Once a minute.
    void Record(QTime time, const std::optional<EncUsage>& chart);
    /// The ring as recorded so far.
    const QByteArray& Ring() const { return ring_; }
    /// Waits until what was recorded is on disk, or has failed. Readers of the file call it first.
    void Settle() const;

private:
    ProgramFolder folder_;
    QByteArray ring_;
    RecordAppender saves_;
};
/// "log/ENCused.txt": a line for each of the 720 slots, in file order.
QString WriteEnc12HourLog(const QByteArray& ring, const LogHeading& heading);
/// "Log/yymmddhh.enc": the ring and its CRC, read-only. Empty when done, else why not.
QString SealEncUsageLog(const ProgramFolder& folder, const QDateTime& now);

/// "yymmddhh.enc"
QString EncSealName(const QDateTime& now);

}  // namespace kestrova
