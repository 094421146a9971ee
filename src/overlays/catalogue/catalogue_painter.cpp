#include "overlays/catalogue/catalogue_painter.h"

#include <QPainter>

#include "catalogue/chart_catalogue.h"
#include "chartengine/view/viewport.h"

namespace kestrova {
namespace {

constexpr double kPenWidth = 2;
constexpr double kLeastWidthForName = 70;
constexpr int kNamePixels = 13;  // 10 points at 96 dpi.
// The outlines in the mariner's magenta, the chosen chart's and every name in the chart's black.
constexpr ColourToken kOutline = ColourToken::UINFM;
constexpr ColourToken kSelectedOutline = ColourToken::CHBLK;
constexpr ColourToken kNameColour = ColourToken::CHBLK;

QFont NameFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(kNamePixels);
    font.setBold(true);
    return font;
}

void DrawCell(QPainter& painter, const LayerFrame& frame, const Projection& projection, const CellInfo& cell,
              ColourToken colour) {
    painter.setPen(QPen(QColor(frame.palette[colour]), kPenWidth));
    QRectF extent;
    for (const GeoRing& ring : cell.coverage) {
        QPolygonF outline;
        for (const GeoPoint point : ring) outline << projection.ToPixel(point);
        painter.drawPolyline(outline);
        extent |= outline.boundingRect();
    }
    const QRectF seen = extent & QRectF(QPointF(0, 0), frame.viewport.size);
    if (seen.width() < kLeastWidthForName) return;
    painter.setPen(QColor(frame.palette[kNameColour]));
    painter.drawText(seen.adjusted(6, 4, 0, 0), Qt::AlignLeft, cell.name);
}

void DrawChartCatalogue(QPainter& painter, const LayerFrame& frame, const std::vector<CellInfo>& cells,
                        const QString& selected_cell) {
    const Viewport& viewport = frame.viewport;
    const Projection projection(viewport);
    const GeoRect box = viewport.VisibleBox();
    const std::int32_t far_side = AddLongitude(viewport.centre.La, INT32_MIN);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(NameFont());
    for (const bool selected : {false, true}) {
        for (const CellInfo& cell : cells) {
            // One that lies across the far meridian would be drawn across the whole window.
            if (!cell.box.Intersects(box) || cell.box.ContainsLongitude(far_side)) continue;
            if ((cell.name == selected_cell) != selected) continue;
            DrawCell(painter, frame, projection, cell, selected ? kSelectedOutline : kOutline);
        }
    }
    painter.restore();
}

}  // namespace

LayerPainter ChartCatalogueLayer(const ChartCatalogue& catalogue) {
    if (!catalogue.outlines_shown) return {};
    std::vector<CellInfo> cells;
    cells.reserve(catalogue.Entries().size());
    for (const CatalogueEntry& entry : catalogue.Entries()) cells.push_back(entry.cell);
    return [cells = std::move(cells), selected = catalogue.selected_cell](QPainter& painter, const LayerFrame& frame) {
        DrawChartCatalogue(painter, frame, cells, selected);
        return LayerRecordPtr();
    };
}

}  // namespace kestrova
