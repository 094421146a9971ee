/// The shortest safe path between two points that a fine grid search finds on the router's obstacles: the yardstick
/// that planned routes are measured against.
#pragma once

#include <optional>

#include "chartengine/store/chart_database.h"
#include "routeservices/router/route_constraints.h"

namespace kestrova {

/// Dijkstra over the centres of a square grid of `step_metres` with 16 neighbours, in the box that the router takes
/// for the leg first, on the obstacles of the best-scale cells. Nothing when the grid finds no path.
std::optional<double> GridSearchNm(const ChartDatabasePtr& database, GeoPoint from, GeoPoint to,
                                   const RouteOptions& options, double step_metres = 250);

}  // namespace kestrova
