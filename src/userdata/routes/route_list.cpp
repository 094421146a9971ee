/*
 * Turns the stored routes into entries that an operator can sort, search and read. ListRoutes
 * takes a snapshot of each route with its distances from a reference position. SortRoutes and
 * SearchRoutes then work on that vector in place, without going back to the database, and
 * RouteListRow formats one entry. A changed reference position therefore calls for a new
 * ListRoutes, and so does widening a search, because SearchRoutes erases what does not match.
 * ObjectListRow stands apart and formats a record directly.
 */
#include "userdata/routes/route_list.h"

#include <QLocale>

#include "core/time/ship_time.h"
#include "geo/geodesy.h"
#include "platform/text.h"
#include "userdata/picture/user_picture.h"

namespace kestrova {
namespace {

// Distance in NM for a route without points. It exceeds any distance on earth, so such a route
// sorts behind the others.
constexpr double kFarAway = 99999;

/// Counts letters, where printf would count the bytes of "Ålesund".
QString NameColumn(const QString& name) {
    // Pads but does not cut: a name of 34 letters pushes the rest of its row four places to the
    // right.
    return name.leftJustified(30);
}

const QString& FieldOf(const Rselect_typ& route, RouteField field) {
    switch (field) {
        case RouteField::kFrom: return route.tags.from;
        case RouteField::kTo: return route.tags.to;
        case RouteField::kOwner: return route.tags.owner;
        case RouteField::kTag: return route.tags.tag;
        case RouteField::kName: break;
    }
    return route.name;
}

bool CompareSelectionEntries(const Rselect_typ& a, const Rselect_typ& b, RouteOrder order) {
    switch (order) {
        case RouteOrder::kFrom: return a.from_distance < b.from_distance;
        case RouteOrder::kTo: return a.to_distance < b.to_distance;
        case RouteOrder::kPassing: return a.passing_distance < b.passing_distance;
        // Opposite to the distances: the latest date comes first.
        case RouteOrder::kAge: return a.date > b.date;
        case RouteOrder::kName: break;
    }
    // Routes without a name go behind the named ones, by id among themselves. Unnamed route 7
    // gives the pair (true, 7) and named route 9 gives (false, 9); false is less than true, so 9
    // comes first.
    if (a.name.isEmpty() || b.name.isEmpty())
        return std::pair(a.name.isEmpty(), a.id) < std::pair(b.name.isEmpty(), b.id);
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
}

}  // namespace

QString Rselect_typ::Title() const {
    return name.isEmpty() ? Format("#%9d", id) : name;
}

std::vector<Rselect_typ> ListRoutes(const UserPicture& picture, const UserDatabase& database, GeoPoint reference) {
    std::vector<Rselect_typ> routes;
    for (const auto& [id, route] : picture.Objects(ObjectKind::kRoute)) {
        std::vector<double> distances;
        for (const GeoPoint point : route.line.Points())
            distances.push_back(InvPosComputation(reference, point).distance);
        // front(), back() and min() below need at least one distance.
        if (distances.empty()) distances.push_back(kFarAway);
        routes.push_back({.id = id,
                          .name = route.record.name,
                          .tags = TaggedInfo::ParseRouteInfo(database.Note(id, 1)).route,
                          .date = route.record.time,
                          .from_distance = distances.front(),
                          .to_distance = distances.back(),
                          .passing_distance = std::ranges::min(distances),
                          .length = route.record.LengthMiles(),
                          .point_count = route.record.count});
    }
    return routes;
}

void SortRoutes(std::vector<Rselect_typ>& routes, RouteOrder order) {
    // Stable, so that equal routes keep their earlier order: sorting by name and then by age
    // leaves routes of the same date sorted by name.
    std::ranges::stable_sort(routes,
                             [&](const auto& a, const auto& b) { return CompareSelectionEntries(a, b, order); });
}

void SearchRoutes(std::vector<Rselect_typ>& routes, RouteField field, const QString& text) {
    // A route without a name goes by its id, in the nine places that its row shows.
    const auto searched = [field](const Rselect_typ& route) {
        return field == RouteField::kName && route.name.isEmpty() ? Format("%9d", route.id) : FieldOf(route, field);
    };
    // An empty text is contained in any string, so it erases nothing.
    std::erase_if(routes, [&](const auto& route) { return !searched(route).contains(text, Qt::CaseInsensitive); });
}

QString RouteListRow(const Rselect_typ& route, RouteField shown, int time_zone) {
    if (shown != RouteField::kName) return NameColumn(route.Title()) + ' ' + FieldOf(route, shown);
    const QString date = QLocale().toString(ToZoneTime(route.date, time_zone).date(), QLocale::ShortFormat);
    return NameColumn(route.Title()) + Format("%7.1fNM %3dwp %s", route.length, route.point_count, date);
}

QString ObjectListRow(const UserObjectRecord& object) {
    // Without a name the id takes the name's column, and is then not repeated at the end of the
    // row.
    if (object.name.isEmpty()) return NameColumn(Format("#%9d", object.id)) + Format("%7.1f NM", object.LengthMiles());
    return NameColumn(object.name) + Format("%7.1f NM #%7d", object.LengthMiles(), object.id);
}

}  // namespace kestrova
