/// Turns a routing response into a route list file, which the route-list importer stores as a user route.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "xmlbind/routing_acceptor.h"

namespace kestrova {

/// The defaults of the route editor, in the units of a route list: 0.01 NM and 0.1 kn.
struct RouteListDefaults {
    int lane = 0;
    int speed = 0;
    int turn_radius = 0;
};

/// "5930.000,N,01015.000,E"; 0 is south and west.
QString FormatListPosition(double longitude, double latitude);

/// The lines of one route. `request_id` goes into the `{SW}` line: the caller passes the id that the response is filed
/// under, since that names the file that is loaded and deleted later. Nothing, with the error, when the response
/// holds no waypoints.
std::optional<QStringList> WriteRouteList(const routing::Response& response, const routing::Request* request,
                                          const QString& request_id, const RouteListDefaults& defaults,
                                          const QDate& today, QString& error);

/// Reads "<id>.rsp" and its "<id>.prc" and writes "<id>.lst" beside them. The error text is empty when the ".prc"
/// file is missing. Safe on any thread: it touches nothing but the three files.
bool ConvertResponseToRouteList(const QString& response_path, const RouteListDefaults& defaults, const QDate& today,
                                QString& error);

/// What may stand in a field of a route list line: no line breaks, field separators or sentence marks.
QString ListFieldText(QString text);

/// The form of the request ids that this console writes: 36 lower-case hexadecimal digits and hyphens.
bool IsRequestId(QStringView text);

}  // namespace kestrova
