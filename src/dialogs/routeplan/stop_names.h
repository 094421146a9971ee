/// The names that the route generator's window gives its stops and routes, and the positions that it reads typed.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "routeservices/croutes_manager.h"

namespace kestrova {

/// The stop's short name, "%2d %2d%s %3d %2d%s": whole degrees and minutes of latitude and longitude.
QString StopShortName(GeoPoint position);
/// "Port Alder" and the like for the route's default name: "START-END".
QString DefaultRouteName(const std::vector<TCRoutesStop>& stops, GeoPoint own_ship);
/// Degrees of a typed "59 30.5 N" (or "59°30.5'N"), negative south or west; none when it cannot be read.
std::optional<double> ParseStopCoordinate(const QString& text, const QString& positive, const QString& negative);

}  // namespace kestrova
