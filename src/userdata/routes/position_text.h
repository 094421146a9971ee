/// Reads a latitude or longitude that the operator has typed into a masked field.
#pragma once

#include <optional>

#include "core/text/formatting.h"

namespace kestrova {

/// " 54° 30.500' N" or "010°30'07" W", in 1/10000 minute. A place left open ('_') counts as 0. Nothing for more than
/// 59 minutes or 60 seconds, for a value beyond the pole or 180 degrees, or for a letter of the other axis.
std::optional<std::int32_t> ParseCoordinate(const QString& text, Axis axis);

/// " 54°30.500' N", or with whole seconds " 54°30'30" N".
QString CompactCoordinate(std::int32_t value, Axis axis, bool seconds);

/// A longitude of more than 180 degrees, brought back to 179.
QString WithLongitudeLimited(const QString& text);

GeoPoint WithCoordinate(GeoPoint position, Axis axis, std::int32_t value);
/// The short way, also across 180 degrees.
GeoPoint Halfway(GeoPoint from, GeoPoint to);

/// A new point, of which one coordinate may have been typed so far.
class PartialPosition {
public:
    /// Gives the position, and starts anew, once both are there.
    std::optional<GeoPoint> Set(Axis axis, std::int32_t value);
    /// Empty until it is typed.
    QString Text(Axis axis) const;

private:
    std::optional<std::int32_t> latitude_;
    std::optional<std::int32_t> longitude_;
};

}  // namespace kestrova
