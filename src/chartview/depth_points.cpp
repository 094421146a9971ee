/*
 * Turns the depth objects of a picture into points with a height: one for a sounding or a point
 * object, one for each vertex of a line. CollectDepthPoints queries the drawn cells in turn, with
 * a filter that passes only depth objects shown at the picture's scale, and hands what it finds to
 * a PointCollector. The collector works out one height per object, then sends each position
 * through AddPoint, which decides whether it counts and in which coordinates it is stored. Points
 * come out in the order of the cells.
 */
#include "chartview/depth_points.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "chartengine/portrayal/visibility.h"
#include "chartengine/query/object_query.h"
#include "chartview/scene.h"

namespace kestrova {
namespace {

using enum ObjectClass;

// Keep in step with IsDepthObject: a class that passes there but is missing here is not among
// those that WithAllDepthsShown forces to show.
constexpr ObjectClass kDepthClasses[] = {SOUNDG, DEPCNT, COALNE, UWTROC, OBSTRN, WRECKS};
constexpr int kFoulArea = 6;           // CATOBS
constexpr double kAwashHeight = -0.5;  // metres, for a rock without a sounding that is at times dry
constexpr double kNoDepthValue = 10;   // for a class that has no depth of its own

// Area obstructions and wrecks are turned away here. An area of another class passes, but yields
// nothing later, because Add takes positions from points and lines only.
bool IsDepthObject(const Feature& feature) {
    switch (feature.Class()) {
        case SOUNDG:
        case DEPCNT:
        case COALNE:
        case UWTROC: return true;
        case OBSTRN:
        case WRECKS: return feature.Kind() != Primitive::kArea;
        default: return false;
    }
}

/// Only scale and season hide a depth from the 3D programs.
DrawSettings WithAllDepthsShown(DrawSettings settings) {
    // The settings came by value, so the scene's own choice of classes stays as it was.
    settings.hidden_classes.clear();
    settings.shown_classes = {std::begin(kDepthClasses), std::end(kDepthClasses)};
    return settings;
}

/// The height that the object's points get before the vertical factor; none when it has nothing to give.
std::optional<double> ValueOf(const Feature& feature, float foul_depth) {
    switch (feature.Class()) {
        case OBSTRN: {
            // Without the attribute there is no point, even for a foul area. The foul depth is
            // reached only when the attribute is there but gives no number.
            if (!feature.Has(Attribute::VALSOU)) return std::nullopt;
            if (const auto depth = feature.Number(Attribute::VALSOU)) return -*depth;
            if (feature.Integer(Attribute::CATOBS) == kFoulArea) return -double{foul_depth};
            return std::nullopt;
        }
        case UWTROC: {
            if (!feature.Has(Attribute::VALSOU)) return std::nullopt;
            if (const auto depth = feature.Number(Attribute::VALSOU)) return -*depth;
            // A missing WATLEV becomes 0 and so falls to the default: no point.
            switch (feature.Integer(Attribute::WATLEV).value_or(0)) {
                case 1:  // partly submerged at high water
                case 2:  // always dry
                case 4:  // covers and uncovers
                case 5:  // awash
                    return kAwashHeight;
                default: return std::nullopt;
            }
        }
        case WRECKS: {
            const auto depth = feature.Number(Attribute::VALSOU);
            return depth ? std::optional(-*depth) : std::nullopt;
        }
        case DEPCNT: {
            const auto depth = feature.Number(Attribute::VALDCO);
            if (!depth) return std::nullopt;
            // The zero contour goes to -0.5, which keeps it below the coastline at 0.0. A 10 m
            // contour gives -10.
            return *depth == 0 ? kAwashHeight : -*depth;
        }
        case COALNE: return 0.0;
        default: return kNoDepthValue;
    }
}

// Lives for one call of CollectDepthPoints and keeps a reference to the scene, which must outlive
// it. The cosine is taken once, at the area's south edge, so that one east-west scale holds for
// the whole area.
class PointCollector {
public:
    PointCollector(const Scene& scene, const GeoRect& area, const DepthPointRequest& request)
        : scene_(scene),
          area_(area),
          request_(request),
          projection_(scene.picture.viewport),
          cosine_(std::cos(nrm2deg(area.south) * std::numbers::pi / 180)) {}

    void Add(const DrawnCell& drawn, const ChartObject& object) {
        const Feature feature = object.GetFeature();
        if (object.sounding) {
            // The object stands for a single sounding of its feature, chosen by index. With a
            // vertical factor of 2, a depth of 12.5 gives a height of -25.
            const Sounding& sounding = feature.Soundings()[*object.sounding];
            return AddPoint(drawn, sounding.position, -request_.vertical_factor * double{sounding.depth});
        }
        const auto value = ValueOf(feature, request_.foul_depth);
        if (!value) return;
        const double z = request_.vertical_factor * *value;
        if (feature.Kind() == Primitive::kPoint) return AddPoint(drawn, feature.Position(), z);
        if (feature.Kind() != Primitive::kLine) return;
        for (const GeoPath& part : feature.Parts()) {
            // The vertices share one height and are tested one by one, so a line that leaves the
            // area loses its outer vertices and gets no new point at the edge.
            for (const GeoPoint& vertex : part.points) AddPoint(drawn, vertex, z);
        }
    }

    // Empties the collector, so it is called once, after the last Add.
    std::vector<TMap3DPoint> Take() { return std::move(points_); }

private:
    void AddPoint(const DrawnCell& drawn, GeoPoint position, double z) {
        if (!area_.Contains(position)) return;
        // Where cells overlap, a place counts once: in the cell that the picture shows there.
        const DrawnCell* shown = scene_.GetDataSetAt(position);
        // A place where no cell is found keeps its point; only a different cell rules it out.
        if (shown && shown->cell != drawn.cell) return;
        TMap3DPoint point{.x = position.La, .y = position.Fi, .z = z, .window = projection_.ToWholePixel(position)};
        if (!request_.plain) {
            // An offset of 60 units east with a cosine of 0.5 is stored as 30; a fraction is cut
            // off towards zero. The northward offset is not scaled.
            point.x = static_cast<int>(std::trunc(LongitudeDifference(area_.west, position.La) * cosine_));
            point.y = position.Fi - area_.south;
        }
        points_.push_back(point);
    }

    const Scene& scene_;
    GeoRect area_;
    DepthPointRequest request_;
    Projection projection_;
    double cosine_;
    std::vector<TMap3DPoint> points_;
};

}  // namespace

std::vector<TMap3DPoint> CollectDepthPoints(const Scene& scene, const GeoRect& area, const DepthPointRequest& request) {
    const DrawSettings settings = WithAllDepthsShown(scene.settings);
    const double scale = scene.picture.viewport.scale;
    const auto shown = [&](const Feature& feature) {
        return IsDepthObject(feature) && IsObjectShown(feature, settings, scale);
    };
    PointCollector collector(scene, area, request);
    for (const DrawnCell& drawn : scene.picture.cells) {
        for (const ChartObject& object : ObjectsInBox(drawn.database->Name(), drawn.cell, area, shown)) {
            collector.Add(drawn, object);
        }
    }
    return collector.Take();
}

}  // namespace kestrova
