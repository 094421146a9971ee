/*
 * Solves the direct and inverse problems on the ellipsoid with GeographicLib, converting between
 * its metres and nautical miles. The overloads for chart positions convert to degrees, call the
 * degree versions and convert back. Library results pass through small helpers that replace
 * undefined bearings and coordinates, so that callers do not have to test for NaN. RhumbCourse
 * ends its line by the same helper as the single rhumb line function, which keeps the two in step
 * at the poles.
 */
#include "geo/geodesy.h"

#include <algorithm>
#include <cmath>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include "geo/units.h"

namespace kestrova {
namespace {

using GeographicLib::Geodesic;
using GeographicLib::Rhumb;

RangeBearing FromMetres(double metres, double azimuth) {
    // Two equal positions have no direction, so the bearing is 0 rather than whatever azimuth the
    // library gives. A NaN distance fails the comparison too and ends the same way.
    return {.distance = FiniteOrZero(metres / kMetresPerNm), .bearing = metres > 0 ? NormaliseCourse(azimuth) : 0};
}

/// Beyond a pole there is no longitude, and from nonsense no position at all: stay where the start was.
LatLon OrStart(LatLon reached, LatLon start) {
    return {.lat = std::isfinite(reached.lat) ? reached.lat : start.lat,
            .lon = std::isfinite(reached.lon) ? reached.lon : start.lon};
}

/// A rhumb line that ends beyond a pole ends at it.
LatLon EndOfRhumbLine(LatLon to, LatLon from, double distance, double bearing) {
    if (std::isfinite(to.lat) && !std::isfinite(to.lon)) {
        // The library leaves the longitude undefined past a pole. The sign tells which pole: 5000
        // NM on 180 gives -90, and -5000 NM on 180 gives 90. The longitude is then taken from the
        // start.
        to.lat = std::copysign(90.0, distance * std::cos(deg2rad(bearing)));
    }
    return OrStart(to, from);
}

}  // namespace

RangeBearing InvPosComputation(LatLon from, LatLon to) {
    double metres = 0;
    double azimuth = 0;
    double final_azimuth = 0;
    Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, metres, azimuth, final_azimuth);
    return FromMetres(metres, azimuth);
}

RangeBearing InvPosComputation(GeoPoint from, GeoPoint to) {
    return InvPosComputation(ToLatLon(from), ToLatLon(to));
}

LatLon DirPosComputation(LatLon from, double distance, double bearing) {
    // No distance returns the start exactly, without rounding from the calculation.
    if (distance == 0) return from;
    LatLon to;
    Geodesic::WGS84().Direct(from.lat, from.lon, bearing, distance * kMetresPerNm, to.lat, to.lon);
    return OrStart(to, from);
}

GeoPoint DirPosComputation(GeoPoint from, double distance, double bearing) {
    return ToGeoPoint(DirPosComputation(ToLatLon(from), distance, bearing));
}

RangeBearing RL_InvPosComputation(LatLon from, LatLon to) {
    double metres = 0;
    double azimuth = 0;
    Rhumb::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, metres, azimuth);
    return FromMetres(metres, azimuth);
}

RangeBearing RL_InvPosComputation(GeoPoint from, GeoPoint to) {
    return RL_InvPosComputation(ToLatLon(from), ToLatLon(to));
}

LatLon RL_DirPosComputation(LatLon from, double distance, double bearing) {
    if (distance == 0) return from;
    LatLon to;
    Rhumb::WGS84().Direct(from.lat, from.lon, bearing, distance * kMetresPerNm, to.lat, to.lon);
    return EndOfRhumbLine(to, from, distance, bearing);
}

GeoPoint RL_DirPosComputation(GeoPoint from, double distance, double bearing) {
    return ToGeoPoint(RL_DirPosComputation(ToLatLon(from), distance, bearing));
}

RhumbCourse::RhumbCourse(GeoPoint from, double bearing) : from_(from), bearing_(bearing) {
    const LatLon start = ToLatLon(from);
    line_ = std::make_unique<const GeographicLib::RhumbLine>(Rhumb::WGS84().Line(start.lat, start.lon, bearing));
}

RhumbCourse::RhumbCourse(RhumbCourse&&) noexcept = default;
RhumbCourse& RhumbCourse::operator=(RhumbCourse&&) noexcept = default;
// Defined here and not in the header, where RhumbLine is only declared and the pointer could not
// delete it. A course that has been moved from holds no line, so At must not be called on it with
// a distance other than 0.
RhumbCourse::~RhumbCourse() = default;

GeoPoint RhumbCourse::At(double distance) const {
    if (distance == 0) return from_;
    const LatLon from = ToLatLon(from_);
    LatLon to;
    line_->Position(distance * kMetresPerNm, to.lat, to.lon);
    return ToGeoPoint(EndOfRhumbLine(to, from, distance, bearing_));
}

std::vector<GeoPoint> GreatCirclePoints(GeoPoint from, GeoPoint to, int pieces) {
    const RangeBearing way = InvPosComputation(from, to);
    std::vector<GeoPoint> points = {from};
    // Each point is measured from the start, so errors do not add up: 100 NM in 4 pieces gives
    // points at 25, 50 and 75 NM. With one piece or fewer, only the two ends are returned.
    for (int i = 1; i < pieces; ++i) points.push_back(DirPosComputation(from, way.distance * i / pieces, way.bearing));
    points.push_back(to);
    return points;
}

}  // namespace kestrova
