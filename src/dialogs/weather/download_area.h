/// The arithmetic of a weather download request: the area to order (the chart screen cut to the model's coverage and
/// held to the model's largest area), its size in square degrees, the estimated size of the download, and the text
/// that describes the subscription.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "datacentre/weather_sub.h"
#include "geo/position.h"

namespace kestrova {

/// The product id of the tropical cyclones, which "Include Cyclones" adds to a request.
inline constexpr int kCycloneProduct = 10;
/// The model list's item for the download of the subscription itself.
inline constexpr int kSubscriptionItem = -99;
/// The cyclone product's one parameter and its fixed coverage of 160 by 360 degrees.
inline constexpr int kCycloneObject = 13;
inline constexpr double kCycloneArea = 57600;
/// Kilobytes that "Include Cyclones" adds to the estimate.
inline constexpr double kCycloneKilobytes = 56;
/// A download needs the chart at this scale or smaller.
inline constexpr int kLargestDownloadScale = 500000;

/// Height times width in degrees; the width runs eastward, across 180 degrees when west > east.
double RectAreaSquareDegrees(const GeoRect& rect);

/// The model's coverage in chart units; a coverage of the whole earth keeps west below east.
GeoRect ModelCoverage(const WeatherSub_Product& product);

/// Where the area and the coverage overlap; nothing when they do not.
std::optional<GeoRect> CutToCoverage(const GeoRect& area, const GeoRect& coverage);

/// The area held to `max_area` square degrees with its shape kept: about the chart centre where the coverage allows,
/// against the coverage's edge where it does not, and about its own middle without a chart. An area already smaller
/// comes back unchanged.
GeoRect LimitDownloadArea(const GeoRect& area, const GeoRect& coverage, double max_area,
                          std::optional<GeoPoint> chart_centre);

/// Kilobytes: each ticked parameter's weight over the area and the time steps, plus its header.
double EstimateDownloadKilobytes(const WeatherSub_Product& product, double area, int period_days, int step_hours,
                                 const std::vector<int>& ticked_objects, bool cyclones);

/// An edge of the area as the request page and the subscription text write it: "74 55.55 N".
QString EdgeText(std::int32_t units, bool latitude);

/// The subscription page's lines, product by product; `now` decides "Valid until" or "Expired".
QStringList SubscriptionDetails(const WeatherSub* subscription, DayCount now);

/// "1 day" / "3 days", "1 hour" / "6 hours".
QString Days(int days);
QString Hours(int hours);

}  // namespace kestrova
