// Leaves what a console would have written before a start, for the fault trials to take up: a weather-routing request
// in the exchange folder, noted among the requests sent, and a route changed here and still to be passed on.
//
//     faults routing-request EXCHANGE ROUTING [WAYPOINTS]     prints the request's id
//     faults changed-route HOME ID-BASE NAME                  a route changed here, still to be passed on; prints its
//     id faults route-type HOME ID                               prints the type of the route's record, or "none"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cstdio>

#include "core/settings/settings.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/user_data.h"
#include "weatherrouting/routing_request.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

int SaveRoutingRequest(const QString& exchange, const QString& routing, int waypoints) {
    R_typ route;
    route.id = 7;
    route.name = "Trial passage";
    route.defaults.speed = 120;
    for (int i = 0; i < waypoints; ++i) {
        WP_typ point;
        point.Pos = ToGeoPoint(LatLon{.lat = 55.5 + 0.1 * i, .lon = -19.5 + 0.2 * i});
        point.LegDistance = 8;
        point.Course = 45;
        route.waypoints.push_back(point);
    }
    RoutingRequestForm form;
    form.route_name = route.name;
    form.departure = QDateTime::currentDateTimeUtc().addSecs(3600);
    form.arrival = form.departure.addDays(1);
    form.priority = RoutingPriority::kShortestTime;
    form.draught = "9.3";
    form.speed_min = 80;
    form.speed_max = 160;
    const QString id = NewRequestId();
    const auto request = BuildRoutingRequest(form, route, id, QDate::currentDate());
    if (!request || !QDir().mkpath(exchange) || !QDir().mkpath(routing)) return 1;
    if (!SaveUtf16File(exchange + "/" + id + ".req", PrintRoutingRequest(*request), FileAccess::kShared)) return 1;
    QStringList sent;
    QFile outstanding(routing + "/requests.txt");
    if (outstanding.open(QIODevice::ReadOnly)) {
        sent = QString::fromLatin1(outstanding.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }
    if (!SaveTextLines(routing + "/requests.txt", sent << id)) return 1;
    std::printf("%s\n", qPrintable(id));
    return 0;
}

/// Three waypoints off the demo chart's coast; the route is shared under the id base, as replication makes it.
int ChangedRoute(const QString& home, int id_base, const QString& name) {
    Settings settings;
    ManualClock clock;
    UserData data{ProgramFolder(home), settings, clock};
    if (!data.Open()) return 1;
    data.database.ShareRoutes(id_base);
    std::vector<GeoPoint> points;
    for (const LatLon at : {LatLon{55.9, -20.1}, LatLon{55.95, -20.0}, LatLon{56.0, -20.05}}) {
        points.push_back(ToGeoPoint(ToMinutePoint(at)));
    }
    const std::optional<std::int32_t> id = data.routes.Create(points, name);
    if (!id) return 1;
    std::printf("%d\n", *id);
    return 0;
}

int RouteType(const QString& home, int id) {
    Settings settings;
    ManualClock clock;
    UserData data{ProgramFolder(home), settings, clock};
    if (!data.Open()) return 1;
    const auto record = data.database.Object(ObjectKind::kRoute, id);
    if (record) {
        std::printf("%d\n", record->type);
    } else {
        std::printf("none\n");
    }
    return 0;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList words = application.arguments().mid(1);
    if (words.size() >= 3 && words[0] == "routing-request") {
        return kestrova::SaveRoutingRequest(words[1], words[2], words.size() > 3 ? words[3].toInt() : 4);
    }
    if (words.size() == 4 && words[0] == "changed-route") {
        return kestrova::ChangedRoute(words[1], words[2].toInt(), words[3]);
    }
    if (words.size() == 3 && words[0] == "route-type") return kestrova::RouteType(words[1], words[2].toInt());
    std::fprintf(stderr,
                 "faults routing-request EXCHANGE ROUTING [WAYPOINTS] | changed-route HOME ID-BASE NAME | "
                 "route-type HOME ID\n");
    return 2;
}
