/*
 * Draws search patterns on the chart. DrawSarPreview joins the points from LaySarPattern into one
 * line, for every type but QRS. DrawQrsGrid builds its grid from the origin: rows follow one
 * another along the course, and columns are laid off to the left of it.
 */
#include "overlays/sar_painter.h"

#include <cmath>
#include <numbers>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

constexpr int kColumns = 11;
constexpr int kRows = 16;
constexpr double kPenWidth = 2;
constexpr int kNumberOffset = 10;

int Truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

QPoint WholePixel(const PaintContext& context, GeoPoint position) {
    const QPointF pixel = context.ToPixel(position);
    return {Truncated(pixel.x()), Truncated(pixel.y())};
}

}  // namespace

void DrawSarPreview(const PaintContext& context, const SarState& sar) {
    if (!sar.preview_shown || sar.type == SarType::kQrs) return;
    // Distance and width are held in tenths: 25 stands for 2.5.
    const std::vector<GeoPoint> points = LaySarPattern({sar.type, sar.StartPosition, static_cast<double>(sar.course),
                                                        sar.distance * 0.1, sar.width * 0.1, sar.iterations});
    QPolygonF line;
    for (const GeoPoint& point : points) line << context.ToPixel(point);
    context.painter.setPen(QPen(context.colours[ColourRole::kChartGrey], kPenWidth));
    context.painter.drawPolyline(line);
}

void DrawQrsGrid(const PaintContext& context, const SarState& sar, int area) {
    // Areas count from 1, the stored grids from 0.
    const QrsQuadrant& grid = sar.Quadrants.at(static_cast<std::size_t>(area - 1));
    const double size = grid.distance * 0.1;
    const double direction = grid.course * std::numbers::pi / 180;
    // The cell across the grid, in pixels; like the numbering, it does not turn with the chart.
    const double cx = std::cos(direction) * size * context.PixelsPerNm();
    const double cy = std::sin(direction) * size * context.PixelsPerNm();
    const QPoint o = WholePixel(context, grid.origin);
    // The far end of the first lengthwise line, 16 cells along the course.
    const QPoint f = WholePixel(context, DirPosComputation(grid.origin, kRows * size, grid.course));
    const double ry = (f.y() - o.y()) * (1.0 / kRows);

    QPainter& painter = context.painter;
    const QColor colour = context.colours[ColourRole::kMarinerInfo];
    painter.setPen(QPen(colour, kPenWidth));
    // One line more than there are columns, to close the last one.
    for (int i = 0; i <= kColumns; ++i) {
        // The product is truncated, not the cell, so the error stays below a pixel: 3 cells of
        // 10.6 give 31, not 30.
        const QPoint step(Truncated(i * cx), Truncated(i * cy));
        painter.drawLine(o - step, f - step);
    }
    // The end of the first cross line, 11 cells to the left of the course.
    const QPoint g(o.x() - Truncated(kColumns * cx), o.y() - Truncated(kColumns * cy));
    const double qx = (g.x() - o.x()) / static_cast<double>(kColumns);
    for (int i = 0; i <= kRows; ++i) {
        // The column step turned by a right angle. On course 0, cy is 0 and the lines move
        // straight up the screen.
        const QPoint step(Truncated(i * cy), -Truncated(i * cx));
        painter.drawLine(o + step, g + step);
    }
    painter.setFont(context.LabelFont());
    int number = 1;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The half steps find the middle of the cell, and the offset moves the text up and
            // left of it. Row 0 holds 1 to 11, and row 1 starts with 12 beside the first
            // lengthwise line.
            const int x = o.x() + Truncated((column + 0.5) * qx + (row + 0.5) * cy) - kNumberOffset;
            const int y = o.y() + Truncated((row + 0.5) * ry - (column + 0.5) * cy) - kNumberOffset;
            painter.drawText(QRect(x, y, 4 * kNumberOffset, 2 * kNumberOffset), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(number++));
        }
    }
}

}  // namespace kestrova
