/// The replay files: once a minute own ship, the chart view and every target, in a file for each local day.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <cstdint>
#include <optional>
#include <vector>

#include "geo/position.h"
#include "platform/program_folder.h"

namespace kestrova {

struct TargetTable;

/// 20 bytes in the file, little-endian.
struct ReplayRecord {
    std::uint16_t minute = 0;  ///< Of the local day: hour × 60 + minute.
    std::uint32_t id = 0;      ///< One of the record ids below, or the target's id (an MMSI for AIS).
    GeoPoint position;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;

    bool operator==(const ReplayRecord&) const = default;
};

inline constexpr qsizetype kReplayRecordSize = 20;
inline constexpr std::uint32_t kOwnShipRecord = 27071947;    ///< A: SOG, B: COG, C: heading, each × 10.
inline constexpr std::uint32_t kChartViewRecord = 27071948;  ///< A: zoom level, B: view flags.
inline constexpr std::uint32_t kOffsetRecord = 27071949;     ///< As the chart view, at the offset panel's position.
/// From here up a target's id is an MMSI.
inline constexpr std::uint32_t kFirstAisRecord = 99999999;
inline constexpr std::uint16_t kReplayNoHeading = 511;
inline constexpr int kMinutesPerDay = 1440;

/// Bits of a chart view record's B.
namespace replay_view_flag {
inline constexpr std::uint16_t kOffsetShown = 1;
inline constexpr std::uint16_t kFollowing = 2;  ///< The chart follows own ship.
inline constexpr std::uint16_t kBasePresentation = 4;
inline constexpr std::uint16_t kChartAtCentre = 8;   ///< An official chart answers for the view's centre.
inline constexpr std::uint16_t kGpsFix = 16;         ///< Printed under "GPS": the first sensor has a good fix.
inline constexpr std::uint16_t kPrimarySensor = 32;  ///< Printed under "Pri": own ship is placed by a sensor.
}  // namespace replay_view_flag

QByteArray EncodeReplayRecord(const ReplayRecord& record);
/// `bytes` holds at least kReplayRecordSize.
ReplayRecord DecodeReplayRecord(const char* bytes);

/// "yymmdd.rpl"
QString ReplayFileName(QDate date);
/// The file of that local day in the Replay folder.
QString ReplayFilePath(const ProgramFolder& folder, QDate date);

/// What one minute records besides the targets.
struct ReplaySituation {
    GeoPoint own;
    float sog = 0;  ///< Knots.
    float cog = 0;
    float heading = 0;
    GeoPoint view_centre;
    int zoom_level = 0;
    std::uint16_t view_flags = 0;
    std::optional<GeoPoint> offset;  ///< While the offset panel is shown.
};

/// Own ship, the chart view, the offset position when there is one, then each target in slot order.
std::vector<ReplayRecord> ReplayMinuteRecords(int minute, const ReplaySituation& situation, const TargetTable& table);

/// Appends a minute to the file of the day, once a minute.
class ReplayRecorder {
public:
    explicit ReplayRecorder(ProgramFolder folder) : folder_(std::move(folder)) {}

    /// Every second; writes at the first call of each minute, and not without a position, through BackgroundAppends().
    /// A minute whose file cannot be written is passed over. True when a minute was handed to the writer.
    bool WriteReplayRecord(const QDateTime& local, const ReplaySituation& situation, const TargetTable& table);
    /// Whether that time falls in a minute that has not been written yet.
    bool IsDue(const QDateTime& local) const;

private:
    ProgramFolder folder_;
    std::optional<std::int64_t> last_minute_;  ///< Minutes since 1970 of local time.
};

/// Reads a replay file record by record, from a buffer of many at a time.
class ReplayReader {
public:
    /// Positions at the first record of `start_minute` or later. False when the file is missing or has none.
    bool Open(const QString& path, int start_minute);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

    /// The record to be applied next.
    const ReplayRecord& Current() const { return current_; }
    /// False at the end of the file, and when it cannot be read.
    bool Next();

private:
    bool Fill();

    QFile file_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    ReplayRecord current_;
};

}  // namespace kestrova
