/// Texts on the chart: plain, boxed, and beside a leg.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "overlays/paint_context.h"

namespace kestrova {

// Every text is placed by its top left corner, and leaves the painter as it was.

/// In the painter's font, with a thin rim that keeps it readable on any chart. Returns its width.
int DrawChartText(const PaintContext& context, QPointF corner, const QColor& colour, const QString& text);
/// In the LabelFont; with a background, in a rounded frame. Returns the text's width.
int DrawLabelBox(const PaintContext& context, QPointF corner, const QColor& colour,
                 const std::optional<QColor>& background, const QString& text);
/// The same in the SmallFont.
int DrawSmallLabel(const PaintContext& context, QPointF corner, const QColor& colour,
                   const std::optional<QColor>& background, const QString& text);
/// Several lines of small print in a frame. Returns the frame, which is empty for an empty text.
QRectF DrawTextBlock(const PaintContext& context, QPointF corner, const QColor& background, const QString& text);

struct infolabeltyp {
    QString text;
    QPointF centre;
};

/// The leg labels in the chart bitmap, kept so that the one under the pointer can be shown more clearly.
class InfoLabels {
public:
    void Clear() { labels_.clear(); }
    void Add(infolabeltyp label) { labels_.push_back(std::move(label)); }
    const std::vector<infolabeltyp>& All() const { return labels_; }
    /// The first one near a pixel; -1 for none.
    int IndexAt(QPoint pixel) const;

private:
    std::vector<infolabeltyp> labels_;
};

/// The texts placed so far in one drawing, so that a later one can stand clear of them.
class LabelSpace {
public:
    void Clear() { taken_.clear(); }
    bool IsClear(const QRectF& place) const;
    void Take(const QRectF& place) { taken_.push_back(place); }
    /// The first of the places that is clear of every text placed so far, or the first of all when none is. It is
    /// taken.
    QRectF TakeFirstClear(std::span<const QRectF> places);
    const std::vector<QRectF>& Taken() const { return taken_; }

private:
    std::vector<QRectF> taken_;
};

/// Places a text by the first of the corners at which it stands clear of the others, or by the first of all, and
/// draws it as DrawChartText does. Without a LabelSpace in the context it goes at the first.
int DrawClearChartText(const PaintContext& context, std::span<const QPointF> corners, const QColor& colour,
                       const QString& text);

struct LegLabels {
    QString first;
    QString second;
    double bearing = 0;     ///< Of the leg, degrees true.
    bool remember = false;  ///< Add them to the context's InfoLabels.
    bool force = false;     ///< Also on a short leg.
};

/// One text on either side of the VisibleLegMiddle; false when there is none. With a LabelSpace in the context the
/// two move along the leg, together, as far as they must to stand clear of the texts placed before them.
bool DrawInfoLabels(const PaintContext& context, const LegLabels& labels, QPointF a, QPointF b);

}  // namespace kestrova
