/// Positions on the WGS 84 ellipsoid, in the three units that the system uses.
#pragma once

#include <cstdint>

namespace kestrova {

/// A position in chart units: 90 degrees are 2^30, so longitude wraps with the integer.
struct GeoPoint {
    std::int32_t La = 0;  ///< Longitude, east positive.
    std::int32_t Fi = 0;  ///< Latitude, north positive.

    bool operator==(const GeoPoint&) const = default;
    /// Stored records and route slots use 0, 0 for "no position".
    bool IsSet() const { return La != 0 || Fi != 0; }
};

/// A position in 1/10000 minute of arc, as stored records and texts hold it.
struct MinutePoint {
    std::int32_t lon = 0;
    std::int32_t lat = 0;

    bool operator==(const MinutePoint&) const = default;
};

/// A position in degrees.
struct LatLon {
    double lat = 0;
    double lon = 0;

    bool operator==(const LatLon&) const = default;
};

inline constexpr double kChartUnitsPerDegree = (1 << 30) / 90.0;
inline constexpr std::int32_t kMinuteUnitsPerDegree = 600000;

/// Degrees to chart units, rounded; wraps beyond 180 degrees. What is not a number gives 0.
std::int32_t deg2nrm(double degrees);
constexpr double nrm2deg(std::int32_t units) {
    return units / kChartUnitsPerDegree;
}

/// The latitude is clamped to the poles and the longitude wrapped. MinutePoint to GeoPoint and back is exact.
GeoPoint ToGeoPoint(LatLon position);
GeoPoint ToGeoPoint(MinutePoint position);
MinutePoint ToMinutePoint(GeoPoint position);
MinutePoint ToMinutePoint(LatLon position);
constexpr LatLon ToLatLon(GeoPoint position) {
    return {.lat = nrm2deg(position.Fi), .lon = nrm2deg(position.La)};
}
constexpr LatLon ToLatLon(MinutePoint position) {
    return {.lat = position.lat / double{kMinuteUnitsPerDegree}, .lon = position.lon / double{kMinuteUnitsPerDegree}};
}

/// The shorter way from one longitude to another, east positive.
constexpr std::int32_t LongitudeDifference(std::int32_t from, std::int32_t to) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}
constexpr std::int32_t AddLongitude(std::int32_t longitude, std::int64_t eastward) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(longitude) + static_cast<std::uint32_t>(eastward));
}

/// A box in chart units. It runs eastward from `west` to `east`, so it crosses 180 degrees when west > east.
struct GeoRect {
    std::int32_t west = 0;
    std::int32_t south = 0;
    std::int32_t east = 0;
    std::int32_t north = 0;

    bool operator==(const GeoRect&) const = default;

    static constexpr GeoRect World() { return {INT32_MIN, -(1 << 30), INT32_MAX, 1 << 30}; }
    static constexpr GeoRect At(GeoPoint point) { return {point.La, point.Fi, point.La, point.Fi}; }

    constexpr std::uint32_t Width() const { return EastOfWestEdge(east); }
    constexpr bool ContainsLongitude(std::int32_t longitude) const { return EastOfWestEdge(longitude) <= Width(); }
    constexpr bool Contains(GeoPoint point) const {
        return point.Fi >= south && point.Fi <= north && ContainsLongitude(point.La);
    }
    constexpr bool Intersects(const GeoRect& other) const {
        return other.south <= north && other.north >= south &&
               (ContainsLongitude(other.west) || other.ContainsLongitude(west));
    }
    GeoPoint Centre() const;
    /// Grows the box, the shorter way round, until it holds the point.
    void Extend(GeoPoint point);
    /// The box with a margin on every side, at most the whole world.
    GeoRect Widened(std::int64_t longitude_margin, std::int64_t latitude_margin) const;

private:
    constexpr std::uint32_t EastOfWestEdge(std::int32_t longitude) const {
        return static_cast<std::uint32_t>(LongitudeDifference(west, longitude));
    }
};

}  // namespace kestrova
