/// Plans a route between two positions on the installed charts that keeps clear of land, shoal water, dangers,
/// uncovered water and barriers, at the ship's draught.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "chartengine/store/chart_database.h"
#include "routeservices/router/route_constraints.h"

namespace kestrova {

struct PlannedPoint {
    GeoPoint position;
    std::int32_t lane = 0;    ///< Metres: the half width of clear water along the leg that starts here.
    std::uint16_t flags = 0;  ///< PlannedPoint::kMoved and kUnchecked.

    static constexpr std::uint16_t kUnchecked = 1 << 0;  ///< A straight leg that was not planned on the charts.
    static constexpr std::uint16_t kMoved = 1 << 2;      ///< An end moved off land or shoal water.
};

enum class PlanFailure { kNone, kStopped, kStartAground, kEndAground, kNoPassage, kChartsUnreadable };

/// How a leg was searched on the best-scale cells: in its whole box, or in a corridor round a way first planned on
/// the smaller-scale cells, as a passage too long for the best-scale ones is.
enum class LegSearch { kWholeBox, kCorridor, kWideCorridor };

struct PlannedLeg {
    std::vector<PlannedPoint> points;  ///< Both ends included.
    PlanFailure failure = PlanFailure::kNone;
    LegSearch search = LegSearch::kWholeBox;
};

/// Longer legs are not planned: even on the smaller-scale cells the obstacles of so wide a box would take long to
/// gather, and its box would reach half round the world.
inline constexpr double kLongestLegNm = 1000;
/// Miles that an end on land or shoal water may be moved to reach navigable water.
inline constexpr double kSnapLimitNm = 3;

/// Immutable once made: any thread may plan with it.
class SeaRouter {
public:
    SeaRouter(ChartDatabases databases, RouteOptions options, RouteBarriers barriers);

    PlannedLeg Plan(GeoPoint from, GeoPoint to, std::stop_token stop = {}) const;

    const RouteOptions& Options() const { return options_; }
    const ChartDatabases& Databases() const { return databases_; }
    const RouteBarriers& Barriers() const { return barriers_; }

private:
    ChartDatabases databases_;
    RouteOptions options_;
    RouteBarriers barriers_;
};

}  // namespace kestrova
