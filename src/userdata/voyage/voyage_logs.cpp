#include "userdata/voyage/voyage_logs.h"

#include <QFile>
#include <QLocale>
#include <array>
#include <cmath>

#include "core/crc32.h"
#include "geo/geodesy.h"
#include "platform/byte_io.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/exchange/route_reports.h"
#include "userdata/voyage/replay_file.h"

namespace kestrova {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kNoon = 12 * kMinutesPerHour;
constexpr int kLastMinute = kMinutesPerDay - 1;
constexpr int kSecondsPerHour = 3600;
constexpr int kCenturyBase = 2000;
constexpr qsizetype kCellNameLength = 8;

const char* const kOwnShipColumns = "\n\ntime    Lat.          Lon.           Crs.     Hdg.     Spd.\n";

QString Heading(const char* title, const LogHeading& heading) {
    return title + heading.ship_name + "  mmsi:" + QString::number(heading.mmsi) + "  " +
           QLocale().toString(heading.date, QLocale::LongFormat);
}

QString OwnShipLine(const ReplayRecord& record) {
    return Format("%02d:%02d  %s   %05.1f°   %05.1f°   %4.1f kt\n", record.minute / kMinutesPerHour,
                  record.minute % kMinutesPerHour, PositionColumns(record.position, "   "), record.b * 0.1,
                  record.c * 0.1, record.a * 0.1);
}

/// Calls `take` with each record of the file until it returns false. False when the file cannot be opened.
template <typename Take>
bool ReadRecords(const QString& path, Take take) {
    ReplayReader reader;
    if (!reader.Open(path, 0)) return QFile::exists(path);
    do {
        if (!take(reader.Current())) break;
    } while (reader.Next());
    return true;
}

QString ScaleColumn(int zoom_level) {
    constexpr std::array<int, 14> kScales = {1500,  3000,  5000,  7500,   10000,  15000,  22000,
                                             30000, 50000, 75000, 100000, 150000, 300000, 500000};
    if (zoom_level <= 3) return Format("   1:%d ", kScales[std::max(zoom_level, 0)]);
    if (zoom_level <= 9) return Format("  1:%d ", kScales[zoom_level]);
    if (zoom_level <= 13) return Format(" 1:%d ", kScales[zoom_level]);
    if (zoom_level == 14) return "     1:1M ";
    return zoom_level == 15 ? "     1:3M " : "    1:20M ";
}

QString ViewLine(const ReplayRecord& record) {
    using namespace replay_view_flag;
    const auto mark = [&record](std::uint16_t flag, const char* on, const char* off) {
        return QString(record.b & flag ? on : off);
    };
    return "chart  " + PositionColumns(record.position, "   ") + ScaleColumn(record.a) +
           mark(kFollowing, " X ", " - ") + mark(kChartAtCentre, "  X ", "  - ") +
           mark(kBasePresentation, "  X ", "  - ") + mark(kPrimarySensor, "  X ", "  - ") +
           mark(kGpsFix, "  X\n", "  -\n");
}

QDate DateOfDayNumber(std::uint16_t days) {
    return FromDayCount(days).date();
}

std::uint16_t DayNumber(QDate date) {
    if (!date.isValid()) return 0;
    return static_cast<std::uint16_t>(std::clamp(std::round(ToDayCount(QDateTime(date, QTime(0, 0)))), 0.0, 65535.0));
}

QString ShortDate(std::uint16_t days) {
    return QLocale().toString(DateOfDayNumber(days), QLocale::ShortFormat);
}

QString EncUsagePath(const ProgramFolder& folder) {
    return folder.Path("log/ENCused.dat");
}

}  // namespace

std::optional<QString> Write20MinuteLog(const QString& replay_path, const LogHeading& heading) {
    QString log = Heading("20 min. log ", heading) + kOwnShipColumns;
    int mark = 0;
    const bool read = ReadRecords(replay_path, [&](const ReplayRecord& record) {
        if (record.id != kOwnShipRecord || record.minute < mark) return true;
        log += OwnShipLine(record);
        mark = record.minute - record.minute % 20 + 20;
        return true;
    });
    if (!read) return std::nullopt;
    return log;
}

std::optional<QString> WriteNoonReport(const QString& day_before_path, const QString& replay_path,
                                       const LogHeading& heading, int zone_seconds) {
    if (!QFile::exists(day_before_path) && !QFile::exists(replay_path)) return std::nullopt;
    QString log =
        Heading("Noon report ", heading) + Format("  (%dh)", zone_seconds / kSecondsPerHour) + kOwnShipColumns;
    int mark = kNoon;
    bool second_day = false;
    bool ended = false;
    std::optional<GeoPoint> last;
    double watch = 0;
    double total = 0;
    const auto take = [&](const ReplayRecord& record) {
        if (record.id != kOwnShipRecord) return true;
        const int minute = record.minute;
        // After the mark has wrapped, the rest of the first afternoon is passed over.
        if (minute < mark || (second_day && minute > kNoon)) return true;
        if (last) {
            const double miles = InvPosComputation(*last, record.position).distance;
            watch += miles;
            total += miles;
        }
        last = record.position;
        int next = minute - minute % kMinutesPerHour + kMinutesPerHour;
        if (next > kLastMinute) {
            next = 0;
            second_day = true;
        } else if (second_day && next > kNoon) {
            ended = true;
            return false;
        }
        mark = next;
        log += OwnShipLine(record);
        const int hour = minute / kMinutesPerHour;
        if (hour == 0 || hour == 4 || hour == 8 || hour == 16 || hour == 20) {
            log += Format("Distance watch: %.1f NM\n\n", watch);
            watch = 0;
        }
        return true;
    };
    for (const QString& path : {day_before_path, replay_path}) {
        if (!ended) ReadRecords(path, take);
    }
    return log + Format("Distance watch: %.1f NM\n\n", watch) + Format("\nDistance total: %.1f NM\n", total);
}

std::optional<QString> WriteDetailLog(const QString& replay_path, const LogHeading& heading, int hour) {
    QString log = Heading("Ecdis log ", heading) + kOwnShipColumns +
                  "center  Lat.          Lon.         Scale   Auto ENC S52 Pri GPS\n\n";
    const bool read = ReadRecords(replay_path, [&](const ReplayRecord& record) {
        const int record_hour = record.minute / kMinutesPerHour;
        if (record_hour < hour) return true;
        if (record_hour > hour) return false;
        if (record.id == kOwnShipRecord) log += OwnShipLine(record);
        if (record.id == kChartViewRecord) log += ViewLine(record);
        if (record.id == kOffsetRecord) log += "offset " + PositionColumns(record.position, "   ") + '\n';
        return true;
    });
    if (!read) return std::nullopt;
    return log;
}

int EncUsageSlot(QTime time) {
    return time.hour() % 12 * kMinutesPerHour + time.minute();
}

QByteArray RecordEncUsage(QByteArray ring, QTime time, const std::optional<EncUsage>& chart) {
    ring = ring.left(kEncUsageSize);
    ring.append(kEncUsageSize - ring.size(), '\0');
    const int slot = EncUsageSlot(time);
    ByteWriter writer(ring);
    writer.Seek(slot * kEncUsageSlotSize);
    writer.Write<std::uint8_t>(time.hour() >= 12 ? 1 : 0);
    writer.Write<std::uint8_t>(chart && chart->enc ? 1 : 0);
    writer.Write<std::int32_t>(chart ? chart->agency : 0);
    QByteArray name = chart ? ToCp1252(chart->cell).left(kCellNameLength) : QByteArray();
    name.append(kCellNameLength - name.size(), '\0');
    writer.WriteBytes(name);
    writer.Write<std::int16_t>(chart ? static_cast<std::int16_t>(chart->edition) : std::int16_t{0});
    writer.Write<std::uint16_t>(chart ? DayNumber(chart->edition_date) : std::uint16_t{0});
    writer.Write<std::int16_t>(chart ? static_cast<std::int16_t>(chart->update) : std::int16_t{0});
    writer.Write<std::uint16_t>(chart ? DayNumber(chart->update_date) : std::uint16_t{0});
    writer.Seek((slot + 1) % kEncUsageSlots * kEncUsageSlotSize + 2);
    writer.Write<std::int32_t>(kEncUsageEndMark);
    return writer.Bytes();
}

EncUsageLog::EncUsageLog(ProgramFolder folder)
    : folder_(std::move(folder)),
      // Each save is of the whole ring: the last one handed over holds all that the ones before it did.
      saves_([folder = folder_](const QString& path, const QByteArray& ring, qsizetype) {
          folder.MakeFolder("log");
          return SaveFile(path, ring);
      }) {
    ring_ = ReadWholeFile(EncUsagePath(folder_)).value_or(QByteArray());
}

void EncUsageLog::Record(QTime time, const std::optional<EncUsage>& chart) {
    ring_ = RecordEncUsage(ring_, time, chart);
    saves_.Add(EncUsagePath(folder_), ring_, kEncUsageSize);
}

void EncUsageLog::Settle() const {
    saves_.Settle();
}

QString WriteEnc12HourLog(const QByteArray& ring, const LogHeading& heading) {
    QString log = Heading("ENC 12 hr.log ", heading) + "\n\ntime  Agency  Cell     ENC ed. date       upd  date\n";
    ByteReader reader(ring);
    for (int slot = 0; slot < kEncUsageSlots; ++slot) {
        reader.Seek(slot * kEncUsageSlotSize);
        const bool pm = reader.Read<std::uint8_t>() != 0;
        const bool enc = reader.Read<std::uint8_t>() != 0;
        const auto agency = reader.Read<std::int32_t>();
        const QString cell = FromCp1252(reader.ReadBytes(kCellNameLength)).remove(QChar('\0'));
        const auto edition = reader.Read<std::int16_t>();
        const auto edition_date = reader.Read<std::uint16_t>();
        const auto update = reader.Read<std::int16_t>();
        const auto update_date = reader.Read<std::uint16_t>();
        if (!reader.Ok() || agency == 0) {
            log += "---\n";
        } else if (agency == kEncUsageEndMark) {
            log += QString(57, '-') + '\n';
        } else {
            const int hour = slot / kMinutesPerHour + (pm ? 12 : 0);
            log += Format("%02d:%02d %6d  %8s", hour, slot % kMinutesPerHour, agency, cell) + (enc ? "  X" : "  -") +
                   Format(" %3d  %s %3d  %s\n", int{edition}, ShortDate(edition_date), int{update},
                          ShortDate(update_date));
        }
    }
    return log;
}

QString EncSealName(const QDateTime& now) {
    const QDate date = now.date();
    return QString::asprintf("%02d%02d%02d%02d.enc", date.year() - kCenturyBase, date.month(), date.day(),
                             now.time().hour());
}

QString SealEncUsageLog(const ProgramFolder& folder, const QDateTime& now) {
    const std::optional<QByteArray> ring = ReadWholeFile(EncUsagePath(folder));
    if (!ring) return "There is no ENC log to seal.";
    QByteArray sealed = ring->left(kEncUsageSize);
    sealed.append(kEncUsageSize - sealed.size(), '\0');
    const std::uint32_t crc = Crc32Update(sealed, kUserDataCrcSeed);
    sealed.append(reinterpret_cast<const char*>(&crc), sizeof crc);

    folder.MakeFolder("Log");
    const QString path = folder.Path("Log/" + EncSealName(now));
    // A seal is never replaced: a rename would go over a read-only file.
    if (QFile::exists(path)) return "The ENC log of this hour has been sealed already.";
    if (!SaveFile(path, sealed, FileAccess::kReadOnly)) return "The sealed ENC log cannot be written.";
    return {};
}

}  // namespace kestrova
