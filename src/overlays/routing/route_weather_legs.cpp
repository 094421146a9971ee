/*
 * Draws a route's weather legs as straight lines between neighbouring points, carrying the last
 * known colour along for states that have none of their own.
 */
#include "overlays/routing/route_weather_legs.h"

#include <optional>

#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr double kLegWidth = 5;

std::optional<ColourRole> StateColour(std::int32_t state) {
    switch (state) {
        case 1: return ColourRole::kGreen;
        case 2: return ColourRole::kRed;
        case 3: return ColourRole::kMagenta;
        default: return std::nullopt;
    }
}

}  // namespace

void DrawWeatherLegs(const PaintContext& context, std::span<const WeatherLegPoint> points) {
    if (points.size() < 2) return;
    // Outlives legs that are left out: states 2, 0, 7 give a red leg, a gap and another red leg.
    std::optional<ColourRole> colour;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPoint from = context.ToPixel(points[i].position).toPoint();
        const QPoint to = context.ToPixel(points[i + 1].position).toPoint();
        // Tested before the colour is updated, so a leg that shrinks to one pixel does not pass
        // its colour on.
        if (from == to || points[i].state == 0) continue;
        if (const std::optional<ColourRole> own = StateColour(points[i].state)) colour = own;
        // An unknown state on the first leg has no colour before it to keep.
        if (!colour) continue;
        DrawStyledLine(context.painter, context.colours[*colour], kLegWidth, to, from);
    }
}

}  // namespace kestrova
