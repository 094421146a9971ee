/// What is written on the chart beside a user object or a waypoint.
#pragma once

#include <QString>

namespace kestrova {

struct PictureObject;
struct Settings;
struct UserObjectRecord;
struct WP_typ;

/// A depth mark, or a symbol whose name begins with "/": it is shown as a "+" in place of its symbol, except while
/// symbols are being deleted.
bool IsPlainMark(const UserObjectRecord& object);

/// The name, or else the date if the settings ask for it, and "(!)" for a note. With `full_names` a plain mark is
/// labelled like any other symbol.
QString ObjectLabel(const PictureObject& object, const Settings& settings, bool full_names = false);

QString WaypointLabel(const WP_typ& waypoint, int index);

}  // namespace kestrova
