/// Planning routes on the demo chart and across Cook Inlet, and how long they are beside a fine grid search.
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "chartengine/store/chart_library.h"
#include "core/settings/settings.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "geo/geodesy.h"
#include "platform/program_folder.h"
#include "routegrid/grid_search.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/router/sea_router.h"
#include "support/figure.h"

namespace kestrova {
namespace {

constexpr double kDraught = 6;
/// Up the inlet from off Cape Douglas to off the East Foreland, about 90 miles.
constexpr LatLon kInletSouth{58.9, -153.2};
constexpr LatLon kInletNorth{60.15, -151.6};
/// The same end 1.2 NM south, inside the coverage of the chart: a stop that no chart covers is refused.
constexpr LatLon kInletNorthCovered{60.13, -151.6};
/// From the mouth of the inlet into the harbour cells off Homer, about 75 miles: a box too wide for those cells.
constexpr LatLon kInletMouth{58.9, -153.4};
constexpr LatLon kHomer{59.603, -151.418};
/// From the Bering Strait round Point Barrow to off the Mackenzie, about 860 miles on the overview cell.
constexpr LatLon kBeringStrait{65.5, -168.8};
constexpr LatLon kMackenzie{70.0, -137.0};

ChartDatabasePtr Install(const QTemporaryDir& home, const QStringList& folders) {
    const ChartLibrary library(home.filePath("Charts"));
    return library.Install("ENC", folders).Succeeded() ? library.Open("ENC") : nullptr;
}

double LengthNm(const PlannedLeg& leg) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i)
        length += RL_InvPosComputation(leg.points[i].position, leg.points[i + 1].position).distance;
    return length;
}

void PlanAcrossTheDemo(benchmark::State& state) {
    const QTemporaryDir home;
    if (!WriteDemoChart(home.filePath("enc"))) return state.SkipWithError("The demo chart was not written");
    const ChartDatabasePtr demo = Install(home, {home.filePath("enc")});
    if (!demo) return state.SkipWithError("The demo chart was not installed");
    const SeaRouter router({demo}, {.draught = kDraught}, {});
    const GeoPoint from = ToGeoPoint(Spot{-30, -25});
    const GeoPoint to = ToGeoPoint(Spot{-0.35, 3.3});  // Port Alder
    bool planned = true;
    const auto times = TimeRounds(state, [&] { planned &= router.Plan(from, to).failure == PlanFailure::kNone; });
    if (!planned) return state.SkipWithError("No route was found");
    Report({"A route across the demo chart to Port Alder", Percentile(times, 50), "ms", 200});
}
BENCHMARK(PlanAcrossTheDemo)->Iterations(5);

/// A leg planned on the cells below a folder of the test data, timed, and its length beside the shortest path of a
/// fine grid search where it is asked for.
struct CellsLeg {
    const char* cells;
    LatLon from;
    LatLon to;
    const char* title;
    double target_ms;
    bool coarse_first = false;  ///< It must be planned on the smaller-scale cells first.
    bool measure_length = true;
};

void PlanOnCells(benchmark::State& state, const CellsLeg& test) {
    const auto cells = BenchData(state, test.cells);
    if (!cells) return;
    const QTemporaryDir home;
    const ChartDatabasePtr database = Install(home, {*cells});
    if (!database) return state.SkipWithError("The cells were not installed");
    const SeaRouter router({database}, {.draught = kDraught}, {});
    PlannedLeg leg;
    const auto times = TimeRounds(state, [&] { leg = router.Plan(ToGeoPoint(test.from), ToGeoPoint(test.to)); });
    if (leg.failure != PlanFailure::kNone) return state.SkipWithError("No route was found");
    if (test.coarse_first && leg.search == LegSearch::kWholeBox)
        return state.SkipWithError("The passage was not planned coarse first");
    std::optional<double> shortest;
    if (test.measure_length) {
        shortest =
            GridSearchNm(database, leg.points.front().position, leg.points.back().position, {.draught = kDraught});
        if (!shortest) return state.SkipWithError("The grid search found no path");
    }
    Report({test.title, Percentile(times, 50), "ms", test.target_ms});
    if (shortest)
        Report({"Its length beside the shortest path of a fine grid search", LengthNm(leg) / *shortest, "", 1.10});
}

void PlanAcrossCookInlet(benchmark::State& state) {
    PlanOnCells(
        state, {"enc/cook-inlet", kInletSouth, kInletNorth, "A route of about 100 NM across Cook Inlet's cells", 2000});
}
BENCHMARK(PlanAcrossCookInlet)->Iterations(3);

/// The harbour cells plan a box of some 15 miles whole: this one is first planned on the coastal cell. A preview is
/// planned afresh at every change of the stops, and within 5 s the officer still sees it follow his choices.
void PlanIntoHomer(benchmark::State& state) {
    PlanOnCells(state, {"enc/cook-inlet", kInletMouth, kHomer, "A passage of about 75 NM into Homer, coarse first",
                        5000, true});
}
BENCHMARK(PlanIntoHomer)->Iterations(3);

/// Longer than the longest leg that was once planned; the overview cell alone covers it.
void PlanRoundPointBarrow(benchmark::State& state) {
    PlanOnCells(state, {"enc/arctic", kBeringStrait, kMackenzie, "A passage of about 860 NM round Point Barrow", 5000,
                        false, false});
}
BENCHMARK(PlanRoundPointBarrow)->Iterations(3);

/// Metres: the safety depth of a new console's settings.
constexpr int kNewConsoleSafety = 10;

/// The whole of `charttool route`, as the route generator's window makes a route: the generator attached to the
/// cells, the plan with the ways closer in to a berth, the route check and the narrowing of its lanes.
struct GeneratedRoute {
    const char* cells;
    double draught;
    LatLon from;
    LatLon to;
    const char* title;
};

void GenerateOnCells(benchmark::State& state, const GeneratedRoute& test) {
    const auto cells = BenchData(state, test.cells);
    if (!cells) return;
    const QTemporaryDir home;
    const ChartDatabasePtr database = Install(home, {*cells});
    if (!database) return state.SkipWithError("The cells were not installed");
    const auto settings = std::make_unique<Settings>();
    settings->safety = kNewConsoleSafety;
    const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(test.from)}, {.position = ToGeoPoint(test.to)}};
    std::int32_t result = kResultOk;
    RouteCheckReport report;
    const auto times = TimeRounds(state, [&] {
        CRoutesManager manager{ProgramFolder(home.path())};
        manager.SetTurnLimits(*settings);
        result = manager.AttachDatabase(database);
        manager.SetRouteCheck(settings->wp_index_std, settings->wp_turn_std, settings->safety, settings->boat_height);
        if (result == kResultOk) result = manager.ApplyDraught(test.draught);
        std::vector<TCRoutesWaypoint> waypoints;
        if (result == kResultOk) result = manager.GenerateRoute(stops, &waypoints, stops.front().position, &report);
    });
    if (result != kResultOk) return state.SkipWithError(qPrintable("No route was made: " + report.failure));
    Report({test.title, Percentile(times, 50), "ms", 2000});
}

/// Into Boston's inner harbour, past the islands, at 5 m: the approach to a berth.
void GenerateIntoBoston(benchmark::State& state) {
    GenerateOnCells(state, {"enc/boston",
                            5,
                            {42.33, -70.93},
                            {42.356, -71.048},
                            "A route into Boston's inner harbour, whole as charttool route makes it"});
}
BENCHMARK(GenerateIntoBoston)->Iterations(3);

void GenerateAcrossCookInlet(benchmark::State& state) {
    GenerateOnCells(state, {"enc/cook-inlet", kDraught, kInletSouth, kInletNorthCovered,
                            "The route of about 100 NM across Cook Inlet, whole as charttool route makes it"});
}
BENCHMARK(GenerateAcrossCookInlet)->Iterations(3);

}  // namespace
}  // namespace kestrova
