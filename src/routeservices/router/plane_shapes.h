/// Polygons in the router's flat plane, over GEOS: building, uniting, growing and testing them.
#pragma once

#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

struct GEOSGeom_t;
struct GEOSContextHandle_HS;
struct GEOSPrepGeom_t;

namespace kestrova {

using PlanePath = std::vector<QPointF>;

/// For one thread; it must outlive its shapes. A failed operation gives an empty shape.
class PlaneShapes {
public:
    struct Release {
        GEOSContextHandle_HS* context;
        void operator()(GEOSGeom_t* geometry) const;
    };
    using Shape = std::unique_ptr<GEOSGeom_t, Release>;

    /// One ring of a polygon, with what lies on its left or right: the obstacle side.
    struct Ring {
        PlanePath points;  ///< Closed.
        bool is_hole = false;
    };

    PlaneShapes();
    PlaneShapes(const PlaneShapes&) = delete;
    PlaneShapes& operator=(const PlaneShapes&) = delete;
    ~PlaneShapes();

    Shape Empty() const;
    /// Rings by the even-odd rule; the first is the outer one. Unclosed rings are closed.
    Shape Area(const std::vector<PlanePath>& rings) const;
    Shape Line(const PlanePath& line) const;
    Shape Point(QPointF point) const;
    Shape Box(QPointF low, QPointF high) const;
    /// A regular polygon of `corners` round a point, whose sides keep at least `radius` from it.
    Shape Disc(QPointF centre, double radius, int corners = 8) const;

    Shape Union(std::vector<Shape> shapes) const;
    Shape Union(const Shape& a, const Shape& b) const;
    Shape Intersection(const Shape& a, const Shape& b) const;
    Shape Difference(const Shape& a, const Shape& b) const;
    Shape ClippedTo(const Shape& shape, QPointF low, QPointF high) const;
    /// Grown by `distance`: no point of its outline lies nearer to the shape.
    Shape Grown(const Shape& shape, double distance) const;
    /// No point moves by more than `tolerance`.
    Shape Simplified(const Shape& shape, double tolerance) const;
    Shape Clone(const Shape& shape) const;
    /// A shape that another PlaneShapes made, released from now on with this one: a thread may make shapes with its
    /// own and hand them over once it is done with them.
    Shape Adopt(Shape shape) const;
    /// Its polygons alone, without its lines and points.
    Shape AreasOf(const Shape& shape) const;

    bool IsEmpty(const Shape& shape) const;
    double Distance(const Shape& a, const Shape& b) const;
    double Length(const Shape& shape) const;
    /// The point of `shape`'s boundary nearest to `point`.
    std::optional<QPointF> NearestOnBoundary(const Shape& shape, QPointF point) const;
    std::vector<Ring> RingsOf(const Shape& shape) const;
    /// Whether the points lie in two polygons of the shape; false also where either lies in none.
    bool InSeparateParts(const Shape& shape, QPointF a, QPointF b) const;

    /// Fast repeated tests against one shape, which must outlive it.
    class Prepared {
    public:
        Prepared(const PlaneShapes& shapes, const Shape& shape);
        Prepared(const Prepared&) = delete;
        ~Prepared();
        bool Contains(QPointF point) const;
        bool Meets(QPointF from, QPointF to) const;
        /// Whether the box between the corners meets the shape, or lies wholly inside it.
        bool MeetsBox(QPointF low, QPointF high) const;
        bool HoldsBox(QPointF low, QPointF high) const;

    private:
        const PlaneShapes& shapes_;
        const GEOSPrepGeom_t* prepared_;
    };

private:
    Shape Own(GEOSGeom_t* geometry) const;
    GEOSGeom_t* MakeRing(const PlanePath& points) const;
    /// The first ring with the others as its holes; null where a ring has too few points.
    Shape Holed(const std::vector<PlanePath>& rings) const;
    void AddRings(const GEOSGeom_t* geometry, std::vector<Ring>& rings) const;
    void AddPolygons(const GEOSGeom_t* geometry, std::vector<GEOSGeom_t*>& polygons) const;
    /// Its points, lines and polygons, out of any collection.
    void AddParts(const GEOSGeom_t* geometry, std::vector<const GEOSGeom_t*>& parts) const;

    GEOSContextHandle_HS* context_;
};

}  // namespace kestrova
