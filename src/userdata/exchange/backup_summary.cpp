/*
 * Composes the summary as Unicode text with bare line feeds, section by section as the flags ask,
 * and turns it into the file's bytes only at the end. The filters decide the wording as well: with
 * either present, the log date is left out.
 */
#include "userdata/exchange/backup_summary.h"

#include "core/text/formatting.h"
#include "platform/text.h"

namespace kestrova {
namespace {

QString Day(const QDate& date) {
    return Format("%02d/%02d-%d", date.day(), date.month(), date.year());
}

/// The filter's dates and colours when only what is shown went; the line ends in every case.
QString FilterSummary(const std::optional<SummaryFilter>& filter) {
    if (!filter) return "\n";
    static constexpr const char* kColours[] = {",red", ",blue", ",green", ",yellow", ",violet", ",black"};
    QString text = Day(filter->from) + "->" + Day(filter->to) + "+" + Day(filter->after);
    // Bit 0 is red and bit 5 black: a value of 5 gives ",red,green".
    for (int bit = 0; bit < static_cast<int>(std::size(kColours)); ++bit) {
        if (filter->colours & (1 << bit)) text += kColours[bit];
    }
    return text + "\n";
}

}  // namespace

QString BackupSummaryPath(const QString& zip_path) {
    // The dot is kept, so "trip.zip" becomes "trip.txt"; an extension of another length would be
    // cut wrongly.
    return zip_path.left(zip_path.size() - 3) + "txt";
}

QByteArray BackupSummaryText(const BackupSummary& summary) {
    const BackupReport& report = summary.report;
    const bool shown_only = summary.tracks_filter || summary.objects_filter;
    QString text = Format("%s: \n--> %s", "Kestrova ECS backup " + summary.today, summary.path) + "\n";
    if (summary.area) {
        text += Format("%s - %s\n", FormatLatLon(summary.area->south, Axis::kLatitude),
                       FormatLatLon(summary.area->north, Axis::kLatitude));
        text += Format("%s - %s\n", FormatLatLon(summary.area->west, Axis::kLongitude),
                       FormatLatLon(summary.area->east, Axis::kLongitude));
    }
    if (!shown_only) text += Format("\nAll after %s\n\n", summary.copy_after);
    if (summary.routes) {
        // The name is given only for a single route in a shown-only export.
        text += shown_only && report.routes == 1 ? Format("1 route %s\n", report.route_name)
                                                 : Format("%d routes\n", report.routes);
    }
    if (summary.tracks) text += Format("%d tracks, ", report.tracks) + FilterSummary(summary.tracks_filter);
    if (summary.symbols) text += Format("%d symbols, ", report.symbols) + FilterSummary(summary.objects_filter);
    // Symbols and lines share the objects' filter.
    if (summary.lines) text += Format("%d lines, ", report.lines) + FilterSummary(summary.objects_filter);
    if (summary.depths) text += Format("%d depths", summary.depth_count);
    // Has to follow the last addition, since every piece above ends its lines with a bare line
    // feed.
    text.replace("\n", "\r\n");
    return ToCp1252(text) + '\0';
}

}  // namespace kestrova
