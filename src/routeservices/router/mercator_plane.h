/// The router's flat plane: Mercator in metres at the equator, so that a straight line is a rhumb line.
#pragma once

#include <QPointF>
#include <cmath>

#include "geo/position.h"

namespace kestrova {

class MercatorPlane {
public:
    static constexpr double kRadius = 6378137;  ///< Metres.
    static constexpr double kLatitudeLimit = 85;

    /// x = 0 lies at this longitude, so the plane does not wrap near it.
    explicit MercatorPlane(std::int32_t origin) : origin_(origin) {}

    QPointF operator()(GeoPoint point) const;
    GeoPoint ToGeo(QPointF point) const;
    /// Metres on the earth for one unit of the plane at its y: the cosine of the latitude.
    static double Scale(double y) { return 1 / std::cosh(y / kRadius); }
    std::int32_t Origin() const { return origin_; }

private:
    std::int32_t origin_;
};

}  // namespace kestrova
