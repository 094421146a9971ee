#include "overlays/drawing/pixel_lines.h"

#include <QPaintEngine>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kLevel = 0.01;  ///< Pixels across: nearer than this a line is level or upright.
/// A window under a few panels is clipped to some rectangles; a clip of many is left to the painter.
constexpr int kMostClipParts = 16;

/// `colour` * `alpha` / 255 over the pixel.
inline void Blend(QRgb& pixel, QRgb colour, unsigned alpha) {
    if (alpha == 0) return;
    const unsigned rest = 255 - qAlpha(colour) * alpha / 255;
    if (rest == 0) {
        pixel = colour;
        return;
    }
    // Both at once, two channels to a word.
    unsigned odd = (colour & 0xff00ff) * alpha + (pixel & 0xff00ff) * rest;
    odd = ((odd + ((odd >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    unsigned even = ((colour >> 8) & 0xff00ff) * alpha + ((pixel >> 8) & 0xff00ff) * rest;
    even = (even + ((even >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    pixel = odd | even;
}

inline unsigned AlphaOf(double cover) {
    // Cover is never below nought, so adding a half and cutting rounds to the nearest, without a library call.
    return static_cast<unsigned>(cover * 255 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

// For values within the picture, or not far beyond: std::floor is a call into the library on this processor.
inline int FloorOf(double value) {
    const int whole = static_cast<int>(value);
    return whole - (value < whole);
}
inline int CeilingOf(double value) {
    const int whole = static_cast<int>(value);
    return whole + (value > whole);
}

/// How much of the pixel from `centre` - 0.5 to `centre` + 0.5 lies between `low` and `high`.
inline double Overlap(double centre, double low, double high) {
    return std::clamp(std::min(centre + 0.5, high) - std::max(centre - 0.5, low), 0.0, 1.0);
}

/// Where along a row a measure that grows by `slope` a pixel, from `offset` at x = 0, lies between two bounds.
class Band {
public:
    Band(double slope, double low, double high)
        : inverse_(std::abs(slope) < 1e-12 ? 0 : 1 / slope), low_(low), high_(high) {}

    /// Narrows the span from `from` to `to`; false when nothing is left.
    bool Narrow(double offset, double& from, double& to) const {
        if (low_ > high_) return false;
        if (inverse_ == 0) return offset >= low_ && offset <= high_;
        double first = (low_ - offset) * inverse_;
        double last = (high_ - offset) * inverse_;
        if (first > last) std::swap(first, last);
        from = std::max(from, first);
        to = std::min(to, last);
        return from <= to;
    }

private:
    double inverse_;
    double low_;
    double high_;
};

/// The pixels of one row that a stroke touches, in runs from left to right: near its start or end, on its rim, wholly
/// inked, on its rim again, and near its end again. Each run ends where the next begins; any of them may be empty.
struct RowRuns {
    int first = 0;
    int body_first = 0;  ///< Pixels from here on are clear of the ends...
    int core_first = 0;  ///< ...and from here on clear of the rims, up to and with `core_last`.
    int core_last = 0;
    int body_last = 0;
    int last = 0;
};

/// A stroke in the pixels of a device, seen row by row. At a pixel's centre, t runs along the stroke from its start
/// and s across it from its middle; from one pixel to the next in a row they grow by `along.x` and `across.x`.
class StrokeRows {
public:
    StrokeRows(QPointF along, QPointF across, double length, double half, bool round_start, bool round_end)
        : along_(along),
          across_(across),
          length_(length),
          half_(half),
          reach_(half + 0.5),
          first_(round_start ? -half : 0),
          last_(round_end ? length + half : length),
          round_start_(round_start),
          round_end_(round_end),
          lengthwise_(along.x(), first_ - 0.5, last_ + 0.5),
          crosswise_(across.x(), -reach_, reach_),
          body_(along.x(), round_start ? 0 : 0.5, round_end ? length : length - 0.5),
          core_(across.x(), 0.5 - half, half - 0.5) {}

    /// From the top of the stroke's box to its bottom, with half a pixel of smoothing all round.
    std::pair<double, double> Rows(QPointF start) const {
        double top = std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();
        for (const double at : {first_ - 0.5, last_ + 0.5}) {
            for (const double side : {-reach_, reach_}) {
                const double y = start.y() + along_.y() * at + across_.y() * side;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return {top, bottom};
    }

    /// Of the row whose pixel 0 lies at `t0` and `s0`, between the pixels `left` and `right`; nothing when the stroke
    /// misses it. Near the ends a pixel is smoothed both ways; between them only across, and within the rims not at
    /// all.
    std::optional<RowRuns> RunsOf(double t0, double s0, int left, int right) const {
        double from = left;
        double to = right;
        if (!lengthwise_.Narrow(t0, from, to) || !crosswise_.Narrow(s0, from, to)) return std::nullopt;
        RowRuns runs{.first = CeilingOf(from), .last = FloorOf(to)};
        double body_from = from;
        double body_to = to;
        const bool has_body = body_.Narrow(t0, body_from, body_to) && CeilingOf(body_from) <= FloorOf(body_to);
        runs.body_first = has_body ? CeilingOf(body_from) : runs.last + 1;
        runs.body_last = has_body ? FloorOf(body_to) : runs.last;
        double core_from = body_from;
        double core_to = body_to;
        const bool has_core =
            has_body && core_.Narrow(s0, core_from, core_to) && CeilingOf(core_from) <= FloorOf(core_to);
        runs.core_first = has_core ? CeilingOf(core_from) : runs.body_last + 1;
        runs.core_last = has_core ? FloorOf(core_to) : runs.body_last;
        return runs;
    }

    /// How much of pixel `x` of the row the stroke covers, near an end.
    double EndCover(double t0, double s0, int x) const {
        const double t = t0 + along_.x() * x;
        const double s = s0 + across_.x() * x;
        if ((t < 0 && round_start_) || (t > length_ && round_end_))
            return std::clamp(reach_ - std::hypot(t < 0 ? t : t - length_, s), 0.0, 1.0);
        return Overlap(s, -half_, half_) * Overlap(t, round_start_ ? -reach_ : 0, round_end_ ? last_ : length_);
    }
    /// Likewise on the rim, where only the distance across counts.
    double RimCover(double s0, int x) const { return Overlap(s0 + across_.x() * x, -half_, half_); }

private:
    QPointF along_;
    QPointF across_;
    double length_;
    double half_;
    double reach_;
    double first_;  ///< Where the ink begins along the stroke, a round end included...
    double last_;   ///< ...and where it ends.
    bool round_start_;
    bool round_end_;
    Band lengthwise_;
    Band crosswise_;
    Band body_;  ///< Clear of the ends.
    Band core_;  ///< Clear of the rims.
};

/// As Crisp() does for a painter.
QPointF Snap(QPointF point, double width, double ratio) {
    const double half = Round(width * ratio) % 2 ? 0.5 : 0;
    const auto snap = [&](double value) { return (std::floor(value * ratio - half + 0.5) + half) / ratio; };
    return {snap(point.x()), snap(point.y())};
}

/// The picture that a painter really draws on, and where; only while it paints.
struct Target {
    QImage* image = nullptr;
    QTransform to_device;
    QRegion clip;  ///< Pixels of the picture; empty for all of it.
};

Target TargetOf(const QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || !painter.isActive() || engine->type() != QPaintEngine::Raster) return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    Target target{static_cast<QImage*>(device), painter.deviceTransform(), engine->systemClip()};
    if (painter.hasClipping()) {
        const QRegion clip = target.to_device.map(painter.clipRegion());
        target.clip = target.clip.isEmpty() ? clip : target.clip & clip;
    }
    return target;
}

}  // namespace

PixelLines::PixelLines(QImage& image, QPointF offset, double scale, const QRect& clip)
    : PixelLines(image, offset, scale, QRegion(clip)) {}

PixelLines::PixelLines(QImage& image, QPointF offset, double scale, const QRegion& clip)
    : image_(image), offset_(offset), ratio_(scale), pixels_(image.bits()), row_bytes_(image.bytesPerLine()) {
    // Each pixel lies in one part at most, so a stroke drawn part by part inks each pixel as it would in one go.
    const QRegion within = clip & image.rect();
    for (const QRect& part : within) parts_.emplace_back(part);
}

PixelLines::PixelLines(QImage& image) : PixelLines(image, {}, image.devicePixelRatio(), image.rect()) {}

bool PixelLines::CanDrawOn(const QImage& image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
}

void PixelLines::DrawLine(QPointF start, QPointF end, const QColor& colour, double width, LineStyle style) {
    for (const QRectF& part : parts_) {
        clip_ = part;
        DrawLineWithin(start, end, colour, width, style);
    }
}

void PixelLines::DrawPolyline(const QPolygonF& points, const QColor& colour, double width) {
    for (const QRectF& part : parts_) {
        clip_ = part;
        DrawPolylineWithin(points, colour, width);
    }
}

void PixelLines::DrawLineWithin(QPointF start, QPointF end, const QColor& colour, double width, LineStyle style) {
    if (start == end) return;
    if (std::abs(start.x() - end.x()) < kLevel || std::abs(start.y() - end.y()) < kLevel) {
        start = Snap(start, width, ratio_);
        end = Snap(end, width, ratio_);
    }
    const QRgb ink = qPremultiply(colour.rgba());
    const double pen = width * ratio_;
    const QLineF line(ToDevice(start), ToDevice(end));
    const auto seen = ClipLine(line, clip_.adjusted(-pen - 1, -pen - 1, pen + 1, pen + 1));
    if (!seen || seen->p1() == seen->p2()) return;
    const QList<double> dashes = DashLengths(style);
    if (dashes.isEmpty()) return Fill(seen->p1(), seen->p2(), ink, pen, false, false);

    // The dashes are where they would be had the whole line been drawn.
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * ratio_;
    const double skipped = QLineF(line.p1(), seen->p1()).length();
    const double length = seen->length();
    const QPointF step = (seen->p2() - seen->p1()) / length;
    double along = -std::fmod(skipped, period);
    for (qsizetype i = 0; along < length; i = (i + 1) % dashes.size()) {
        const double next = along + dashes[i] * ratio_;
        if (i % 2 == 0 && next > 0) {
            Fill(seen->p1() + step * std::max(along, 0.0), seen->p1() + step * std::min(next, length), ink, pen, false,
                 false);
        }
        along = next;
    }
}

void PixelLines::DrawPolylineWithin(const QPolygonF& points, const QColor& colour, double width) {
    const QRgb ink = qPremultiply(colour.rgba());
    const double pen = width * ratio_;
    const QRectF reach = clip_.adjusted(-pen - 1, -pen - 1, pen + 1, pen + 1);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF from = ToDevice(points[i - 1]);
        const QPointF to = ToDevice(points[i]);
        if (from == to) continue;
        // Not clipped, which would put a round end at the edge: a segment costs only the pixels that it covers.
        if (!ClipLine({from, to}, reach)) continue;
        Fill(from, to, ink, pen, i > 1, i + 1 < points.size());
    }
}

void PixelLines::Fill(QPointF start, QPointF end, QRgb colour, double width, bool round_start, bool round_end) {
    const double length = QLineF(start, end).length();
    if (!(length > 0) || !std::isfinite(length)) return;
    if (width <= 1 && !round_start && !round_end) return FillThin(start, end, colour, width);
    const double half = width / 2;
    const QPointF along = (end - start) / length;
    // A thin line is smoothed as the painter's hairlines are: one pixel's ink for each step along its longer axis.
    const double thinning = width > 1 ? 1 : 1 / std::max(std::abs(along.x()), std::abs(along.y()));
    const QPointF across = QPointF(-along.y(), along.x()) * thinning;
    const StrokeRows rows(along, across, length, half, round_start, round_end);

    const auto [top_y, bottom_y] = rows.Rows(start);
    const int top = std::max(Truncate(std::floor(std::max(top_y, clip_.top()))), 0);
    const int bottom = std::min(Truncate(std::ceil(std::min(bottom_y, clip_.bottom()))) - 1, image_.height() - 1);
    const int left_edge = Truncate(std::floor(clip_.left()));
    const int right_edge = std::min(image_.width() - 1, Truncate(std::ceil(clip_.right())) - 1);
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - start.y();
        // At pixel centre x + 0.5: t = along.x (x + 0.5 - start.x) + along.y dy, and s likewise across.
        const double t0 = along.x() * (0.5 - start.x()) + along.y() * dy;
        const double s0 = across.x() * (0.5 - start.x()) + across.y() * dy;
        const std::optional<RowRuns> runs = rows.RunsOf(t0, s0, left_edge, right_edge);
        if (!runs) continue;
        QRgb* row = Row(y);
        const auto near_end = [&](int x) { Blend(row[x], colour, AlphaOf(rows.EndCover(t0, s0, x))); };
        const auto rim = [&](int x) { Blend(row[x], colour, AlphaOf(rows.RimCover(s0, x))); };
        int x = runs->first;
        for (; x < runs->body_first; ++x) near_end(x);
        for (; x < runs->core_first; ++x) rim(x);
        for (; x <= runs->core_last; ++x) Blend(row[x], colour, 255);
        for (; x <= runs->body_last; ++x) rim(x);
        for (; x <= runs->last; ++x) near_end(x);
    }
}

// Step by step along the longer axis, with the ink of each step shared between the two pixels beside the line.
void PixelLines::FillThin(QPointF start, QPointF end, QRgb colour, double width) {
    // Its ends are flat, so it may be cut short.
    const auto seen = ClipLine({start, end}, clip_.adjusted(-2, -2, 2, 2));
    if (!seen || seen->p1() == seen->p2()) return;
    start = seen->p1();
    end = seen->p2();
    const bool level = std::abs(end.x() - start.x()) >= std::abs(end.y() - start.y());
    // Along the line and across it: x and y for a level line, y and x for an upright one.
    QPointF from = level ? start : start.transposed();
    QPointF to = level ? end : end.transposed();
    if (from.x() > to.x()) std::swap(from, to);
    const QRectF clip = level ? clip_ : QRectF(clip_.y(), clip_.x(), clip_.height(), clip_.width());
    const qsizetype step_stride = level ? 1 : row_bytes_ / 4;
    const qsizetype side_stride = level ? row_bytes_ / 4 : 1;
    auto* const pixels = reinterpret_cast<QRgb*>(pixels_);

    const double slope = (to.y() - from.y()) / (to.x() - from.x());
    const double half = width / 2;
    const int first = std::max(FloorOf(from.x()), FloorOf(clip.left()));
    const int last = std::min(FloorOf(to.x()), CeilingOf(clip.right()) - 1);
    const int low_edge = FloorOf(clip.top());
    const int high_edge = CeilingOf(clip.bottom()) - 1;
    double centre = from.y() + (first + 0.5 - from.x()) * slope;
    for (int step = first; step <= last; ++step, centre += slope) {
        const double share = step == first || step == last ? Overlap(step + 0.5, from.x(), to.x()) : 1;
        // The line's centre lies between the pixel centres of `near` and `near` + 1.
        const int near = FloorOf(centre - 0.5);
        const double below = centre - 0.5 - near;
        QRgb* pixel = pixels + step * step_stride + near * side_stride;
        if (near >= low_edge && near <= high_edge) {
            Blend(*pixel, colour, AlphaOf(share * Overlap(-below, -half, half)));
        }
        if (near + 1 >= low_edge && near + 1 <= high_edge) {
            Blend(pixel[side_stride], colour, AlphaOf(share * Overlap(1 - below, -half, half)));
        }
    }
}

std::optional<PixelLines> PixelLinesOf(QPainter& painter) {
    const Target target = TargetOf(painter);
    if (!target.image || !PixelLines::CanDrawOn(*target.image)) return std::nullopt;
    const QTransform& to_device = target.to_device;
    if (to_device.type() > QTransform::TxScale || to_device.m11() != to_device.m22()) return std::nullopt;
    if (target.clip.rectCount() > kMostClipParts || (painter.hasClipping() && target.clip.isEmpty()))
        return std::nullopt;
    if (!painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return std::nullopt;
    }
    return PixelLines(*target.image, {to_device.dx(), to_device.dy()}, to_device.m11(),
                      target.clip.isEmpty() ? QRegion(target.image->rect()) : target.clip);
}

QRectF PaintedArea(const QPainter& painter) {
    const QRectF logical = painter.worldTransform().inverted().mapRect(QRectF(painter.window()));
    const Target target = TargetOf(painter);
    if (!target.image || target.clip.isEmpty()) return logical;
    return logical & target.to_device.inverted().mapRect(QRectF(target.clip.boundingRect()));
}

void DrawQuickLine(QPainter& painter, const QColor& colour, double width, QPointF start, QPointF end, LineStyle style) {
    if (auto lines = PixelLinesOf(painter)) return lines->DrawLine(start, end, colour, width, style);
    DrawStyledLine(painter, colour, width, start, end, style);
}

void DrawQuickPolyline(QPainter& painter, const QColor& colour, double width, const QPolygonF& points) {
    if (auto lines = PixelLinesOf(painter)) return lines->DrawPolyline(points, colour, width);
    DrawPolyline(painter, StyledPen(colour, width), points);
}

}  // namespace kestrova
