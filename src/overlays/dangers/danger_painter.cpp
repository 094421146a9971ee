#include "overlays/dangers/danger_painter.h"

#include <QPainterPath>
#include <algorithm>

#include "overlays/paint_context.h"

namespace kestrova {
namespace {

constexpr int kPenWidth = 2;
constexpr int kSquareSide = 20;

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

/// A frame whose bands lie inside the box, so that it is as large as the box and no larger.
void DrawFrameBands(QPainter& painter, const QRect& box, int thickness, const QColor& colour) {
    painter.fillRect(QRect(box.left(), box.top(), box.width() - thickness, thickness), colour);
    painter.fillRect(QRect(box.left(), box.top(), thickness, box.height() - thickness), colour);
    painter.fillRect(QRect(box.right() + 1 - thickness, box.top(), thickness, box.height()), colour);
    painter.fillRect(QRect(box.left(), box.bottom() + 1 - thickness, box.width(), thickness), colour);
}

void DrawDanger(const PaintContext& context, const ChartObject& object, const QRectF& box, const QColor& colour,
                const QPainterPath& searched) {
    QPainter& painter = context.painter;
    if (object.Kind() == Primitive::kPoint) {
        const QPoint corner = context.ToPixel(object.Position()).toPoint() - QPoint(kSquareSide, kSquareSide) / 2;
        DrawFrameBands(painter, QRect(corner, QSize(kSquareSide, kSquareSide)), kPenWidth, colour);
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
    context.painter.setBrush(Qt::NoBrush);  // a line that closes on itself is traced, not filled
    for (const TDatabaseDangerObjects& entry : dangers) {
        const bool loaded = std::ranges::any_of(
            shown, [&](const ChartDatabasePtr& database) { return database->Name() == entry.DatabaseName; });
        if (entry.DatabaseName.isEmpty() || !loaded) continue;
        for (const ChartObject& object : entry.objects) DrawDanger(context, object, box, colour, clip);
    }
}

}  // namespace kestrova
