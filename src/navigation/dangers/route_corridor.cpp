/*
 * Builds the areas of water that a laid route takes up, as outlines tagged with a waypoint index.
 * RouteCorridor walks the legs in order and puts the turn at an inner waypoint ahead of the lane
 * that leaves it. A lane covers the straight part between the end of one turn and the wheel-over
 * of the next, cut into pieces; Turn fills the gap between two straight parts and chooses its
 * shape from the course change, the lane widths and the radius.
 */
#include "navigation/dangers/route_corridor.h"

#include <algorithm>

#include "core/state/route_buffers.h"
#include "geo/intersections.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kPieceNm = 10;
constexpr double kEdgeReachNm = 2;  // how far from a turn the lane edges are looked at for their crossing
constexpr double kGentleTurn = 15;
constexpr double kArcStep = 18;

// The values are degrees to add to a course: on course 030, kStarboard gives bearing 120 and kPort
// gives -60.
enum Side { kPort = -90, kStarboard = 90 };

GeoPoint Abeam(GeoPoint point, double course, Side side, double miles) {
    return DirPosComputation(point, miles, course + static_cast<int>(side));
}

// A waypoint without a laid turn point bounds the straight part with its own position, which is
// how two legs can come to meet in one point.
GeoPoint OrWaypoint(GeoPoint laid, const WP_typ& waypoint) {
    return laid.IsSet() ? laid : waypoint.Pos;
}

GeoSegment StraightPart(const R_typ& route, int leg) {
    const WP_typ& from = route.waypoints[leg];
    const WP_typ& to = route.waypoints[leg + 1];
    return {OrWaypoint(from.TurnEnd, from), OrWaypoint(to.WheelOver, to)};
}

std::vector<GeoSegment> CutUp(GeoSegment straight, LegType type) {
    std::vector<GeoSegment> pieces;
    if (type == LegType::kRhumbLine) {
        for (LegWalker walker(straight, kPieceNm); const auto piece = walker.AdvanceAlongLeg();)
            pieces.push_back(*piece);
        return pieces;
    }
    // One piece more than the whole tens of miles, so count is never zero: 35 miles give 1 + 3 = 4
    // pieces. The loop below reads count + 1 points.
    const int count = 1 + Truncate(InvPosComputation(straight.start, straight.end).distance / kPieceNm);
    const std::vector<GeoPoint> points = GreatCirclePoints(straight.start, straight.end, count);
    for (int i = 0; i < count; ++i) pieces.push_back({points[i], points[i + 1]});
    return pieces;
}

void AddLane(std::vector<TRouteCheckLeg>& corridor, const R_typ& route, int leg) {
    // The lane width, like the leg type, is stored with the waypoint where the leg begins.
    const double lane = route.LaneMiles(route.waypoints[leg]);
    for (const auto& [start, end] : CutUp(StraightPart(route, leg), route.waypoints[leg].leg_type)) {
        // A piece of no length has no bearing from which to set off its sides.
        if (start == end) continue;
        const double course = RhumbLineInverse(start, end).bearing;
        const GeoPoint first = Abeam(start, course, kPort, lane);
        corridor.push_back({leg,
                            false,
                            {first, Abeam(end, course, kPort, lane), Abeam(end, course, kStarboard, lane),
                             Abeam(start, course, kStarboard, lane), first}});
    }
}

/// The turn at one waypoint, between the lanes of the legs that meet there.
class Turn {
public:
    Turn(const R_typ& route, int index)
        : at_(route.waypoints[index]),
          arriving_(StraightPart(route, index - 1)),
          leaving_(StraightPart(route, index)),
          course_in_(route.waypoints[index - 1].Course),
          change_(CourseDifference(course_in_, at_.Course)),
          lane_in_(route.LaneMiles(route.waypoints[index - 1])),
          lane_out_(route.LaneMiles(at_)),
          half_width_(std::max(lane_in_, lane_out_)),
          radius_(route.RadiusMiles(at_)),
          inside_(change_ > 0 ? kStarboard : kPort),
          outside_(change_ > 0 ? kPort : kStarboard) {}

    // Straight parts that meet in one point leave only an outside wedge to fill. Where a turn is
    // laid, a change above 15 degrees becomes an arc; a gentler one is bridged by straight lines,
    // as a triangle if an inner corner is found and as a four-sided patch if not.
    std::vector<GeoPoint> Area() const {
        if (arriving_.end == leaving_.start) return Corner();
        const std::optional<GeoPoint> inner = InnerCorner();
        if (std::abs(change_) > kGentleTurn) return Arc(inner);
        if (inner) return {*inner, Leaving(outside_, half_width_), Arriving(outside_), *inner};
        return {Arriving(kStarboard), Leaving(kStarboard, half_width_), Leaving(kPort, half_width_), Arriving(kPort),
                Arriving(kStarboard)};
    }

private:
    GeoPoint Arriving(Side side) const { return Abeam(arriving_.end, course_in_, side, lane_in_); }
    GeoPoint Leaving(Side side, double miles) const { return Abeam(leaving_.start, at_.Course, side, miles); }

    /// Where the inner edges of the lanes meet, when they are wider than the turn's radius.
    std::optional<GeoPoint> InnerCorner() const {
        // The edges are followed back along the arriving leg and forward along the leaving one,
        // but no farther than the straight part itself, so a short leg yields no crossing beyond
        // its far end.
        const auto reach = [](GeoSegment straight) {
            return std::min(kEdgeReachNm, RhumbLineInverse(straight.start, straight.end).distance);
        };
        const GeoPoint in = Arriving(inside_);
        const GeoPoint out = Leaving(inside_, lane_out_);
        const auto [code, point] = IntersectGeoSegments({DirPosComputation(in, -reach(arriving_), course_in_), in},
                                                        {out, DirPosComputation(out, reach(leaving_), at_.Course)});
        if (code == Crossing::kWithinBoth) return point;
        // A leaving lane at least as wide as the radius reaches the turn's centre, which leaves no
        // room for an inner rim, so its inside corner is used. Otherwise the empty result tells
        // the caller to do without a corner.
        return lane_out_ >= radius_ ? std::optional(out) : std::nullopt;
    }

    /// From the wheel-over line to the end of the turn, at this distance from `centre`.
    std::vector<GeoPoint> Sweep(GeoPoint centre, double miles) const {
        // Seen from the centre, the ship starts on the outside: for a starboard turn from course
        // 000 that is bearing -90, and the bearing grows as she turns.
        const double first = course_in_ + static_cast<int>(outside_);
        // A change of 40 degrees gives ceil(40 / 18) = 3 steps: points at 0, 18 and 36 degrees,
        // then one at exactly 40. That last point is added even for a change of 0, so the result
        // is never empty.
        const int steps = Truncate(std::ceil(std::abs(change_) / kArcStep));
        std::vector<GeoPoint> points;
        points.reserve(steps + 1);
        for (int step = 0; step < steps; ++step) {
            points.push_back(DirPosComputation(centre, miles, first + std::copysign(step * kArcStep, change_)));
        }
        points.push_back(DirPosComputation(centre, miles, first + change_));
        return points;
    }

    /// The chords of the outer rim must lie outside the true arc.
    static double ChordShare() { return std::cos(deg2rad(kArcStep / 2)); }

    std::vector<GeoPoint> Arc(const std::optional<GeoPoint>& inner) const {
        // The limit of 0 keeps a lane wider than the radius from throwing the inner rim across to
        // the far side of the centre.
        std::vector<GeoPoint> points =
            inner ? std::vector{*inner} : Sweep(at_.TurnCentre, std::max(0.0, radius_ - half_width_) * ChordShare());
        // Dividing by the cosine of half a step moves the corners out until a full chord's middle
        // touches the true rim: radius 0.5 and half width 0.1 give 0.6 / 0.988, about 0.607.
        const std::vector<GeoPoint> outer = Sweep(at_.TurnCentre, (radius_ + half_width_) / ChordShare());
        // Added backwards, so that the outline returns along the outer rim instead of crossing
        // itself.
        points.insert(points.end(), outer.rbegin(), outer.rend());
        return points;
    }

    /// Where no turn is laid, the two lanes leave a wedge open on the outside.
    std::vector<GeoPoint> Corner() const {
        std::vector<GeoPoint> points = Sweep(at_.Pos, half_width_ / ChordShare());
        points.insert(points.end(), {at_.Pos, points.front()});
        return points;
    }

    // Refers into the route, which must outlive the Turn. Members further down are computed from
    // those above, so the order of declaration matters.
    const WP_typ& at_;
    const GeoSegment arriving_;
    const GeoSegment leaving_;
    const double course_in_;
    const double change_;  ///< Starboard positive.
    const double lane_in_;
    const double lane_out_;
    const double half_width_;
    const double radius_;
    const Side inside_;
    const Side outside_;
};

}  // namespace

std::vector<TRouteCheckLeg> RouteCorridor(const R_typ& route) {
    std::vector<TRouteCheckLeg> corridor;
    // Fewer than two waypoints give an empty corridor. Three give the pieces of lane 0, the turn
    // at waypoint 1, then the pieces of lane 1.
    for (int leg = 0; leg + 1 < route.Count(); ++leg) {
        if (std::optional<TRouteCheckLeg> turn = SubmitRouteCheckLeg(route, leg)) corridor.push_back(std::move(*turn));
        AddLane(corridor, route, leg);
    }
    return corridor;
}

std::optional<TRouteCheckLeg> SubmitRouteCheckLeg(const R_typ& route, int index) {
    // Turn reads the waypoints on both sides of index, so the two ends must be refused before it
    // is built.
    if (index < 1 || index + 1 >= route.Count()) return std::nullopt;
    return TRouteCheckLeg{index, true, Turn(route, index).Area()};
}

}  // namespace kestrova
