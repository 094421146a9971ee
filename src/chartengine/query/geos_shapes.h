/// The few GEOS operations that cutting a search polygon along cell limits needs.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "chartengine/query/search_region.h"

struct GEOSGeom_t;
struct GEOSContextHandle_HS;

namespace kestrova {

struct GeometryError : std::runtime_error {
    GeometryError() : std::runtime_error("A polygon operation failed") {}
};

/// For one thread. It must outlive its shapes. Every operation throws a GeometryError when it fails.
class GeosShapes {
public:
    struct Release {
        GEOSContextHandle_HS* context;
        void operator()(GEOSGeom_t* geometry) const;
    };
    using Shape = std::unique_ptr<GEOSGeom_t, Release>;

    GeosShapes();
    GeosShapes(const GeosShapes&) = delete;
    ~GeosShapes();

    Shape Nothing() const;
    /// All that the ring encloses, however it winds, and `margin` around it: so a flat ring has an area too.
    Shape Enclosed(const PlaneRing& ring, double margin) const;
    /// The part of an even-odd area that lies between two corners.
    Shape Clipped(const std::vector<PlaneRing>& rings, QPointF low, QPointF high) const;

    Shape Union(const Shape& a, const Shape& b) const;
    Shape Intersection(const Shape& a, const Shape& b) const;
    Shape Difference(const Shape& a, const Shape& b) const;
    /// Corners stay sharp. A negative distance shrinks.
    Shape Grown(const Shape& shape, double distance) const;

    bool IsEmpty(const Shape& shape) const;
    /// Of its polygons; points and lines are left out.
    std::vector<PlaneRing> RingsOf(const Shape& shape) const;

private:
    Shape Own(GEOSGeom_t* geometry) const;
    Shape Polygon(const PlaneRing& ring) const;
    Shape Valid(Shape shape) const;
    void AddRings(const GEOSGeom_t* geometry, std::vector<PlaneRing>& rings) const;

    GEOSContextHandle_HS* context_;
};

}  // namespace kestrova
