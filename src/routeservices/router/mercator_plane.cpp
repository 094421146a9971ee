/*
 * Projects positions to the plane and back, the two methods being inverses within the latitude
 * limit.
 */
#include "routeservices/router/mercator_plane.h"

#include <algorithm>

#include "geo/units.h"

namespace kestrova {

QPointF MercatorPlane::operator()(GeoPoint point) const {
    // At a pole atanh would be infinite, so 90 degrees is taken as 85.
    const double lat = std::clamp(nrm2deg(point.Fi), -kLatitudeLimit, kLatitudeLimit);
    const double lon = nrm2deg(LongitudeDifference(origin_, point.La));
    return {kRadius * deg2rad(lon), kRadius * std::atanh(std::sin(deg2rad(lat)))};
}

GeoPoint MercatorPlane::ToGeo(QPointF point) const {
    // Needs no clamp: a finite y gives a latitude within 90 degrees.
    const double lat = rad2deg(std::atan(std::sinh(point.y() / kRadius)));
    const double lon = rad2deg(point.x() / kRadius);
    return {AddLongitude(origin_, deg2nrm(lon)), deg2nrm(lat)};
}

}  // namespace kestrova
