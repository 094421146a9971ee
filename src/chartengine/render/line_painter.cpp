/*
 * Turns lines into anti-aliased pixels on the canvas. A patterned line is cut down to what
 * VisibleFractions finds near the clip and broken by DrawStretch into dashes and ornament strokes;
 * a solid one skips that, and both end in DrawSegment, which inks pixels by their distance from
 * the segment. The ink record holds the cover reached in the present colour, so overlapping
 * segments do not darken each other. SetPen has to come before the first Draw, since DrawSegment
 * reads the colour unchecked.
 */
#include "chartengine/render/line_painter.h"

#include <cmath>

#include "geo/units.h"

namespace kestrova {
namespace {

// In pen units, before magnification. An ornament is drawn when its anchor lies within this reach
// of the clip's bounds, so a longer one could lose its visible part near an edge.
constexpr double kOrnamentReach = 16;

QRectF Widened(const QRect& rectangle, double margin) {
    return QRectF(rectangle).adjusted(-margin, -margin, margin, margin);
}

/// Rounds down what is not far below zero, without the library call.
int Floor(float value) {
    constexpr int kBias = 1024;
    // The cast cuts towards zero, so the bias first makes the value positive: -2.3 becomes 1021.7,
    // then 1021, then -3. Below -1024 it would round up.
    return static_cast<int>(value + kBias) - kBias;
}

}  // namespace

std::optional<std::pair<double, double>> VisibleFractions(QPointF from, QPointF to, const QRectF& window) {
    double first = 0;
    double last = 1;
    const auto narrow = [&](double start, double end, double low, double high) {
        // A segment with equal start and end on this axis leaves by one of these two returns, so
        // the divisions below do not meet a zero. From -10 to 30 in a window of 0 to 20, the
        // fractions are 0.25 and 0.75.
        if (start >= low && start <= high && end >= low && end <= high) return true;
        if (!(std::max(start, end) >= low && std::min(start, end) <= high)) return false;
        const double at_low = (low - start) / (end - start);
        const double at_high = (high - start) / (end - start);
        first = std::max(first, std::min(at_low, at_high));
        last = std::min(last, std::max(at_low, at_high));
        // The second axis narrows what the first has left; a segment that passes outside a corner
        // ends with first above last.
        return first <= last;
    };
    if (!narrow(from.x(), to.x(), window.left(), window.right())) return std::nullopt;
    if (!narrow(from.y(), to.y(), window.top(), window.bottom())) return std::nullopt;
    return std::pair(first, last);
}

void InkRecord::Restart(QSize size) {
    const std::size_t count = static_cast<std::size_t>(size.width()) * size.height();
    // A step of 64 puts all old entries below the new epoch, where Raise takes them for bare, so
    // nothing need be cleared. From 0 this works 1023 times, up to epoch 65472; one step more
    // would not fit 16 bits.
    epoch_ += kFull + 1;
    if (entries_.size() == count && epoch_ + kFull <= UINT16_MAX) return;
    entries_.assign(count, 0);
    epoch_ = 0;
}

LinePainter::LinePainter(Canvas& canvas, InkRecord& ink, double magnification)
    : canvas_(canvas), ink_(ink), magnification_(magnification) {}

void LinePainter::SetPen(QRgb colour, double width) {
    // A change of width alone keeps the ink. Before the first pen colour_ is empty, which also
    // counts as a change and gives the record its size.
    if (colour_ != colour) ink_.Restart(canvas_.Bounds().size());
    colour_ = colour;
    // A pen 2 wide at magnification 1 reaches 1.5: full cover up to 0.5 from the line, then fading
    // out.
    reach_ = static_cast<float>(std::max(width * magnification_, 0.6) / 2 + 0.5);
}

void LinePainter::Draw(std::span<const QPointF> line, const PixelMask& clip) {
    for (std::size_t i = 1; i < line.size(); ++i) DrawSegment(line[i - 1], line[i], clip);
}

void LinePainter::Draw(std::span<const QPointF> line, const LineShape& shape, bool mirrored, const PixelMask& clip) {
    if (shape.period <= 0) {
        Draw(line, clip);
        return;
    }
    // Measured from the line's own start, also off the screen, so that dashes stay put when the chart moves.
    const QRectF window = Widened(clip.Bounds(), kOrnamentReach * magnification_);
    double travelled = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const QPointF step = line[i] - line[i - 1];
        const double length = std::sqrt(QPointF::dotProduct(step, step));
        if (!(length > 0)) continue;
        if (const auto visible = VisibleFractions(line[i - 1], line[i], window)) {
            const QPointF direction = step / length;
            // The origin is set back by the distance travelled, so that At(travelled) is this
            // segment's first point and the pattern runs on around corners.
            DrawStretch({line[i - 1] - direction * travelled, direction, travelled + visible->first * length,
                         travelled + visible->second * length},
                        shape, mirrored, clip);
        }
        travelled += length;
    }
}

void LinePainter::DrawStretch(const Stretch& stretch, const LineShape& shape, bool mirrored, const PixelMask& clip) {
    const double period = shape.period * magnification_;
    const QPointF along = stretch.direction * magnification_;
    // With y growing downwards, a line heading (1, 0) gets (0, 1), its right-hand side.
    const QPointF inward = QPointF(-along.y(), along.x()) * (mirrored ? -1 : 1);
    // Counted, not summed: far along a line a sum of periods would drift, and could stop moving.
    const double first = std::floor(stretch.from / period) * period;
    // For a stretch from 25 to 42 and a period of 10, first is 20 and three periods start, at 20,
    // 30 and 40; the dashes are then trimmed to the stretch.
    const int periods = Truncate(std::ceil((stretch.to - first) / period));
    for (int n = 0; n < periods; ++n) {
        const double start = first + n * period;
        for (const LineShape::Dash& dash : shape.dashes) {
            const double from = std::max(stretch.from, start + dash.from * magnification_);
            const double to = std::min(stretch.to, start + dash.to * magnification_);
            if (from < to) DrawSegment(stretch.At(from), stretch.At(to), clip);
        }
        for (const LineShape::Ornament& ornament : shape.ornaments) {
            const double at = start + ornament.at * magnification_;
            // The end is left out, so an ornament that falls exactly on a joint is drawn by the
            // next segment only, not twice.
            if (at < stretch.from || at >= stretch.to) continue;
            const auto place = [&](QPointF point) { return stretch.At(at) + along * point.x() + inward * point.y(); };
            for (const QPolygonF& stroke : ornament.strokes) {
                for (qsizetype i = 1; i < stroke.size(); ++i) DrawSegment(place(stroke[i - 1]), place(stroke[i]), clip);
            }
        }
    }
}

void LinePainter::DrawSegment(QPointF from, QPointF to, const PixelMask& clip) {
    if (from.y() > to.y()) std::swap(from, to);
    // Widening by the reach keeps the cut ends too far out to touch a pixel inside the clip.
    const auto visible = VisibleFractions(from, to, Widened(clip.Bounds(), reach_));
    if (!visible) return;
    // From here on whole numbers are the centres of pixels.
    const QPointF start = from + (to - from) * visible->first - QPointF(0.5, 0.5);
    const QPointF step = (to - from) * (visible->second - visible->first);
    const auto x0 = static_cast<float>(start.x()), y0 = static_cast<float>(start.y());
    const auto dx = static_cast<float>(step.x()), dy = static_cast<float>(step.y());
    constexpr float kTiny = 1e-4F;
    // The floor lets a segment without length through: t stays 0 and a round dot is drawn.
    const float per_length_squared = 1 / std::max(dx * dx + dy * dy, kTiny);
    const float per_row = 1 / std::max(dy, kTiny);
    const float reach = reach_;
    const QRgb colour = *colour_;
    const auto width = static_cast<std::size_t>(canvas_.Bounds().width());

    const auto ink_run = [&](int y, PixelRun run) {
        QRgb* row = canvas_.Row(y);
        const float py = static_cast<float>(y) - y0;
        for (int x = run.from; x < run.to; ++x) {
            const float px = static_cast<float>(x) - x0;
            const float t = std::min(std::max((px * dx + py * dy) * per_length_squared, 0.0F), 1.0F);
            const float distance_squared = (px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy);
            if (distance_squared >= reach * reach) continue;
            const float cover = std::min(reach - std::sqrt(distance_squared), 1.0F);
            // The cover is above 0, where adding a half and truncating rounds; lround would cost in this loop.
            const auto ink = static_cast<int>(cover * InkRecord::kFull + 0.5F);  // NOLINT(bugprone-incorrect-roundings)
            // With reach 1.5, a pixel 1 away has cover 0.5 and ink 32; on bare ground Raise gives
            // 130 of 256. Inking it again with 32 gives 0.
            const unsigned opacity = ink_.Raise(y * width + x, ink);
            if (opacity != 0) row[x] = Mixed(row[x], colour, opacity);
        }
    };
    for (int y = Floor(y0 - reach) + 1; y <= Floor(y0 + dy + reach); ++y) {
        const auto row = static_cast<float>(y);
        // The part of the segment within reach of this row bounds the run. From (10, 5) with dx
        // 20, dy 10 and reach 1.5, row 10 meets x from 17 to 23, so pixels 16 to 24 are tried.
        const float enters = x0 + dx * std::clamp((row - reach - y0) * per_row, 0.0F, 1.0F);
        const float leaves = x0 + dx * std::clamp((row + reach - y0) * per_row, 0.0F, 1.0F);
        clip.Clip(y, {Floor(std::min(enters, leaves) - reach) + 1, Floor(std::max(enters, leaves) + reach) + 1},
                  ink_run);
    }
}

}  // namespace kestrova
