#include "overlays/drawing/labels.h"

#include <QFontMetricsF>

#include "geo/units.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr double kPadding = 3;
constexpr double kCornerRadius = 3;
constexpr double kHoverReach = 20;
constexpr QPointF kLegLabelOffset(25, 15);
constexpr int kRimOpacity = 110;

void DrawFrame(QPainter& painter, const QRectF& frame, const QColor& outline, const QColor& background) {
    painter.setPen(outline);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(Crisp(painter, frame.topLeft()), Crisp(painter, frame.bottomRight())), kCornerRadius,
                            kCornerRadius);
}

QPointF Baseline(const QPainter& painter, QPointF corner) {
    return Crisp(painter, corner + QPointF(0, QFontMetricsF(painter.font()).ascent()), 0);
}

int DrawLabel(const PaintContext& context, const QFont& font, QPointF corner, const QColor& colour,
              const std::optional<QColor>& background, const QString& text) {
    if (text.isEmpty()) return 0;
    QPainter& painter = context.painter;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const QPointF text_corner = corner + QPointF(kPadding, 0);
    painter.save();
    painter.setFont(font);
    if (background) {
        DrawFrame(painter, QRectF(corner, QSizeF(width + 2 * kPadding, metrics.height())), colour, *background);
        painter.drawText(Baseline(painter, text_corner), text);
    } else {
        DrawChartText(context, text_corner, colour, text);
    }
    painter.restore();
    return width;
}

}  // namespace

int DrawChartText(const PaintContext& context, QPointF corner, const QColor& colour, const QString& text) {
    QPainter& painter = context.painter;
    const int width = painter.fontMetrics().horizontalAdvance(text);
    if (!context.IsNearWindow(corner, width + painter.fontMetrics().height())) return width;

    const QPen before = painter.pen();
    const QPointF baseline = Baseline(painter, corner);
    QColor rim = context.colours[ColourRole::kDeepWater];
    rim.setAlpha(kRimOpacity);
    painter.setPen(rim);
    for (const QPointF shift : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        painter.drawText(baseline + shift, text);
    }
    painter.setPen(colour);
    painter.drawText(baseline, text);
    painter.setPen(before);
    return width;
}

int DrawLabelBox(const PaintContext& context, QPointF corner, const QColor& colour,
                 const std::optional<QColor>& background, const QString& text) {
    return DrawLabel(context, context.LabelFont(), corner, colour, background, text);
}

int DrawSmallLabel(const PaintContext& context, QPointF corner, const QColor& colour,
                   const std::optional<QColor>& background, const QString& text) {
    return DrawLabel(context, context.SmallFont(), corner, colour, background, text);
}

QRectF DrawTextBlock(const PaintContext& context, QPointF corner, const QColor& background, const QString& text) {
    if (text.isEmpty()) return {};
    QPainter& painter = context.painter;
    const QMarginsF padding(kPadding, 1, kPadding, 1);
    const QRectF frame(corner, QFontMetricsF(context.SmallFont()).size(0, text).grownBy(padding));
    painter.save();
    painter.setFont(context.SmallFont());
    DrawFrame(painter, frame, context.colours.Windows().window.text, background);
    painter.setPen(context.colours[ColourRole::kBlack]);
    painter.drawText(frame.marginsRemoved(padding), Qt::TextDontClip, text);
    painter.restore();
    return frame;
}

int InfoLabels::IndexAt(QPoint pixel) const {
    const auto found = std::find_if(labels_.begin(), labels_.end(), [pixel](const infolabeltyp& label) {
        const QPointF away = label.centre - pixel;
        return std::abs(away.x()) < kHoverReach && std::abs(away.y()) < kHoverReach;
    });
    return found == labels_.end() ? -1 : static_cast<int>(found - labels_.begin());
}

bool DrawInfoLabels(const PaintContext& context, const LegLabels& labels, QPointF a, QPointF b) {
    const auto middle = VisibleLegMiddle(context, a, b, labels.force);
    if (!middle) return false;

    // The texts stand in the two quadrants that the leg does not pass through.
    const double direction = NormaliseCourse(context.ScreenDirection(labels.bearing));
    const double down = (direction > 90 && direction < 180) || direction > 270 ? -1 : 1;
    const QFontMetricsF metrics(context.LabelFont());
    const auto draw = [&](const QString& text, double side) {
        if (text.isEmpty()) return;
        const QPointF half(metrics.horizontalAdvance(text) / 2, metrics.height() / 2);
        const QPointF centre = *middle + side * QPointF(std::max(kLegLabelOffset.x(), half.x() + kPadding),
                                                        down * std::max(kLegLabelOffset.y(), half.y()));
        DrawLabelBox(context, centre - half - QPointF(kPadding, 0), context.colours[ColourRole::kMarinerInfo],
                     std::nullopt, text);
        if (labels.remember && context.info_labels) context.info_labels->Add({text, centre});
    };
    draw(labels.first, -1);
    draw(labels.second, 1);
    return true;
}

}  // namespace kestrova
