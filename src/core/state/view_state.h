/// What the main chart shows, as of its last finished picture, and how the operator has zoomed it.
#pragma once

#include <QPoint>
#include <QRect>
#include <array>

#include "geo/position.h"

namespace kestrova {

/// The scale denominator of each zoom level.
inline constexpr std::array<int, 20> ZoomScales = {
    1'500,   3'000,   5'000,   7'500,   10'000,    15'000,    22'000,     30'000,     50'000,     75'000,
    100'000, 150'000, 300'000, 500'000, 1'000'000, 3'000'000, 10'000'000, 20'000'000, 40'000'000, 100'000'000};
inline constexpr int kLastZoomLevel = ZoomScales.size() - 1;
/// The outermost level that a scale found for the charts, rather than chosen by the operator, is given.
inline constexpr int kLastFittedZoomLevel = 17;
/// From this level outward the chart is an overview: no lights, and no looking ahead.
inline constexpr int kFirstOverviewZoomLevel = 13;

/// The first level that shows at least as much as the scale does.
constexpr int ZoomLevelOfScale(double scale) {
    int level = 0;
    while (level < kLastZoomLevel && ZoomScales[level] < scale) ++level;
    return level;
}

/// What the operator is told about the charts in the picture.
enum class ChartStatus { kNormal, kLargerScaleAvailable, kNoChart, kNotOfficial };

struct ViewState {
    QRect ChartWindowRect;
    QPoint ChartCentrePixel;
    GeoRect ViewGeoRect;
    int ViewScale = 0;  ///< The denominator; 0 until the first picture.
    double PixelsPerNm = 0;
    double PixelsPerMillimetre = 96 / 25.4;
    double ChartRotation = 0;     ///< Degrees; a bearing is drawn at itself less this.
    double OrientationAngle = 0;  ///< Taken at the next re-centring.
    bool RecentreDone = false;    ///< A re-centring is being drawn; no other is asked for meanwhile.
    /// Pixels behind the centre of the line that own ship, under way, must not pass before the chart moves on.
    int LookAheadPixels = 1;

    ChartStatus ChartStatusCode = ChartStatus::kNormal;
    bool Cm93InUse = false;  ///< One of the world-wide background databases is loaded.

    int ZoomLevel = 0;
    int ScaleBand = 0;             ///< From 0, the world, to 7, berthing plans.
    int BandZoomLevel = 0;         ///< The zoom level that goes with it.
    bool MiniViewOverview = true;  ///< The second view shows the main one's surroundings; else it looks ahead.
    /// The outline of the water that is searched for dangers: own ship, three far corners, own ship. Unset for none.
    std::array<GeoPoint, 5> LookAheadSector{};
    int ChartDrawSeconds = -1;  ///< How long the picture asked for has taken so far; -1 when none is awaited.
    bool BlinkPhase = false;    ///< Inverted by each own-ship pass.
    /// The weather or the weather-routing window is open: the route's weather is drawn along its legs, and the route
    /// leaves out what would hide it.
    bool WeatherWindowShown = false;
    bool RoutingWindowShown = false;
    int RoutingActiveSlot = 1;  ///< The route that the weather-routing window works on: 1 primary, 2 secondary.
};

}  // namespace kestrova
