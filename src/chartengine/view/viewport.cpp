/*
 * Converts between positions, map coordinates around the centre, and pixels. Viewport offers the
 * conversions for single points by building a Projection each time; Projection keeps the centre,
 * scale and rotation worked out once. A position goes to map units and then to a pixel, and ToGeo
 * takes the same steps backwards.
 */
#include "chartengine/view/viewport.h"

#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "chartengine/view/mercator.h"

namespace kestrova {
namespace {

// Whole turns are taken off first, so that the rounded offset stays small. An offset that is not
// finite leaves the longitude as it was.
std::int32_t LongitudeEastOf(std::int32_t longitude, double east) {
    return std::isfinite(east) ? AddLongitude(longitude, std::llround(std::fmod(east, kEquatorUnits))) : longitude;
}

}  // namespace

QPointF Viewport::ToPixel(GeoPoint position) const {
    return Projection(*this).ToPixel(position);
}

GeoPoint Viewport::ToGeo(QPointF pixel) const {
    return Projection(*this).ToGeo(pixel);
}

GeoRect Viewport::BoxOf(const QRectF& pixels) const {
    const Projection projection(*this);
    QPolygonF corners(pixels);
    // With a rotated view the rectangle lies askew on the map, so all corners are converted before
    // the box is drawn around them.
    for (QPointF& corner : corners) corner = projection.PixelToMap(corner);
    const QRectF map = corners.boundingRect();

    GeoRect box = GeoRect::World();
    // Map coordinates grow northwards, so the rectangle's top, its smallest y, is the southern
    // edge.
    box.south = MercatorLatitude(projection.CentreNorthing() + map.top());
    box.north = MercatorLatitude(projection.CentreNorthing() + map.bottom());
    // A view as wide as the equator keeps the west and east of the whole world, since edges a full
    // turn apart would wrap onto each other.
    if (map.width() < kEquatorUnits - 2) {
        box.west = LongitudeEastOf(centre.La, map.left());
        box.east = LongitudeEastOf(centre.La, map.right());
    }
    return box;
}

// The rotation terms use pixels_per_unit_, so that member must stay declared before them. At the
// equator, 1:50000 and 96 dpi a pixel is about 13.2 m, which gives some 0.0007 pixels to a unit.
Projection::Projection(const Viewport& viewport)
    : longitude_(viewport.centre.La),
      northing_(MercatorNorthing(viewport.centre.Fi)),
      pixels_per_unit_(MetresPerMercatorUnit(viewport.centre.Fi) / viewport.MetresPerPixel()),
      cos_(std::cos(qDegreesToRadians(viewport.rotation)) * pixels_per_unit_),
      sin_(std::sin(qDegreesToRadians(viewport.rotation)) * pixels_per_unit_),
      origin_(viewport.CentrePixel()) {}

QPointF Projection::ToPixel(GeoPoint position) const {
    return MapToPixel(LongitudeDifference(longitude_, position.La), MercatorNorthing(position.Fi) - northing_);
}

QPoint Projection::ToWholePixel(GeoPoint position) const {
    // Shortened along its bearing from the centre, so that a line to a far point keeps its direction.
    constexpr double kFarthest = 1 << 28;
    QPointF offset = ToPixel(position) - origin_;
    const double reach = std::max(std::abs(offset.x()), std::abs(offset.y()));
    if (!std::isfinite(reach)) return origin_.toPoint();
    // Both coordinates shrink by one factor: an offset of (2^30, 2^29) becomes (2^28, 2^27).
    if (reach > kFarthest) offset *= kFarthest / reach;
    return (origin_ + offset).toPoint();
}

// The matrix of MapToPixel, applied twice, gives back its input times pixels_per_unit_ squared.
// The same terms therefore serve as the inverse once that square is divided out.
QPointF Projection::PixelToMap(QPointF pixel) const {
    const QPointF offset = (pixel - origin_) / (pixels_per_unit_ * pixels_per_unit_);
    return {offset.x() * cos_ - offset.y() * sin_, -offset.x() * sin_ - offset.y() * cos_};
}

GeoPoint Projection::ToGeo(QPointF pixel) const {
    const QPointF map = PixelToMap(pixel);
    return {.La = LongitudeEastOf(longitude_, map.x()), .Fi = MercatorLatitude(northing_ + map.y())};
}

}  // namespace kestrova
