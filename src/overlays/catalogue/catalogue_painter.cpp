#include "overlays/catalogue/catalogue_painter.h"

#include "catalogue/chart_catalogue.h"
#include "overlays/paint_context.h"

namespace kestrova {
namespace {

constexpr double kPenWidth = 2;
// The outlines in the mariner's magenta, the chosen chart's and every name in the chart's black.
constexpr ColourToken kOutline = ColourToken::UINFM;
constexpr ColourToken kSelectedOutline = ColourToken::CHBLK;
constexpr ColourToken kNameColour = ColourToken::CHBLK;
constexpr double kLeastWidthForName = 70;
constexpr int kNamePixels = 13;  // 10 points at 96 dpi.

QFont NameFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(kNamePixels);
    font.setBold(true);
    return font;
}

void DrawCell(const PaintContext& context, const CellInfo& cell, ColourToken colour) {
    QPainter& painter = context.painter;
    painter.setPen(QPen(context.colours.Chart(colour), kPenWidth));
    QRectF extent;
    for (const GeoRing& ring : cell.coverage) {
        QPolygonF outline;
        for (const GeoPoint point : ring) outline << context.ToPixel(point);
        painter.drawPolyline(outline);
        extent |= outline.boundingRect();
    }
    const QRectF seen = extent & context.Window();
    if (seen.width() < kLeastWidthForName) return;
    const QFont before = painter.font();
    painter.setFont(NameFont());
    painter.setPen(context.colours.Chart(kNameColour));
    painter.drawText(seen.adjusted(6, 4, 0, 0), Qt::AlignLeft, cell.name);
    painter.setFont(before);
}

}  // namespace

void DrawChartCatalogue(const PaintContext& context, const ChartCatalogue& catalogue) {
    if (!catalogue.outlines_shown) return;
    const GeoRect box = context.viewport.VisibleBox();
    const std::int32_t far_side = AddLongitude(context.viewport.centre.La, INT32_MIN);
    for (const bool selected : {false, true}) {
        for (const CatalogueEntry& entry : catalogue.Entries()) {
            const CellInfo& cell = entry.cell;
            // One that lies across the far meridian would be drawn across the whole window.
            if (!cell.box.Intersects(box) || cell.box.ContainsLongitude(far_side)) continue;
            if ((cell.name == catalogue.selected_cell) != selected) continue;
            DrawCell(context, cell, selected ? kSelectedOutline : kOutline);
        }
    }
}

}  // namespace kestrova
