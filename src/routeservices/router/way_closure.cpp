/*
 * Finds the cause that keeps a ship out of a way or a position, by searching small polygons of the
 * charts for dangers and ranking what turns up. WhatClosesWay plans again with eased options and
 * searches each leg of that way; WhatClosesWater searches squares round a position. Both go
 * through ClosureIn to ClosureOf, which turns findings into closures and keeps the one that
 * TellsBetter prefers. UncoveredStop and StrandedStart work from the coverage of the cells alone,
 * without a danger search.
 */
#include "routeservices/router/way_closure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "chartengine/s57/s57_catalogue.h"
#include "geo/geodesy.h"
#include "routeservices/router/obstacle_map.h"

namespace kestrova {
namespace {

using Kind = Closure::Kind;

constexpr double kMetresPerNm = 1852;
/// Metres round a position that count as the position itself.
constexpr double kAtPlaceMetres = 1;

// No value means that the finding does not close the water to this ship. A finding without a chart
// object is settled first, since everything after it reads the object's feature.
std::optional<Closure> ClosureOfFinding(const ChartDanger& found, const std::set<ChartObjectId>& at_any_draught,
                                        double ship_height) {
    Closure closure{.object_class = found.object_class, .object = found.object};
    if (!found.object) {
        closure.kind = Kind::kNoChart;
        return closure;
    }
    const Feature feature = found.object->GetFeature();
    // A finding that is no danger closes the water only by a restriction of its area; other such
    // findings are passed over.
    if (!found.is_danger) {
        const std::optional<int> restriction = ClosingRestriction(feature);
        if (!restriction) return std::nullopt;
        closure.kind = Kind::kClosedArea;
        closure.restriction = *restriction;
        return closure;
    }
    // Overhead objects are judged by the ship's height before the class is looked at, so a bridge
    // that she passes under drops out although the search reports it as a danger.
    if (IsOverhead(feature)) {
        if (PassesUnder(feature, ship_height)) return std::nullopt;
        closure.kind = Kind::kOverhead;
        closure.clearance = VerticalClearance(feature);
        return closure;
    }
    const ObjectClass kind = MaritimeClass(feature.Class());
    if (kind == ObjectClass::LNDARE) {
        closure.kind = Kind::kLand;
    } else if (kind == ObjectClass::UNSARE) {
        closure.kind = Kind::kNoChart;
    } else {
        // The draught is to blame only if the object is no danger without it. An object found at a
        // contour of 8 m but not at 0 m is shallow water; one found at both is a danger to any
        // ship.
        closure.kind = at_any_draught.contains(found.id) ? Kind::kDanger : Kind::kShallowWater;
    }
    return closure;
}

/// Of two closures of one kind, a depth area tells shallow water better than a contour or a sounding.
bool TellsBetter(const Closure& candidate, const Closure& best) {
    // kUnknown is the lowest value of Kind, so a plain comparison would let it win over every real
    // cause. It is handled apart: as a candidate it never wins, as the best so far it always gives
    // way.
    if (candidate.kind == Kind::kUnknown) return false;
    if (candidate.kind != best.kind) return best.kind == Kind::kUnknown || candidate.kind < best.kind;
    // Otherwise the earlier of two equals stays.
    return candidate.kind == Kind::kShallowWater && candidate.object_class == ObjectClass::DEPARE &&
           best.object_class != ObjectClass::DEPARE;
}

/// What a search at the router's draught and at none finds in the polygon.
Closure ClosureIn(const SeaRouter& router, std::span<const GeoPoint> polygon, std::stop_token stop) {
    const RouteOptions& options = router.Options();
    // The two searches differ in the safety contour alone, so a difference between their results
    // comes from the draught.
    const DangerSearchResult at_draught =
        SearchDangers(router.Databases(), polygon, {.safety_contour = options.draught}, stop);
    const DangerSearchResult at_no_draught = SearchDangers(router.Databases(), polygon, {.safety_contour = 0}, stop);
    Closure closure = ClosureOf(at_draught, at_no_draught, options.ship_height);
    // ClosureOf leaves the draught and the height at zero; they are filled in here, even where the
    // kind stays unknown.
    closure.draught = options.draught;
    closure.ship_height = options.ship_height;
    return closure;
}

// The corners lie on the diagonals at the half side times the root of two, so that the sides pass
// `metres` from the middle: for 1 m the corners are about 1.41 m away. The first corner is
// repeated to close the ring.
std::vector<GeoPoint> SquareRound(GeoPoint at, double metres) {
    std::vector<GeoPoint> square;
    for (const double bearing : {45, 135, 225, 315})
        square.push_back(RL_DirPosComputation(at, metres * std::numbers::sqrt2 / kMetresPerNm, bearing));
    square.push_back(square.front());
    return square;
}

}  // namespace

Closure ClosureOf(const DangerSearchResult& at_draught, const DangerSearchResult& at_no_draught, double ship_height) {
    // Both searches must be complete: a danger left out of the one at no draught would pass for
    // shallow water.
    if (!at_draught.complete || !at_no_draught.complete) return {.kind = Kind::kChartsUnreadable};
    std::set<ChartObjectId> at_any_draught;
    for (const ChartDanger& found : at_no_draught.found) {
        if (found.is_danger) at_any_draught.insert(found.id);
    }
    Closure best;
    for (const ChartDanger& found : at_draught.found) {
        const std::optional<Closure> closure = ClosureOfFinding(found, at_any_draught, ship_height);
        if (closure && TellsBetter(*closure, best)) best = *closure;
    }
    return best;
}

Closure WhatClosesWater(const SeaRouter& router, GeoPoint at, std::stop_token stop) {
    // The place itself is searched first, and the wider square only if nothing is found there, so
    // that an object at the place is not outranked by one beside it. An unreadable chart also ends
    // the loop, as its kind is not kUnknown.
    for (const double metres : {kAtPlaceMetres, router.Options().clearance + kThinningTolerance}) {
        Closure closure = ClosureIn(router, SquareRound(at, metres), stop);
        if (closure.kind == Kind::kUnknown) continue;
        closure.at = at;
        closure.near = metres > kAtPlaceMetres;
        return closure;
    }
    return {.draught = router.Options().draught, .ship_height = router.Options().ship_height, .at = at};
}

// One covering cell in any of the databases is enough.
std::optional<Closure> UncoveredStop(const SeaRouter& router, GeoPoint at) {
    for (const ChartDatabasePtr& database : router.Databases()) {
        if (std::ranges::any_of(database->Cells(), [at](const CellInfo& cell) { return cell.Covers(at); }))
            return std::nullopt;
    }
    return Closure{.kind = Kind::kNoChart,
                   .object_class = ObjectClass::UNSARE,
                   .draught = router.Options().draught,
                   .ship_height = router.Options().ship_height,
                   .at = at};
}

std::optional<Closure> StrandedStart(const SeaRouter& router, GeoPoint at) {
    std::optional<Closure> uncovered = UncoveredStop(router, at);
    if (!uncovered) return std::nullopt;
    // Measured in a plane round the start: over a few miles its scale is that of the start's latitude.
    const MercatorPlane plane(at.La);
    const QPointF start = plane(at);
    // The limit is turned from metres into units of the plane: 3 miles are 5556 m, which at a
    // scale of 0.5 would be 11112 units.
    const double reach = kSnapLimitNm * kMetresPerNm / MercatorPlane::Scale(start.y());
    const PlaneShapes shapes;
    const PlaneShapes::Shape point = shapes.Point(start);
    for (const ChartDatabasePtr& database : router.Databases()) {
        for (const CellInfo& cell : database->Cells()) {
            const QPointF low = plane(GeoPoint{cell.box.west, cell.box.south});
            const QPointF high = plane(GeoPoint{cell.box.east, cell.box.north});
            // How far the start lies outside the cell's box along each axis, 0 within its span. A
            // start 300 units west of the box and level with it gives 300 and 0. Boxes out of
            // reach are skipped before their coverage is converted and measured.
            const double beyond_x = std::max({low.x() - start.x(), 0.0, start.x() - high.x()});
            const double beyond_y = std::max({low.y() - start.y(), 0.0, start.y() - high.y()});
            if (std::hypot(beyond_x, beyond_y) > reach) continue;
            std::vector<PlanePath> rings;
            for (const GeoRing& ring : cell.coverage) {
                PlanePath path;
                for (const GeoPoint& corner : ring) path.push_back(plane(corner));
                rings.push_back(std::move(path));
            }
            // The box may be in reach while the coverage inside it is not, so the coverage
            // decides. One cell near enough settles it for all.
            if (shapes.Distance(shapes.Area(rings), point) <= reach) return std::nullopt;
        }
    }
    return uncovered;
}

Closure WhatClosesWay(const SeaRouter& router, GeoPoint from, GeoPoint to, std::stop_token stop,
                      std::shared_ptr<CellShapeCache> cache) {
    // Only the copy of the options is eased. The barriers stay, and the legs are searched below
    // with the router as given, so that its real draught and height tell what is in the way.
    RouteOptions open = router.Options();
    open.diagnosing = true;
    open.draught = 0;
    const PlannedLeg way =
        SeaRouter(router.Databases(), open, router.Barriers(), std::move(cache)).Plan(from, to, stop);
    switch (way.failure) {
        case PlanFailure::kNone: break;
        case PlanFailure::kStartAground: return WhatClosesWater(router, from, stop);
        case PlanFailure::kEndAground: return WhatClosesWater(router, to, stop);
        case PlanFailure::kChartsUnreadable: return {.kind = Kind::kChartsUnreadable};
        // A stopped plan proves nothing about the water, so the closure stays unknown.
        case PlanFailure::kStopped: return {};
        case PlanFailure::kNoPassage:
            // Even with all else open, land and uncovered water part the ends. A start off the charts was led onto
            // them into water that may open only through the uncovered water, as a bay whose mouth lies off them:
            // that water is named, the first thing to change.
            if (std::optional<Closure> uncovered = UncoveredStop(router, from)) return *uncovered;
            return {
                .kind = Kind::kLand, .draught = router.Options().draught, .ship_height = router.Options().ship_height};
    }
    // What the ship cannot pass on that way closes it.
    Closure best{.draught = router.Options().draught, .ship_height = router.Options().ship_height};
    // Each leg is searched as the bare line between its two points, without its lane. `i + 1 <
    // size` also holds for an empty way, where `size - 1` would wrap round.
    for (std::size_t i = 0; i + 1 < way.points.size(); ++i) {
        const GeoPoint side[] = {way.points[i].position, way.points[i + 1].position};
        const Closure closure = ClosureIn(router, side, stop);
        // The whole way is gone through, since a later leg may hold a cause that ranks higher:
        // land on the last leg replaces shallow water on the first.
        if (TellsBetter(closure, best)) best = closure;
    }
    return best;
}

}  // namespace kestrova
