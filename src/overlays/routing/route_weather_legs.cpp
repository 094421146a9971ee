#include "overlays/routing/route_weather_legs.h"

#include <QPainter>

namespace kestrova {
namespace {

constexpr double kStretchWidthMm = 2.2;

}  // namespace

void DrawRouteWeatherLegs(const PaintContext& context, std::span<const LimitStretch> stretches) {
    if (stretches.empty()) return;
    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor red = context.colours[ColourRole::kRed];
    red.setAlphaF(0.7F);
    painter.setPen(QPen(red, context.Millimetres(kStretchWidthMm), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const LimitStretch& stretch : stretches) {
        painter.drawLine(context.ToPixel(stretch.from), context.ToPixel(stretch.to));
    }
    painter.restore();
}

}  // namespace kestrova
