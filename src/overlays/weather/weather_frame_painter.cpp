#include "overlays/weather/weather_frame_painter.h"

#include <QPainterPath>

#include "overlays/drawing/lines.h"
#include "weather/weather_picture.h"

namespace kestrova {
namespace {

/// Points along each edge: a parallel is straight on the screen only while the chart is north up.
constexpr int kEdgeSteps = 16;

QPainterPath FramePath(const PaintContext& context, const GeoRect& area) {
    const std::uint32_t width = area.Width();
    const auto at = [&](double east_fraction, double north_fraction) {
        const auto longitude = static_cast<std::int32_t>(static_cast<std::uint32_t>(area.west) +
                                                         static_cast<std::uint32_t>(east_fraction * width));
        const double latitude = area.south + north_fraction * (static_cast<double>(area.north) - area.south);
        return context.ToPixel(GeoPoint{longitude, static_cast<std::int32_t>(latitude)});
    };
    QPainterPath path(at(0, 0));
    for (int i = 1; i <= kEdgeSteps; ++i) path.lineTo(at(double(i) / kEdgeSteps, 0));
    for (int i = 1; i <= kEdgeSteps; ++i) path.lineTo(at(1, double(i) / kEdgeSteps));
    for (int i = 1; i <= kEdgeSteps; ++i) path.lineTo(at(1 - double(i) / kEdgeSteps, 1));
    for (int i = 1; i <= kEdgeSteps; ++i) path.lineTo(at(0, 1 - double(i) / kEdgeSteps));
    path.closeSubpath();
    return path;
}

}  // namespace

void DrawWeatherFrames(const PaintContext& context, const WeatherFrames& frames) {
    QPainter& painter = context.painter;
    if (frames.graph_mark) {
        constexpr double kArm = 14;
        constexpr double kGap = 4;
        const QPointF centre = context.ToPixel(*frames.graph_mark);
        painter.save();
        painter.setPen(StyledPen(context.colours[ColourRole::kMagenta], 2));
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            painter.drawLine(centre + direction * kGap, centre + direction * kArm);
        }
        painter.restore();
    }
    if (context.viewport.scale < WeatherPicture::kLargestScale) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (frames.model_coverage.shown) {
        painter.setPen(StyledPen(context.colours[ColourRole::kMarinerInfo], 2, LineStyle::kDash));
        painter.drawPath(FramePath(context, frames.model_coverage.area));
    }
    if (frames.download_area.shown) {
        painter.setPen(StyledPen(context.colours[ColourRole::kMagenta], 2));
        painter.drawPath(FramePath(context, frames.download_area.area));
    }
    painter.restore();
}

}  // namespace kestrova
