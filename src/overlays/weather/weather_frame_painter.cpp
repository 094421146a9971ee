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

/// The part of the area that matters on the screen: where it reaches beyond the window on a side, its edge there is
/// moved to just outside the window, so that an area round the world draws as the band it is. Nothing for an area
/// that is a point.
std::optional<GeoRect> VisiblePart(const PaintContext& context, GeoRect area) {
    if (area.Width() == 0 && area.south == area.north) return std::nullopt;
    const GeoRect window = context.viewport.VisibleBox();
    const auto margin = static_cast<std::int32_t>(window.Width() / 8 + 1);
    const std::int32_t height_margin = (window.north - window.south) / 8 + 1;
    // An area whose two corners share a longitude goes round the world.
    const bool round_the_world = area.Width() == 0;
    if (round_the_world || area.ContainsLongitude(window.west)) {
        area.west = static_cast<std::int32_t>(static_cast<std::uint32_t>(window.west) - margin);
    }
    if (round_the_world || area.ContainsLongitude(window.east)) {
        area.east = static_cast<std::int32_t>(static_cast<std::uint32_t>(window.east) + margin);
    }
    area.south = std::max(area.south, window.south - height_margin);
    area.north = std::min(area.north, window.north + height_margin);
    return area;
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
    // Hatched beyond the model's coverage, where it has no forecast; hatched inside the area that a file covers or
    // that is to be downloaded.
    if (const auto model =
            frames.model_coverage.shown ? VisiblePart(context, frames.model_coverage.area) : std::nullopt) {
        const QColor& colour = context.colours[ColourRole::kBlack];
        QPainterPath outside;
        outside.addRect(context.Window());
        const QPainterPath frame = FramePath(context, *model);
        painter.fillPath(outside.subtracted(frame), QBrush(colour, Qt::FDiagPattern));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(StyledPen(colour, 3));
        painter.drawPath(frame);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (const auto area = frames.download_area.shown ? VisiblePart(context, frames.download_area.area) : std::nullopt) {
        const QColor& colour = context.colours[ColourRole::kRed];
        const QPainterPath frame = FramePath(context, *area);
        painter.fillPath(frame, QBrush(colour, Qt::BDiagPattern));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(StyledPen(colour, 1));
        painter.drawPath(frame);
    }
    painter.restore();
}

}  // namespace kestrova
