#include "chartview/object_highlight.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartengine/view/mercator.h"
#include "chartview/scene.h"

namespace kestrova {
namespace {

constexpr double kRingRadius = 15;

/// Thinned to what a pixel can show, since it is drawn with every repaint.
QPainterPath OutlineOf(const Feature& feature, const Viewport& viewport) {
    const Projection projection(viewport);
    const double least_weight = std::log2(0.5 / projection.PixelsPerUnit());
    // Longitudes count from the object's own middle, so that it is not torn where they wrap.
    const std::int32_t middle = feature.Box().Centre().La;
    const double middle_east = LongitudeDifference(viewport.centre.La, middle);

    QPainterPath outline;
    for (const GeoPath part : feature.Parts()) {
        QPolygonF pixels;
        for (std::size_t i = 0; i < part.points.size(); ++i) {
            if (part.weights[i] < least_weight) continue;
            const GeoPoint point = part.points[i];
            pixels << projection.MapToPixel(middle_east + LongitudeDifference(middle, point.La),
                                            MercatorNorthing(point.Fi) - projection.CentreNorthing());
        }
        outline.addPolygon(pixels);
    }
    return outline;
}

void ClipToDataSet(QPainter& painter, const Scene& scene, const ChartObject& object) {
    const auto drawn = std::ranges::find(scene.picture.cells, object.cell, &DrawnCell::cell);
    if (drawn != scene.picture.cells.end()) painter.setClipRegion(drawn->region, Qt::IntersectClip);
}

}  // namespace

void DrawObjectHighlight(QPainter& painter, const Scene& scene, const ChartObject& object, const QColor& colour,
                         double pen_width) {
    const Viewport& viewport = scene.picture.viewport;
    const Feature feature = object.GetFeature();
    const Projection projection(viewport);
    const auto ring = [&](GeoPoint position) {
        painter.drawEllipse(projection.ToPixel(position), kRingRadius, kRingRadius);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, object.Kind() != Primitive::kArea);
    painter.setPen(QPen(colour, pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Where a better chart lies over the object's own, the object is not in the picture, and neither is its mark.
    ClipToDataSet(painter, scene, object);
    switch (object.Kind()) {
        case Primitive::kPoint: ring(object.Position()); break;
        case Primitive::kSoundings:
            for (const Sounding& sounding : feature.Soundings()) ring(sounding.position);
            break;
        case Primitive::kLine: painter.drawPath(OutlineOf(feature, viewport)); break;
        case Primitive::kArea:
            painter.fillPath(OutlineOf(feature, viewport), QBrush(colour, Qt::DiagCrossPattern));
            break;
        case Primitive::kNone: break;
    }
    painter.restore();
}

}  // namespace kestrova
