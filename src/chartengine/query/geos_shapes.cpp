/*
 * Wraps the GEOS C interface so that shapes free themselves and failures become exceptions. Every
 * new geometry passes through Own, which turns the null that GEOS returns on failure into a
 * GeometryError and ties the pointer to the context that has to free it. Rings enter through
 * Enclosed or Clipped, are combined by the set operations and leave through RingsOf.
 */
#include "chartengine/query/geos_shapes.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

namespace kestrova {
namespace {

// Three corners and the first one again to close the ring. Polygon makes an empty shape of
// anything shorter.
constexpr std::size_t kLeastRingPoints = 4;
// Without a limit, a mitred join at a very sharp corner would run out into a long spike.
constexpr double kMitreLimit = 4;

static_assert(sizeof(QPointF) == 2 * sizeof(double), "rings are copied as arrays of x and y");

// The result has no owner yet: it must go straight to a GEOS constructor that takes it over, as
// both callers do.
GEOSCoordSequence* SequenceOf(GEOSContextHandle_t context, const PlaneRing& ring) {
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_copyFromBuffer_r(context, reinterpret_cast<const double*>(ring.data()), ring.size(), 0, 0);
    if (!sequence) throw GeometryError();
    return sequence;
}

}  // namespace

using Shape = GeosShapes::Shape;

void GeosShapes::Release::operator()(GEOSGeometry* geometry) const {
    GEOSGeom_destroy_r(context, geometry);
}

GeosShapes::GeosShapes() : context_(GEOS_init_r()) {}

GeosShapes::~GeosShapes() {
    GEOS_finish_r(context_);
}

Shape GeosShapes::Own(GEOSGeometry* geometry) const {
    if (!geometry) throw GeometryError();
    return {geometry, {context_}};
}

Shape GeosShapes::Nothing() const {
    return Own(GEOSGeom_createEmptyPolygon_r(context_));
}

Shape GeosShapes::Polygon(const PlaneRing& ring) const {
    if (ring.size() < kLeastRingPoints) return Nothing();
    // GEOS refuses a ring whose last point differs from its first, which ends in a GeometryError.
    Shape shell = Own(GEOSGeom_createLinearRing_r(context_, SequenceOf(context_, ring)));
    // The polygon takes over its shell, so the shell is released; otherwise it would be freed
    // twice.
    return Own(GEOSGeom_createPolygon_r(context_, shell.release(), nullptr, 0));
}

Shape GeosShapes::Valid(Shape shape) const {
    // Only 1 means valid. GEOS answers 0 for an invalid shape and 2 for a failed check, and both
    // go on to the repair.
    if (GEOSisValid_r(context_, shape.get()) == 1) return shape;
    GEOSMakeValidParams* parameters = GEOSMakeValidParams_create_r(context_);
    GEOSMakeValidParams_setMethod_r(context_, parameters, GEOS_MAKE_VALID_STRUCTURE);
    // Drops parts that collapse to a line or a point, so that only areas remain.
    GEOSMakeValidParams_setKeepCollapsed_r(context_, parameters, 0);
    GEOSGeometry* valid = GEOSMakeValidWithParams_r(context_, shape.get(), parameters);
    GEOSMakeValidParams_destroy_r(context_, parameters);
    return Own(valid);
}

Shape GeosShapes::Enclosed(const PlaneRing& ring, double margin) const {
    Shape polygon = Polygon(ring);
    if (!IsEmpty(polygon) && GEOSisValid_r(context_, polygon.get()) == 1) return Grown(polygon, margin);

    // Every face between the ring's own crossings counts, whichever way round it is circled.
    const Shape line = Own(GEOSGeom_createLineString_r(context_, SequenceOf(context_, ring)));
    // The union of a line with itself adds a node at each crossing. Polygonizing needs that, as it
    // joins lines only at their ends. A figure of eight thus gives two faces, and both are kept.
    const Shape noded = Own(GEOSUnaryUnion_r(context_, line.get()));
    const GEOSGeometry* linework = noded.get();
    const Shape faces = Own(GEOSPolygonize_r(context_, &linework, 1));
    const Shape inside = Own(GEOSUnaryUnion_r(context_, faces.get()));
    // A flat ring has no faces at all; the buffer around its line is then the whole result.
    const Shape outline = Own(GEOSBuffer_r(context_, line.get(), margin, 2));
    return Union(Grown(inside, margin), outline);
}

Shape GeosShapes::Clipped(const std::vector<PlaneRing>& rings, QPointF low, QPointF high) const {
    Shape area = Nothing();
    for (const PlaneRing& ring : rings) {
        // Clipping by a rectangle may leave an invalid polygon, on which the set operations can
        // fail, so each part is repaired first.
        Shape part = Valid(Own(GEOSClipByRect_r(context_, Polygon(ring).get(), low.x(), low.y(), high.x(), high.y())));
        if (IsEmpty(part)) continue;
        // The symmetric difference gives the even-odd rule: a ring inside another cuts a hole, and
        // a third inside that fills it again.
        area = IsEmpty(area) ? std::move(part) : Own(GEOSSymDifference_r(context_, area.get(), part.get()));
    }
    return area;
}

Shape GeosShapes::Union(const Shape& a, const Shape& b) const {
    return Own(GEOSUnion_r(context_, a.get(), b.get()));
}

Shape GeosShapes::Intersection(const Shape& a, const Shape& b) const {
    return Own(GEOSIntersection_r(context_, a.get(), b.get()));
}

Shape GeosShapes::Difference(const Shape& a, const Shape& b) const {
    return Own(GEOSDifference_r(context_, a.get(), b.get()));
}

Shape GeosShapes::Grown(const Shape& shape, double distance) const {
    return Own(
        GEOSBufferWithStyle_r(context_, shape.get(), distance, 1, GEOSBUF_CAP_SQUARE, GEOSBUF_JOIN_MITRE, kMitreLimit));
}

bool GeosShapes::IsEmpty(const Shape& shape) const {
    return GEOSisEmpty_r(context_, shape.get()) == 1;
}

std::vector<PlaneRing> GeosShapes::RingsOf(const Shape& shape) const {
    std::vector<PlaneRing> rings;
    AddRings(shape.get(), rings);
    return rings;
}

// The parts it descends to still belong to the parent geometry, so they stay bare pointers and
// must not go through Own.
void GeosShapes::AddRings(const GEOSGeometry* geometry, std::vector<PlaneRing>& rings) const {
    if (GEOSisEmpty_r(context_, geometry) == 1) return;
    switch (GEOSGeomTypeId_r(context_, geometry)) {
        case GEOS_LINEARRING: {
            // The ring gets its full size first, because GEOS writes the coordinates straight into
            // its points.
            PlaneRing& ring = rings.emplace_back(GEOSGeomGetNumPoints_r(context_, geometry));
            GEOSCoordSeq_copyToBuffer_r(context_, GEOSGeom_getCoordSeq_r(context_, geometry),
                                        reinterpret_cast<double*>(ring.data()), 0, 0);
            break;
        }
        case GEOS_POLYGON:
            // Outer rings and holes go into the same list unmarked, so a reader has to apply the
            // even-odd rule, as Clipped does.
            AddRings(GEOSGetExteriorRing_r(context_, geometry), rings);
            for (int i = 0; i < GEOSGetNumInteriorRings_r(context_, geometry); ++i)
                AddRings(GEOSGetInteriorRingN_r(context_, geometry, i), rings);
            break;
        case GEOS_MULTIPOLYGON:
        case GEOS_GEOMETRYCOLLECTION:
            for (int i = 0; i < GEOSGetNumGeometries_r(context_, geometry); ++i)
                AddRings(GEOSGetGeometryN_r(context_, geometry, i), rings);
            break;
        default: break;
    }
}

}  // namespace kestrova
