/// A calculated route as the route editor shows it.
#pragma once

#include <QString>

#include "userdata/routes/route_calculation.h"

namespace kestrova {

enum class RouteColumn {
    kNumber,
    kLegType,  ///< Has no text: see LegIconCode.
    kLatitude,
    kLongitude,
    kDistance,
    kCourse,
    kSpeed,
    kLane,
    kTurnRadius,
    kRateOfTurn,
    kEta,
    kDelay,
    kNote,
};
inline constexpr int kRouteColumnCount = 13;

/// The text of one cell. `index` may be that of the provisional point, after the last waypoint. `eta_zone` is the
/// setting `wp_t_eta`.
QString RouteCellText(const R_typ& route, const RouteCalculation& calculation, int index, RouteColumn column,
                      int eta_zone);

/// 0 rhumb line, 1 great circle being planned, 2 great circle being sailed, 3 a piece of one; plus 16 for a caution on
/// the leg, 32 for a danger, or 48 when the leg could not be checked.
int LegIconCode(const R_typ& route, const WP_typ& waypoint);

/// A course rounded to the tenth of a degree that it is shown with: 359.96 degrees is shown as 000.0, not 360.0.
double ShownCourse(double degrees);
/// "26.  14:05": the day of the month and the time.
QString FormatEta(std::int64_t utc_seconds, int eta_zone);
/// The name, with that of a route merged into it.
QString RouteTitle(const R_typ& route);
QString RouteCaption(const R_typ& route, const RouteCalculation& calculation);

}  // namespace kestrova
