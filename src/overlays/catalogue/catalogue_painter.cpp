#include "overlays/catalogue/catalogue_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "catalogue/chart_catalogue.h"
#include "chartengine/view/viewport.h"

namespace kestrova {
namespace {

constexpr double kPenWidth = 2;
constexpr double kLeastWidthForName = 70;
constexpr int kNamePixels = 13;  // 10 points at 96 dpi.
constexpr QPointF kNameInset{6, 4};
constexpr double kNameGap = 1;
// The window's own marks that a name keeps clear of: the scale bar down its left edge and the north arrow, turning in
// its top left corner.
constexpr double kScaleBarRight = 16;
constexpr QRectF kNorthArrowCorner(0, 0, 84, 84);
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

/// The cell's outline; the visible part of it, in pixels.
QRectF DrawCell(QPainter& painter, const LayerFrame& frame, const Projection& projection, const CellInfo& cell,
                ColourToken colour) {
    painter.setPen(QPen(QColor(frame.palette[colour]), kPenWidth));
    QRectF extent;
    for (const GeoRing& ring : cell.coverage) {
        QPolygonF outline;
        for (const GeoPoint point : ring) outline << projection.ToPixel(point);
        painter.drawPolyline(outline);
        extent |= outline.boundingRect();
    }
    return extent & QRectF(QPointF(0, 0), frame.viewport.size);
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
    const QFontMetricsF metrics(painter.font());
    std::vector<QString> names;
    std::vector<CellNameSpace> spaces;
    for (const bool selected : {false, true}) {
        for (const CellInfo& cell : cells) {
            // One that lies across the far meridian would be drawn across the whole window.
            if (!cell.box.Intersects(box) || cell.box.ContainsLongitude(far_side)) continue;
            if ((cell.name == selected_cell) != selected) continue;
            const QRectF seen = DrawCell(painter, frame, projection, cell, selected ? kSelectedOutline : kOutline);
            if (seen.width() < kLeastWidthForName) continue;
            names.push_back(cell.name);
            spaces.push_back({seen, QSizeF(metrics.horizontalAdvance(cell.name), metrics.height())});
        }
    }
    // The names go over every outline, so that no line runs through one.
    painter.setPen(QColor(frame.palette[kNameColour]));
    const std::vector<std::optional<QRectF>> places = PlaceCellNames(spaces);
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (places[index]) painter.drawText(*places[index], Qt::AlignLeft | Qt::AlignTop, names[index]);
    }
    painter.restore();
}

}  // namespace

std::vector<std::optional<QRectF>> PlaceCellNames(const std::vector<CellNameSpace>& names) {
    std::vector<std::optional<QRectF>> places;
    std::vector<QRectF> taken{kNorthArrowCorner};
    places.reserve(names.size());
    for (const CellNameSpace& name : names) {
        QRectF place(name.seen.topLeft() + kNameInset, name.text);
        place.moveLeft(std::max(place.left(), kScaleBarRight));
        // Down past every name in the way; each step clears at least one, so this ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : taken) {
                if (!place.intersects(other)) continue;
                place.moveTop(other.bottom() + kNameGap);
                moved = true;
            }
        }
        if (place.bottom() > name.seen.bottom()) {
            places.emplace_back();
            continue;
        }
        taken.push_back(place);
        places.push_back(place);
    }
    return places;
}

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
