/// Smooth straight strokes written straight into the pixels of a picture: a crowded target layer has thousands of short
/// lines, and the painter's strokes cost some microseconds each, dashes and wide pens the most.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRegion>
#include <optional>
#include <vector>

#include "overlays/drawing/lines.h"

namespace kestrova {

class PixelLines {
public:
    /// `image` must be Format_ARGB32_Premultiplied or Format_RGB32. Points are logical pixels, which lie at
    /// `point` * `scale` + `offset` in the picture; nothing is drawn outside `clip`, in the picture's pixels.
    PixelLines(QImage& image, QPointF offset, double scale, const QRect& clip);
    /// The same within each rectangle of `clip`: a window's part that is not covered by the panels over it.
    PixelLines(QImage& image, QPointF offset, double scale, const QRegion& clip);
    /// On all of the picture, at its pixel ratio.
    explicit PixelLines(QImage& image);

    static bool CanDrawOn(const QImage& image);

    /// As DrawStyledLine draws it: flat ends, and dashes counted from `start`. Level and upright lines are snapped
    /// to whole pixels likewise.
    void DrawLine(QPointF start, QPointF end, const QColor& colour, double width, LineStyle style = LineStyle::kSolid);
    /// Solid, with round joins and flat ends.
    void DrawPolyline(const QPolygonF& points, const QColor& colour, double width);

private:
    void DrawLineWithin(QPointF start, QPointF end, const QColor& colour, double width, LineStyle style);
    void DrawPolylineWithin(const QPolygonF& points, const QColor& colour, double width);
    /// In pixels of the device. A round end is that of a segment that meets another in a polyline.
    void Fill(QPointF start, QPointF end, QRgb colour, double width, bool round_start, bool round_end);
    /// At most a pixel wide, with flat ends.
    void FillThin(QPointF start, QPointF end, QRgb colour, double width);
    QPointF ToDevice(QPointF point) const { return point * ratio_ + offset_; }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(pixels_ + y * row_bytes_); }

    QImage& image_;
    QPointF offset_;
    double ratio_ = 1;
    std::vector<QRectF> parts_;  ///< Of the clip, which do not overlap; device pixels.
    QRectF clip_;                ///< The part being drawn in.
    uchar* pixels_;
    qsizetype row_bytes_;
};

/// For a painter that draws on a picture that they can be written into, a window's included, not turned, and clipped
/// to a few rectangles at most.
std::optional<PixelLines> PixelLinesOf(QPainter& painter);
/// The painter's logical pixels that may be painted: what its device shows of them, or the part being repainted.
QRectF PaintedArea(const QPainter& painter);

// As DrawStyledLine and DrawPolyline, through PixelLines wherever the painter allows it.
void DrawQuickLine(QPainter& painter, const QColor& colour, double width, QPointF start, QPointF end,
                   LineStyle style = LineStyle::kSolid);
/// Solid.
void DrawQuickPolyline(QPainter& painter, const QColor& colour, double width, const QPolygonF& points);

}  // namespace kestrova
