#include <QCommandLineParser>
#include <cmath>
#include <cstdio>

#include "charttool/commands.h"
#include "core/settings/settings.h"
#include "platform/program_folder.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/generated_route.h"
#include "routeservices/route_messages.h"

namespace kestrova {
namespace {

constexpr double kMetresPerHundredthNm = 18.52;

}  // namespace

int RouteCommand(const ChartLibrary& library, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"draught", "The ship's draught, metres.", "M"},
                       {"height", "The ship's height, metres; default that of the console.", "M"},
                       {"database", "The chart database; that of CRoutes.ini, else the default one.", "NAME"}});
    if (!parser.parse(QStringList{"route"} + arguments)) return kBadUsage;
    const auto draught = ParseFiniteNumber(parser.value("draught"));
    std::vector<TCRoutesStop> stops;
    for (const QString& text : parser.positionalArguments()) {
        const auto position = ParsePosition(text);
        if (!position) return kBadUsage;
        stops.push_back({.kind = StopKind::kSpecifiedPosition, .position = *position});
    }
    if (!draught || *draught < 0 || stops.size() < 2) return kBadUsage;
    const std::unique_ptr<Settings> settings = ConsoleSettings();
    const auto height = parser.isSet("height") ? ParseFiniteNumber(parser.value("height"))
                                               : std::optional<double>(settings->boat_height);
    if (!height || *height < 0) return kBadUsage;

    // As the console does: the settings of "CRoutes.ini" name the database, else the default one is used.
    CRoutesManager manager(ProgramFolder::Locate());
    QString name = parser.isSet("database") ? parser.value("database") : manager.LoadSettings();
    if (name.isEmpty()) name = library.DefaultName();
    std::int32_t result = kResultNotAttached;
    if (const ChartDatabasePtr database = library.Open(name)) result = manager.AttachDatabase(database);
    std::vector<TCRoutesWaypoint> waypoints;
    // The route is planned for the console's own route check, as its window does.
    manager.SetTurnLimits(*settings);  // its turns are those that the console can sail
    manager.SetRouteCheck(settings->wp_index_std, settings->wp_turn_std, settings->safety, *height);
    RouteCheckReport report;
    if (result == kResultOk) result = manager.ApplyDraught(*draught);
    if (result == kResultOk) result = manager.GenerateRoute(stops, &waypoints, stops.front().position, &report);
    if (result != kResultOk) {
        const QString why = report.failure.isEmpty() ? GenerationErrorText(result) : report.failure;
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return EXIT_FAILURE;
    }
    // Each waypoint with the lane that the route takes for the leg that it begins: the generator's proposal where the
    // route takes the generator's lanes or the check narrowed the leg, else the route's default lane; and the radius
    // of its turn: its own where the route's would not fit, else the route's.
    const RouteDefaults defaults = RouteDefaults{0, static_cast<std::int16_t>(settings->wp_index_std),
                                                 static_cast<std::int16_t>(settings->wp_turn_std)}
                                       .Completed();
    const std::int16_t default_lane = defaults.lane;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const TCRoutesWaypoint& waypoint = waypoints[i];
        // An inner stop ends one leg and begins the next; the route has one waypoint there.
        if (i > 0 && waypoint.position == waypoints[i - 1].position) continue;
        const LatLon at = ToLatLon(waypoint.position);
        const int lane = manager.UseDeviation || waypoint.narrowed ? LaneOfDeviation(waypoint.deviation) : default_lane;
        const int radius = waypoint.radius > 0 ? waypoint.radius : defaults.turn_radius;
        PrintJsonLine({{"lat", at.lat},
                       {"lon", at.lon},
                       {"lane", static_cast<int>(std::lround(lane * kMetresPerHundredthNm))},
                       {"radius", radius / 100.0}});
    }
    // The notes follow the waypoints, also where the two streams are read as one.
    std::fflush(stdout);
    for (const QString& note : report.narrowed + report.warnings) std::fprintf(stderr, "%s\n", qPrintable(note));
    return EXIT_SUCCESS;
}

}  // namespace kestrova
