/// Planning routes on the demo chart and across Cook Inlet, and how long they are beside a fine grid search.
#include <QTemporaryDir>
#include <cmath>
#include <queue>

#include "chartengine/store/chart_library.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "geo/geodesy.h"
#include "routeservices/router/obstacle_map.h"
#include "routeservices/router/sea_router.h"
#include "support/figure.h"

namespace kestrova {
namespace {

constexpr double kDraught = 6;
/// Up the inlet from off Cape Douglas to off the East Foreland, about 90 miles.
constexpr LatLon kInletSouth{58.9, -153.2};
constexpr LatLon kInletNorth{60.15, -151.6};
constexpr double kGridStepMetres = 250;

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

/// Dijkstra over the centres of a square grid with 16 neighbours, on the obstacles that the router plans with: the
/// shortest safe path that a fine grid finds. NaN when it finds none.
double GridSearchNm(const ChartDatabasePtr& database, GeoPoint from, GeoPoint to) {
    // The plane and box are the router's for this leg.
    const MercatorPlane plane(AddLongitude(from.La, LongitudeDifference(from.La, to.La) / 2));
    const QPointF start = plane(from);
    const QPointF goal = plane(to);
    PlaneBox box{{std::min(start.x(), goal.x()), std::min(start.y(), goal.y())},
                 {std::max(start.x(), goal.x()), std::max(start.y(), goal.y())}};
    const double margin =
        PlaneDistance(box, std::max(4 * 1852.0, 0.3 * RL_InvPosComputation(from, to).distance * 1852));
    box.low -= QPointF(margin, margin);
    box.high += QPointF(margin, margin);
    const PlaneShapes shapes;
    const QPointF ends[] = {start, goal};
    const ChartDatabasePtr databases[] = {database};
    const ObstacleMap map =
        BuildObstacleMap(shapes, databases, plane, box, {.draught = kDraught}, {}, ends, std::stop_token());
    const PlaneShapes::Prepared blocked(shapes, map.blocked);

    const double step = PlaneDistance(box, kGridStepMetres);
    const int columns = static_cast<int>((box.high.x() - box.low.x()) / step) + 1;
    const int rows = static_cast<int>((box.high.y() - box.low.y()) / step) + 1;
    const auto centre = [&](int column, int row) { return box.low + QPointF(column * step, row * step); };
    std::vector<bool> free(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            free[static_cast<std::size_t>(row) * columns + column] = !blocked.Contains(centre(column, row));
    }
    // An end that lies on the edge of the obstacles takes the nearest free cell.
    const auto cell_of = [&](QPointF point) {
        const int column = static_cast<int>(std::lround((point.x() - box.low.x()) / step));
        const int row = static_cast<int>(std::lround((point.y() - box.low.y()) / step));
        for (int reach = 0; reach < 3; ++reach) {
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int cell = (row + dy) * columns + column + dx;
                    if (free[static_cast<std::size_t>(cell)]) return cell;
                }
            }
        }
        return row * columns + column;
    };
    constexpr int kMoves[][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1}, {1, 1},  {1, -1}, {-1, 1},  {-1, -1},
                                 {1, 2}, {2, 1},  {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    std::vector<double> metres(free.size(), INFINITY);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const int first = cell_of(start);
    const int last = cell_of(goal);
    metres[static_cast<std::size_t>(first)] = 0;
    queue.push({0, first});
    while (!queue.empty()) {
        const auto [cost, cell] = queue.top();
        queue.pop();
        if (cost > metres[static_cast<std::size_t>(cell)]) continue;
        if (cell == last) break;
        const int row = cell / columns;
        const int column = cell % columns;
        for (const auto& move : kMoves) {
            const int to_column = column + move[0];
            const int to_row = row + move[1];
            if (to_column < 0 || to_row < 0 || to_column >= columns || to_row >= rows) continue;
            const int next = to_row * columns + to_column;
            if (!free[static_cast<std::size_t>(next)]) continue;
            // A knight's move crosses the two cells beside its middle: both must be free too.
            const auto is_free = [&](int dx, int dy) {
                return free[static_cast<std::size_t>((row + dy) * columns + column + dx)];
            };
            const bool long_move = std::abs(move[0]) == 2 || std::abs(move[1]) == 2;
            if (long_move &&
                (!is_free(move[0] / 2, move[1] / 2) || !is_free(move[0] - move[0] / 2, move[1] - move[1] / 2)))
                continue;
            const QPointF a = centre(column, row);
            const QPointF b = centre(to_column, to_row);
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y()) * MercatorPlane::Scale((a.y() + b.y()) / 2);
            if (cost + length < metres[static_cast<std::size_t>(next)]) {
                metres[static_cast<std::size_t>(next)] = cost + length;
                queue.push({cost + length, next});
            }
        }
    }
    return metres[static_cast<std::size_t>(last)] / 1852;
}

void PlanAcrossCookInlet(benchmark::State& state) {
    const auto cells = BenchData(state, "enc/cook-inlet");
    if (!cells) return;
    const QTemporaryDir home;
    const ChartDatabasePtr inlet = Install(home, {*cells});
    if (!inlet) return state.SkipWithError("The cells were not installed");
    const SeaRouter router({inlet}, {.draught = kDraught}, {});
    const GeoPoint from = ToGeoPoint(kInletSouth);
    const GeoPoint to = ToGeoPoint(kInletNorth);
    PlannedLeg leg;
    const auto times = TimeRounds(state, [&] { leg = router.Plan(from, to); });
    if (leg.failure != PlanFailure::kNone) return state.SkipWithError("No route was found");
    const double shortest = GridSearchNm(inlet, leg.points.front().position, leg.points.back().position);
    Report({"A route of about 100 NM across Cook Inlet's cells", Percentile(times, 50), "ms", 2000});
    Report({"Its length beside the shortest path of a fine grid search", LengthNm(leg) / shortest, "", 1.10});
}
BENCHMARK(PlanAcrossCookInlet)->Iterations(3);

}  // namespace
}  // namespace kestrova
