/*
 * Draws the calculator's position lines from LopState in two ways. DrawCalculatorLops goes through
 * the stored lines and takes their screen ends from LopWindowLine, while DrawLinesOfPosition works
 * out a preview of the one bearing line being moved from its taken ends and the pointer. Neither
 * changes the state, so the preview can follow the pointer while the stored line stays as it was.
 */
#include "overlays/lop_painter.h"

#include <cmath>

#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr double kTakenWidth = 2;
constexpr double kTransferredWidth = 3;
constexpr double kAnchorRadius = 4;

/// The true direction from `from` to `to` on the screen.
double TrueDirection(const PaintContext& context, QPointF from, QPointF to) {
    // Screen y grows downwards, hence the minus sign: a line to the right gives atan2(10, 0), 90
    // degrees, before the chart's rotation is added. The result is not brought into 0 to 360.
    const QPointF along = to - from;
    return std::atan2(along.x(), -along.y()) * 180 / M_PI + context.viewport.rotation;
}

/// " 0815" of " 08:15": the time without its colon.
QString LabelTime(const QString& time) {
    QString text = time;
    // Only a colon at index 3, after the leading blank, is removed; other text comes back as it
    // is.
    if (text.size() > 3 && text.at(3) == ':') text.remove(3, 1);
    return text;
}

}  // namespace

void DrawCalculatorLops(const PaintContext& context, const LopState& state, LopSet set) {
    QPainter& painter = context.painter;
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    const double width = set == LopSet::kTaken ? kTakenWidth : kTransferredWidth;
    const QPen pen = StyledPen(colour, width);
    double label_direction = 0;
    for (int index = 0; index < kLopCount; ++index) {
        const LopLine& line = state.lines[index];
        if (!line.IsSet() || !line.shown) continue;
        const bool transferred = set == LopSet::kTransferred;
        // The label goes by the line's own ends; only the line itself runs on to the window's edges.
        const auto own = LopWindowLine(state, index, transferred, context.projection, context.Window(), false);
        const auto window = LopWindowLine(state, index, transferred, context.projection, context.Window());
        if (!own || !window) continue;
        // A line whose ends coincide has no direction, so the last one found is kept.
        if (own->p1() != own->p2()) label_direction = TrueDirection(context, own->p2(), own->p1());
        DrawInfoLabels(context,
                       {.first = set == LopSet::kTaken ? LabelTime(line.time) : QString(),
                        .second = line.label,
                        .bearing = label_direction},
                       own->p2(), own->p1());
        const QPointF a = window->p1();
        const QPointF b = window->p2();
        // DrawDirectionChevrons is given no colour, so the pen is set after the labels have been
        // drawn.
        painter.setPen(pen);
        if (line.IsBearing(index)) {
            DrawStyledLine(painter, colour, width, b, a);
            if (line.Anchored) {
                DrawCircle(painter, pen, a, kAnchorRadius);
            } else {
                DrawDirectionChevrons(context, 1, line.ObservedBearing * 180 / M_PI, a);
            }
        } else {
            // The line is the radius: from (100, 100) to (130, 141) it is 50.8 pixels long, cut to
            // 50.
            DrawCircle(painter, pen, a, std::trunc(QLineF(a, b).length()));
        }
    }
}

void DrawLinesOfPosition(const PaintContext& context, const LopState& state, QPointF cursor) {
    // Only bearing lines can be moved, and they come first in `lines`; any other index means that
    // no move is under way.
    if (state.MovingLine < 0 || state.MovingLine >= kBearingLopCount) return;
    const LopLine& line = state.lines[state.MovingLine];
    const QPointF start = context.ToPixel(line.TakenStart);
    // The end moves as far as the start does: with a start at (100, 100), an end at (140, 130) and
    // the pointer at (200, 50), it lands on (240, 80).
    const QPointF end = context.ToPixel(line.TakenEnd) + (cursor - start);
    const QColor& colour = context.colours[ColourRole::kMarinerInfo];
    DrawCircle(context.painter, StyledPen(colour, kTakenWidth), cursor, kAnchorRadius);
    QLineF shown(cursor, end);
    if (state.extend && shown.length() > 0) {
        // Through the whole window, as the line will be drawn once it is put down.
        const QRectF window = context.Window();
        // Twice the diagonal, 3000 pixels for a window of 1200 by 900, takes both ends past the
        // edges from a pointer anywhere inside.
        const double reach = std::hypot(window.width(), window.height()) * 2;
        const QPointF unit = (end - cursor) / shown.length();
        const QLineF long_line(cursor - unit * reach, cursor + unit * reach);
        if (const auto clipped = ClipLine(long_line, window)) shown = *clipped;
    }
    DrawStyledLine(context.painter, colour, kTakenWidth, shown.p1(), shown.p2(), LineStyle::kDot);
}

}  // namespace kestrova
