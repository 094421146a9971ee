/*
 * Chooses the pointer's shape for a place near the window's edge and paints shapes as cursors.
 * Each shape is a path of strokes around the origin, which MakeCursor moves to the middle of the
 * picture, so that the origin of every path is the hot spot. Strokes must stay within 22 of it:
 * the widest pen adds 2, and the picture ends at 24.
 */
#include "mainwindow/chart/pointer_shapes.h"

#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace kestrova {
namespace {

using enum PointerShape;

constexpr int kEdge = 20;
constexpr int kAboveBottomWindow = 40;
constexpr int kCornerHeight = 200;
constexpr int kCornerWidth = 267;
constexpr int kCursorSize = 48;  ///< The hot spot is its middle.
constexpr int kHotSpot = kCursorSize / 2;

/// In the dark it is lifted above the chart's own orange, so that the pointer can be found.
QColor PointerColour(const ChartColours& colours) {
    constexpr QRgb kLiftByScheme[] = {0x000000, 0x100800, 0x402010};
    const QColor lift(kLiftByScheme[static_cast<int>(colours.Scheme())]);
    const QColor& colour = colours[ColourRole::kCursor];
    // The sums are capped because a QColor component ends at 255; a red of 240 lifted by 64 would
    // otherwise make the colour invalid.
    return {std::min(255, colour.red() + lift.red()), std::min(255, colour.green() + lift.green()),
            std::min(255, colour.blue() + lift.blue())};
}

QPainterPath Lines(std::initializer_list<QPolygonF> lines) {
    QPainterPath path;
    for (const QPolygonF& line : lines) path.addPolygon(line);
    return path;
}

// Both lengths count from the centre: Cross(4, 14) gives four strokes of 10 with an open middle,
// Cross(0, 12) a closed cross.
QPainterPath Cross(double gap, double arm) {
    return Lines({{{gap, 0}, {arm, 0}}, {{-gap, 0}, {-arm, 0}}, {{0, gap}, {0, arm}}, {{0, -gap}, {0, -arm}}});
}

/// The small sign at the lower right of a tool's cross.
QPainterPath Badge(PointerShape shape) {
    QPainterPath path;
    switch (shape) {
        case kDelete: return Lines({{{-5, -5}, {5, 5}}, {{-5, 5}, {5, -5}}});
        case kDeleteArea:
            path = Lines({{{-3, -3}, {3, 3}}, {{-3, 3}, {3, -3}}});
            path.addRect(-7, -7, 14, 14);
            return path;
        case kCut:
            path = Lines({{{-5, -7}, {2, 2}}, {{5, -7}, {-2, 2}}});
            path.addEllipse(QPointF(-4, 4), 2.5, 2.5);
            path.addEllipse(QPointF(4, 4), 2.5, 2.5);
            return path;
        case kHook: return Lines({{{3, -7}, {3, 4}, {1, 7}, {-2, 7}, {-4, 4}, {-4, 0}, {-2, 2}}});
        case kHelp: return Lines({{{-4, -4}, {-2, -7}, {2, -7}, {4, -4}, {3, -2}, {0, 0}, {0, 2}}, {{0, 6}, {0, 6.5}}});
        case kChartWait: return Lines({{{-4, -6}, {4, -6}, {-4, 6}, {4, 6}, {-4, -6}}});
        // A shape without a sign gets an empty path, and so the plain cross from Outline.
        default: return path;
    }
}

QPainterPath Outline(PointerShape shape) {
    // Relies on the move shapes standing last in the enum, clockwise from north. The arrow is
    // drawn once with its tip on the hot spot and turned by 45 degrees for each place after
    // kMoveN, so the third after it points southeast.
    if (shape >= kMoveN) {
        const int eighths = static_cast<int>(shape) - static_cast<int>(kMoveN);
        return QTransform().rotate(45 * eighths).map(Lines({{{0, 20}, {0, 0}}, {{-7, 8}, {0, 0}, {7, 8}}}));
    }
    switch (shape) {
        case kChart: return Cross(4, 14);
        case kChartMoving: return Cross(4, 21);
        case kArrow: return Lines({{{0, 0}, {0, 17}, {5, 13}, {12, 12}, {0, 0}}});
        case kDrag: {
            QPainterPath path = Cross(0, 12);
            for (const int turn : {0, 90, 180, 270}) {
                path.addPolygon(QTransform().rotate(turn).map(QPolygonF{{-3, -9}, {0, -12}, {3, -9}}));
            }
            return path;
        }
        default: {
            QPainterPath path = Cross(3, 9);
            path.addPath(Badge(shape).translated(14, 14));
            return path;
        }
    }
}

}  // namespace

// The sides are tested before the top and bottom, so they win where the strips overlap. In a
// window 1600 wide without a bar, (5, 100) gives kMoveNW, (5, 300) in a tall window kMoveW, and
// (300, 5) kMoveN.
std::optional<PointerShape> EdgeShape(QPoint point, QSize window, const EdgeZones& zones) {
    const int x = point.x();
    const int y = point.y();
    const auto along_side = [&](PointerShape top, PointerShape middle, PointerShape bottom) {
        return y < kCornerHeight ? top : y > window.height() - kCornerHeight ? bottom : middle;
    };
    const auto across = [&](PointerShape left, PointerShape middle, PointerShape right) {
        return x < kCornerWidth ? left : x > window.width() - kCornerWidth ? right : middle;
    };
    if (x < kEdge + (y < zones.left_bar_bottom ? zones.left_bar_right : 0)) return along_side(kMoveNW, kMoveW, kMoveSW);
    if (x > window.width() - kEdge) return along_side(kMoveNE, kMoveE, kMoveSE);
    if (y < kEdge) return across(kMoveNW, kMoveN, kMoveNE);
    // The margin is taken from the window's top, not added to y, because the default top is
    // INT_MAX.
    if (y > window.height() - kEdge || y > zones.bottom_window_top - kAboveBottomWindow) {
        return across(kMoveSW, kMoveS, kMoveSE);
    }
    return std::nullopt;
}

QCursor MakeCursor(PointerShape shape, const ChartColours& colours, double device_pixel_ratio) {
    // The pixmap is sized in device pixels and then told its ratio, so drawing stays in units of
    // 48: a ratio of 1.5 gives 72 pixels a side.
    QPixmap picture(QSize(kCursorSize, kCursorSize) * device_pixel_ratio);
    picture.setDevicePixelRatio(device_pixel_ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kHotSpot, kHotSpot);
    const QPainterPath outline = Outline(shape);
    // The wide stroke goes first; the narrower one on top leaves a rim of 1 on each side.
    painter.strokePath(outline, QPen(colours[ColourRole::kOutline], 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(outline, QPen(PointerColour(colours), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Painting must end before the pixmap is handed on. QCursor without a given hot spot takes the
    // picture's centre.
    painter.end();
    return QCursor(picture);
}

}  // namespace kestrova
