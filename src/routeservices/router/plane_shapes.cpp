/*
 * Wraps the GEOS C library so that the router can build, combine and test geometries as owned
 * values. Points and rings become raw GEOS geometries, which Own ties to this object's context;
 * the set operations then read such shapes and give new ones. A GEOS failure turns into an empty
 * shape, so calls can be chained without null tests. Prepared holds an index over one shape for
 * the many point and leg tests of a search. The const methods still use the one context, so two
 * threads may not call them on the same object at once.
 */
#include "routeservices/router/plane_shapes.h"

#define GEOS_USE_ONLY_R_API
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include <geos_c.h>

namespace kestrova {
namespace {

/// Keeps the number of corners low: the router visits every corner.
constexpr int kQuadrantSegments = 2;
/// A sharper corner is cut off this many times the distance out.
constexpr double kMitreLimit = 2;

}  // namespace

void PlaneShapes::Release::operator()(GEOSGeom_t* geometry) const {
    GEOSGeom_destroy_r(context, geometry);
}

// No message handlers are set on the context, so a GEOS failure shows only in what a call returns:
// a null geometry or an error code.
PlaneShapes::PlaneShapes() : context_(GEOS_init_r()) {}

// Each shape carries a plain copy of this context pointer in its deleter, so one released after
// this point would use a finished context.
PlaneShapes::~PlaneShapes() {
    GEOS_finish_r(context_);
}

// Takes over the geometry, which nothing else may free afterwards. GEOS returns null on failure,
// and that becomes an empty polygon here; a failed operation and one with an empty result
// therefore look alike to the caller.
PlaneShapes::Shape PlaneShapes::Own(GEOSGeom_t* geometry) const {
    return Shape(geometry ? geometry : GEOSGeom_createEmptyPolygon_r(context_), Release{context_});
}

PlaneShapes::Shape PlaneShapes::Empty() const {
    return Own(nullptr);
}

// The points must not be empty, for the first and last are read at once. The raw ring belongs to
// the caller, who hands it to a polygon or destroys it.
GEOSGeom_t* PlaneShapes::MakeRing(const PlanePath& points) const {
    const bool closed = points.front() == points.back();
    // A ring needs four points with the closing one. An open triangle has 3 and gets 1 more, so it
    // passes; three points of which the last repeats the first stay 3 and give null.
    const auto count = static_cast<unsigned>(points.size() + (closed ? 0 : 1));
    if (count < 4) return nullptr;
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, count, 2);
    for (unsigned i = 0; i < count; ++i) {
        // The remainder wraps the added last index to the first point: with 3 open points, i = 3
        // reads point 0.
        const QPointF& point = points[i % points.size()];
        GEOSCoordSeq_setXY_r(context_, sequence, i, point.x(), point.y());
    }
    return GEOSGeom_createLinearRing_r(context_, sequence);
}

PlaneShapes::Shape PlaneShapes::Area(const std::vector<PlanePath>& rings) const {
    // Mostly the first ring holds the others, which neither cross nor touch: then they are its holes, and the polygon
    // made at once is what the even-odd rule gives, without a pass over the whole area for each ring.
    if (Shape polygon = Holed(rings); polygon && GEOSisValid_r(context_, polygon.get()) == 1) return polygon;
    // Else each ring alone, then joined by the even-odd rule: cells do not promise valid polygons.
    Shape area = Empty();
    // Takes the rings that do not form one valid polygon, such as an outline, a lake in it and an
    // island in the lake. A place on the island lies in three rings, an odd number, so it ends up
    // covered; the lake lies in two and stays open. Rings with too few points are skipped.
    for (const PlanePath& points : rings) {
        if (points.size() < 3) continue;
        GEOSGeom_t* ring = MakeRing(points);
        if (!ring) continue;
        Shape polygon = Own(GEOSGeom_createPolygon_r(context_, ring, nullptr, 0));
        // A ring that crosses itself, such as a figure of eight, is repaired first, since the
        // overlay below needs valid input.
        if (!GEOSisValid_r(context_, polygon.get())) polygon = Own(GEOSMakeValid_r(context_, polygon.get()));
        area = IsEmpty(area) ? std::move(polygon) : Own(GEOSSymDifference_r(context_, area.get(), polygon.get()));
    }
    return area;
}

// Returns null rather than the empty shape of Own, so that Area can tell "not possible this way"
// from a result and go ring by ring.
PlaneShapes::Shape PlaneShapes::Holed(const std::vector<PlanePath>& rings) const {
    std::vector<GEOSGeom_t*> made;
    for (const PlanePath& points : rings) {
        GEOSGeom_t* ring = points.size() < 3 ? nullptr : MakeRing(points);
        if (!ring) {
            // No polygon owns the rings made so far, so they are freed by hand. On success the
            // polygon takes them all over.
            for (GEOSGeom_t* other : made) GEOSGeom_destroy_r(context_, other);
            return nullptr;
        }
        made.push_back(ring);
    }
    if (made.empty()) return nullptr;
    return Shape(
        GEOSGeom_createPolygon_r(context_, made.front(), made.data() + 1, static_cast<unsigned>(made.size() - 1)),
        Release{context_});
}

PlaneShapes::Shape PlaneShapes::Line(const PlanePath& line) const {
    // A line string needs two points, so a single one becomes a point shape, which can still be
    // grown and tested.
    if (line.size() < 2) return line.empty() ? Empty() : Point(line.front());
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, static_cast<unsigned>(line.size()), 2);
    for (unsigned i = 0; i < line.size(); ++i) GEOSCoordSeq_setXY_r(context_, sequence, i, line[i].x(), line[i].y());
    return Own(GEOSGeom_createLineString_r(context_, sequence));
}

PlaneShapes::Shape PlaneShapes::Point(QPointF point) const {
    return Own(GEOSGeom_createPointFromXY_r(context_, point.x(), point.y()));
}

PlaneShapes::Shape PlaneShapes::Box(QPointF low, QPointF high) const {
    return Own(GEOSGeom_createRectangle_r(context_, low.x(), low.y(), high.x(), high.y()));
}

// `corners` must be at least 3. With 8 of them and a radius of 100, the corners lie 100 /
// cos(22.5°) = 108.2 out, while the middle of each side lies at 100.
PlaneShapes::Shape PlaneShapes::Disc(QPointF centre, double radius, int corners) const {
    // The sides touch the circle, so the corners lie further out.
    const double reach = radius / std::cos(std::numbers::pi / corners);
    PlanePath ring;
    for (int i = 0; i <= corners; ++i) {
        // The remainder gives the last corner angle 0 again, so it repeats the first exactly; a
        // full turn computed in floating point could miss it and leave the ring open.
        const double angle = 2 * std::numbers::pi * (i % corners) / corners;
        ring.push_back(centre + QPointF(reach * std::cos(angle), reach * std::sin(angle)));
    }
    return Own(GEOSGeom_createPolygon_r(context_, MakeRing(ring), nullptr, 0));
}

// Uses up the shapes given. Overlaps within a single shape are dissolved as well as those between
// shapes.
PlaneShapes::Shape PlaneShapes::Union(std::vector<Shape> shapes) const {
    std::erase_if(shapes, [&](const Shape& shape) { return IsEmpty(shape); });
    if (shapes.empty()) return Empty();
    std::vector<GEOSGeom_t*> parts;
    parts.reserve(shapes.size());
    // The collection becomes the owner of its members, so each shape must let go of its geometry
    // or it would be freed twice.
    for (Shape& shape : shapes) parts.push_back(shape.release());
    Shape collection = Own(GEOSGeom_createCollection_r(context_, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                       static_cast<unsigned>(parts.size())));
    return Own(GEOSUnaryUnion_r(context_, collection.get()));
}

PlaneShapes::Shape PlaneShapes::Union(const Shape& a, const Shape& b) const {
    if (IsEmpty(a)) return Clone(b);
    if (IsEmpty(b)) return Clone(a);
    return Own(GEOSUnion_r(context_, a.get(), b.get()));
}

// The result may hold lines or points: two boxes that share only an edge meet in a line. AreasOf
// drops such remains.
PlaneShapes::Shape PlaneShapes::Intersection(const Shape& a, const Shape& b) const {
    if (IsEmpty(a) || IsEmpty(b)) return Empty();
    return Own(GEOSIntersection_r(context_, a.get(), b.get()));
}

PlaneShapes::Shape PlaneShapes::Difference(const Shape& a, const Shape& b) const {
    if (IsEmpty(b)) return Clone(a);
    return Own(GEOSDifference_r(context_, a.get(), b.get()));
}

PlaneShapes::Shape PlaneShapes::ClippedTo(const Shape& shape, QPointF low, QPointF high) const {
    return Own(GEOSClipByRect_r(context_, shape.get(), low.x(), low.y(), high.x(), high.y()));
}

// The pointers collected are borrowed from `geometry` and last only as long as it does. Nested
// collections are opened to any depth, and empty members are left out.
void PlaneShapes::AddParts(const GEOSGeom_t* geometry, std::vector<const GEOSGeom_t*>& parts) const {
    switch (GEOSGeomTypeId_r(context_, geometry)) {
        case GEOS_MULTIPOINT:
        case GEOS_MULTILINESTRING:
        case GEOS_MULTIPOLYGON:
        case GEOS_GEOMETRYCOLLECTION:
            for (int i = 0; i < GEOSGetNumGeometries_r(context_, geometry); ++i)
                AddParts(GEOSGetGeometryN_r(context_, geometry, i), parts);
            break;
        default:
            if (!GEOSisEmpty_r(context_, geometry)) parts.push_back(geometry);
            break;
    }
}

PlaneShapes::Shape PlaneShapes::Grown(const Shape& shape, double distance) const {
    if (IsEmpty(shape)) return Empty();
    // Mitred corners and square caps keep every point of the outline at least `distance` off; round ones, made of
    // chords, would not.
    const auto grow = [&](const GEOSGeom_t* part) {
        // A right-angled corner grown by 10 reaches 14.1 out, 1.41 times the distance, and stays
        // whole; one of 30 degrees would reach 38.6 and is cut. A single point grows into a
        // square.
        return GEOSBufferWithStyle_r(context_, part, distance, kQuadrantSegments, GEOSBUF_CAP_SQUARE,
                                     GEOSBUF_JOIN_MITRE, kMitreLimit);
    };
    std::vector<const GEOSGeom_t*> parts;
    AddParts(shape.get(), parts);
    if (parts.size() == 1 || distance <= 0) return Own(grow(shape.get()));
    // Grown whole, a shape of many parts (the lines and areas of a chart) costs time that rises with the square of
    // their number, for each part's outline is tested against all the others; grown one by one and then united, the
    // same shape comes in a fraction of it.
    std::vector<Shape> grown;
    grown.reserve(parts.size());
    for (const GEOSGeom_t* part : parts) grown.push_back(Own(grow(part)));
    return Union(std::move(grown));
}

// The simplifier that preserves topology keeps a ring smaller than the tolerance as a small
// polygon, so a little islet does not vanish.
PlaneShapes::Shape PlaneShapes::Simplified(const Shape& shape, double tolerance) const {
    return Own(GEOSTopologyPreserveSimplify_r(context_, shape.get(), tolerance));
}

PlaneShapes::Shape PlaneShapes::Clone(const Shape& shape) const {
    return Own(GEOSGeom_clone_r(context_, shape.get()));
}

// Letting go of the pointer leaves the old deleter unused, and with it the other context, which
// may then be finished before this shape. A null shape comes back as an empty one.
PlaneShapes::Shape PlaneShapes::Adopt(Shape shape) const {
    return Own(shape.release());
}

bool PlaneShapes::IsEmpty(const Shape& shape) const {
    return !shape || GEOSisEmpty_r(context_, shape.get()) != 0;
}

// Gives 0 where the shapes touch or overlap, and infinity when either is empty or the measurement
// fails. Callers rely on both: a comparison with 0 tests for a meeting, and a minimum with the
// lane limit turns "nothing near" into the full lane.
double PlaneShapes::Distance(const Shape& a, const Shape& b) const {
    double distance = 0;
    if (IsEmpty(a) || IsEmpty(b) || !GEOSDistance_r(context_, a.get(), b.get(), &distance))
        return std::numeric_limits<double>::infinity();
    return distance;
}

// For an area this is the length of its outline; the share of a leg in deep water is measured on
// the line that the intersection leaves.
double PlaneShapes::Length(const Shape& shape) const {
    double length = 0;
    return !IsEmpty(shape) && GEOSLength_r(context_, shape.get(), &length) ? length : 0;
}

std::optional<QPointF> PlaneShapes::NearestOnBoundary(const Shape& shape, QPointF point) const {
    if (IsEmpty(shape)) return std::nullopt;
    // Measured to the boundary, because the nearest point of an area to a point inside it is that
    // point itself. In a box from (0, 0) to (10, 10), the point (2, 5) gives (0, 5).
    const Shape boundary = Own(GEOSBoundary_r(context_, shape.get()));
    const Shape at = Point(point);
    GEOSCoordSequence* nearest = GEOSNearestPoints_r(context_, boundary.get(), at.get());
    if (!nearest) return std::nullopt;
    double x = 0;
    double y = 0;
    // The sequence holds a pair, one point on each geometry in the order of the arguments, so
    // index 0 is the one on the boundary. It belongs to the caller and is destroyed below.
    GEOSCoordSeq_getXY_r(context_, nearest, 0, &x, &y);
    GEOSCoordSeq_destroy_r(context_, nearest);
    return QPointF(x, y);
}

// Lines and points have no rings and are passed over. The coordinates are copied, while the rings
// and their sequences still belong to the polygon and are not freed.
void PlaneShapes::AddRings(const GEOSGeom_t* geometry, std::vector<Ring>& rings) const {
    const auto add = [&](const GEOSGeometry* ring, bool is_hole) {
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context_, ring);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(context_, sequence, &size);
        Ring out{.is_hole = is_hole};
        out.points.reserve(size);
        for (unsigned i = 0; i < size; ++i) {
            double x = 0;
            double y = 0;
            GEOSCoordSeq_getXY_r(context_, sequence, i, &x, &y);
            out.points.emplace_back(x, y);
        }
        // Drops the ring of an empty polygon. CornersOf takes one off the number of points for the
        // closing one, which relies on a ring never being empty.
        if (out.points.size() >= 4) rings.push_back(std::move(out));
    };
    switch (GEOSGeomTypeId_r(context_, geometry)) {
        case GEOS_POLYGON:
            add(GEOSGetExteriorRing_r(context_, geometry), false);
            for (int i = 0; i < GEOSGetNumInteriorRings_r(context_, geometry); ++i)
                add(GEOSGetInteriorRingN_r(context_, geometry, i), true);
            break;
        case GEOS_MULTIPOLYGON:
        case GEOS_GEOMETRYCOLLECTION:
            for (int i = 0; i < GEOSGetNumGeometries_r(context_, geometry); ++i)
                AddRings(GEOSGetGeometryN_r(context_, geometry, i), rings);
            break;
        default: break;
    }
}

// Gives clones that the caller owns: AreasOf hands them to a collection, and InSeparateParts
// destroys them itself.
void PlaneShapes::AddPolygons(const GEOSGeom_t* geometry, std::vector<GEOSGeom_t*>& polygons) const {
    switch (GEOSGeomTypeId_r(context_, geometry)) {
        case GEOS_POLYGON: polygons.push_back(GEOSGeom_clone_r(context_, geometry)); break;
        case GEOS_MULTIPOLYGON:
        case GEOS_GEOMETRYCOLLECTION:
            for (int i = 0; i < GEOSGetNumGeometries_r(context_, geometry); ++i)
                AddPolygons(GEOSGetGeometryN_r(context_, geometry, i), polygons);
            break;
        default: break;
    }
}

PlaneShapes::Shape PlaneShapes::AreasOf(const Shape& shape) const {
    std::vector<GEOSGeom_t*> polygons;
    if (!IsEmpty(shape)) AddPolygons(shape.get(), polygons);
    return Own(GEOSGeom_createCollection_r(context_, GEOS_MULTIPOLYGON, polygons.data(),
                                           static_cast<unsigned>(polygons.size())));
}

// WayOnMap takes true as proof that no way exists, so it is given only when both points were
// found: in polygons 0 and 2 it is true, both in 1 or one in none it is false, and the search
// runs.
bool PlaneShapes::InSeparateParts(const Shape& shape, QPointF a, QPointF b) const {
    std::vector<GEOSGeom_t*> polygons;
    if (!IsEmpty(shape)) AddPolygons(shape.get(), polygons);
    const Shape points[] = {Point(a), Point(b)};
    std::optional<std::size_t> part[2];
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        for (int end = 0; end < 2; ++end) {
            // Keeps the first polygon that holds the point, its edge included; a failed test,
            // which is not 1, counts as not holding it.
            if (!part[end] && GEOSIntersects_r(context_, polygons[i], points[end].get()) == 1) part[end] = i;
        }
    }
    for (GEOSGeom_t* polygon : polygons) GEOSGeom_destroy_r(context_, polygon);
    return part[0] && part[1] && *part[0] != *part[1];
}

std::vector<PlaneShapes::Ring> PlaneShapes::RingsOf(const Shape& shape) const {
    std::vector<Ring> rings;
    if (!IsEmpty(shape)) AddRings(shape.get(), rings);
    return rings;
}

// The prepared geometry refers to the shape's own geometry and does not copy it.
PlaneShapes::Prepared::Prepared(const PlaneShapes& shapes, const Shape& shape)
    : shapes_(shapes), prepared_(GEOSPrepare_r(shapes.context_, shape.get())) {}

PlaneShapes::Prepared::~Prepared() {
    GEOSPreparedGeom_destroy_r(shapes_.context_, prepared_);
}

// Tests for intersection, so a point on the very edge counts as inside. That is why corners are
// moved off their obstacle before they are tested.
bool PlaneShapes::Prepared::Contains(QPointF point) const {
    const Shape at = shapes_.Point(point);
    return GEOSPreparedIntersects_r(shapes_.context_, prepared_, at.get()) == 1;
}

bool PlaneShapes::Prepared::Meets(QPointF from, QPointF to) const {
    // A line between two equal points is not a valid geometry, so it is tested as a point.
    if (from == to) return Contains(from);
    const Shape segment = shapes_.Line({from, to});
    // GEOS answers 2 when the test fails; comparing with 0 counts that as a meeting, so a leg that
    // could not be tested is taken as blocked.
    return GEOSPreparedIntersects_r(shapes_.context_, prepared_, segment.get()) != 0;
}

bool PlaneShapes::Prepared::MeetsBox(QPointF low, QPointF high) const {
    const Shape box = shapes_.Box(low, high);
    return GEOSPreparedIntersects_r(shapes_.context_, prepared_, box.get()) == 1;
}

// A box that touches the outline from inside is still held, but one that reaches over a hole is
// not.
bool PlaneShapes::Prepared::HoldsBox(QPointF low, QPointF high) const {
    const Shape box = shapes_.Box(low, high);
    return GEOSPreparedContains_r(shapes_.context_, prepared_, box.get()) == 1;
}

}  // namespace kestrova
