/// The lists from which the operator picks a stored route, track or line.
#pragma once

#include <QString>
#include <vector>

#include "userdata/store/tagged_info.h"
#include "userdata/store/user_records.h"

namespace kestrova {

class UserDatabase;
class UserPicture;

/// One stored route.
struct Rselect_typ {
    std::int32_t id = 0;
    QString name;  ///< May be empty.
    RouteTags tags;
    std::int64_t date = 0;        ///< Seconds since 1970.
    double from_distance = 0;     ///< NM from the reference position to the first waypoint,
    double to_distance = 0;       ///< to the last,
    double passing_distance = 0;  ///< and to the nearest.
    double length = 0;            ///< NM.
    int point_count = 0;

    /// The name, or "#" and the id.
    QString Title() const;
};

/// In the order of the sort list.
enum class RouteOrder { kName, kFrom, kTo, kPassing, kAge };
/// In the order of the search list.
enum class RouteField { kName, kFrom, kTo, kOwner, kTag };

std::vector<Rselect_typ> ListRoutes(const UserPicture& picture, const UserDatabase& database, GeoPoint reference);
void SortRoutes(std::vector<Rselect_typ>& routes, RouteOrder order);
/// Leaves the routes whose field holds the text, whatever its case.
void SearchRoutes(std::vector<Rselect_typ>& routes, RouteField field, const QString& text);

/// With kName the row gives length, waypoints and date; with another field, that field.
QString RouteListRow(const Rselect_typ& route, RouteField shown, int time_zone);
/// The row of a track or a line.
QString ObjectListRow(const UserObjectRecord& object);

}  // namespace kestrova
