/*
 * Draws lines, arcs, crosses and chevrons so that a shape running far outside the window stays
 * cheap. Styled lines, arcs and crosses all end in DrawPolyline, which cuts them to Reach and
 * strokes only the runs in view. RasteriseArc first turns the curve into chords, and for a distant
 * centre only those in the sector facing the window. Chevrons go straight to the painter with its
 * current pen, while CircleOutlines keeps finished outlines between calls.
 */
#include "overlays/drawing/lines.h"

#include <QPainterPathStroker>
#include <numeric>

#include "core/settings/settings.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kShortestLabelledLeg = 200;  ///< Pixels, along both axes together.
constexpr double kChevronArm = 15;
constexpr double kChevronHalfAngle = 40;
constexpr double kChevronSpacing = 8;

}  // namespace

// Each pattern has an even number of entries: PixelLines inks the even indices and wraps round at
// the end, so an odd count would swap strokes and gaps.
QList<double> DashLengths(LineStyle style) {
    switch (style) {
        case LineStyle::kSolid: return {};
        case LineStyle::kDash: return {14, 6};
        case LineStyle::kDot: return {3, 3};
        case LineStyle::kDashDot: return {10, 5, 3, 5};
        case LineStyle::kDashDotDot: return {10, 4, 3, 4, 3, 4};
    }
    return {};
}

namespace {

/// What can be seen of the painter's device, with a margin for wide pens.
QRectF Reach(const QPainter& painter) {
    constexpr double kMargin = 16;
    const QRectF visible = painter.worldTransform().inverted().mapRect(QRectF(painter.window()));
    return visible.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

/// For a stroke that begins `skipped` pixels after the start of its line, so that the dashes stay where they are.
QPen Advanced(QPen pen, double skipped) {
    if (pen.style() == Qt::SolidLine) return pen;
    const QList<double> pattern = pen.dashPattern();
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    // Qt counts dash offsets in pen widths, hence the division. A kDash pen 2 wide has the pattern
    // 7, 3 and period 10; after 50 skipped pixels the offset is 25 mod 10 = 5, still within a
    // stroke.
    if (period > 0) pen.setDashOffset(std::fmod(skipped / std::max(1.0, pen.widthF()), period));
    return pen;
}

void Stroke(QPainter& painter, const QPen& pen, const QPolygonF& points) {
    const QPen before = painter.pen();
    painter.setPen(pen);
    painter.drawPolyline(points);
    painter.setPen(before);
}

double DirectionOf(QPointF offset) {
    // Screen y grows downwards, so up is -y: (1, 0) gives 90 and (-1, 0) gives -90, which is why
    // RasteriseArc normalises the result.
    return rad2deg(std::atan2(offset.x(), -offset.y()));
}

}  // namespace

QPen StyledPen(const QColor& colour, double width, LineStyle style) {
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QList<double> dashes = DashLengths(style);
    // Qt multiplies the pattern by the pen's width: 14 and 6 become 3.5 and 1.5 for a width of 4.
    // The lower bound of 1 also keeps a zero width from dividing by zero.
    for (double& length : dashes) length /= std::max(1.0, width);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

QPointF Crisp(const QPainter& painter, QPointF point, double width) {
    const double ratio = painter.device()->devicePixelRatioF();
    // An odd number of device pixels is centred on a pixel's middle, an even one on the border
    // between two. At ratio 1, 10.2 becomes 10.5 for width 1 and 10 for width 2.
    const double half = Round(width * ratio) % 2 ? 0.5 : 0;
    const auto snap = [&](double value) { return (std::floor(value * ratio - half + 0.5) + half) / ratio; };
    return {snap(point.x()), snap(point.y())};
}

std::optional<QLineF> ClipLine(const QLineF& line, const QRectF& rectangle) {
    // Fractions of the line, narrowed by each axis in turn. From x = -10 to 30 against 0 to 20
    // they become 0.25 and 0.75.
    double enters = 0;
    double leaves = 1;
    const auto clip_axis = [&](double start, double step, double low, double high) {
        // Parallel to these two edges, the line is either wholly between them or wholly outside;
        // dividing by the zero step would be meaningless.
        if (step == 0) return start >= low && start <= high;
        const double at_low = (low - start) / step;
        const double at_high = (high - start) / step;
        enters = std::max(enters, std::min(at_low, at_high));
        leaves = std::min(leaves, std::max(at_low, at_high));
        return enters <= leaves;
    };
    if (!clip_axis(line.x1(), line.dx(), rectangle.left(), rectangle.right())) return std::nullopt;
    if (!clip_axis(line.y1(), line.dy(), rectangle.top(), rectangle.bottom())) return std::nullopt;
    return QLineF(line.pointAt(enters), line.pointAt(leaves));
}

void DrawStyledLine(QPainter& painter, const QColor& colour, double width, QPointF start, QPointF end,
                    LineStyle style) {
    if (start == end) return;
    constexpr double kLevel = 0.01;
    // Only level and upright lines are snapped; moving the ends of a slanted one would change its
    // slope.
    if (std::abs(start.x() - end.x()) < kLevel || std::abs(start.y() - end.y()) < kLevel) {
        start = Crisp(painter, start, width);
        end = Crisp(painter, end, width);
    }
    DrawPolyline(painter, StyledPen(colour, width, style), {start, end});
}

// Qt strokes and dashes all of a line before it clips, and at a large scale a leg is millions of pixels long.
void DrawPolyline(QPainter& painter, const QPen& pen, const QPolygonF& points) {
    const QRectF reach = Reach(painter);
    QPolygonF run;
    double run_start = 0;
    const auto finish_run = [&] {
        if (!run.isEmpty()) Stroke(painter, Advanced(pen, run_start), run);
        run.clear();
    };
    double travelled = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QLineF segment(points[i - 1], points[i]);
        if (const auto seen = ClipLine(segment, reach)) {
            if (run.isEmpty()) {
                run << seen->p1();
                run_start = travelled + QLineF(segment.p1(), seen->p1()).length();
            }
            // Neighbouring segments share a vertex, so adding only the far end keeps the run
            // joined.
            run << seen->p2();
        }
        // Once the line leaves, the run must end here, or the next visible piece would be joined
        // to it by a false stroke across the window.
        if (!reach.contains(segment.p2())) finish_run();
        // Unseen segments count too, since the dashes are measured from the first point.
        travelled += segment.length();
    }
    finish_run();
}

namespace {

/// The chords of the arc from `from` to `to` degrees past `start`, each way round as `sign` says.
QPolygonF ArcPoints(QPointF centre, double radius, double start, double sign, double from, double to) {
    // A chord strays from the arc by a tenth of a pixel at most.
    const double step = std::min(15.0, rad2deg(std::sqrt(0.8 / radius)));
    // Radius 100 allows about 5.1 degrees a chord, so a full circle takes 71; rounding up keeps
    // each chord within the limit.
    const int pieces = Truncate(std::ceil((to - from) / step));
    QPolygonF points;
    for (int i = 0; i <= pieces; ++i)
        points << PointToward(centre, start + sign * (from + (to - from) * i / pieces), radius);
    return points;
}

}  // namespace

void RasteriseArc(QPainter& painter, const QPen& pen, QPointF centre, double radius, double start, double sweep) {
    if (!(radius > 0) || sweep == 0) return;
    const double sign = sweep < 0 ? -1 : 1;
    const auto draw_part = [&](double from, double to) {
        if (from >= to) return;
        DrawPolyline(painter, from == 0 ? pen : Advanced(pen, deg2rad(from) * radius),
                     ArcPoints(centre, radius, start, sign, from, to));
    };

    const double length = std::min(std::abs(sweep), 360.0);
    const QRectF reach = Reach(painter);
    const double window_radius = std::hypot(reach.width(), reach.height()) / 2;
    const double to_window = QLineF(centre, reach.center()).length();
    // The circle comes no nearer to the window's middle than this difference, so the test drops
    // both a circle far away and one so large that the window lies wholly inside it.
    if (std::abs(to_window - radius) > window_radius) return;
    if (to_window < 2 * window_radius) return draw_part(0, length);

    // Of a huge circle only the sector that faces the window is worked out.
    const double half_sector = rad2deg(std::asin(window_radius / to_window));
    const double facing = NormaliseCourse(sign * (DirectionOf(reach.center() - centre) - start));
    // The sector may straddle the start. For a full circle, facing 350 with a half sector of 20
    // draws 0 to 10 and 330 to 360; the third turn is empty.
    for (const double middle : {facing - 360, facing, facing + 360}) {
        draw_part(std::max(0.0, middle - half_sector), std::min(length, middle + half_sector));
    }
}

void CircleOutlines::Draw(QPainter& painter, const QPen& pen, QPointF centre) {
    if (painter.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine || !(radius_ > 0))
        return DrawCircle(painter, pen, centre, radius_);
    // Colour is left out of the key because the brush is applied only when filling, so pens that
    // differ in colour share an outline.
    const PenShape shape{pen.widthF(), pen.capStyle(), pen.joinStyle()};
    auto found = outlines_.find(shape);
    if (found == outlines_.end()) {
        QPainterPath circle;
        circle.addPolygon(ArcPoints({}, radius_, 0, 1, 0, 360));
        found = outlines_.emplace(shape, QPainterPathStroker(pen).createStroke(circle)).first;
    }
    painter.fillPath(found->second.translated(centre), pen.brush());
}

void DrawCross(QPainter& painter, const QPen& pen, QPointF centre, double arm) {
    centre = Crisp(painter, centre, pen.widthF());
    DrawPolyline(painter, pen, {centre - QPointF(arm, 0), centre + QPointF(arm, 0)});
    DrawPolyline(painter, pen, {centre - QPointF(0, arm), centre + QPointF(0, arm)});
}

std::optional<QPointF> VisibleLegMiddle(const PaintContext& context, QPointF start, QPointF end, bool force) {
    // The sum of both axes is tested on the whole leg, not its visible part: 120 across and 90
    // down passes with 210, though the leg is 150 long.
    if (!force && (end - start).manhattanLength() < kShortestLabelledLeg) return std::nullopt;
    const auto seen = ClipLine({start, end}, context.Window());
    return seen ? std::optional(seen->center()) : std::nullopt;
}

void DrawDirectionChevrons(const PaintContext& context, int count, double bearing, QPointF apex) {
    const double astern = context.ScreenDirection(bearing) + 180;
    const double arm = kChevronArm * context.settings.LabelScale;
    for (int i = 0; i < count; ++i) {
        // Only the arms grow with LabelScale; the tips stay 8 pixels apart, at 0, 8 and 16 for
        // three chevrons.
        const QPointF tip = PointToward(apex, astern, i * kChevronSpacing);
        context.painter.drawPolyline(QPolygonF{PointToward(tip, astern - kChevronHalfAngle, arm), tip,
                                               PointToward(tip, astern + kChevronHalfAngle, arm)});
    }
}

bool DrawLegChevrons(const PaintContext& context, int count, bool force, double bearing, QPointF start, QPointF end) {
    const auto middle = VisibleLegMiddle(context, start, end, force);
    if (middle) DrawDirectionChevrons(context, count, bearing, *middle);
    return middle.has_value();
}

}  // namespace kestrova
