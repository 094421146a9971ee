/// Draws anti-aliased lines: solid, dashed and ornamented.
#pragma once

#include "chartengine/portrayal/symbol_library.h"
#include "chartengine/render/canvas.h"

namespace kestrova {

/// Remembers how much of each pixel the present colour covers, so that joints, and edges that two objects share, come
/// out no darker than the rest of a line. Kept between pictures only to spare the clearing.
class InkRecord {
public:
    static constexpr unsigned kFull = 63;

    /// Forgets all ink.
    void Restart(QSize size);
    /// Notes that a pixel is covered by `cover` of kFull; gives the opacity, in 256ths, that brings it there.
    unsigned Raise(std::size_t pixel, unsigned cover) {
        const unsigned entry = entries_[pixel];
        const unsigned before = entry >= epoch_ ? entry - epoch_ : 0;
        if (cover <= before) return 0;
        entries_[pixel] = static_cast<std::uint16_t>(epoch_ + cover);
        return before == 0 ? cover * 256 / kFull : (cover - before) * 256 / (kFull - before);
    }

private:
    std::vector<std::uint16_t> entries_;  ///< The epoch in which the pixel was last inked, plus its cover.
    unsigned epoch_ = 0;
};

class LinePainter {
public:
    /// `magnification` takes the lengths of pens and line shapes to device pixels.
    LinePainter(Canvas& canvas, InkRecord& ink, double magnification);

    void SetPen(QRgb colour, double width);
    void Draw(std::span<const QPointF> line, const PixelMask& clip);
    /// The shape's ornaments point to the right of the line, or to its left when `mirrored`.
    void Draw(std::span<const QPointF> line, const LineShape& shape, bool mirrored, const PixelMask& clip);

private:
    /// A stretch of a line, measured from the line's start.
    struct Stretch {
        QPointF origin;  ///< Where the line would have started, had it been straight.
        QPointF direction;
        double from;
        double to;

        QPointF At(double distance) const { return origin + direction * distance; }
    };

    void DrawStretch(const Stretch& stretch, const LineShape& shape, bool mirrored, const PixelMask& clip);
    void DrawSegment(QPointF from, QPointF to, const PixelMask& clip);

    Canvas& canvas_;
    InkRecord& ink_;
    double magnification_;
    std::optional<QRgb> colour_;
    float reach_ = 1;  ///< The distance from the line at which a pixel's centre is no longer touched.
};

/// The fractions of a segment between which it lies in a rectangle.
std::optional<std::pair<double, double>> VisibleFractions(QPointF from, QPointF to, const QRectF& window);

}  // namespace kestrova
