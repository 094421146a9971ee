/// Takes the geometry of one cell to the device pixels of a picture, thinned to what they can show.
#pragma once

#include <QTransform>
#include <vector>

#include "chartengine/cell/feature.h"
#include "chartengine/view/mercator.h"
#include "chartengine/view/viewport.h"

namespace kestrova {

/// Longitudes are counted from the cell's middle, so no line is torn apart on the far side of the earth.
class CellProjector {
public:
    /// `turns` moves the cell that many times round the earth, eastward: a view of the world may show it twice.
    CellProjector(const Viewport& viewport, double device_pixel_ratio, const GeoRect& cell_box, int turns);

    QPointF ToPixel(GeoPoint position) const {
        const double east = LongitudeDifference(middle_, position.La);
        const double north = MercatorNorthing(position.Fi);
        return origin_ + east_ * east + north_ * north;
    }
    QRectF BoundsOf(const GeoRect& box) const;
    /// Replaces `pixels`.
    void Project(const GeoPath& path, std::vector<QPointF>& pixels) const;

private:
    std::int32_t middle_;
    QPointF origin_;  ///< Where the cell's middle meridian meets the equator.
    QPointF east_;    ///< One unit's step.
    QPointF north_;
    int least_weight_;
};

}  // namespace kestrova
