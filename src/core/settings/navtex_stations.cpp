/*
 * Cuts each line into a station by its columns, and puts line i + 1 at entry i, which skips the
 * heading.
 */
#include "core/settings/navtex_stations.h"

#include "platform/text.h"

namespace kestrova {
namespace {

// Covers column 57, the last one read by index. The range may run past the end, where mid()
// returns what there is.
constexpr int kShortestStationLine = 60;

NavtexStation ParseStation(const QString& line) {
    // Columns count from 1.
    const auto columns = [&](int first, int last) { return QStringView(line).mid(first - 1, last - first + 1); };
    const auto letter = [&](int column) { return line[column - 1].toLatin1(); };
    const auto angle = [](QStringView degrees, QStringView minutes, bool negative) {
        // The sign goes on the sum: 10 degrees 30 minutes west gives -10.5, not -9.5.
        return deg2nrm((LeadingInt(degrees) + LeadingInt(minutes) / 60.0) * (negative ? -1 : 1));
    };
    // Some lists have the longitude and the range one column further left.
    const int shift = line[48 - 1].isDigit() ? 1 : 0;
    // A digit in column 48 is the first of the minutes: degrees then stand in 44 to 46 and minutes
    // in 48 and 49. The letters keep their columns either way.
    return {
        .navarea = LeadingInt(columns(1, 2)),
        .country = columns(4, 16).trimmed().toString(),
        .name = columns(17, 34).trimmed().toString(),
        .position = {.La = angle(columns(45 - shift, 47 - shift), columns(49 - shift, 50 - shift), letter(51) == 'W'),
                     .Fi = angle(columns(35, 36), columns(38, 39), letter(41) == 'S')},
        .letter_518 = letter(54),
        .letter_490 = letter(57),
        .range = LeadingInt(columns(61 - shift, 63 - shift)),
    };
}

}  // namespace

NavtexStationTable ParseNavtexStations(const QStringList& lines) {
    NavtexStationTable stations;
    for (int i = 0; i < kNavtexStationCount && i + 1 < lines.size(); ++i) {
        if (lines[i + 1].size() >= kShortestStationLine) stations[i] = ParseStation(lines[i + 1]);
    }
    return stations;
}

}  // namespace kestrova
