/*
 * Reduces the way from chart position to device pixel to one origin and two step vectors, worked
 * out once for a cell, so that each point costs only a sum. The constructor also sets the weight
 * below which Project drops points.
 */
#include "chartengine/render/cell_projector.h"

#include <algorithm>
#include <cmath>

namespace kestrova {
namespace {

constexpr double kThinningPixels = 0.5;

}  // namespace

CellProjector::CellProjector(const Viewport& viewport, double device_pixel_ratio, const GeoRect& cell_box, int turns)
    : middle_(cell_box.Centre().La) {
    const Projection projection(viewport);
    const auto pixel = [&](double east, double north) {
        // A position lies in the middle of its pixel.
        return (projection.MapToPixel(east, north) + QPointF(0.5, 0.5)) * device_pixel_ratio;
    };
    origin_ =
        pixel(LongitudeDifference(viewport.centre.La, middle_) + turns * kEquatorUnits, -projection.CentreNorthing());
    // The steps come from the difference of two projected points, so they already contain the
    // view's rotation, scale and pixel ratio.
    east_ = (pixel(kEquatorUnits, 0) - pixel(0, 0)) / kEquatorUnits;
    north_ = (pixel(0, kEquatorUnits) - pixel(0, 0)) / kEquatorUnits;

    // Mercator enlarges away from the equator: at 60 degrees the stretch is 2, which halves the
    // tolerance.
    const double stretch = MetresPerMercatorUnit(0) / MetresPerMercatorUnit(cell_box.Centre().Fi);
    const double tolerance = kThinningPixels / (projection.PixelsPerUnit() * device_pixel_ratio * stretch);
    // The threshold is the whole power of two in the tolerance, so 5 units give 2. The cap keeps
    // points of weight kAlwaysKept at any scale.
    least_weight_ = tolerance > 1 ? std::min<int>(std::ilogb(tolerance), GeoPath::kAlwaysKept) : 0;
}

QRectF CellProjector::BoundsOf(const GeoRect& box) const {
    const QPointF corner = ToPixel({box.west, box.south});
    const QPointF along = east_ * static_cast<double>(box.Width());
    const QPointF up = north_ * (MercatorNorthing(box.north) - MercatorNorthing(box.south));
    const QSizeF size(std::abs(along.x()) + std::abs(up.x()), std::abs(along.y()) + std::abs(up.y()));
    // On a turned chart the box becomes a slanted one. Its middle is half of both sides from the
    // corner, and half the size back from there is the upper left of the upright box around it.
    return {corner + (along + up - QPointF(size.width(), size.height())) / 2, size};
}

void CellProjector::Project(const GeoPath& path, std::vector<QPointF>& pixels) const {
    pixels.clear();
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        if (path.weights[i] >= least_weight_) pixels.push_back(ToPixel(path.points[i]));
    }
}

}  // namespace kestrova
