#include "routeservices/router/sea_router.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

#include "chartengine/query/danger_search.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "routeservices/router/obstacle_map.h"

namespace kestrova {
namespace {

constexpr double kMetresPerNm = 1852;
/// The box round a leg reaches this share of its length, and at least this far, beyond it; twice wider each time
/// that no way is found.
constexpr double kMarginShare = 0.3;
constexpr double kMarginMetres = 4 * kMetresPerNm;
constexpr int kWidenings = 3;
/// Of the half world east and west of the plane's origin that a box may reach.
constexpr double kWidestShare = 0.99;
/// A corner is moved this far off its obstacle, so that legs round it do not touch it.
constexpr double kCornerOffsetMetres = 0.5;
/// What the danger search finds on a leg is added to the obstacles and the leg planned again, this often.
constexpr int kCheckRounds = 3;
constexpr double kLaneLimitMetres = kMetresPerNm;
/// Cost of water outside the deep-water routes, when they are preferred.
constexpr double kOutsideDeepWaterFactor = 1.5;
/// Miles of a box that cells of scale 1:1 000 can plan whole: 1:22 000 cells plan a box of 22 miles. A wider box is
/// first planned on coarser cells.
constexpr double kFineSpanNmPerScale = 1.0 / 1000;
/// Half width of the corridor round a coarse way: at least this, and more where the coarse cells are coarser
/// (4 miles on 1:200 000 cells, 20 on 1:1 000 000). Where it holds no passage it is widened once by the factor.
constexpr double kCorridorLeastNm = 4;
constexpr double kCorridorNmPerScale = 1.0 / 50000;
constexpr double kCorridorWidening = 3;
/// A turn back over legs shorter than this, such as a hook round a pier head, is judged as one: a tenth of a mile.
constexpr double kSpurReachMetres = 185;

double Cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
double Length(QPointF vector) {
    return std::hypot(vector.x(), vector.y());
}

struct Node {
    QPointF at;
    QPointF before;  ///< The corner's neighbours on its obstacle; the same as `at` for the ends.
    QPointF after;
    bool is_corner = false;

    /// The line to `other` only grazes the obstacle here: both neighbours lie on one side of it.
    bool IsTangent(QPointF other) const {
        if (!is_corner) return true;
        const QPointF direction = other - at;
        return Cross(direction, before - at) * Cross(direction, after - at) >= 0;
    }
};

/// The convex corners of the obstacles, where a shortest way may turn.
std::vector<Node> CornersOf(const PlaneShapes& shapes, const PlaneShapes::Shape& blocked,
                            const PlaneShapes::Prepared& test, const PlaneBox& box, double offset) {
    std::vector<Node> corners;
    for (const PlaneShapes::Ring& ring : shapes.RingsOf(blocked)) {
        const PlanePath& p = ring.points;
        const std::size_t n = p.size() - 1;  // closed
        double area = 0;
        for (std::size_t i = 0; i < n; ++i) area += Cross(p[i], p[i + 1]);
        // The obstacle lies inside an outer ring and outside a hole.
        const double material = (area > 0 ? 1 : -1) * (ring.is_hole ? -1 : 1);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF before = p[(i + n - 1) % n];
            const QPointF at = p[i];
            const QPointF after = p[(i + 1) % n];
            if (Cross(at - before, after - at) * material <= 0) continue;
            const QPointF in =
                (before - at) / std::max(Length(before - at), 1e-9) + (after - at) / std::max(Length(after - at), 1e-9);
            const double reach = Length(in);
            if (reach < 1e-9) continue;
            const QPointF moved = at - in / reach * offset;
            if (moved.x() <= box.low.x() || moved.y() <= box.low.y() || moved.x() >= box.high.x() ||
                moved.y() >= box.high.y())
                continue;
            if (!test.Contains(moved)) corners.push_back({moved, before, after, true});
        }
    }
    return corners;
}

/// A* over the visibility graph of the corners. Edges are tested only when a node is taken from the queue, and a
/// node whose best edge turns out blocked looks again among the nodes already settled.
class WaySearch {
public:
    WaySearch(const PlaneShapes& shapes, const ObstacleMap& map, const PlaneShapes::Prepared& test,
              std::vector<Node> nodes, double least_scale)
        : shapes_(shapes),
          map_(map),
          test_(test),
          nodes_(std::move(nodes)),
          least_scale_(least_scale),
          best_(nodes_.size(), kNone),
          cost_(nodes_.size(), kNone),
          parent_(nodes_.size(), -1),
          settled_(nodes_.size(), false) {}

    /// Node 0 is the start, node 1 the goal. Empty when there is no way.
    std::vector<QPointF> Run(std::stop_token stop) {
        best_[0] = 0;
        queue_.push({Heuristic(0), 0, 0, -1, true});
        while (!queue_.empty()) {
            if (stop.stop_requested()) return {};
            const Entry entry = queue_.top();
            queue_.pop();
            if (settled_[entry.node]) continue;
            if (!entry.checked) {
                Check(entry);
                continue;
            }
            settled_[entry.node] = true;
            parent_[entry.node] = entry.parent;
            cost_[entry.node] = entry.cost;
            if (entry.node == 1) return Way();
            Expand(entry.node, entry.cost);
        }
        return {};
    }

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    struct Entry {
        double rank;
        double cost;
        int node;
        int parent;
        bool checked;
        bool operator<(const Entry& other) const { return rank > other.rank; }
    };

    double Heuristic(int node) const { return Length(nodes_[1].at - nodes_[node].at) * least_scale_; }
    double Metres(QPointF a, QPointF b) const { return Length(b - a) * MercatorPlane::Scale((a.y() + b.y()) / 2); }

    bool CanJoin(int from, int to) const {
        return nodes_[from].IsTangent(nodes_[to].at) && nodes_[to].IsTangent(nodes_[from].at);
    }

    double TrueCost(int from, int to) const {
        const double metres = Metres(nodes_[from].at, nodes_[to].at);
        if (shapes_.IsEmpty(map_.deep_water)) return metres;
        const auto leg = shapes_.Line({nodes_[from].at, nodes_[to].at});
        const double inside = shapes_.Length(shapes_.Intersection(leg, map_.deep_water)) /
                              std::max(Length(nodes_[to].at - nodes_[from].at), 1e-9);
        return metres * (kOutsideDeepWaterFactor - (kOutsideDeepWaterFactor - 1) * std::clamp(inside, 0.0, 1.0));
    }

    void Expand(int from, double cost) {
        for (int to = 0; to < static_cast<int>(nodes_.size()); ++to) {
            if (settled_[to] || !CanJoin(from, to)) continue;
            const double estimate = cost + Metres(nodes_[from].at, nodes_[to].at);
            if (estimate >= best_[to]) continue;
            best_[to] = estimate;
            queue_.push({estimate + Heuristic(to), estimate, to, from, false});
        }
    }

    void Check(const Entry& entry) {
        const bool is_best = entry.cost <= best_[entry.node];
        if (!test_.Meets(nodes_[entry.parent].at, nodes_[entry.node].at)) {
            const double cost = cost_[entry.parent] + TrueCost(entry.parent, entry.node);
            queue_.push({cost + Heuristic(entry.node), cost, entry.node, entry.parent, true});
            return;
        }
        if (is_best) Repair(entry.node);
    }

    /// The best edge to `node` was blocked: offer the best open one from the settled nodes instead.
    void Repair(int node) {
        std::vector<std::pair<double, int>> offers;
        for (int from = 0; from < static_cast<int>(nodes_.size()); ++from) {
            if (settled_[from] && CanJoin(from, node))
                offers.push_back({cost_[from] + Metres(nodes_[from].at, nodes_[node].at), from});
        }
        std::ranges::sort(offers);
        best_[node] = kNone;
        for (const auto& [estimate, from] : offers) {
            if (test_.Meets(nodes_[from].at, nodes_[node].at)) continue;
            const double cost = cost_[from] + TrueCost(from, node);
            best_[node] = estimate;
            queue_.push({cost + Heuristic(node), cost, node, from, true});
            return;
        }
    }

    std::vector<QPointF> Way() const {
        std::vector<QPointF> way;
        for (int node = 1; node != -1; node = parent_[node]) way.push_back(nodes_[node].at);
        std::ranges::reverse(way);
        return way;
    }

    const PlaneShapes& shapes_;
    const ObstacleMap& map_;
    const PlaneShapes::Prepared& test_;
    std::vector<Node> nodes_;
    double least_scale_;
    std::vector<double> best_;  ///< The least cost offered so far, tested or not.
    std::vector<double> cost_;  ///< Of the settled nodes.
    std::vector<int> parent_;
    std::vector<bool> settled_;
    std::priority_queue<Entry> queue_;
};

/// The point itself when it is navigable, else the nearest navigable point within `limit`.
std::optional<QPointF> Navigable(const PlaneShapes& shapes, const PlaneShapes::Shape& blocked,
                                 const PlaneShapes::Prepared& test, QPointF point, double limit, double step) {
    if (!test.Contains(point)) return point;
    const auto edge = shapes.NearestOnBoundary(blocked, point);
    if (!edge || Length(*edge - point) > limit) return std::nullopt;
    const QPointF away = *edge - point;
    const double reach = Length(away);
    for (const double steps : {1.0, 4.0, 16.0}) {
        if (reach > 0) {
            const QPointF beyond = *edge + away / reach * step * steps;
            if (!test.Contains(beyond)) return beyond;
        }
        for (int i = 0; i < 16; ++i) {
            const double angle = i * 2 * std::numbers::pi / 16;
            const QPointF around = *edge + QPointF(std::cos(angle), std::sin(angle)) * step * steps;
            if (!test.Contains(around)) return around;
        }
    }
    return std::nullopt;
}

/// What every search of one leg shares.
struct LegFrame {
    const ChartDatabases& databases;
    const RouteOptions& options;
    const RouteBarriers& barriers;
    const PlaneShapes& shapes;
    const MercatorPlane& plane;
    QPointF start;
    QPointF goal;
    std::stop_token stop;
    CellShapeCache* cache;
};

/// The ends with a margin of a share of the leg's length, four times wider at each widening.
PlaneBox BoxRound(const LegFrame& frame, int widening) {
    const double margin_metres = std::max(kMarginMetres, kMarginShare * Length(frame.goal - frame.start) *
                                                             MercatorPlane::Scale(frame.start.y())) *
                                 (1 << (2 * widening));
    PlaneBox box{frame.start, frame.start};
    for (const QPointF end : {frame.start, frame.goal}) {
        box.low = {std::min(box.low.x(), end.x()), std::min(box.low.y(), end.y())};
        box.high = {std::max(box.high.x(), end.x()), std::max(box.high.y(), end.y())};
    }
    const double margin = PlaneDistance({box.low, box.high}, margin_metres);
    // No wider than half the world each way from the plane's origin, so that its longitudes do not wrap, and no
    // nearer the poles than the plane reaches.
    const double x_limit = MercatorPlane::kRadius * std::numbers::pi * kWidestShare;
    const double y_limit = frame.plane(GeoPoint{0, deg2nrm(MercatorPlane::kLatitudeLimit)}).y();
    box.low = {std::max(box.low.x() - margin, -x_limit), std::max(box.low.y() - margin, -y_limit)};
    box.high = {std::min(box.high.x() + margin, x_limit), std::min(box.high.y() + margin, y_limit)};
    return box;
}

/// Whether every cell that meets the box lies well inside it: a wider box then holds no other water, and finds no way
/// that this one lacks.
bool HoldsItsCells(const LegFrame& frame, const PlaneBox& box) {
    const double margin = 2 * PlaneDistance(box, frame.options.clearance + kThinningTolerance);
    for (const CellCandidate& cell : MapCells(frame.databases, frame.plane, box, 0)) {
        const GeoRect& cell_box = cell.Info().box;
        const QPointF low = frame.plane(GeoPoint{cell_box.west, cell_box.south});
        const QPointF high = frame.plane(GeoPoint{cell_box.east, cell_box.north});
        if (low.x() - margin <= box.low.x() || low.y() - margin <= box.low.y() || high.x() + margin >= box.high.x() ||
            high.y() + margin >= box.high.y())
            return false;
    }
    return true;
}

/// The ends moved to navigable water, or why they cannot be.
struct Ends {
    std::optional<QPointF> here;
    std::optional<QPointF> there;
    PlanFailure failure = PlanFailure::kNone;
};

Ends NavigableEnds(const LegFrame& frame, const PlaneBox& box, const PlaneShapes::Shape& blocked,
                   const PlaneShapes::Prepared& test, double limit_nm = kSnapLimitNm) {
    const double limit = PlaneDistance(box, limit_nm * kMetresPerNm);
    const double step = PlaneDistance(box, kCornerOffsetMetres * 4);
    Ends ends{.here = Navigable(frame.shapes, blocked, test, frame.start, limit, step)};
    if (!ends.here) return {.failure = PlanFailure::kStartAground};
    ends.there = Navigable(frame.shapes, blocked, test, frame.goal, limit, step);
    if (!ends.there) return {.failure = PlanFailure::kEndAground};
    return ends;
}

/// The shortest way over the map's visibility graph; empty when there is none.
std::vector<QPointF> WayOnMap(const LegFrame& frame, const PlaneBox& box, const ObstacleMap& map,
                              const PlaneShapes::Prepared& test, const Ends& ends) {
    // A way runs in the open water between the obstacles: where the ends lie in two pieces of it, as where an end was
    // moved into a pool among shoals, there is none, and the search would try every corner to learn it.
    const PlaneShapes& shapes = frame.shapes;
    if (shapes.InSeparateParts(shapes.Difference(shapes.Box(box.low, box.high), map.blocked), *ends.here, *ends.there))
        return {};
    const double least_scale = MercatorPlane::Scale(std::max(std::abs(box.low.y()), std::abs(box.high.y())));
    std::vector<Node> nodes = {{*ends.here, *ends.here, *ends.here}, {*ends.there, *ends.there, *ends.there}};
    std::ranges::move(CornersOf(frame.shapes, map.blocked, test, box, PlaneDistance(box, kCornerOffsetMetres)),
                      std::back_inserter(nodes));
    return WaySearch(frame.shapes, map, test, std::move(nodes), least_scale).Run(frame.stop);
}

/// Plans on the best-scale cells of the box, or of the region of it, and checks every leg with the danger search.
/// kNoPassage when the map holds no way that the search passes.
PlannedLeg PlanOnBestCells(const LegFrame& frame, const PlaneBox& box, const PlaneShapes::Shape* region) {
    const PlaneShapes& shapes = frame.shapes;
    const QPointF ends_in[] = {frame.start, frame.goal};
    ObstacleMap map = BuildObstacleMap(shapes, frame.databases, frame.plane, box, frame.options, frame.barriers,
                                       ends_in, frame.stop, {.region = region}, frame.cache);
    if (frame.stop.stop_requested()) return {.failure = PlanFailure::kStopped};
    if (!map.complete) return {.failure = PlanFailure::kChartsUnreadable};
    const double growth = PlaneDistance(box, frame.options.clearance + kThinningTolerance);

    for (int round = 0; round < kCheckRounds; ++round) {
        const PlaneShapes::Prepared test(shapes, map.blocked);
        const Ends ends = NavigableEnds(frame, box, map.blocked, test);
        if (ends.failure != PlanFailure::kNone) return {.failure = ends.failure};
        const std::vector<QPointF> way = WayOnMap(frame, box, map, test, ends);
        if (frame.stop.stop_requested()) return {.failure = PlanFailure::kStopped};
        if (way.empty()) break;  // a wider box may find a way round

        // What the danger search finds is what the route check will find: plan round it.
        std::vector<PlaneShapes::Shape> found;
        for (std::size_t i = 0; i + 1 < way.size(); ++i) {
            const GeoPoint side[] = {frame.plane.ToGeo(way[i]), frame.plane.ToGeo(way[i + 1])};
            const DangerSearchResult dangers =
                SearchDangers(frame.databases, side, {.safety_contour = frame.options.draught}, frame.stop);
            if (frame.stop.stop_requested()) return {.failure = PlanFailure::kStopped};
            if (!dangers.complete) return {.failure = PlanFailure::kChartsUnreadable};
            for (const ChartDanger& danger : dangers.found) {
                if (danger.is_danger && danger.object && !IsOpenOverhead(danger.object->GetFeature(), frame.options))
                    found.push_back(ObjectShape(shapes, frame.plane, box, *danger.object));
            }
        }
        if (!found.empty()) {
            map.blocked = shapes.Union(map.blocked, shapes.Grown(shapes.Union(std::move(found)), growth));
            continue;
        }

        PlannedLeg leg;
        for (std::size_t i = 0; i < way.size(); ++i) {
            PlannedPoint point{.position = frame.plane.ToGeo(way[i])};
            if ((i == 0 && *ends.here != frame.start) || (i + 1 == way.size() && *ends.there != frame.goal))
                point.flags |= PlannedPoint::kMoved;
            leg.points.push_back(point);
        }
        // The lane of a point is the clear water on either side of the legs that meet there.
        std::vector<double> clear;
        for (std::size_t i = 0; i + 1 < way.size(); ++i) {
            const double distance = shapes.Distance(shapes.Line({way[i], way[i + 1]}), map.blocked);
            const double scale = MercatorPlane::Scale(std::max(std::abs(way[i].y()), std::abs(way[i + 1].y())));
            clear.push_back(std::min(kLaneLimitMetres, distance * scale + frame.options.clearance));
        }
        for (std::size_t i = 0; i < leg.points.size(); ++i) {
            const double before = i > 0 ? clear[i - 1] : kLaneLimitMetres;
            const double after = i < clear.size() ? clear[i] : kLaneLimitMetres;
            leg.points[i].lane = static_cast<std::int32_t>(std::floor(std::min(before, after)));
        }
        return leg;
    }
    return {.failure = PlanFailure::kNoPassage};
}

/// The scale from which cells count as coarse for this box: 0 when its best-scale cells can plan it whole.
std::uint32_t CoarseScaleFor(const LegFrame& frame, const PlaneBox& box) {
    const double middle = MercatorPlane::Scale((box.low.y() + box.high.y()) / 2);
    const double span_nm = std::max(box.high.x() - box.low.x(), box.high.y() - box.low.y()) * middle / kMetresPerNm;
    std::uint32_t finest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t coarsest = 0;
    for (const CellCandidate& cell : MapCells(frame.databases, frame.plane, box, 0)) {
        finest = std::min(finest, cell.Info().scale);
        coarsest = std::max(coarsest, cell.Info().scale);
    }
    if (coarsest == 0 || span_nm <= kFineSpanNmPerScale * finest) return 0;
    // The cells coarse enough to plan the box whole, or the coarsest there are.
    const auto fitting = static_cast<std::uint32_t>(std::min<double>(span_nm / kFineSpanNmPerScale, coarsest));
    return fitting > finest ? fitting : 0;
}

/// A way on the smaller-scale cells of the box; empty when they hold none.
std::vector<QPointF> CoarseWay(const LegFrame& frame, const PlaneBox& box, std::uint32_t coarse_from,
                               std::vector<QuiltPiece>& quilt, PlanFailure& failure) {
    const QPointF ends_in[] = {frame.start, frame.goal};
    ObstacleMap map = BuildObstacleMap(frame.shapes, frame.databases, frame.plane, box, frame.options, frame.barriers,
                                       ends_in, frame.stop, {.coarse_from = coarse_from}, frame.cache);
    if (frame.stop.stop_requested()) {
        failure = PlanFailure::kStopped;
        return {};
    }
    // A cell that could not be read is blocked here; whether the best-scale cells need it, their plan says.
    const PlaneShapes::Prepared test(frame.shapes, map.blocked);
    // A harbour may be land on a coarse cell: the way may start further off, within the corridor round the end.
    const Ends ends = NavigableEnds(frame, box, map.blocked, test, kCorridorLeastNm);
    if (ends.failure != PlanFailure::kNone) return {};
    std::vector<QPointF> way = WayOnMap(frame, box, map, test, ends);
    if (frame.stop.stop_requested()) failure = PlanFailure::kStopped;
    quilt = std::move(map.quilt);
    return way;
}

struct Corridor {
    PlaneShapes::Shape area;
    PlaneBox box;  ///< Round it.
};

/// The coarse way widened on each side: by the least half width near the ends, and by more along a leg where the
/// cells it crossed were coarser. The ends keep room to be moved to navigable water.
Corridor CorridorOf(const LegFrame& frame, const PlaneBox& box, const std::vector<QPointF>& way,
                    const std::vector<QuiltPiece>& quilt, double times) {
    const PlaneShapes& shapes = frame.shapes;
    std::vector<PlaneShapes::Shape> parts;
    const double least = PlaneDistance(box, kCorridorLeastNm * kMetresPerNm * times);
    PlaneBox reach{frame.start, frame.start};
    // Without inshore the map reads the land a band's width beyond the corridor.
    const double beyond = frame.options.inshore ? 0 : PlaneDistance(box, kInshoreBand) * 1.1;
    const auto take = [&](QPointF point, double half) {
        half += beyond;
        reach.low = {std::min(reach.low.x(), point.x() - half), std::min(reach.low.y(), point.y() - half)};
        reach.high = {std::max(reach.high.x(), point.x() + half), std::max(reach.high.y(), point.y() + half)};
    };
    for (const QPointF end : {frame.start, frame.goal}) {
        parts.push_back(shapes.Disc(end, least, 16));
        take(end, least * 1.1);  // the disc's corners reach beyond its radius
    }
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const PlaneShapes::Shape line = shapes.Line({way[i], way[i + 1]});
        std::uint32_t scale = 0;
        for (const QuiltPiece& piece : quilt) {
            if (piece.scale > scale && shapes.Distance(line, piece.share) == 0) scale = piece.scale;
        }
        const double half =
            PlaneDistance(box, std::max(kCorridorLeastNm, scale * kCorridorNmPerScale) * times * kMetresPerNm);
        parts.push_back(shapes.Grown(line, half));
        take(way[i], half * 1.1);
        take(way[i + 1], half * 1.1);
    }
    return {shapes.Union(std::move(parts)), reach};
}

/// The shapes that a plan makes its maps with: with a cache, its own, which one plan at a time may use.
class PlanShapes {
public:
    explicit PlanShapes(CellShapeCache* cache) {
        if (cache) {
            lock_ = std::unique_lock(cache->Lock());
            shapes_ = &cache->Shapes();
        } else {
            shapes_ = &own_.emplace();
        }
    }
    const PlaneShapes& operator*() const { return *shapes_; }

private:
    std::unique_lock<std::mutex> lock_;
    std::optional<PlaneShapes> own_;
    const PlaneShapes* shapes_ = nullptr;
};

/// How sharply the way turns back at `at`: the cosine of its turn, negated, so above 0 for a turn of more than a right
/// angle and 1 where it goes straight back, as at the tip of a spur.
double Turning(QPointF before, QPointF at, QPointF after) {
    const QPointF in = at - before;
    const QPointF out = after - at;
    const double lengths = Length(in) * Length(out);
    // The plane is conformal: its angles are those on the chart. A repeated point turns by nothing.
    return lengths > 0 ? -(in.x() * out.x() + in.y() * out.y()) / lengths : -1;
}

/// Metres: the least leg by which the turn at a corner is judged, as a spur.
double SpurReach(const RouteOptions& options) {
    return std::max(options.clearance, kSpurReachMetres);
}

/// How sharply the way turns back at its corner `i`, judged from the nearest corners on either side that lie at least
/// `reach` off: an end moved off the edge of closed water lies a step from the corner before it, and a hook of short
/// legs round a pier head turns back by what none of its corners does alone.
double TurningAt(const std::vector<QPointF>& way, std::size_t i, double reach) {
    std::size_t before = i - 1;
    while (before > 0 && Length(way[i] - way[before]) < reach) --before;
    std::size_t after = i + 1;
    while (after + 1 < way.size() && Length(way[after] - way[i]) < reach) ++after;
    return Turning(way[before], way[i], way[after]);
}

/// Pulls the way taut about the join wherever it turns back and the map and the danger search leave the cut open.
class SpurCutter {
public:
    SpurCutter(const LegFrame& frame, const PlaneBox& box, const ObstacleMap& map, std::vector<PlannedPoint>& points)
        : frame_(frame), box_(box), map_(map), test_(frame.shapes, map.blocked), points_(points) {
        for (const PlannedPoint& point : points) way_.push_back(frame.plane(point.position));
        refused_.assign(way_.size(), false);
        reach_ = PlaneDistance(box, SpurReach(frame.options));
    }

    /// Looks first at the corners from `low` to `high`, then at those beside each that goes. The corner that still
    /// turns back most sharply, where one does.
    std::optional<std::size_t> Run(std::size_t low, std::size_t high) {
        while (!frame_.stop.stop_requested()) {
            const std::optional<std::size_t> corner = SharpestTurn(low, high);
            if (!corner) break;
            const std::optional<double> clear = Cut(*corner);
            if (!clear) {
                refused_[*corner] = true;
                continue;
            }
            const std::size_t i = *corner;
            const auto lane = static_cast<std::int32_t>(std::floor(*clear));
            points_[i - 1].lane = std::min(points_[i - 1].lane, lane);
            points_[i + 1].lane = std::min(points_[i + 1].lane, lane);
            points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(i));
            way_.erase(way_.begin() + static_cast<std::ptrdiff_t>(i));
            refused_.erase(refused_.begin() + static_cast<std::ptrdiff_t>(i));
            // The corners on either side now turn otherwise: they are looked at again.
            refused_[i - 1] = false;
            refused_[i] = false;
            low = std::min(low, i - 1);
            high = std::max(high - 1, i);
        }
        refused_.assign(refused_.size(), false);
        return SharpestTurn(low, high);
    }

private:
    bool InBox(QPointF point) const {
        return point.x() > box_.low.x() && point.y() > box_.low.y() && point.x() < box_.high.x() &&
               point.y() < box_.high.y();
    }

    /// The inner corner from `low` to `high` that turns back most sharply and is not refused.
    std::optional<std::size_t> SharpestTurn(std::size_t low, std::size_t high) const {
        std::optional<std::size_t> sharpest;
        double most = 0;  // a right angle
        for (std::size_t i = std::max<std::size_t>(low, 1); i <= high && i + 1 < way_.size(); ++i) {
            if (refused_[i]) continue;
            const double turning = TurningAt(way_, i, reach_);
            if (turning > most) {
                most = turning;
                sharpest = i;
            }
        }
        return sharpest;
    }

    /// Metres of clear water beside the straight cut past the corner, as a lane; none where the cut is closed.
    std::optional<double> Cut(std::size_t corner) const {
        const QPointF from = way_[corner - 1];
        const QPointF to = way_[corner + 1];
        if (!InBox(from) || !InBox(to) || !InBox(way_[corner]) || test_.Meets(from, to)) return std::nullopt;
        const GeoPoint side[] = {points_[corner - 1].position, points_[corner + 1].position};
        const DangerSearchResult dangers =
            SearchDangers(frame_.databases, side, {.safety_contour = frame_.options.draught}, frame_.stop);
        if (!dangers.complete) return std::nullopt;
        for (const ChartDanger& danger : dangers.found) {
            if (danger.is_danger && danger.object && !IsOpenOverhead(danger.object->GetFeature(), frame_.options))
                return std::nullopt;
        }
        const PlaneShapes& shapes = frame_.shapes;
        const double distance = shapes.Distance(shapes.Line({from, to}), map_.blocked);
        const double scale = MercatorPlane::Scale(std::max(std::abs(from.y()), std::abs(to.y())));
        return std::min(kLaneLimitMetres, distance * scale + frame_.options.clearance);
    }

    const LegFrame& frame_;
    const PlaneBox& box_;
    const ObstacleMap& map_;
    const PlaneShapes::Prepared test_;
    std::vector<PlannedPoint>& points_;
    std::vector<QPointF> way_;
    std::vector<bool> refused_;  ///< Corners whose cut is closed, until a neighbour goes.
    double reach_ = 0;           ///< Of the plane: the least leg by which a turn is judged.
};

}  // namespace

void SeaRouter::Straighten(std::vector<PlannedPoint>& points, std::size_t join, std::stop_token stop,
                           std::optional<std::int32_t> origin) const {
    if (join == 0 || join + 1 >= points.size()) return;
    const GeoPoint first = points.front().position;
    const GeoPoint last = points.back().position;
    const MercatorPlane plane(origin.value_or(AddLongitude(first.La, LongitudeDifference(first.La, last.La) / 2)));
    // Most joins go straight on: no map is made for them.
    std::vector<QPointF> way;
    for (const PlannedPoint& point : points) way.push_back(plane(point.position));
    const std::size_t low = join - 1;
    const std::size_t high = std::min(join + 1, points.size() - 2);
    const double reach = SpurReach(options_) / MercatorPlane::Scale(way[join].y());
    bool turns_back = false;
    for (std::size_t i = std::max<std::size_t>(low, 1); i <= high; ++i)
        turns_back = turns_back || TurningAt(way, i, reach) > 0;
    if (!turns_back) return;

    // The spur lies on the way in to the nearer end: the map is that of this router's plan from the join to it.
    const GeoPoint join_at = points[join].position;
    const bool at_back = RL_InvPosComputation(join_at, last).distance <= RL_InvPosComputation(join_at, first).distance;
    std::optional<std::size_t> hook;
    {
        const PlanShapes held(cache_.get());
        const PlaneShapes& shapes = *held;
        const QPointF at = plane(join_at);
        const LegFrame frame{databases_, options_,    barriers_, shapes, plane, at, plane(at_back ? last : first),
                             stop,       cache_.get()};
        const PlaneBox box = BoxRound(frame, 0);
        const QPointF ends_in[] = {plane(first), at, plane(last)};
        const ObstacleMap map =
            BuildObstacleMap(shapes, databases_, plane, box, options_, barriers_, ends_in, stop, {}, cache_.get());
        if (stop.stop_requested() || !map.complete) return;
        hook = SpurCutter(frame, box, map, points).Run(low, high);
    }
    if (!hook) return;
    // A hook that no straight cut takes away, as where the way went up past the mouth of a basin and comes back round
    // its pier head: planned afresh from the corner before it, where that is shorter.
    const std::size_t from = at_back ? *hook - 1 : 0;
    const std::size_t to = at_back ? points.size() - 1 : *hook + 1;
    const PlannedLeg again = Plan(points[from].position, points[to].position, stop, plane.Origin());
    if (again.failure != PlanFailure::kNone || again.points.size() < 2 ||
        again.points.front().position != points[from].position || again.points.back().position != points[to].position)
        return;
    const auto miles = [](auto begin, auto end) {
        double sum = 0;
        for (auto point = begin; point + 1 != end; ++point)
            sum += RL_InvPosComputation(point->position, (point + 1)->position).distance;
        return sum;
    };
    const auto begin = points.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = points.begin() + static_cast<std::ptrdiff_t>(to) + 1;
    if (miles(again.points.begin(), again.points.end()) >= miles(begin, end)) return;
    std::vector<PlannedPoint> part = again.points;
    part.front().lane = std::min(part.front().lane, begin->lane);
    part.back().lane = std::min(part.back().lane, (end - 1)->lane);
    part.front().flags = begin->flags;
    part.back().flags = (end - 1)->flags;
    points.erase(begin, end);
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(from), part.begin(), part.end());
}

SeaRouter::SeaRouter(ChartDatabases databases, RouteOptions options, RouteBarriers barriers,
                     std::shared_ptr<CellShapeCache> cache)
    : databases_(std::move(databases)), options_(options), barriers_(std::move(barriers)), cache_(std::move(cache)) {}

PlannedLeg SeaRouter::Plan(GeoPoint from, GeoPoint to, std::stop_token stop, std::optional<std::int32_t> origin) const {
    if (from == to || RL_InvPosComputation(from, to).distance > kLongestLegNm)
        return {.points = {{from}}, .failure = PlanFailure::kNoPassage};
    const MercatorPlane plane(origin.value_or(AddLongitude(from.La, LongitudeDifference(from.La, to.La) / 2)));
    const PlanShapes held(cache_.get());
    const PlaneShapes& shapes = *held;
    const LegFrame frame{databases_, options_, barriers_, shapes, plane, plane(from), plane(to), stop, cache_.get()};

    // A passage too long for the best-scale cells is first planned on the smaller-scale ones, and then on the
    // best-scale cells of a corridor round that way only.
    for (int widening = 0; widening < kWidenings; ++widening) {
        const PlaneBox box = BoxRound(frame, widening);
        const std::uint32_t coarse_from = CoarseScaleFor(frame, box);
        if (coarse_from == 0) break;
        std::vector<QuiltPiece> quilt;
        PlanFailure failure = PlanFailure::kNone;
        const std::vector<QPointF> way = CoarseWay(frame, box, coarse_from, quilt, failure);
        if (failure != PlanFailure::kNone) return {.failure = failure};
        if (way.empty() && HoldsItsCells(frame, box)) break;
        if (way.empty()) continue;
        for (const auto& [times, search] :
             {std::pair(1.0, LegSearch::kCorridor), std::pair(kCorridorWidening, LegSearch::kWideCorridor)}) {
            const Corridor corridor = CorridorOf(frame, box, way, quilt, times);
            PlannedLeg leg = PlanOnBestCells(frame, corridor.box, &corridor.area);
            leg.search = search;
            if (leg.failure != PlanFailure::kNoPassage) return leg;
        }
        break;  // the best-scale cells close what the coarse ones leave open: search the whole box
    }

    PlannedLeg leg{.failure = PlanFailure::kNoPassage};
    for (int widening = 0; widening < kWidenings; ++widening) {
        const PlaneBox box = BoxRound(frame, widening);
        leg = PlanOnBestCells(frame, box, nullptr);
        if (leg.failure != PlanFailure::kNoPassage || HoldsItsCells(frame, box)) return leg;
    }
    return leg;
}

}  // namespace kestrova
