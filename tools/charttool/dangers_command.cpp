/*
 * Checks a route given as positions against the installed charts and prints the objects found in
 * its corridor as JSON lines. DangersCommand reads and validates the arguments, lays the points as
 * a temporary route with the console's settings, then runs one search over the databases of the
 * library. Dangers and special areas come back as two lists that pass through the same loop, which
 * drops repeats and notes failures. A search that failed in part still prints what it found, but
 * ends with a warning and a failing exit code.
 */
#include <QCommandLineParser>
#include <QSet>
#include <cmath>
#include <cstdio>

#include "chartengine/query/object_description.h"
#include "charttool/commands.h"
#include "chartview/dangers/danger_jobs.h"
#include "core/settings/settings.h"
#include "navigation/dangers/route_corridor.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr double kMetresPerHundredthNm = 18.52;
/// As the console's route check: what is not in force yet may be by the time that the route is sailed.
constexpr int kYearsAhead = 100;

// The cell name stays empty for a finding that comes without its chart object.
QJsonObject Described(const TDangerObject& found, bool is_danger) {
    return {{"class", ClassAcronym(static_cast<ObjectClass>(found.ClassCode))},
            {"cell", found.object ? found.object->cell->Info().name : QString()},
            {"id", found.ObjectId.ToText()},
            {"danger", is_danger}};
}

}  // namespace

int DangersCommand(const ChartLibrary& library, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"safety", "Safety contour and safety depth.", "M"},
                       {"height", "Height of the ship.", "M"},
                       {"xtd", "Half the corridor of every leg; the console's own lane without it.", "METRES"}});
    if (!parser.parse(QStringList{"dangers"} + arguments)) return kBadUsage;
    const auto safety = ParseFiniteNumber(parser.value("safety"));
    const auto height = ParseFiniteNumber(parser.value("height"));
    const auto xtd = parser.isSet("xtd") ? ParseFiniteNumber(parser.value("xtd")) : std::nullopt;
    std::vector<GeoPoint> points;
    for (const QString& text : parser.positionalArguments()) {
        const auto position = ParsePosition(text);
        if (!position) return kBadUsage;
        points.push_back(*position);
    }
    // A missing --xtd passes, but one that is given must be a number above zero.
    if (!safety || !height || points.size() < 2 || (parser.isSet("xtd") && (!xtd || *xtd <= 0))) return kBadUsage;

    // The route as the console lays it, with its lane and turn radius.
    const std::unique_ptr<Settings> settings = ConsoleSettings();
    R_typ route = TemporaryRoute(points, *settings);
    if (xtd) {
        // A lane is a whole number of hundredths of a nautical mile: 185 m / 18.52 is 9.99, so
        // lane 10, while 5 m would round to 0 and is raised to 1.
        const auto lane = static_cast<std::uint16_t>(std::clamp(std::lround(*xtd / kMetresPerHundredthNm), 1L, 65535L));
        for (WP_typ& waypoint : route.waypoints) waypoint.Lane = lane;
        // TemporaryRoute laid the route before these lanes were set, so it is laid again with
        // them.
        LayRoute(route, *settings);
    }
    const QDate today = QDate::currentDate();
    const DangerSearch search{.databases = OpenAllDatabases(library),
                              .safety_contour = *safety,
                              .ship_height = *height,
                              .first_day = today,
                              .last_day = today.addYears(kYearsAhead)};
    const DangerLists found = CheckRoute(search, RouteCorridor(route), RepeatedAreas::kOncePerRoute);
    QSet<QString> printed;
    bool complete = true;
    // The dangers go first, so an object that is in both lists is printed once, with danger true.
    for (const auto& [list, is_danger] : {std::pair(&found.dangers, true), std::pair(&found.areas, false)}) {
        for (const TDangerObject& finding : *list) {
            // A failure is not printed as an object; it only decides the exit code, and the loop
            // goes on to the remaining findings.
            if (finding.IsFailure()) complete = false;
            if (finding.IsFailure() || printed.contains(finding.ObjectId.ToText())) continue;
            printed.insert(finding.ObjectId.ToText());
            PrintJsonLine(Described(finding, is_danger));
        }
    }
    if (complete) return EXIT_SUCCESS;
    std::fputs("The search failed: the water must not be taken for clear.\n", stderr);
    return EXIT_FAILURE;
}

}  // namespace kestrova
