/// What closes the way between two positions, or the water at a position, to a ship: told by the chart objects
/// themselves, so that a refusal names its cause.
#pragma once

#include <optional>
#include <stop_token>

#include "chartengine/query/danger_search.h"
#include "routeservices/router/sea_router.h"

namespace kestrova {

struct Closure {
    /// In the order in which they are told, where several close the way: the first is the one that no other choice
    /// of stops or options can open.
    enum class Kind {
        kUnknown,
        kTooLong,
        kChartsUnreadable,
        kLand,
        kClosedArea,
        kOverhead,
        kNoChart,
        kDanger,
        kShallowWater
    };

    Kind kind = Kind::kUnknown;
    ObjectClass object_class{};  ///< As the danger search reports it.
    std::optional<ChartObject> object;
    int restriction = 0;              ///< The value of RESTRN that closes an area.
    std::optional<double> clearance;  ///< Metres, of a bridge or cable; none where it is not charted.
    double draught = 0;               ///< Metres, of the ship planned for.
    double ship_height = 0;           ///< Metres.
    std::optional<GeoPoint> at;       ///< Where the water at an end closes it.
    bool near = false;                ///< Not at that place itself, but within the clearance that the route keeps.

    /// Without the draught the way would be open.
    bool ByDraught() const { return kind == Kind::kShallowWater; }
};

/// The most telling of what the two searches of one place found: at the draught and at none.
Closure ClosureOf(const DangerSearchResult& at_draught, const DangerSearchResult& at_no_draught, double ship_height);

/// What closes the way from `from` to `to` that the router found none for: what a way planned with bridges, cables
/// and closed areas open, at no draught, crosses; where even that finds none, the water that no chart covers round a
/// start off the charts, else land. With the cache of the router's plans, that way reads the cells once.
Closure WhatClosesWay(const SeaRouter& router, GeoPoint from, GeoPoint to, std::stop_token stop = {},
                      std::shared_ptr<CellShapeCache> cache = nullptr);

/// Water at a stop that no cell of the router's charts covers: the router keeps out of uncovered water, so no way
/// reaches the stop. None where a cell covers it.
std::optional<Closure> UncoveredStop(const SeaRouter& router, GeoPoint at);
/// A start in water that no cell covers, with no cell's coverage within kSnapLimitNm of it: the router moves an end
/// no further than that onto navigable water, so no way leaves it. None where a cell covers it, or one lies near
/// enough for the ship to be led onto the charts.
std::optional<Closure> StrandedStart(const SeaRouter& router, GeoPoint at);

/// What closes the water at a position that the router cannot reach: what lies there, else what lies within the
/// router's clearance of it. Unknown when nothing does.
Closure WhatClosesWater(const SeaRouter& router, GeoPoint at, std::stop_token stop = {});

}  // namespace kestrova
