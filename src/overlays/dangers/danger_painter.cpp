#include "overlays/dangers/danger_painter.h"

#include <QPainterPath>
#include <algorithm>

#include "overlays/paint_context.h"

namespace kestrova {
namespace {

constexpr double kPenWidth = 2;
constexpr double kSquareSide = 20;

QPolygonF ToPixels(const PaintContext& context, std::span<const GeoPoint> points) {
    QPolygonF polygon;
    for (const GeoPoint point : points) polygon << context.ToPixel(point);
    return polygon;
}

/// A shore may have thousands of points, of which the search sees a few. Dropping a point that lies beyond the same
/// side of the box as both its neighbours changes nothing inside it.
QPolygonF Simplified(const QPolygonF& polygon, const QRectF& box) {
    const auto side_of = [&](QPointF p) {
        return (p.x() < box.left()) | (p.x() > box.right()) << 1 | (p.y() < box.top()) << 2 |
               (p.y() > box.bottom()) << 3;
    };
    QPolygonF kept;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const bool inner = !kept.isEmpty() && i + 1 < polygon.size();
        if (!inner || (side_of(kept.last()) & side_of(polygon[i]) & side_of(polygon[i + 1])) == 0) kept << polygon[i];
    }
    return kept;
}

void DrawDanger(const PaintContext& context, const ChartObject& object, const QRectF& box, const QColor& colour,
                const QPainterPath& searched) {
    QPainter& painter = context.painter;
    if (object.Kind() == Primitive::kPoint) {
        const QPointF corner = context.ToPixel(object.Position()) - QPointF(kSquareSide, kSquareSide) / 2;
        painter.drawRect(QRectF(corner, QSizeF(kSquareSide, kSquareSide)));
        return;
    }
    QPainterPath path;
    for (const GeoPath part : object.GetFeature().Parts()) {
        path.addPolygon(Simplified(ToPixels(context, part.points), box));
    }
    if (object.Kind() != Primitive::kArea) return painter.drawPath(path);
    // Cut to the searched water first: hatching an area through a clip of that shape costs every pixel of the area.
    painter.fillPath(path.intersected(searched), QBrush(colour, Qt::DiagCrossPattern));
}

}  // namespace

void DrawDangerHighlights(const PaintContext& context, std::span<const GeoPoint> searched,
                          std::span<const TDatabaseDangerObjects> dangers, const ChartDatabases& shown) {
    const QPolygonF outline = ToPixels(context, searched);
    const QRectF box = outline.boundingRect().adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth);
    const bool none = std::ranges::all_of(dangers, [](const auto& entry) { return entry.objects.empty(); });
    if (none || shown.empty() || outline.size() < 3 ||
        !context.IsNearWindow(box.center(), std::max(box.width(), box.height())))
        return;

    QPainterPath clip;
    clip.addPolygon(outline);
    const QColor colour = context.colours[ColourRole::kDanger];
    context.painter.setClipPath(clip, Qt::IntersectClip);
    context.painter.setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const TDatabaseDangerObjects& entry : dangers) {
        const bool loaded = std::ranges::any_of(
            shown, [&](const ChartDatabasePtr& database) { return database->Name() == entry.DatabaseName; });
        if (entry.DatabaseName.isEmpty() || !loaded) continue;
        for (const ChartObject& object : entry.objects) DrawDanger(context, object, box, colour, clip);
    }
}

}  // namespace kestrova
