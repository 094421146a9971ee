/// The water that a route may not enter, in a box of the Mercator plane, from the best-scale cell of each place.
#pragma once

#include <map>
#include <mutex>
#include <span>
#include <stop_token>
#include <tuple>

#include "chartengine/query/cell_order.h"
#include "chartengine/query/chart_object.h"
#include "routeservices/router/mercator_plane.h"
#include "routeservices/router/plane_shapes.h"
#include "routeservices/router/route_constraints.h"

namespace kestrova {

/// Metres by which charted shapes may be thinned; the obstacles are grown by as much again to make up for it.
inline constexpr double kThinningTolerance = 20;
/// Metres of the coastal band that "inshore" allows, and how far from the ends it is allowed anyway.
inline constexpr double kInshoreBand = 2 * 1852.0;
inline constexpr double kInshoreExemption = 5 * 1852.0;

struct PlaneBox {
    QPointF low;
    QPointF high;
};

/// Which cells speak for the map, and where it is drawn.
struct MapScope {
    /// Cells of this compilation scale or smaller take a place before finer ones: the coarse quilt of a long
    /// passage. 0 for the best-scale cell of each place.
    std::uint32_t coarse_from = 0;
    /// Where the map is drawn; the rest of the box is blocked. Null for the whole box.
    const PlaneShapes::Shape* region = nullptr;
};

/// The place that one cell takes in a map.
struct QuiltPiece {
    PlaneShapes::Shape share;
    std::uint32_t scale = 0;
};

struct ObstacleMap {
    PlaneShapes::Shape blocked;     ///< Grown: a point outside it is navigable.
    PlaneShapes::Shape deep_water;  ///< The deep-water routes; empty unless they are preferred.
    bool complete = true;           ///< False when a cell could not be read: the water must not be taken for clear.
    std::vector<QuiltPiece> quilt;  ///< Which cell spoke where.
};

class DangerRule;

/// Whether the object closes the water to a route with those options: what the danger search reports as a danger at
/// the draught, but for buoys and for what the ship passes under; rivers and canals unless allowed; and areas whose
/// restriction closes them.
bool ClosesWater(const DangerRule& rule, const Feature& feature, ObjectClass kind, const RouteOptions& options);
/// A bridge's piers and pylons, and the bridges and cables that are too low: a ship passes beside them, through the
/// span next to them, so a route keeps only as far from them as from the buoys of a channel.
bool IsPassedBeside(const Feature& feature, ObjectClass kind);
/// A bridge, cable, pipe or conveyor that the ship passes under.
bool IsOpenOverhead(const Feature& feature, const RouteOptions& options);
/// For an area where entry is prohibited or restricted, or that is to be avoided, the value of RESTRN that says so.
std::optional<int> ClosingRestriction(const Feature& feature);

/// What a cell holds that a route may not enter, at one draught and set of options, in one plane: over the whole cell.
struct CellObstacleShapes {
    PlaneShapes::Shape blocked;
    PlaneShapes::Shape alongside;  ///< Piers and spans too low, which a route passes beside: kept as far from as buoys.
    PlaneShapes::Shape land;
    PlaneShapes::Shape deep_water;
    std::vector<QPointF> points;  ///< Dangers charted as points.
    std::vector<QPointF> marks;   ///< Buoys.
};

/// The cells' shapes, kept for the plans of one route: its legs, the ways closer in to a berth and the wider boxes all
/// read the same cells. The shapes belong to the cache's own PlaneShapes, with which the maps that use it are built,
/// one at a time under its lock.
class CellShapeCache {
public:
    const PlaneShapes& Shapes() const { return shapes_; }
    std::mutex& Lock() { return lock_; }

    /// Null for a cell that could not be read.
    const CellObstacleShapes* Find(const CellCandidate& candidate, const MercatorPlane& plane,
                                   const RouteOptions& options);
    /// Reads those of the cells that are not kept yet side by side, each on a thread with shapes of its own: a map
    /// needs all of them, and reading a cell's shapes is most of what its first map costs.
    void Read(std::span<const CellCandidate> candidates, const MercatorPlane& plane, const RouteOptions& options);

private:
    /// The database, the cell's index, the plane's origin, the draught, the ship's height, rivers, the deep-water
    /// routes and whether the cause of a closed way is sought.
    using Key = std::tuple<const ChartDatabase*, std::size_t, std::int32_t, double, double, bool, bool, bool>;
    static Key KeyOf(const CellCandidate& candidate, const MercatorPlane& plane, const RouteOptions& options);

    PlaneShapes shapes_;
    std::mutex lock_;
    std::map<Key, std::optional<CellObstacleShapes>> cells_;
};

/// `ends` are exempt from the coastal band. With a cache, `shapes` must be its own.
ObstacleMap BuildObstacleMap(const PlaneShapes& shapes, std::span<const ChartDatabasePtr> databases,
                             const MercatorPlane& plane, const PlaneBox& box, const RouteOptions& options,
                             const RouteBarriers& barriers, std::span<const QPointF> ends, std::stop_token stop,
                             MapScope scope = {}, CellShapeCache* cache = nullptr);

/// The cells that meet the box, in the order in which they take a place in a map of that scope.
std::vector<CellCandidate> MapCells(std::span<const ChartDatabasePtr> databases, const MercatorPlane& plane,
                                    const PlaneBox& box, std::uint32_t coarse_from);

/// The charted shape of an object, clipped to the box: a point for a single sounding.
PlaneShapes::Shape ObjectShape(const PlaneShapes& shapes, const MercatorPlane& plane, const PlaneBox& box,
                               const ChartObject& object);

/// Metres of the plane that stand for `metres` on the earth everywhere in the box.
double PlaneDistance(const PlaneBox& box, double metres);

}  // namespace kestrova
