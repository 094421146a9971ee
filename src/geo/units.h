/// Units of length and angle, and arithmetic that cannot go out of range.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

namespace kestrova {

/// The system's nautical mile: a minute of arc on a circle of 40,000 km. It is not 1852 m.
inline constexpr double kMetresPerNm = 1851.8518;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kMetresPerFathom = 1.8288;
inline constexpr double kSecondsPerHour = 3600;
inline constexpr double kPi = std::numbers::pi;

constexpr double deg2rad(double degrees) {
    return degrees * (kPi / 180);
}
constexpr double rad2deg(double radians) {
    return radians * (180 / kPi);
}

/// A maths domain error or an overflow gives 0, and the computation goes on.
inline double FiniteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

/// From 0 to below 360.
inline double NormaliseCourse(double degrees) {
    const double course = FiniteOrZero(degrees - 360 * std::floor(degrees / 360));
    return course >= 0 && course < 360 ? course : 0;
}

/// The shorter turn from one course to another: starboard positive, from -180 to 180.
inline double CourseDifference(double from, double to) {
    return FiniteOrZero(std::remainder(to - from, 360));
}

/// Drops the fraction; saturates; what is not a number gives 0.
template <std::integral Integer = std::int32_t>
Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

/// The value limited to the bounds. Unlike std::clamp it has a result when the bounds are reversed: a value above the
/// upper bound gives the upper bound, else one below the lower bound the lower bound.
template <typename Value>
constexpr Value ClampValue(Value value, Value lower, Value upper) {
    if (value > upper) return upper;
    if (value < lower) return lower;
    return value;
}

/// As Truncate, but to the nearest.
template <std::integral Integer = std::int32_t>
Integer Round(double value) {
    return Truncate<Integer>(std::round(value));
}

}  // namespace kestrova
