/*
 * Turns one dead-reckoning event into a block of text and appends it to a file chosen by the
 * entry's date. FormatDrLogEntry fills two byte strings side by side: the text to be written, and
 * a second one of the event line and bare values that only feeds the checksum. WriteDrLog makes
 * the folder, opens the file for appending, then formats and writes the block. Nothing is kept
 * from one call to the next.
 */
#include "navigation/tools/dr_log.h"

#include <QFile>

#include "core/crc32.h"
#include "core/text/formatting.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// The same for every entry, so that a reader can check any of them.
constexpr std::uint32_t kChecksumStart = 0x4B455354;

const char* EventText(DrLogEvent event) {
    switch (event) {
        case DrLogEvent::kManualEp: return "Manual positioned EP symbol";
        case DrLogEvent::kEpSelected: return "EP symbol selected DR start";
        case DrLogEvent::kFixFromLops: return "Auto DR start from LOP's";
        case DrLogEvent::kDrCancelled: return "DR cancelled";
    }
    return "";
}

constexpr const char* kLineFormats[kLopCount] = {
    "EBL 1   %s   %s   %s   age: %s min.\n", "EBL 2   %s   %s   %s   age: %s min.\n",
    "EBL 3   %s   %s   %s   age: %s min.\n", "VRM 1   %s   %s   %s   age: %s min.\n",
    "VRM 2   %s   %s   %s   age: %s min.\n", "VRM 3   %s   %s   %s   age: %s min.\n",
};

/// A single-precision value as the general format with 15 significant digits prints it.
QByteArray GeneralText(double value) {
    // The narrowing to float shows in the digits: 12.3 comes out as 12.3000001907349. The checksum
    // depends on these exact digits, so dropping either cast changes it.
    return FormatBytes("%.15g", static_cast<double>(static_cast<float>(value)));
}

}  // namespace

QString DrLogName(const QDate& date) {
    return Format("Log/DR%02d%02d%02d.txt", date.year() % 100, date.month(), date.day());
}

QByteArray FormatDrLogEntry(const DrLogEntry& entry) {
    const QDateTime& time = entry.local_time;
    QByteArray text;
    QByteArray sealed;  // What the checksum runs over.
    // This line goes into both strings whole, with its bare "\n".
    const QByteArray event =
        FormatBytes("%s %02d.%02d.%02d  %02d:%02d\n", EventText(entry.event), time.date().day(), time.date().month(),
                    time.date().year() % 100, time.time().hour(), time.time().minute());
    text += event;
    sealed += event;

    const QString lat = FormatLatitude(entry.position);
    const QString lon = FormatLongitude(entry.position);
    // \xB0 is the degree sign as a single code page 1252 byte. The blank after it also ends the
    // hex escape.
    const char* position_format = entry.event == DrLogEvent::kDrCancelled
                                      ? "DR      %s   %s   COG:%05.1f\xB0   SOG:%.1fkn\n"
                                      : "EP      %s   %s   COG:%05.1f\xB0   SOG:%.1fkn\n";
    text += FormatBytes(position_format, lat, lon, entry.cog, entry.sog);
    sealed += ToCp1252(lat) + ToCp1252(lon) + GeneralText(entry.cog) + GeneralText(entry.sog);

    const bool lists_lines = entry.event == DrLogEvent::kManualEp || entry.event == DrLogEvent::kFixFromLops;
    if (lists_lines && entry.lines) {
        for (int index = 0; index < kLopCount; ++index) {
            const LopLine& line = entry.lines->lines[index];
            // The label goes by index, not by order of printing, so "EBL 3" may directly follow
            // "EBL 1".
            if (!line.shown) continue;
            const QString line_lat = FormatLatitude(line.TakenStart);
            const QString line_lon = FormatLongitude(line.TakenStart);
            text += FormatBytes(kLineFormats[index], line_lat, line_lon, line.value, LopAgeText(line.Age));
            // Only the positions join the checksum; the value and the age are printed but not
            // covered.
            sealed += ToCp1252(line_lat) + ToCp1252(line_lon);
        }
    }
    if (entry.event == DrLogEvent::kDrCancelled) {
        // With no valid sensor the line repeats the reckoned position, so that the entry keeps its shape.
        const GeoPoint fix = entry.sensor_fix.value_or(entry.position);
        const QString fix_lat = FormatLatitude(fix);
        const QString fix_lon = FormatLongitude(fix);
        text += FormatBytes("GPS     %s   %s\n", fix_lat, fix_lon);
        sealed += ToCp1252(fix_lat) + ToCp1252(fix_lon);
    }
    // This has to stay last, after everything has been added to `sealed`. %X writes no leading
    // zeros, and the empty line parts the entries.
    text += FormatBytes("%X\n\n", Crc32Update(sealed, kChecksumStart));
    return text;
}

bool WriteDrLog(const ProgramFolder& folder, const DrLogEntry& entry, QString* failure) {
    QFile file(folder.Path(DrLogName(entry.local_time.date())));
    const auto failed = [&file, failure](const QString& reason) {
        if (failure) *failure = file.fileName() + ": " + reason;
        return false;
    };
    if (!folder.MakeFolder("Log")) return failed(QStringLiteral("the Log folder cannot be made"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return failed(file.errorString());
    QByteArray text = FormatDrLogEntry(entry);
    // The file is opened without QIODevice::Text, so line ends are converted here. The checksum
    // was taken before this, over "\n" alone.
    text.replace("\n", "\r\n");
    const bool written = file.write(text) == text.size();
    // QFile buffers, so a full disk may show only at the flush. The flush stands first so that it
    // runs even after a short write.
    if (!file.flush() || !written) return failed(file.errorString());
    return true;
}

}  // namespace kestrova
