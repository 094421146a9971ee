/*
 * Writes the bearing list as a CSV file that can be read back, and as a text table for people.
 * RecordLine and ParseRecord are a pair: the order of fields, the units and the quoted note must
 * change in both together. Both formats are encoded in code page 1252. A line that cannot be
 * parsed does not stop the reading; its number is reported beside the records that were good.
 */
#include "navigation/bearings/bearing_files.h"

#include <QLocale>
#include <cmath>

#include "core/text/formatting.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// The file has always used this ratio; the project's other distances use 1852.
constexpr double kMetresPerMile = 1851.8518;
// Two positions of two fields each, date, time, LOP flag, kind, bearing and metres; the note is
// not counted.
constexpr int kNumberFields = 10;

QByteArray RecordLine(const TBearings& bearing) {
    const LatLon from = ToLatLon(bearing.From);
    const LatLon to = ToLatLon(bearing.To);
    // Rounded, not cut: a cut would lose a metre at every save and load.
    const auto metres = static_cast<long long>(std::llround(std::clamp(bearing.Length * kMetresPerMile, -1e15, 1e15)));
    QByteArray line = FormatBytes("%09.6f;%010.6f;%09.6f;%010.6f;", from.lat, from.lon, to.lat, to.lon);
    line += ToCp1252(bearing.Time.toString(QStringLiteral("yyyy-MM-dd;hh:mm:ss;")));
    line += FormatBytes("%d;%d;%05.1f;%lld;", bearing.IsLop ? 1 : 0, static_cast<int>(bearing.Kind), bearing.Bearing,
                        metres);
    line += '"' + ToCp1252(bearing.Note) + "\"\r\n";
    return line;
}

/// Whole fields, as "59.5 010.25 ... 1852"; the note after the first double quote, up to the next.
std::optional<TBearings> ParseRecord(const QString& line) {
    // The note is cut off before the split, so that semicolons in it do not count as separators.
    const qsizetype quote = line.indexOf(u'"');
    QString note;
    QString fields = line;
    if (quote >= 0) {
        const qsizetype end = line.indexOf(u'"', quote + 1);
        note = line.mid(quote + 1, end < 0 ? -1 : end - quote - 1);
        fields = line.left(quote);
    }
    // The semicolon before the note leaves an empty part, which is skipped. An empty field is
    // skipped as well, so a line of ten fields with one left blank has nine parts and is refused.
    const QStringList parts = fields.split(u';', Qt::SkipEmptyParts);
    if (parts.size() < kNumberFields) return std::nullopt;
    std::array<double, 4> degrees{};
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        const std::optional<double> value = ParseReal(parts[static_cast<qsizetype>(i)].trimmed());
        if (!value) return std::nullopt;
        degrees[i] = *value;
    }
    const QDate date = QDate::fromString(parts[4].trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[5].trimmed(), QStringLiteral("hh:mm:ss"));
    const std::optional<std::int32_t> lop = ParseInt(parts[6].trimmed());
    const std::optional<std::int32_t> kind = ParseInt(parts[7].trimmed());
    const std::optional<double> bearing = ParseReal(parts[8].trimmed());
    const std::optional<double> metres = ParseReal(parts[9].trimmed());
    if (!date.isValid() || !time.isValid() || !lop || !kind || !bearing || !metres) return std::nullopt;
    // Checked before the cast below, so that no number outside 1 to 4 becomes a BearingKind.
    if (*kind < 1 || *kind > 4) return std::nullopt;
    if (std::abs(degrees[0]) > 90 || std::abs(degrees[2]) > 90) return std::nullopt;

    TBearings record;
    record.From = ToGeoPoint(LatLon{degrees[0], degrees[1]});
    record.To = ToGeoPoint(LatLon{degrees[2], degrees[3]});
    // The file carries no time zone; date and time are taken as UTC.
    record.Time = QDateTime(date, time, Qt::UTC);
    record.IsLop = *lop == 1;
    record.Kind = static_cast<BearingKind>(*kind);
    record.Bearing = static_cast<float>(*bearing);
    record.Length = *metres / kMetresPerMile;
    record.Note = note;
    return record;
}

/// "59°30.000'N": the blank after the degree sign and that before the hemisphere go.
QString CompactLatLon(std::int32_t value, Axis axis) {
    QString text = FormatLatLon(value, axis);
    text.replace(QStringLiteral("\u00B0 "), QStringLiteral("\u00B0"));
    text.replace(QStringLiteral("' "), QStringLiteral("'"));
    return text;
}

}  // namespace

QByteArray WriteBearingsCsv(const std::vector<TBearings>& records, bool ticked_only) {
    QByteArray file(kBearingsCsvHeader);
    for (const TBearings& bearing : records) {
        if (!ticked_only || bearing.Ticked) file += RecordLine(bearing);
    }
    return file;
}

BearingsCsv ReadBearingsCsv(const QByteArray& bytes) {
    BearingsCsv read;
    const QString text = FromCp1252(bytes);
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty()) return read;
    // The header counts with its line ending, either one: a spreadsheet that dropped it has rewritten the file.
    QByteArray header = ToCp1252(lines.front());
    if (header.endsWith('\r')) header.chop(1);
    // Without a second line the header had no line ending, and does not match. A mismatch is only
    // reported: the lines below are still read, and the first is not tried as a record.
    read.header_matches = lines.size() > 1 && header + "\r\n" == kBearingsCsvHeader;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        // Blank lines, such as the one that the split leaves after the last line ending, are not
        // counted as bad.
        if (line.trimmed().isEmpty()) continue;
        if (std::optional<TBearings> record = ParseRecord(line)) {
            read.records.push_back(std::move(*record));
        } else {
            read.bad_lines.push_back(static_cast<int>(i + 1));
        }
    }
    return read;
}

QByteArray WriteBearingsText(const std::vector<TBearings>& records, const QDateTime& now) {
    // An empty list gives no bytes at all, while a list with nothing ticked still gives the title
    // and the column heads.
    if (records.empty()) return {};
    const QLocale locale;
    QString text =
        QStringLiteral("Bearing list, %1  %2")
            .arg(locale.toString(now.date(), QLocale::LongFormat), locale.toString(now.time(), QLocale::ShortFormat));
    text += QStringLiteral("\n\nTime         Lat.         Lon.          Brg.    Rng.(NM)  LOP  Note\n");
    for (const TBearings& bearing : records) {
        if (!bearing.Ticked) continue;
        const MinutePoint from = ToMinutePoint(bearing.From);
        text += bearing.Time.toString(QStringLiteral("dd/MM hh:mm ")) + CompactLatLon(from.lat, Axis::kLatitude) +
                QStringLiteral("  ") + CompactLatLon(from.lon, Axis::kLongitude) + QStringLiteral("  ");
        QString note = bearing.Note;
        if (bearing.Kind == BearingKind::kRange) {
            text += Format("%05.1f\u00B0 %7.02f", bearing.Bearing, bearing.Length);
            // The range has its own column here, so its text is taken out of the note.
            note.remove(RangeNote(bearing.Length));
        } else {
            // The eight blanks stand for the range column, one space and seven digits wide, and
            // keep the LOP mark in line.
            text += Format("%05.1f\u00B0        ", bearing.Bearing);
        }
        text += bearing.IsLop ? QStringLiteral("     X") : QStringLiteral("      ");
        text += QStringLiteral("   ") + note + u'\n';
    }
    // Done once at the end, so the pieces above can use a plain newline; line breaks inside notes
    // are converted as well.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return ToCp1252(text);
}

}  // namespace kestrova
