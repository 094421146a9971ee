/*
 * Converts a routing response, together with the request stored beside it, into the text lines of
 * a route list. ConvertResponseToRouteList checks and parses both files, makes sure that they
 * belong together, and saves what WriteRouteList returns under the same base name. WriteRouteList
 * does no file work itself: it puts out the route's header lines, then one line per waypoint
 * followed by its tags or settings. Speeds are written as whole tenths of a knot and stoppages as
 * whole minutes. Refusals are reported through the `error` text.
 */
#include "weatherrouting/route_list_file.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "geo/geodesy.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/store/user_records.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {
namespace {

using namespace routing;

constexpr int kMaxNameLength = 30;
constexpr double kShortGreatCircleMiles = 300;

// Rounds rather than cuts: 14.96 becomes 150, where a plain cast would give 149.
int Tenths(double value) {
    return static_cast<int>(std::lround(value * 10));
}

QString RouteName(const EvaluatedRoute& route, const QDate& today) {
    QString name = QString::fromUtf8(route.RouteId.value_or(std::string()));
    if (name.isEmpty()) name = "Seaware response " + QLocale().toString(today, QLocale::ShortFormat);
    // Runs after the date has been added, since a locale's short date may itself hold a character
    // that the line cannot carry.
    name = ListFieldText(name);
    // The route store keeps a character less than the line: a name that it would cut loses its bracket whole rather
    // than its closing parenthesis.
    if (name.size() > kMaxObjectNameLength) {
        name.remove("(evaluated)", Qt::CaseInsensitive);
        name.remove("(optimized)", Qt::CaseInsensitive);
        name = name.trimmed();
    }
    return name.left(kMaxNameLength);
}

// The speed for the route as a whole, in tenths; `fallback` must already be in tenths. A request
// with a route decides alone, even when its setting is 0, and the first waypoint is asked only
// without one. A result of 0 becomes 10, which is 1.0 kn. The route must have at least one
// waypoint.
int RouteSpeed(const EvaluatedRoute& route, const Request* request, int fallback) {
    int speed = fallback;
    if (request && request->route) {
        speed = Tenths(request->route->RouteSpeedSetting);
    } else if (route.GetWaypoint(0)->LegSpeedSetting > 0) {
        speed = Tenths(route.GetWaypoint(0)->LegSpeedSetting);
    }
    return speed == 0 ? 10 : speed;
}

QString TagLine(const Response& response, const Request* request) {
    const bool evaluated = response.requestType == RequestTypeCode::kEvaluateRoute ||
                           response.requestType == RequestTypeCode::kEvaluateRouteWithDynamics;
    if (evaluated) return "$PZWQI,{TG}SeaWare,Evaluated";
    static const char* const kPriorities[] = {"", ",ArrivalTime", ",SailingTime", ",LowestFuel", ",TotalCost"};
    const int priority = request && request->optSettings ? request->optSettings->Priority : 0;
    // The range test guards the array index: priority 3 adds ",LowestFuel", while 0 or an unlisted
    // number adds nothing.
    return QString("$PZWQI,{TG}SeaWare,Optimized") + (priority >= 1 && priority <= 4 ? kPriorities[priority] : "");
}

// Both durations are in hours, so 1.5 gives 90. StoppageDuration wins when both are present, even
// if it is 0.
int DelayMinutes(const PerformanceWaypoint& waypoint) {
    if (waypoint.HasStoppageDuration) return static_cast<int>(std::lround(waypoint.StoppageDuration * 60));
    if (waypoint.HasStoppageDurationHours) return static_cast<int>(std::lround(waypoint.StoppageDurationHours * 60));
    return 0;
}

}  // namespace

// Removes the characters instead of replacing them, so "A, B*" becomes "A B".
QString ListFieldText(QString text) {
    static const QRegularExpression kForbidden("[\\r\\n,*$]");
    return text.remove(kForbidden);
}

// Takes lower-case digits only; upper-case letters, surrounding braces and an empty text are
// refused.
bool IsRequestId(QStringView text) {
    static const QRegularExpression kForm("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return kForm.match(text.toString()).hasMatch();
}

// Takes the longitude first but writes the latitude first, as degrees and minutes run together.
// Latitude -33.5 and longitude 151.25 give "3330.000,S,15115.000,E". The sign survives only in the
// letter, and exactly 0 is written as S or W.
QString FormatListPosition(double longitude, double latitude) {
    const auto field = [](double value, int digits) {
        const double absolute = std::abs(value);
        const int degrees = static_cast<int>(absolute);
        return Format(digits == 2 ? "%02d%06.3f" : "%03d%06.3f", degrees, (absolute - degrees) * 60);
    };
    return field(latitude, 2) + (latitude > 0 ? ",N," : ",S,") + field(longitude, 3) + (longitude > 0 ? ",E" : ",W");
}

std::optional<QStringList> WriteRouteList(const Response& response, const Request* request, const QString& request_id,
                                          const RouteListDefaults& defaults, const QDate& today, QString& error) {
    const EvaluatedRoute* route = response.evaluatedRoute.get();
    if (!route || route->GetWaypointCount() == 0) {
        error = "The response does not contain any waypoints.";
        return std::nullopt;
    }
    // A route holds no more: the rest, destination included, would be lost without a word.
    if (error = WaypointLimitRefusal(response); !error.isEmpty()) return std::nullopt;
    const int count = route->GetWaypointCount();
    double distance = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const PerformanceWaypoint& a = *route->GetWaypoint(i);
        const PerformanceWaypoint& b = *route->GetWaypoint(i + 1);
        // Sums rhumb lines for great-circle legs too, so the total can exceed the length of the
        // route as sailed.
        distance += RL_InvPosComputation(LatLon{a.Lat, a.Lon}, LatLon{b.Lat, b.Lon}).distance;
    }
    const int speed = RouteSpeed(*route, request, defaults.speed);
    const PerformanceWaypoint& first = *route->GetWaypoint(0);

    QStringList lines{"$PZWQAD", Format("$PZWQR,%.01f,%d,%s", distance, count, RouteName(*route, today))};
    lines << Format("$PZWQP,8,%s,%d,%d,%d,0,L,N,0", FormatListPosition(first.Lon, first.Lat), defaults.lane,
                    defaults.turn_radius, speed);
    // Kept across the loop: a waypoint whose leg type is none of those tested below takes over the
    // letter of the one before, and a blank is written until a type is known.
    QString letter = " ";
    for (int i = 0; i < count; ++i) {
        const PerformanceWaypoint& waypoint = *route->GetWaypoint(i);
        const bool transit = waypoint.LegType == LegTypeCode::kTransit;
        int lane = !transit && waypoint.LegIsTrackOptimizable == 1 ? 0 : defaults.lane;
        // A leg whose speed is open to optimisation starts at 0, but a computed performance speed
        // replaces either value. Transit legs count as fixed for both lane and speed.
        int leg_speed = !transit && waypoint.LegIsSpeedOptimizable == 1 ? 0 : speed;
        const double performance_speed = waypoint.LegPerformance ? waypoint.LegPerformance->Speed : 0;
        if (performance_speed > 0) leg_speed = Tenths(performance_speed);
        if (waypoint.LegType == LegTypeCode::kGC) letter = "G";
        if (waypoint.LegType == LegTypeCode::kRL || transit) letter = "L";
        // Changes only what is written, not `letter`. After a great-circle leg of 250 written as
        // L, a leg of 900 without a type of its own is still written as G.
        const QString shown = letter == "G" && waypoint.LegDistance <= kShortGreatCircleMiles ? "L" : letter;
        lines << Format("$PZWQP,9,%s,%d,%d,%d,%d,%1s,N,0", FormatListPosition(waypoint.Lon, waypoint.Lat), lane, 0,
                        leg_speed, DelayMinutes(waypoint), shown);
        if (i == 0) {
            lines << "$PZWQI,{FR}"
                  << "$PZWQI,{TO}"
                  << "$PZWQI,{OW}" << TagLine(response, request) << "$PZWQI,{SW}" + request_id;
            // The first waypoint carries the route's tags in place of settings, so the lines below
            // start with the second.
            continue;
        }
        // Written only when it adds something: a setting of 14 with a computed speed of 13.2 puts
        // 132 in the waypoint line and 14.00 here.
        if (waypoint.LegSpeedSetting != 0 && waypoint.LegSpeedSetting != performance_speed) {
            lines << Format("$PZWQI,Speed setting: %.2f kn", waypoint.LegSpeedSetting);
        }
        if (waypoint.LegPowerSetting != 0) lines << Format("$PZWQI,Power setting: %.2f", waypoint.LegPowerSetting);
        if (waypoint.LegRpmSetting != 0) lines << Format("$PZWQI,RPM setting: %.2f", waypoint.LegRpmSetting);
    }
    return lines;
}

// A false result does not always come with a text: `error` stays empty when the request file does
// not exist or when saving fails, so callers must go by the return value.
bool ConvertResponseToRouteList(const QString& response_path, const RouteListDefaults& defaults, const QDate& today,
                                QString& error) {
    error.clear();
    if (!QFileInfo::exists(response_path)) {
        error = Format("Could not find file %s", response_path);
        return false;
    }
    if (error = RoutingFileRefusal(response_path); !error.isEmpty()) return false;
    const std::optional<std::string> text = ReadRoutingTextFile(response_path);
    if (!text) error = Format("Error while loading file %s", response_path);
    QString parse_error;
    const std::unique_ptr<Response> response = ParseResponseText(text.value_or(std::string()), parse_error);
    if (!response) {
        error = Format("XML parser failed to accept response file. %s", parse_error);
        return false;
    }
    if (response->status != CalculationStatusCode::kCompletedWithSuccess) {
        error = QString::fromUtf8(response->errorMessage.value_or(std::string()));
        return false;
    }
    const QFileInfo info(response_path);
    // Only the last suffix is dropped, so the request (.prc) and the list (.lst) share the
    // response's folder and name.
    const QString base = info.path() + '/' + info.completeBaseName();
    if (!QFileInfo::exists(base + ".prc")) return false;
    const std::optional<std::string> request_text = ReadRoutingTextFile(base + ".prc");
    if (!request_text) {
        error = Format("Error while loading request file %s", base + ".prc");
        return false;
    }
    const std::unique_ptr<Request> request = ParseRequestText(*request_text, parse_error);
    if (!request) {
        error = Format("XML parser failed to accept request file. %s", parse_error);
        return false;
    }
    // The pair is filed under its base name, which becomes the route's `{SW}` tag: an answer whose id says
    // otherwise is not ours to import.
    const QString id = QString::fromUtf8(response->requestID.value_or(std::string()));
    if (!IsRequestId(id) || id != info.completeBaseName()) {
        // The id comes from the file and can have any length or content, so it is filtered and cut
        // to 40 characters for the message.
        error = Format("The response belongs to another request (%s).", ListFieldText(id).left(40));
        return false;
    }
    const std::optional<QStringList> lines =
        WriteRouteList(*response, request.get(), info.completeBaseName(), defaults, today, error);
    // Saving comes last, so a refused response leaves an existing list file untouched.
    if (!lines) return false;
    return SaveTextLines(base + ".lst", *lines);
}

}  // namespace kestrova
