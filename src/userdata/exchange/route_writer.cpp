/*
 * Builds the text of a route list file, line by line, each ended by CR LF. FormatRouteFile takes
 * the route twice: the buffer gives the sailed sequence with its great circle pieces and leg
 * values, and RouteStore::AsSailed gives the planned waypoints with their notes, warnings,
 * critical points and index lines. The header comes first, then the defaults, the waypoints, the
 * critical points and the index lines. Info lines name no owner, so they must directly follow the
 * point that they describe.
 */
#include "userdata/exchange/route_writer.h"

#include "platform/files.h"
#include "platform/text.h"
#include "userdata/exchange/exchange_fields.h"

namespace kestrova {
namespace {

constexpr qsizetype kNoteChunkLength = 73;

QByteArray PointLine(PointLineKind kind, MinutePoint position, const QByteArray& values) {
    return FormatBytes("$PZWQP,%d,%s,%s\r\n", kind, FormatPosition(position), values);
}

char WarningLetter(ApproachWarning warning) {
    // Any mode other than minutes or miles is written as 'N'.
    return warning.mode == WarningMode::kMinutes ? 'T' : warning.mode == WarningMode::kMiles ? 'D' : 'N';
}

QByteArray InfoLines(const TaggedInfo& info) {
    QByteArray lines;
    const auto add = [&](const QString& text) { lines += FormatBytes("$PZWQI,%s\r\n", text); };
    // Composed without the text, so that only the tags and the picture come out here; the text
    // follows below in pieces.
    for (const QString& tag_line : SplitLines(TaggedInfo{info.route, info.picture}.Compose())) add(tag_line);
    for (const QString& line : QString(info.text).remove('\r').split('\n')) {
        // A note line of 100 characters becomes two info lines, of 73 and 27. An empty line gives
        // none, so blank lines in a note are not written.
        for (qsizetype start = 0; start < line.size(); start += kNoteChunkLength)
            add(line.mid(start, kNoteChunkLength));
    }
    return lines;
}

QByteArray HeaderLine(const R_typ& route) {
    QString name = route.name_suffix.isEmpty() ? route.name : route.name + '-' + route.name_suffix;
    // A line break in the name would start a new line of the file. The length limit is for name
    // and suffix together, so a long name pushes its suffix out.
    name.replace('\r', ' ').replace('\n', ' ');
    return FormatBytes("$PZWQR,0,0,%s\r\n", name.left(kMaxObjectNameLength));
}

QByteArray WaypointLines(const R_typ& route, const StoredRoute& stored) {
    QByteArray lines;
    int planned = 0;
    for (const WP_typ& at : route.waypoints) {
        const QByteArray leg = FormatBytes("%d,%d,%d", at.Lane, at.TurnRadius, at.Speed);
        // A great circle piece has no stored waypoint, so planned does not move on. For waypoint,
        // piece, piece, waypoint the stored indices are 0 and 1. The stored route must therefore
        // have one waypoint for each that is not a piece, in the same order.
        if (at.leg_type == LegType::kGreatCirclePiece) {
            lines += PointLine(PointLineKind::kGreatCirclePiece, ToMinutePoint(at.Pos), leg);
            continue;
        }
        const StoredWaypoint& waypoint = stored.waypoints[planned];
        lines += PointLine(PointLineKind::kWaypoint, waypoint.position,
                           FormatBytes("%s,%d,%c,%c,%d", leg, waypoint.delay, waypoint.leg.great_circle ? 'G' : 'L',
                                       WarningLetter(waypoint.warning), waypoint.warning.value));
        // The route's own tags are kept with its first waypoint; any other waypoint's note may carry tags of its own.
        TaggedInfo info =
            planned++ == 0 ? TaggedInfo{stored.tags, {}, waypoint.note} : TaggedInfo::ParseRouteInfo(waypoint.note);
        // Set last, so that the stored picture replaces one named by the tags in the note.
        info.picture = waypoint.picture;
        lines += InfoLines(info);
    }
    return lines;
}

}  // namespace

QByteArray FormatRouteFile(const R_typ& route, const RouteStore& store, RouteFileUse use) {
    StoredRoute stored = store.AsSailed(route);
    if (use == RouteFileUse::kExchange) stored.tags.routing_reference.clear();

    QByteArray file = HeaderLine(route);
    // A route without stored waypoints is its header alone; the defaults line below needs the
    // first waypoint's position.
    if (stored.waypoints.empty()) return file;
    const RouteDefaults defaults = route.defaults.Completed();
    file += PointLine(PointLineKind::kDefaults, stored.waypoints.front().position,
                      FormatBytes("%d,%d,%d", defaults.lane, defaults.turn_radius, defaults.speed));
    file += WaypointLines(route, stored);
    for (const StoredCriticalPoint& point : stored.critical_points) {
        // Written without PointLine, because a critical point is given by its distance and
        // waypoint, and the position fields are the same for each.
        file += FormatBytes("$PZWQP,%d,600,N,0100,E,%d,0,%d,0,L,%c,%d\r\n", PointLineKind::kCriticalPoint,
                            point.distance, point.waypoint, WarningLetter(point.warning), point.warning.value);
        if (use == RouteFileUse::kSnapshot) file += InfoLines({.picture = point.picture, .text = point.note});
    }
    for (const IndexLine& line : stored.index_lines) {
        // Both ends of an index line carry the same offset and leg, the start before the end.
        const QByteArray values = FormatBytes("%d,0,%d", line.offset, line.leg);
        file += PointLine(PointLineKind::kIndexLineStart, line.start, values);
        file += PointLine(PointLineKind::kIndexLineEnd, line.end, values);
    }
    return file;
}

bool WriteRouteFile(const QString& path, const R_typ& route, const RouteStore& store) {
    return SaveFile(path, FormatRouteFile(route, store));
}

bool WriteActiveRouteFiles(const ProgramFolder& folder, const RouteBuffers& routes, RouteSlot slot,
                           const RouteStore& store) {
    const char* name = slot == RouteSlot::kPrimary ? "Data/PrimaryRoute.lst" : "Data/SecondaryRoute.lst";
    // Nothing is written when the folder cannot be made.
    return folder.MakeFolder("Data") && WriteRouteFile(folder.Path(name), routes.Route(slot), store);
}

}  // namespace kestrova
