/*
 * Lays a square grid over a box around both ends, marks the cells whose centres lie inside the
 * router's obstacles, and runs Dijkstra from the start cell to the goal cell. Positions and grid
 * steps are in units of the Mercator plane, while path costs are in metres, so each move is scaled
 * by its latitude. The result is converted to nautical miles at the very end.
 */
#include "routegrid/grid_search.h"

#include <QPointF>
#include <cmath>
#include <queue>
#include <vector>

#include "geo/geodesy.h"
#include "routeservices/router/obstacle_map.h"

namespace kestrova {

std::optional<double> GridSearchNm(const ChartDatabasePtr& database, GeoPoint from, GeoPoint to,
                                   const RouteOptions& options, double step_metres) {
    // The plane and box are the router's for this leg.
    const MercatorPlane plane(AddLongitude(from.La, LongitudeDifference(from.La, to.La) / 2));
    const QPointF start = plane(from);
    const QPointF goal = plane(to);
    PlaneBox box{{std::min(start.x(), goal.x()), std::min(start.y(), goal.y())},
                 {std::max(start.x(), goal.x()), std::max(start.y(), goal.y())}};
    // The box grows on each side by 4 miles or 0.3 of the rhumb line distance, whichever is more:
    // a 10 mile leg gets 4, a 20 mile leg gets 6. This is the room for a way round obstacles.
    const double margin =
        PlaneDistance(box, std::max(4 * 1852.0, 0.3 * RL_InvPosComputation(from, to).distance * 1852));
    box.low -= QPointF(margin, margin);
    box.high += QPointF(margin, margin);
    const PlaneShapes shapes;
    const QPointF ends[] = {start, goal};
    const ChartDatabasePtr databases[] = {database};
    const ObstacleMap map = BuildObstacleMap(shapes, databases, plane, box, options, {}, ends, std::stop_token());
    const PlaneShapes::Prepared blocked(shapes, map.blocked);

    const double step = PlaneDistance(box, step_metres);
    // Centres start on the low edge itself, hence the extra one: a width of 10.4 steps gives 11
    // columns, 0 to 10.
    const int columns = static_cast<int>((box.high.x() - box.low.x()) / step) + 1;
    const int rows = static_cast<int>((box.high.y() - box.low.y()) / step) + 1;
    const auto centre = [&](int column, int row) { return box.low + QPointF(column * step, row * step); };
    // Stored row by row; a cell's number is row * columns + column here, in metres and in the
    // queue.
    std::vector<bool> free(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            free[static_cast<std::size_t>(row) * columns + column] = !blocked.Contains(centre(column, row));
    }
    // An end that lies on the edge of the obstacles takes the nearest free cell.
    const auto cell_of = [&](QPointF point) {
        const int column = static_cast<int>(std::lround((point.x() - box.low.x()) / step));
        const int row = static_cast<int>(std::lround((point.y() - box.low.y()) / step));
        // Looks at the cell itself, then up to one and two cells away, without a bounds test. That
        // relies on the margin, at least 7408 m, being several steps wide.
        for (int reach = 0; reach < 3; ++reach) {
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int cell = (row + dy) * columns + column + dx;
                    if (free[static_cast<std::size_t>(cell)]) return cell;
                }
            }
        }
        // With no free cell in reach the blocked one is returned. As a goal it can't be entered,
        // so the search finds nothing unless it is also the start.
        return row * columns + column;
    };
    // The eight neighbours and the eight knight's moves; the latter add headings between the
    // multiples of 45 degrees, so a path follows a slanting course with less zigzag.
    constexpr int kMoves[][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1}, {1, 1},  {1, -1}, {-1, 1},  {-1, -1},
                                 {1, 2}, {2, 1},  {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    std::vector<double> metres(free.size(), INFINITY);
    using Entry = std::pair<double, int>;
    // std::greater puts the cheapest entry on top, as pairs compare by cost first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const int first = cell_of(start);
    const int last = cell_of(goal);
    metres[static_cast<std::size_t>(first)] = 0;
    queue.push({0, first});
    while (!queue.empty()) {
        const auto [cost, cell] = queue.top();
        queue.pop();
        // Costs in the queue can't be lowered, so a better way pushes the cell again. If it was
        // pushed at 900 and then at 800, the entry of 900 is skipped here.
        if (cost > metres[static_cast<std::size_t>(cell)]) continue;
        // Lengths are never negative, so the cost of a cell taken from the queue is final.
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
                const int cell = (row + dy) * columns + column + dx;
                return free[static_cast<std::size_t>(cell)];
            };
            const bool long_move = std::abs(move[0]) == 2 || std::abs(move[1]) == 2;
            // Integer division picks the two cells: move {1, 2} tests (0, 1) and (1, 1), move {-2,
            // 1} tests (-1, 0) and (-1, 1). Both lie between two cells of the grid, so they need
            // no bounds test.
            if (long_move &&
                (!is_free(move[0] / 2, move[1] / 2) || !is_free(move[0] - move[0] / 2, move[1] - move[1] / 2)))
                continue;
            const QPointF a = centre(column, row);
            const QPointF b = centre(to_column, to_row);
            // The Mercator scale changes with latitude; the value at the move's mid-height turns
            // plane length into metres.
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y()) * MercatorPlane::Scale((a.y() + b.y()) / 2);
            if (cost + length < metres[static_cast<std::size_t>(next)]) {
                metres[static_cast<std::size_t>(next)] = cost + length;
                queue.push({cost + length, next});
            }
        }
    }
    const double found = metres[static_cast<std::size_t>(last)];
    // Still infinite when the queue ran empty before the goal was reached.
    if (std::isinf(found)) return std::nullopt;
    return found / 1852;
}

}  // namespace kestrova
