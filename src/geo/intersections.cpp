/*
 * Tests and computes where segments meet, for screen pixels and for chart positions. Both kinds
 * are turned into segments of doubles and share one core, which solves for the share along each
 * line, classifies the pair of shares and derives the point. Chart positions are first laid on a
 * plane around a nearby origin, and found points are brought back through that same plane. The
 * orientation tests stand apart from the core: they give yes or no answers from signs alone. The
 * circle and clipping functions build on the plane and the shares.
 */
#include "geo/intersections.h"

#include <algorithm>

#include "geo/units.h"

namespace kestrova {
namespace {

// QPointF compares fuzzily and QLine subtracts in 32 bits: neither will do for chart units.
struct Vector {
    double x = 0;
    double y = 0;

    Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
    double Cross(Vector other) const { return x * other.y - y * other.x; }
    double Dot(Vector other) const { return x * other.x + y * other.y; }
    double Length() const { return std::hypot(x, y); }
};

struct Segment {
    Vector start;
    Vector end;

    Vector Run() const { return end - start; }
    Vector At(double share) const { return {start.x + share * Run().x, start.y + share * Run().y}; }
};

Vector OnScreen(QPoint point) {
    return {static_cast<double>(point.x()), static_cast<double>(point.y())};
}

Segment OnScreen(QLine line) {
    return {OnScreen(line.p1()), OnScreen(line.p2())};
}

/// Chart units around an origin, free of the wrap at 180 degrees.
struct Plane {
    GeoPoint origin;

    Vector Of(GeoPoint point) const {
        return {static_cast<double>(LongitudeDifference(origin.La, point.La)),
                static_cast<double>(point.Fi) - origin.Fi};
    }
    // The end is placed from the segment's own start and not from the origin. With the origin at
    // 0, a segment from 170 E to 170 W runs from 170 to 190; placing each end by itself would
    // stretch it from 170 to -170, round the wrong side.
    Segment Of(GeoSegment segment) const {
        const Vector start = Of(segment.start);
        const Vector run = Plane{segment.start}.Of(segment.end);
        return {start, {start.x + run.x, start.y + run.y}};
    }
    GeoPoint ToChart(Vector point) const {
        return ToGeoPoint(LatLon{.lat = (origin.Fi + point.y) / kChartUnitsPerDegree,
                                 .lon = (origin.La + point.x) / kChartUnitsPerDegree});
    }
};

/// How far along each segment their lines meet: 0 at its start, 1 at its end.
struct Shares {
    double first = 0;
    double second = 0;
};

/// Relative to the segments' lengths, so that it holds in a harbour as on an ocean.
bool AreParallel(Vector a, Vector b) {
    constexpr double kLeastSine = 1e-12;
    // The cross product is the product of the lengths times the sine of the angle. A segment
    // without length gives 0 on both sides and so counts as parallel, which keeps Meet from
    // dividing by zero.
    return std::abs(a.Cross(b)) <= kLeastSine * a.Length() * b.Length();
}

std::optional<Shares> Meet(Segment first, Segment second) {
    if (AreParallel(first.Run(), second.Run())) return std::nullopt;
    const double determinant = first.Run().Cross(second.Run());
    const Vector between = first.start - second.start;
    // For (0,0) to (10,0) and (4,-5) to (4,15) the determinant is 200 and between is (-4,5). The
    // shares are 80/200 = 0.4 and 50/200 = 0.25, and both lead to (4,0).
    return Shares{second.Run().Cross(between) / determinant, first.Run().Cross(between) / determinant};
}

Crossing Classify(Shares shares) {
    using enum Crossing;
    constexpr Crossing kByPlace[3][3] = {{kBeforeBoth, kBeforeFirst, kBeforeFirstBeyondSecond},
                                         {kBeforeSecond, kWithinBoth, kBeyondSecond},
                                         {kBeyondFirstBeforeSecond, kBeyondFirst, kBeyondBoth}};
    // Both ends belong to the segment, so shares of exactly 0 and 1 are within. Shares 1.2 and 0.5
    // pick row 2, column 1: beyond the first, within the second.
    const auto place = [](double share) { return share < 0 ? 0 : share <= 1 ? 1 : 2; };
    return kByPlace[place(shares.first)][place(shares.second)];
}

Intersection<Vector> Intersect(Segment first, Segment second) {
    // The point is given even when it lies outside the segments, so callers must look at the code
    // before they use it as a crossing.
    if (const auto shares = Meet(first, second)) return {Classify(*shares), first.At(shares->first)};
    // Parallel lines coincide when the way between their starts runs along them too. Neither case
    // has a point.
    return {AreParallel(second.Run(), first.start - second.start) ? Crossing::kCollinear : Crossing::kParallel};
}

}  // namespace

Intersection<QPoint> IntersectScreenSegments(QLine first, QLine second) {
    const auto [code, point] = Intersect(OnScreen(first), OnScreen(second));
    if (!point) return {code};
    return {code, QPoint(Truncate(point->x), Truncate(point->y))};
}

Intersection<GeoPoint> IntersectGeoSegments(GeoSegment first, GeoSegment second) {
    const Plane plane{first.start};
    const auto [code, point] = Intersect(plane.Of(first), plane.Of(second));
    if (!point) return {code};
    return {code, plane.ToChart(*point)};
}

int PointOrientation(QPoint a, QPoint b, QPoint c) {
    // Widened before subtracting, as the difference of two ints may not fit in an int.
    const auto run = [](int from, int to) { return std::int64_t{to} - from; };
    const std::int64_t cross = run(a.x(), b.x()) * run(a.y(), c.y()) - run(a.y(), b.y()) * run(a.x(), c.x());
    // Gives 1, -1 or 0, with 0 for three points in line. For (0,0), (10,0) and (0,5) the product
    // is 50 and the result 1, which is clockwise on a screen with y downwards.
    return (cross > 0) - (cross < 0);
}

bool ScreenSegmentsCross(QPoint a, QPoint b, QPoint c, QPoint d) {
    // An end that touches the other segment has orientation 0, which differs from 1 and -1, so
    // touching counts as crossing. Four points in line give 0 throughout and do not cross, even
    // when the segments overlap.
    return PointOrientation(a, b, c) != PointOrientation(a, b, d) &&
           PointOrientation(c, d, a) != PointOrientation(c, d, b);
}

bool TurnsLeft(RadianPoint p1, RadianPoint p2, RadianPoint p3) {
    // The comparison is strict, so points in line do not turn left. With y upwards, (0,0), (1,0),
    // (0,1) gives 0 < 1, a left turn.
    return (p2.y - p1.y) * (p3.x - p1.x) < (p3.y - p1.y) * (p2.x - p1.x);
}

bool GeoSegmentsIntersect(RadianPoint p1, RadianPoint p2, RadianPoint p3, RadianPoint p4) {
    const auto overlap = [](double a1, double a2, double b1, double b2) {
        return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
    };
    // Segments whose bounding boxes are apart cannot meet, which settles many pairs cheaply.
    if (!overlap(p1.x, p2.x, p3.x, p4.x) || !overlap(p1.y, p2.y, p3.y, p4.y)) return false;
    if (TurnsLeft(p1, p3, p4) == TurnsLeft(p2, p3, p4) || TurnsLeft(p1, p2, p3) == TurnsLeft(p1, p2, p4)) return false;
    const auto vector = [](RadianPoint point) { return Vector{point.x, point.y}; };
    // The turn test lumps points in line with right turns, so the computed shares have the last
    // word.
    return Intersect({vector(p1), vector(p2)}, {vector(p3), vector(p4)}).code == Crossing::kWithinBoth;
}

bool NrmSegmentsCross(GeoSegment first, GeoSegment second) {
    // Radians on a plane around the first point, so that the test holds across 180 degrees.
    const Plane plane{first.start};
    const auto radians = [](Vector units) {
        return RadianPoint{deg2rad(units.x / kChartUnitsPerDegree), deg2rad(units.y / kChartUnitsPerDegree)};
    };
    const Segment a = plane.Of(first);
    const Segment b = plane.Of(second);
    return GeoSegmentsIntersect(radians(a.start), radians(a.end), radians(b.start), radians(b.end));
}

bool SegmentCrossesBox(GeoSegment segment, GeoPoint corner, GeoPoint opposite_corner) {
    const GeoPoint left = {corner.La, opposite_corner.Fi};
    const GeoPoint right = {opposite_corner.La, corner.Fi};
    const GeoSegment sides[] = {{corner, left}, {left, opposite_corner}, {opposite_corner, right}, {right, corner}};
    // Only the four sides are tested: a segment wholly inside the box crosses none of them and
    // gives false.
    return std::ranges::any_of(sides, [&](GeoSegment side) { return NrmSegmentsCross(segment, side); });
}

bool LineIntersectsCircle(GeoSegment segment, GeoPoint centre, GeoPoint on_rim) {
    if (segment.start == segment.end) return false;
    const double radius = RhumbLineInverse(centre, on_rim).distance;
    const auto inside = [&](GeoPoint point) { return RhumbLineInverse(centre, point).distance < radius; };
    // It is the rim that counts, so a segment wholly inside does not intersect. A point exactly on
    // the rim is not inside.
    if (inside(segment.start) && inside(segment.end)) return false;

    // The nearest point is found where a minute of longitude has its true length, or a grazing segment would be missed.
    const Plane plane{centre};
    const Segment line = plane.Of(segment);
    const double narrowing = std::cos(deg2rad(nrm2deg(centre.Fi)));
    const Vector start = {line.start.x * narrowing, line.start.y};
    const Vector run = {line.Run().x * narrowing, line.Run().y};
    // The centre is the plane's origin, so this is the foot of the perpendicular from it, held to
    // the segment. A start of (-3,4) and a run of (10,0) give 30/100 = 0.3, the point (0,4). The
    // share is the same on the unscaled line, where it is used below.
    const double share = std::clamp(FiniteOrZero(-start.Dot(run) / run.Dot(run)), 0.0, 1.0);
    return inside(segment.start) || inside(segment.end) || inside(plane.ToChart(line.At(share)));
}

std::vector<GeoPoint> ClipSegmentToQuad(GeoSegment segment, const std::array<GeoPoint, 4>& quad, ClipEnd end) {
    const Plane plane{segment.start};
    const Segment line = plane.Of(segment);
    std::vector<GeoPoint> crossings;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const GeoSegment side = {quad[i], quad[(i + 1) % quad.size()]};
        if (side.start == side.end) return {};
        const auto shares = Meet(line, plane.Of(side));
        // A line through a corner does not count as crossing either side there. After two
        // crossings the loop still runs on, because a later side without length must empty the
        // result.
        if (!shares || shares->second <= 0 || shares->second >= 1 || crossings.size() == 2) continue;
        // With kStopAtEnd, a share of 0.4 along the line yields the segment's end in place of the
        // crossing, while 1.5 yields the crossing itself. Points come in the order of the sides,
        // not along the segment.
        const bool stopped = end == ClipEnd::kStopAtEnd && shares->first < 1;
        crossings.push_back(stopped ? segment.end : plane.ToChart(line.At(shares->first)));
    }
    return crossings;
}

}  // namespace kestrova
