/*
 * Builds the text drawn beside a chart object or waypoint. ObjectLabel starts from the stored name
 * or the plain-mark form, empties it for a track whose names are switched off, puts the date in if
 * nothing is left, and adds the note mark last. Each step works on the result of the one before,
 * so their order decides what appears.
 */
#include "userdata/picture/object_labels.h"

#include "core/settings/settings.h"
#include "core/state/route_buffers.h"
#include "core/time/ship_time.h"
#include "platform/text.h"
#include "userdata/picture/user_picture.h"

namespace kestrova {
namespace {

QString WithNoteMark(const QString& label, bool has_note) {
    if (!has_note) return label;
    return label.isEmpty() ? QStringLiteral("(!)") : label + " (!)";
}

QString PlainMarkLabel(const UserObjectRecord& symbol) {
    if (!symbol.name.startsWith(kDepthMarkSign)) return QStringLiteral("+");
    // A depth mark without a depth counts as 0 and gives "+ 0.0"; 12.34 gives "+ 12.3" and 120.4
    // gives "+ 120".
    const double depth = symbol.DepthMetres().value_or(0);
    return Format(depth < 100 ? "+ %.1f" : "+ %.0f", depth);
}

bool ShowsDate(ObjectKind kind, const Settings& settings) {
    return kind == ObjectKind::kTrack ? settings.track_show_dates
                                      : kind == ObjectKind::kSymbol && settings.obj_show_date;
}

}  // namespace

bool IsPlainMark(const UserObjectRecord& object) {
    return object.kind == ObjectKind::kSymbol &&
           (object.name.startsWith(kDepthMarkSign) || object.name.startsWith('/'));
}

QString ObjectLabel(const PictureObject& object, const Settings& settings, bool full_names) {
    const UserObjectRecord& record = object.record;
    QString label = IsPlainMark(record) && !full_names ? PlainMarkLabel(record) : record.name;
    if (record.kind == ObjectKind::kTrack && !settings.track_show_names) label.clear();
    if (label.isEmpty() && ShowsDate(record.kind, settings)) {
        const QDate date = ToZoneTime(record.time, settings.time_zone).date();
        // The day is that of the settings' time zone: 7 March 2024 becomes 07/03-24.
        label = Format("%02d/%02d-%02d", date.day(), date.month(), date.year() % 100);
    }
    return WithNoteMark(label, object.has_note);
}

QString WaypointLabel(const WP_typ& waypoint, int index) {
    return WithNoteMark(Format("W %d", index + 1), !waypoint.Info.isEmpty());
}

}  // namespace kestrova
