/// Plans a route between two positions on the installed charts that keeps clear of land, shoal water, dangers,
/// uncovered water and barriers, at the ship's draught.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

class CellShapeCache;

/// Immutable once made: any thread may plan with it. Routers that share a cache plan one at a time.
class SeaRouter {
public:
    SeaRouter(ChartDatabases databases, RouteOptions options, RouteBarriers barriers,
              std::shared_ptr<CellShapeCache> cache = nullptr);

    /// `origin` is the longitude at the middle of the router's plane, by default the leg's own middle: the plans of
    /// one route that share it, and a cache, read each cell once.
    PlannedLeg Plan(GeoPoint from, GeoPoint to, std::stop_token stop = {},
                    std::optional<std::int32_t> origin = std::nullopt) const;

    /// Where two plans meet at `join`, an index of `points`, as where the way in to a stop sets out from the end of a
    /// plan that went past it, the second may lead back along the first: the corners about the join where the way
    /// turns back by more than a right angle are dropped wherever the straight cut between their neighbours is open
    /// to this router, so that no spur is left. The ends stay; the lanes beside a cut are narrowed to its clear water.
    void Straighten(std::vector<PlannedPoint>& points, std::size_t join, std::stop_token stop = {},
                    std::optional<std::int32_t> origin = std::nullopt) const;

    const RouteOptions& Options() const { return options_; }
    const ChartDatabases& Databases() const { return databases_; }
    const RouteBarriers& Barriers() const { return barriers_; }

private:
    ChartDatabases databases_;
    RouteOptions options_;
    RouteBarriers barriers_;
    std::shared_ptr<CellShapeCache> cache_;
};

}  // namespace kestrova
