/*
 * Lays out routes and lines as text: a table with semicolons for spreadsheets, and listings in
 * fixed columns for reading or printing. The formatting functions only build a string, and
 * SaveReport writes it to a file. A row shows a waypoint together with the leg that leaves it, so
 * the last waypoint has no leg columns. Leg times come from the distance sailed through the turns,
 * but the lengths and their totals from the distances between the waypoints.
 */
#include "userdata/exchange/route_reports.h"

#include <QLocale>

#include "core/text/formatting.h"
#include "core/time/ship_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/routes/route_texts.h"

namespace kestrova {
namespace {

constexpr int kLongestNote = 86;

/// Without the blanks before the minutes and before the letter.
QString Compact(QString angle) {
    // The second index counts in the text already shortened by one, so it takes the character that
    // stood at 12. Swapping the two calls would need other numbers.
    return angle.remove(4, 1).remove(11, 1);
}

QString Heading(const QDateTime& now) {
    const QLocale locale;
    return locale.toString(now.date(), QLocale::LongFormat) + "  " + locale.toString(now.time(), QLocale::ShortFormat);
}

QString CsvText(QString text) {
    // A semicolon in the text would start a new column and a line feed a new row. "a;b", CR, LF,
    // "c" becomes "a:b, c".
    return text.replace(';', ':').replace('\r', ',').replace('\n', ' ');
}

/// In the ship's zone. A route never dated holds a value within the first day of the count (UTC, whatever the zone
/// shifts it to) and gives its time of day alone; one at midnight gives the date alone.
QString CsvDate(std::int64_t utc_seconds, int time_zone) {
    constexpr std::int64_t kDay = 24 * 60 * 60;
    const QLocale locale;
    const QDateTime time = ToZoneTime(utc_seconds, time_zone);
    const QString clock = locale.toString(time.time(), QLocale::ShortFormat);
    if (utc_seconds >= 0 && utc_seconds < kDay) return clock;
    const QString date = locale.toString(time.date(), QLocale::ShortFormat);
    return time.time() == QTime(0, 0) ? date : date + ' ' + clock;
}

/// A leg shows its length from waypoint to waypoint, and the time that the track through its turns takes.
QString CsvLegColumns(const R_typ& route, const WP_typ& from) {
    // Distance over speed gives hours, so 12 miles at 10 knots show as 72 minutes. The replacement
    // goes over the whole finished string, which is right only while these columns hold nothing
    // but numbers.
    const double speed = route.SpeedKnots(from);
    return Format("%.1f;%.1f°;%.1f;%.2f;%.2f;%d;%.0f;", from.LegDistance, ShownCourse(from.Course), speed,
                  route.LaneMiles(from), route.RadiusMiles(from), from.Delay, SailedDistance(from) / speed * 60)
        .replace('.', ',');
}

QString Duration(double hours) {
    return FormatTimeToGo(hours, 1).remove(' ');
}

}  // namespace

QString PositionColumns(GeoPoint position, const char* separator) {
    return Compact(FormatLatitude(position)) + separator + Compact(FormatLongitude(position));
}

QString FormatRouteCsv(const R_typ& route, const RouteTags& tags, int time_zone) {
    QString table = "WP;Lat.;Lon.;Dist.(NM);Brg.;Spd.(Knot);Lane(NM);Turn(NM);Delay(min);Leg time(min);Notes;\n";
    double miles = 0;
    for (int index = 0; index < route.Count(); ++index) {
        const WP_typ& waypoint = route.waypoints[index];
        // The last waypoint gets seven empty columns, as many as CsvLegColumns fills, so that its
        // note stays under "Notes". A column added there needs a semicolon here.
        table += Format("%d;%s;%s%s;\n", index + 1, PositionColumns(waypoint.Pos, ";"),
                        route.Has(index + 1) ? CsvLegColumns(route, waypoint) : QStringLiteral(";;;;;;;"),
                        CsvText(waypoint.Info.left(kLongestNote)));
        miles += waypoint.LegDistance;
    }
    table += "\nName;From;To;Owner;Tags;Date;Length(NM);WPs;\n";
    for (const QString& text : {route.name + route.name_suffix, tags.from, tags.to, tags.owner, tags.tag}) {
        table += CsvText(text) + ';';
    }
    return table + Format("%s;%.2f NM;%d;\n", CsvDate(route.date, time_zone), miles, route.Count());
}

QString PrintRouteList(const R_typ& route, const QDateTime& now) {
    if (route.id == 0 || route.EditMode != RouteMode::kDefined) return {};
    QString list = Heading(now);
    if (const QString title = RouteTitle(route); !title.isEmpty()) list += "\n\n" + title;
    list += "\n\nWP    Lat.          Lon.          Dist.   Brg.    Spd.   Lane   Turn  Delay  Leg time\n";

    double miles = 0;
    double hours = 0;
    for (int index = 0; index < route.Count(); ++index) {
        const WP_typ& at = route.waypoints[index];
        // The note stands above its waypoint's row. It is cut before the CRs go, so they count
        // towards its length; its line feeds stay and break the listing's line.
        if (!at.Info.isEmpty()) list += at.Info.left(kLongestNote).remove('\r') + '\n';
        list += Format("%03d: %s", index + 1, PositionColumns(at.Pos, "  "));
        // The last row is left without a line feed. Of the two that "Total:" begins with, the
        // first ends this row and the second makes the blank line.
        if (!route.Has(index + 1)) break;
        const double leg_hours = SailedDistance(at) / route.SpeedKnots(at);
        list += Format("%8.1f   %05.1f°%6.1f %6.2f %6.2f%6d   %s\n", at.LegDistance, ShownCourse(at.Course),
                       route.SpeedKnots(at), route.LaneMiles(at), route.RadiusMiles(at), at.Delay, Duration(leg_hours));
        miles += at.LegDistance;
        // The delay is in minutes and counts only in the total. A leg of 1.2 hours with a delay of
        // 30 minutes shows 1.2 hours in its row and adds 1.7 here.
        hours += leg_hours + at.Delay / 60.0;
    }
    // The empty text in 35 columns is padding between the total length and the total time.
    return list + Format("\n\nTotal:%33.1f Nm%35s%s\n", miles, "", Duration(hours));
}

QString FormatLineLog(const StoredLine& line, const QDateTime& now) {
    QString list = Heading(now) + "\n\nWP    Lat.          Lon.\n";
    int number = 0;
    for (const MinutePoint point : line.points)
        list += Format("%03d: %s\n", ++number, PositionColumns(ToGeoPoint(point), "  "));
    return list;
}

bool SaveReport(const QString& path, const QString& report) {
    return SaveTextLines(path, SplitLines(report));
}

}  // namespace kestrova
