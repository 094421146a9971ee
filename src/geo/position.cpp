#include "geo/position.h"

#include <algorithm>
#include <cmath>

#include "geo/units.h"

namespace kestrova {
namespace {

constexpr std::int64_t kPole = 1 << 30;

double ClampLatitude(double degrees) {
    return std::clamp(FiniteOrZero(degrees), -90.0, 90.0);
}

double WrapLongitude(double degrees) {
    return std::abs(degrees) <= 180 ? degrees : FiniteOrZero(std::remainder(degrees, 360));
}

}  // namespace

std::int32_t deg2nrm(double degrees) {
    return static_cast<std::int32_t>(std::llround(WrapLongitude(degrees) * kChartUnitsPerDegree));
}

GeoPoint ToGeoPoint(LatLon position) {
    return {.La = deg2nrm(position.lon), .Fi = deg2nrm(ClampLatitude(position.lat))};
}

GeoPoint ToGeoPoint(MinutePoint position) {
    GeoPoint point = ToGeoPoint(ToLatLon(position));
    // 180 E would wrap to 180 W; one unit short of it, it reads back as it was given.
    if (position.lon > 0 && point.La == INT32_MIN) point.La = INT32_MAX;
    return point;
}

MinutePoint ToMinutePoint(GeoPoint position) {
    return ToMinutePoint(ToLatLon(position));
}

MinutePoint ToMinutePoint(LatLon position) {
    return {.lon = Round(WrapLongitude(position.lon) * kMinuteUnitsPerDegree),
            .lat = Round(ClampLatitude(position.lat) * kMinuteUnitsPerDegree)};
}

GeoPoint GeoRect::Centre() const {
    return {.La = AddLongitude(west, Width() / 2), .Fi = static_cast<std::int32_t>((std::int64_t{south} + north) / 2)};
}

void GeoRect::Extend(GeoPoint point) {
    south = std::min(south, point.Fi);
    north = std::max(north, point.Fi);
    if (ContainsLongitude(point.La)) return;
    const auto eastward = static_cast<std::uint32_t>(LongitudeDifference(east, point.La));
    const auto westward = static_cast<std::uint32_t>(LongitudeDifference(point.La, west));
    (eastward <= westward ? east : west) = point.La;
}

GeoRect GeoRect::Widened(std::int64_t longitude_margin, std::int64_t latitude_margin) const {
    GeoRect wider = World();
    wider.south = static_cast<std::int32_t>(std::clamp(south - latitude_margin, -kPole, kPole));
    wider.north = static_cast<std::int32_t>(std::clamp(north + latitude_margin, -kPole, kPole));
    if (Width() + 2 * longitude_margin < World().Width()) {
        wider.west = AddLongitude(west, -longitude_margin);
        wider.east = AddLongitude(east, longitude_margin);
    }
    return wider;
}

}  // namespace kestrova
