/*
 * Draws texts with a rim or in a frame, and finds places where they do not cover each other. The
 * boxed and small labels share DrawLabel, which falls back on DrawChartText when there is no
 * background. DrawInfoLabels and DrawClearChartText test candidate places against the context's
 * LabelSpace and then take the one used, so the order of drawing decides which text gives way.
 * Without a LabelSpace they use their first choice.
 */
#include "overlays/drawing/labels.h"

#include <QFontMetricsF>

#include "geo/units.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

// DrawLabel and the frames in DrawInfoLabels must use the same padding, or the place tested and
// taken would not be the place drawn.
constexpr double kPadding = 3;
constexpr double kCornerRadius = 3;
// Half the side of the square around a label's centre in which the pointer finds it.
constexpr double kHoverReach = 20;
// The least distance, across and down, from the point on the leg to a text's centre.
constexpr QPointF kLegLabelOffset(25, 15);
constexpr int kRimOpacity = 110;

// Leaves its pen and brush set, so callers save the painter first. DrawLabel relies on that pen to
// write its text in the outline's colour.
void DrawFrame(QPainter& painter, const QRectF& frame, const QColor& outline, const QColor& background) {
    painter.setPen(outline);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(Crisp(painter, frame.topLeft()), Crisp(painter, frame.bottomRight())), kCornerRadius,
                            kCornerRadius);
}

// Qt draws from the baseline, while callers give the top left corner: with an ascent of 12, a
// corner at y 100 gives a baseline near 112.
QPointF Baseline(const QPainter& painter, QPointF corner) {
    return Crisp(painter, corner + QPointF(0, QFontMetricsF(painter.font()).ascent()), 0);
}

int DrawLabel(const PaintContext& context, const QFont& font, QPointF corner, const QColor& colour,
              const std::optional<QColor>& background, const QString& text) {
    if (text.isEmpty()) return 0;
    QPainter& painter = context.painter;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // Padded even without a background, so a text stands at the same place whether boxed or plain.
    const QPointF text_corner = corner + QPointF(kPadding, 0);
    painter.save();
    painter.setFont(font);
    if (background) {
        // A text 40 wide gets a frame of 46, yet the function returns 40.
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
    // A text too far outside the window is not drawn, but its width is still returned, so a caller
    // can lay out what follows.
    if (!context.IsNearWindow(corner, width + painter.fontMetrics().height())) return width;

    const QPen before = painter.pen();
    const QPointF baseline = Baseline(painter, corner);
    QColor rim = context.colours[ColourRole::kDeepWater];
    rim.setAlpha(kRimOpacity);
    painter.setPen(rim);
    // Four half-transparent copies, each shifted by one pixel, make the rim. The text itself must
    // come after them to lie on top.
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
    // Measured with its line breaks: a text of 100 by 40 gets a frame of 106 by 42.
    const QRectF frame(corner, QFontMetricsF(context.SmallFont()).size(0, text).grownBy(padding));
    painter.save();
    painter.setFont(context.SmallFont());
    DrawFrame(painter, frame, context.colours.Windows().window.text, background);
    // Must follow DrawFrame, which leaves the pen in the outline's colour.
    painter.setPen(context.colours[ColourRole::kBlack]);
    painter.drawText(frame.marginsRemoved(padding), Qt::TextDontClip, text);
    painter.restore();
    return frame;
}

int InfoLabels::IndexAt(QPoint pixel) const {
    // The reach is exclusive on both axes: 19 pixels away is a hit, 20 is not. Where labels crowd
    // together, the one added first wins.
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
    // With the leg pointing up and right at 45 degrees, this is 1: the first text goes upper left,
    // the second lower right. At 135 degrees it is -1, giving lower left and upper right. The
    // first text is thus on the left either way.
    const double down = (direction > 90 && direction < 180) || direction > 270 ? -1 : 1;
    const QFontMetricsF metrics(context.LabelFont());
    const auto frame = [&](const QString& text, double side, QPointF at) {
        if (text.isEmpty()) return QRectF();
        const QPointF half(metrics.horizontalAdvance(text) / 2, metrics.height() / 2);
        // A wide text moves out until its box just touches the point's vertical: at 60 wide, its
        // centre lies 30 + 3 = 33 pixels away instead of 25.
        const QPointF centre = at + side * QPointF(std::max(kLegLabelOffset.x(), half.x() + kPadding),
                                                   down * std::max(kLegLabelOffset.y(), half.y()));
        return QRectF(centre - half - QPointF(kPadding, 0), QSizeF(2 * half.x() + 2 * kPadding, 2 * half.y()));
    };

    // Along the leg, a step of a text's height at a time, as far as the leg's visible part reaches.
    QPointF at = *middle;
    if (LabelSpace* space = context.label_space) {
        const QLineF leg(a, b);
        // One and a half text heights along the leg, so 24 pixels for a height of 16. A leg
        // without length has no direction and gets no step.
        const QPointF step = leg.length() > 0 ? (b - a) / leg.length() * metrics.height() * 1.5 : QPointF();
        const QRectF window = context.Window();
        constexpr int kMostSteps = 4;
        // Tries the nearest places first, up to four steps either way. When none is clear, the
        // texts stay at the middle and may overlap others.
        for (int n = 0; n <= 2 * kMostSteps; ++n) {
            // 0, 1, -1, 2, -2, ... steps from the middle.
            const int steps = (n + 1) / 2 * (n % 2 == 1 ? 1 : -1);
            const QPointF tried = *middle + step * steps;
            // How far along the leg the place lies, 0 at a and 1 at b. For a leg from (0, 0) to
            // (100, 0), a place at (120, 0) gives 1.2 and is passed over.
            const double along = QPointF::dotProduct(tried - a, b - a) / (leg.length() * leg.length());
            if (!window.contains(tried) || along < 0 || along > 1) continue;
            const QRectF first = frame(labels.first, -1, tried);
            const QRectF second = frame(labels.second, 1, tried);
            // Both texts must be clear at the same step, so that they stay opposite each other. A
            // missing text counts as clear.
            if ((first.isEmpty() || space->IsClear(first)) && (second.isEmpty() || space->IsClear(second))) {
                at = tried;
                break;
            }
        }
    }
    for (const auto& [text, side] : {std::pair(labels.first, -1.0), std::pair(labels.second, 1.0)}) {
        const QRectF place = frame(text, side, at);
        if (place.isEmpty()) continue;
        DrawLabelBox(context, place.topLeft(), context.colours[ColourRole::kMarinerInfo], std::nullopt, text);
        if (context.label_space) context.label_space->Take(place);
        // The centre kept here is what IndexAt compares with the pointer and where
        // DrawHoveredLabel puts its box.
        if (labels.remember && context.info_labels) context.info_labels->Add({text, place.center()});
    }
    return true;
}

bool LabelSpace::IsClear(const QRectF& place) const {
    // Places that merely share an edge do not intersect, so texts may stand flush against each
    // other.
    return std::ranges::none_of(taken_, [&place](const QRectF& taken) { return taken.intersects(place); });
}

QRectF LabelSpace::TakeFirstClear(std::span<const QRectF> places) {
    if (places.empty()) return {};
    const auto clear = std::ranges::find_if(places, [this](const QRectF& place) { return IsClear(place); });
    // The fallback is taken as well, although it overlaps, so later texts still avoid it.
    const QRectF place = clear != places.end() ? *clear : places.front();
    Take(place);
    return place;
}

int DrawClearChartText(const PaintContext& context, std::span<const QPointF> corners, const QColor& colour,
                       const QString& text) {
    if (corners.empty() || text.isEmpty()) return 0;
    if (!context.label_space) return DrawChartText(context, corners.front(), colour, text);
    // Measured in the painter's own font, because DrawChartText draws in that one and not in the
    // LabelFont.
    const QFontMetricsF metrics(context.painter.font());
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    std::vector<QRectF> places;
    for (const QPointF corner : corners) places.emplace_back(corner, size);
    // The place found starts at one of the given corners, so its top left is the corner to draw
    // at. It stays taken even if the text proves too far outside the window to be drawn.
    return DrawChartText(context, context.label_space->TakeFirstClear(places).topLeft(), colour, text);
}

}  // namespace kestrova
