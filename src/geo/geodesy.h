/// Distances, bearings and positions along great circles and rhumb lines on the WGS 84 ellipsoid.
#pragma once

#include <memory>
#include <vector>

#include "geo/position.h"

namespace GeographicLib {
class RhumbLine;
}

namespace kestrova {

struct RangeBearing {
    double distance = 0;  ///< NM.
    double bearing = 0;   ///< Degrees true at the start, from 0 to below 360.
};

/// The shortest way between two positions.
RangeBearing InvPosComputation(LatLon from, LatLon to);
RangeBearing InvPosComputation(GeoPoint from, GeoPoint to);
/// Where the great circle that starts on `bearing` (degrees) is after `distance` (NM; negative goes astern).
LatLon DirPosComputation(LatLon from, double distance, double bearing);
GeoPoint DirPosComputation(GeoPoint from, double distance, double bearing);

/// The same along a rhumb line. One that would pass a pole ends there.
RangeBearing RL_InvPosComputation(LatLon from, LatLon to);
RangeBearing RL_InvPosComputation(GeoPoint from, GeoPoint to);
LatLon RL_DirPosComputation(LatLon from, double distance, double bearing);
GeoPoint RL_DirPosComputation(GeoPoint from, double distance, double bearing);

/// One rhumb line, for finding many positions along it: the work that depends on the start alone is done once.
class RhumbCourse {
public:
    RhumbCourse(GeoPoint from, double bearing);
    RhumbCourse(RhumbCourse&&) noexcept;
    RhumbCourse& operator=(RhumbCourse&&) noexcept;
    ~RhumbCourse();

    /// The same as `RL_DirPosComputation(From(), distance, Bearing())`, to the last bit.
    GeoPoint At(double distance) const;
    GeoPoint From() const { return from_; }
    double Bearing() const { return bearing_; }

private:
    GeoPoint from_;
    double bearing_;
    std::unique_ptr<const GeographicLib::RhumbLine> line_;
};

/// The ends of `pieces` equal pieces of the great circle, `from` and `to` included.
std::vector<GeoPoint> GreatCirclePoints(GeoPoint from, GeoPoint to, int pieces);

}  // namespace kestrova
