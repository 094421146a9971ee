#include <QCommandLineParser>
#include <cstdio>

#include "chartengine/query/danger_search.h"
#include "chartengine/query/object_description.h"
#include "charttool/commands.h"

namespace kestrova {

int DangersCommand(const ChartLibrary& library, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"safety", "Safety contour and safety depth.", "M"}, {"height", "Height of the ship.", "M"}});
    if (!parser.parse(QStringList{"dangers"} + arguments)) return kBadUsage;
    const auto safety = ParseFiniteNumber(parser.value("safety"));
    const auto height = ParseFiniteNumber(parser.value("height"));
    std::vector<GeoPoint> polygon;
    for (const QString& text : parser.positionalArguments()) {
        const auto position = ParsePosition(text);
        if (!position) return kBadUsage;
        polygon.push_back(*position);
    }
    if (!safety || !height || polygon.size() < 3) return kBadUsage;

    const DangerSearchResult result = SearchDangers(OpenAllDatabases(library), polygon, {.safety_contour = *safety});
    for (const ChartDanger& danger : result.found) {
        const auto clearance = danger.object ? VerticalClearance(danger.object->GetFeature()) : std::nullopt;
        if (clearance && *clearance > *height) continue;
        PrintJsonLine({{"class", ClassAcronym(danger.object_class)},
                       {"cell", danger.object ? danger.object->cell->Info().name : QString()},
                       {"id", danger.id.ToText()},
                       {"danger", danger.is_danger}});
    }
    if (result.complete) return EXIT_SUCCESS;
    std::fputs("The search failed: the water must not be taken for clear.\n", stderr);
    return EXIT_FAILURE;
}

}  // namespace kestrova
