/// The documents that the route planner and this program exchange: its route files, and the message that names the
/// active routes. Checking them, and turning them into stored routes and back.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include <json/value.h>

#include "userdata/routes/stored_route.h"

namespace kestrova {

inline constexpr char kRouteFormatName[] = "Ketrell Route Format";
inline constexpr char kMessageFormatName[] = "External app communication";
inline constexpr char kRouteFileExtension[] = ".route";

/// A text as the documents carry it: the program's 8-bit text, written and read as it stands.
std::string DocumentText(const QString& text);
/// The text of a string member; empty for anything else.
QString TextOf(const Json::Value& value);

/// "Bergen (12)", or "(7)" for a route without a name.
QString MakeRouteLabel(std::int32_t id, const QString& name);
/// The name part of a label: "Harbour (14)" gives "Harbour"; a label without a number in brackets stays as it is.
QString StripRouteLabel(const QString& label);
/// Every character but digits, the hyphen and codes 65 to 122 becomes "_": "Bergen__12_.route".
QString MakeRouteFileName(const QString& label);

/// The compact form, without a line end: what a message carries.
QByteArray CompactText(const Json::Value& document);
/// Indented, one member a line, members in the order of their names: what a route file holds.
QByteArray StyledText(const Json::Value& document);
/// Nothing when the bytes are not JSON.
std::optional<Json::Value> ParseJson(QByteArrayView bytes);

/// The message that names the active routes: the primary route's label first. Empty labels are left out.
QByteArray ActiveRoutesMessage(const QString& primary, const QString& secondary);

/// What a received message asks for.
struct ActiveRoutes {
    QString primary;
    QString secondary;
    QString error;  ///< The last fault found; empty when the message is sound.
};
/// Nothing when the message is so malformed that nothing is said about it.
std::optional<ActiveRoutes> ReadActiveRoutes(QByteArrayView bytes);

/// Format name and version, the routes list and the first route's name. Empty when they are sound, else the fault.
QString CheckDocumentHead(const Json::Value& document);
/// The head, then every waypoint and event mark of the first route: the first fault, or empty.
QString ValidateRouteDocument(const Json::Value& document);

/// The standard values of a route that has none of its own: the console's settings, 0.01 NM and 0.1 kn.
struct StandardValues {
    int speed = 0;
    int lane = 0;
    int turn_radius = 0;
};

/// The document of a stored route: the short form for the planner's folder, the full form with everything that only
/// this program keeps. Nothing when the route has no waypoints.
std::optional<Json::Value> BuildRouteDocument(const StoredRoute& route, const StandardValues& standard, bool full);

/// The route's standard speed, radius and deviation: the values that its waypoints have most often.
void SetStandardValues(Json::Value& document);

/// Carries what the stored version of a route has and the planner's does not (pictures, scale changes, stops,
/// findings, approach warnings, index lines) to the waypoints of `target` that have not moved. Empty, or the fault.
QString MergeRouteDetails(Json::Value& target, const Json::Value& source);

/// The first route of a valid document, to be stored under `id` (0 for a new route) with the time, seconds since 1970.
/// It is stored unchecked: the route check runs before it can be monitored. The document must have passed
/// ValidateRouteDocument.
StoredRoute ToStoredRoute(const Json::Value& document, std::int32_t id, std::uint32_t time);

/// The outer corners of a route's waypoints, in chart units. Nothing for a route without waypoints.
struct RouteExtent {
    GeoPoint smallest;
    GeoPoint largest;
};
std::optional<RouteExtent> GetRouteExtent(const StoredRoute& route);

}  // namespace kestrova
