/*
 * Turns a stored user object, or a waypoint, leg or critical point of a route, into the caption,
 * data text and editable details of an information window, and writes back what was edited.
 * Describe gives the details that Store later gets as the before state, and Store acts only on
 * what differs in the after state. Parts of routes are changed through the route editor, other
 * objects directly in the database. Note text has LF line ends for editing and CRLF in storage.
 */
#include "userdata/objects/object_details.h"

#include <numbers>

#include "core/text/formatting.h"
#include "core/time/ship_time.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/text.h"
#include "userdata/objects/line_store.h"
#include "userdata/routes/route_geometry.h"
#include "userdata/tracks/track_points.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

constexpr double kKilometres = 1.852;  // To the mile.

QString PositionText(GeoPoint position) {
    return FormatLatitude(position) + "  " + FormatLongitude(position);
}

QString DateLine(std::int64_t time, int time_zone) {
    return ToZoneTime(time, time_zone).toString(u"'Date: 'dd/MM-yyyy'    Time: 'HH:mm") + '\n';
}

QString CourseAndReciprocal(double course) {
    return Format("%05.1f °  (%05.1f °)", course, NormaliseCourse(course + 180));
}

QString CaptionTail(std::int32_t id, std::int64_t time, int time_zone) {
    return Format("  (id: %d)  %s", id, ToZoneTime(time, time_zone).toString(u"dd / MM - yyyy  HH:mm"));
}

QString KindCaption(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::kTrack: return "PAST TRACK";
        case ObjectKind::kLine: return "Mariner object: LINE";
        case ObjectKind::kSymbol: return "Mariner object: SYMBOL";
        case ObjectKind::kZone: return "Mariner object: ZONE";
        case ObjectKind::kField: return "Mariner object: FIELD";
        case ObjectKind::kPositionLine: return "Mariner object: POSITION LINE";
        default: return "Mariner object: ";
    }
}

// The figures come from the running values in the settings for the track being recorded, from the
// raw length for a route kept in whole miles, and otherwise from LengthMiles. An id of 0 is not
// taken for the recording track, even when RecordingTrackId is 0 too.
QString LengthLine(const UserObjectRecord& object, const Settings& settings) {
    // The record of the track being recorded gets its length and count only when the track is closed.
    if (object.kind == ObjectKind::kTrack && object.id != 0 && object.id == settings.RecordingTrackId) {
        return Format(" Length: %.1f NM  %d points\n", settings.track_distance, settings.recorded_points);
    }
    if (object.kind == ObjectKind::kRoute && object.type == route_type::kWholeMiles) {
        return Format(" Length: %d NM  %d points\n", object.length, object.count);
    }
    return Format(" Length: %.1f NM  %d points\n", object.LengthMiles(), object.count);
}

/// Man overboard, fixes and event marks say when something happened.
bool IsEventSymbol(const UserObjectRecord& object) {
    constexpr int kEventMark = 51;
    constexpr std::array kDated{kManOverboardSymbol, 54, 55};
    if (object.kind != ObjectKind::kSymbol) return false;
    // Symbol 51 is an event only when its type is neither black nor 7, while the codes in kDated
    // are events whatever their type.
    if (object.SymbolCode() == kEventMark) return object.type != user_colour::kBlack && object.type != 7;
    return std::ranges::count(kDated, object.SymbolCode()) > 0;
}

/// For the others the time is not that of the last change, and an edit must leave it alone.
bool TimeIsOfLastChange(const UserObjectRecord& object) {
    // The comparison relies on the order of ObjectKind: kPositionLine and the kinds after it keep
    // their time, as do tracks and event symbols.
    return object.kind != ObjectKind::kTrack && object.kind < ObjectKind::kPositionLine && !IsEventSymbol(object);
}

/// A stored point that carries wind leaves its position out, so that the text keeps to the lines of the window; one
/// of the ring of the last positions always shows it.
QString PointText(const OwnTrackPoint& point, double depth, int index, int time_zone, bool stored = false) {
    // The sounder fields are printed here as wind: sounder_b is the speed in hundredths of m/s and
    // sounder_a the direction in tenths of a degree, so 1250 and 2700 read 12.5 m/s and 270 °.
    // Both must be 0 for no wind; a direction of 0 with some speed still counts.
    const bool windless = point.sounder_b == 0 && point.sounder_a == 0;
    QString text = Format(" Point: %d        ", index + 1) + DateLine(point.time, time_zone);
    if (!stored || windless) text += PositionText(point.position) + '\n';
    text += Format(" Course:  %05.1f °   Speed:  %.1f kn\n", point.course / 10.0, point.speed / 10.0);
    if (depth > 0) text += Format(" Depth:  %.1f m  ", depth);
    if (point.temperature != 0)
        text += Format(stored ? " Temp:  %.1f °C " : " Temp:  %.1f °C", point.temperature / 100.0);
    if (point.sounder_b != 0 || point.sounder_a != 0) {
        text += Format("\n Wind:  %.1f m/s   %03.0f ° ", point.sounder_b / 100.0, point.sounder_a / 10.0);
    }
    return text;
}

QString AreaLine(double square_miles) {
    // An area takes the factor twice: 2 square miles are 2 * 1.852 * 1.852 = 6.86 square
    // kilometres.
    return Format(" Area: %.2f Nm (%.2f km.)", square_miles, square_miles * kKilometres * kKilometres);
}

// A zone is held as its centre and a point on its edge, so the distance from start to end is the
// radius. A field is held as two opposite corners, and its sides are the west-east and north-south
// parts of the diagonal: 5 miles on a bearing of 36.87 ° give 3 across, 4 along and an area of 12.
// The absolute values make it indifferent which corner came first.
QString ShapeText(const UserObjectRecord& object) {
    const RangeBearing way = InvPosComputation(ToLatLon(object.start), ToLatLon(object.end));
    const auto line = [](const char* label, double miles) {
        return Format(" %s %.2f Nm (%.2f km.)\n", label, miles, miles * kKilometres);
    };
    if (object.kind == ObjectKind::kZone) {
        // The area is told with pi to four places, so that it reads alike on every console.
        constexpr double kPi = 3.1416;
        return line("Rad.:", way.distance) + AreaLine(way.distance * way.distance * kPi);
    }
    const double radians = way.bearing * std::numbers::pi / 180;
    const double across = std::abs(way.distance * std::sin(radians));
    const double along = std::abs(way.distance * std::cos(radians));
    return line("W-E:", across) + line("N-S: ", along) + AreaLine(across * along) + '\n';
}

QString DataText(const UserDatabase& database, const UserObjectRecord& object, int index, const Settings& settings) {
    const int time_zone = settings.time_zone;
    switch (object.kind) {
        case ObjectKind::kTrack: {
            const std::optional<UserPointRecord> point = database.Point(object.id, index + 1);
            if (!point) return LengthLine(object, settings) + Format(" Point: %d", index + 1);
            return LengthLine(object, settings) +
                   PointText(ToTrackPoint(*point), TrackDepthMetres(*point), index, time_zone, true);
        }
        case ObjectKind::kLine: return LengthLine(object, settings);
        case ObjectKind::kSymbol: {
            const QString date = IsEventSymbol(object) ? ' ' + DateLine(object.time, time_zone) : QString();
            const QString depth = object.DepthMetres() ? Format(" Depth: %.1f m\n", *object.DepthMetres()) : QString();
            return date + PositionText(ToGeoPoint(object.start)) + depth;
        }
        case ObjectKind::kZone:
        case ObjectKind::kField: return ShapeText(object);
        case ObjectKind::kPositionLine: return " Bearing: " + CourseAndReciprocal(object.Bearing());
        default: return {};
    }
}

QString WaypointText(const R_typ& route, int index) {
    const WP_typ& waypoint = route.waypoints[index];
    QString text = Format(" Wp %d: ", index + 1) + PositionText(waypoint.Pos);
    if (waypoint.LegDistance <= 0) return text;
    return text + Format("\n Course: %s   Dist.: %.1f Nm.\n Lane: %.2f Nm.%s", CourseAndReciprocal(waypoint.Course),
                         waypoint.LegDistance, route.LaneMiles(waypoint), waypoint.Lane == 0 ? " (std)" : "");
}

TaggedInfo ForEditing(TaggedInfo info) {
    info.text.replace("\r\n", "\n");
    return info;
}

// Undoes ForEditing before a note is stored. The text must hold bare LF only, since a CRLF would
// come out as CR CR LF.
QString StoredText(const TaggedInfo& info) {
    return QString(info.text).replace("\n", "\r\n");
}

// The route tags in info.route are left out, because they belong to the whole route and Store
// compares them by themselves.
bool NoteDiffers(const TaggedInfo& a, const TaggedInfo& b) {
    return a.text != b.text || a.picture != b.picture;
}

template <typename Point>
std::optional<int> FindAt(const std::vector<Point>& points, const DetailSubject& subject) {
    // The old index is tried first, so that of two points at the same position the right one is
    // kept. If the points have shifted, the first one at the position is taken, and if there is
    // none the part is gone.
    if (subject.index >= 0 && subject.index < std::ssize(points) && points[subject.index].Pos == subject.position) {
        return subject.index;
    }
    const auto found = std::ranges::find(points, subject.position, &Point::Pos);
    return found == points.end() ? std::nullopt : std::optional(static_cast<int>(found - points.begin()));
}

std::optional<int> IndexOf(const R_typ& route, const DetailSubject& subject) {
    return subject.part == RoutePart::kCriticalPoint ? FindAt(route.critical_points, subject)
                                                     : FindAt(route.waypoints, subject);
}

}  // namespace

QString TrackPointText(const OwnTrackPoint& point, int index, int time_zone) {
    return PointText(point, point.depth / 10.0, index, time_zone);
}

bool TakeInlinePicture(TaggedInfo& info) {
    const qsizetype end = info.text.indexOf('>');
    // The path must have at least one character: with a.bmp in the brackets the end is at 6 and
    // five characters are taken, while an empty pair has its end at 1 and stays in the text. A
    // missing end bracket gives -1 and fails the same test.
    if (!info.picture.isEmpty() || !info.text.startsWith('<') || end < 2) return false;
    info.picture = info.text.mid(1, end - 1);
    info.text.remove('<' + info.picture + '>');
    return true;
}

std::optional<DetailSheet> DetailStore::Describe(const DetailSubject& subject) const {
    if (subject.slot) return DescribeRoute(subject);
    const std::optional<UserObjectRecord> object = data_.database.Object(subject.id);
    if (!object) return std::nullopt;

    ObjectDetails details;
    details.name = object->name;
    details.info = ForEditing(TaggedInfo::Parse(data_.database.Note(object->id)));
    const auto line = object->kind == ObjectKind::kLine ? ReadLine(data_.database, object->id) : std::nullopt;
    // The fill is set only for what encloses an area; an open line leaves it empty, and
    // StoreObject then does not touch it.
    if (object->IsArea() || (line && line->closed)) details.filled = object->IsFilled();
    if (object->kind == ObjectKind::kPositionLine) {
        const QTime time = ToZoneTime(object->time, settings_.time_zone).time();
        // Seconds are cut off here. StoreObject adds only the difference of two such times, so
        // 10:15 changed to 10:20 moves the record by 300 seconds and its own seconds stay.
        details.time = QTime(time.hour(), time.minute());
    }
    return DetailSheet{KindCaption(object->kind) + CaptionTail(object->id, object->time, settings_.time_zone),
                       DataText(data_.database, *object, subject.index, settings_), details};
}

std::optional<DetailSheet> DetailStore::DescribeRoute(const DetailSubject& subject) const {
    const R_typ& route = routes_.Route(*subject.slot);
    const std::optional<int> index = IndexOf(route, subject);
    if (!index) return std::nullopt;
    const std::optional<UserObjectRecord> header = data_.database.Object(ObjectKind::kRoute, route.id);

    DetailSheet result;
    ObjectDetails& details = result.details;
    if (subject.part == RoutePart::kCriticalPoint) {
        const CriticalPoint& point = route.critical_points[*index];
        result.caption = "ROUTE Critical Point";
        // Critical points have their own run of point numbers, so the one at
        // kFirstCriticalPointNumber is shown as Cp 1.
        result.data = Format(" Cp %d: ", point.point_number - kFirstCriticalPointNumber + 1) + PositionText(point.Pos);
        details.info.picture = TaggedInfo::Parse(data_.database.Note(point.ObjectId, point.point_number)).picture;
        details.info.text = point.Info;
        details.warning = {point.CriticalMode, point.CriticalValue};
    } else {
        const WP_typ& waypoint = route.waypoints[*index];
        const bool leg = subject.part == RoutePart::kLeg;
        result.caption = QString(leg ? "ROUTE LEG" : "ROUTE WP") + (route.extended     ? " (extended)"
                                                                    : waypoint.outward ? ""
                                                                                       : " (retour)");
        result.data = header && !route.extended
                          ? LengthLine(*header, settings_)
                          : Format("Length: %.1f Nm.  %d points\n", RouteTotalLength(route), route.Count());
        result.data += WaypointText(route, *index);
        if (waypoint.leg_type != LegType::kGreatCirclePiece) {
            details.info.picture =
                TaggedInfo::Parse(data_.database.Note(waypoint.ObjectId, waypoint.Number + 1)).picture;
        }
        details.info.text = waypoint.Info;
        // A leg gets a default warning rather than none: one that comes back changed makes
        // StoreRoutePart try to add a critical point.
        details.warning = leg ? ApproachWarning{} : ApproachWarning{waypoint.CriticalMode, waypoint.CriticalValue};
    }
    result.caption += CaptionTail(route.id, header ? header->time : route.date, settings_.time_zone);
    details.name = header ? header->name : route.name;
    details.info.route = data_.routes.ReadRouteInfoTags(route.id);
    details.info = ForEditing(details.info);
    return result;
}

bool DetailStore::Store(const DetailSubject& subject, const ObjectDetails& before, const ObjectDetails& after,
                        GeoPoint click) {
    if (!subject.slot) return StoreObject(subject.id, before, after);

    // The route may have left its buffer while the window was open.
    R_typ put_away;
    // The slot may by now hold another route, so the id decides. An edit is then made on a copy
    // loaded into put_away, and the route now in the buffer stays untouched.
    R_typ* route = &routes_.Route(*subject.slot);
    if (route->id != subject.id) {
        if (!data_.routes.Load(put_away, subject.id)) return false;
        route = &put_away;
    }
    bool stored = StoreRoutePart(*route, subject, before, after, click);
    if (after.info.route != before.info.route) stored |= data_.route_editor.SetTags(*route, after.info.route);
    if (after.name != before.name) stored |= data_.route_editor.Rename(*route, after.name);
    if (stored) data_.route_editor.Touch(*route);
    return stored;
}

bool DetailStore::StoreRoutePart(R_typ& route, const DetailSubject& subject, const ObjectDetails& before,
                                 const ObjectDetails& after, GeoPoint click) {
    const std::optional<int> index = IndexOf(route, subject);
    const bool new_note = NoteDiffers(before.info, after.info);
    const bool new_warning = after.warning && after.warning != before.warning;
    // A route part that can no longer be found gets nothing, but Store still goes on to the tags
    // and the name.
    if (!index || (!new_note && !new_warning)) return false;

    RouteEditor& editor = data_.route_editor;
    const QString text = StoredText(after.info);
    if (subject.part == RoutePart::kCriticalPoint) {
        // The note goes in first: a critical point whose warning is cleared is deleted, and the
        // index would then no longer name it.
        if (new_note) editor.SetCriticalPointInfo(route, *index, after.info.picture, text);
        if (new_warning) editor.SetCriticalPointWarning(route, *index, *after.warning);
    } else if (subject.part == RoutePart::kLeg && new_warning &&
               editor.AddCriticalPoint(route, *index, click, *after.warning)) {
        // The note is given to the last critical point, so this relies on AddCriticalPoint
        // appending the new one.
        const int added = static_cast<int>(route.critical_points.size()) - 1;
        if (new_note) editor.SetCriticalPointInfo(route, added, after.info.picture, text);
    } else {
        if (new_note) editor.SetWaypointInfo(route, *index, after.info.picture, text);
        if (new_warning && subject.part == RoutePart::kWaypoint) {
            WP_typ waypoint = route.waypoints[*index];
            waypoint.CriticalMode = after.warning->mode;
            waypoint.CriticalValue = after.warning->value;
            editor.ChangeWaypoint(route, *index, waypoint);
        }
    }
    return true;
}

bool DetailStore::StoreObject(std::int32_t id, const ObjectDetails& before, const ObjectDetails& after) {
    const std::optional<UserObjectRecord> stored = data_.database.Object(id);
    if (!stored) return false;
    UserObjectRecord object = *stored;
    if (after.name != before.name) {
        object.name = after.name.left(kMaxObjectNameLength);
        // A symbol name that opens with the depth mark sign turns the symbol into a depth mark:
        // with 12 after the sign the depth becomes 12 m, and colour and code are reset to black
        // and 0.
        if (object.kind == ObjectKind::kSymbol && object.name.startsWith(kDepthMarkSign)) {
            object.SetDepthMetres(LeadingInt(object.name.mid(1)));
            object.SetColour(user_colour::kBlack);
            object.SetSymbolCode(0);
        }
    }
    if (after.filled && after.filled != before.filled) object.SetFilled(*after.filled);
    if (after.time && before.time) object.time += before.time->secsTo(*after.time);
    const bool new_note = NoteDiffers(before.info, after.info);
    // Compared before the time is renewed, since a fresh time would make an untouched record look
    // changed. A name that differs only beyond the permitted length ends here too.
    if (object == *stored && !new_note) return false;

    if (TimeIsOfLastChange(object)) object.time = static_cast<std::uint32_t>(clock_.UtcSeconds());
    const TaggedInfo note{.picture = after.info.picture, .text = StoredText(after.info)};
    // Record and note are written in one transaction, so that a failure does not leave the one
    // changed without the other; only kOk is reported as stored.
    return RecordResult::kOk == data_.database.Transact([&] {
        data_.database.UpdateObject(object);
        if (new_note) data_.database.SetNote(id, kObjectNote, note.Compose());
    });
}

}  // namespace kestrova
