/*
 * Draws marks at places fixed to the chart window, such as its edges or a point near its top left,
 * and two more that follow a chart position or a leg's label. The functions share no state and
 * draw at once through the context's painter. ChartNotice draws nothing: it picks a text of the
 * kind that DrawStatusTexts puts at the top. Needle, scale bar and status texts are left out while
 * the chart is panned.
 */
#include "overlays/chart/window_marks.h"

#include "chartview/display_choice.h"
#include "chartview/graticule.h"
#include "core/language/message_texts.h"
#include "core/state/operator_choices.h"
#include "core/state/view_state.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr int kSimulationMarkPixels = 64;
constexpr double kEdgeGap = 6;
constexpr QPointF kNeedleCentre(50, 50);
constexpr double kNeedleHalfLength = 32;
constexpr double kNeedleHalfWidth = 7;

// The width of the box that DrawLabelBox makes, apart from rounding: the gap of 6 equals the
// padding of 3 that it adds on either side.
double LabelWidth(const PaintContext& context, const QString& text) {
    return QFontMetricsF(context.LabelFont()).horizontalAdvance(text) + kEdgeGap;
}

}  // namespace

void DrawSimulationMark(const PaintContext& context, double right_edge) {
    QFont font = context.SmallFont();
    // Set before measuring, since both the painter's metrics and DrawChartText go by the painter's
    // current font.
    font.setPixelSize(kSimulationMarkPixels);
    context.painter.setFont(font);
    const double left = right_edge - context.painter.fontMetrics().horizontalAdvance('S') - kEdgeGap;
    DrawChartText(context, {left, 0}, context.colours[ColourRole::kDanger], "S");
}

void DrawEntryCross(const PaintContext& context, GeoPoint position) {
    const QPen pen = StyledPen(context.colours[ColourRole::kRed]);
    const QPointF centre = Crisp(context.painter, context.ToPixel(position));
    DrawCross(context.painter, pen, centre, 20);
    DrawCircle(context.painter, pen, centre, 10);
}

void DrawCompassNeedle(const PaintContext& context) {
    if (context.panning || PresentationOf(context.settings) != Presentation::kInt1) return;
    QPainter& painter = context.painter;
    // Bearings pass through ScreenDirection, so the needle turns with the chart about its fixed
    // centre.
    const auto point = [&](double bearing, double length) {
        return PointToward(kNeedleCentre, context.ScreenDirection(bearing), length);
    };
    painter.save();
    // Outlined in the chart's own ink: whatever pen the painter held last would shine at night.
    painter.setPen(StyledPen(context.colours[ColourRole::kChartBlack]));
    // Two triangles on one base, 14 pixels wide across the needle. Red, toward north, comes last
    // and so lies over the blue one along that base.
    for (const auto& [bearing, role] : {std::pair(180, ColourRole::kBlue), std::pair(0, ColourRole::kRed)}) {
        painter.setBrush(context.colours[role]);
        painter.drawPolygon(
            QPolygonF{point(90, kNeedleHalfWidth), point(bearing, kNeedleHalfLength), point(270, kNeedleHalfWidth)});
    }
    painter.restore();
    const QSizeF letter = QFontMetricsF(painter.font()).size(0, "N");
    // The letter's middle lies 42 pixels from the centre, 10 beyond the red tip. Half its size
    // comes off because DrawChartText wants the top left corner.
    DrawChartText(context, point(0, kNeedleHalfLength + 10) - QPointF(letter.width(), letter.height()) / 2,
                  context.colours[ColourRole::kMarinerInfo], "N");
}

void DrawScaleBarAndGrid(const PaintContext& context) {
    if (context.panning) return;
    context.painter.setRenderHint(QPainter::Antialiasing, false);
    DrawGraticule(context.painter, context.viewport,
                  {.chart_area = context.Window().toRect(),
                   .zoom_level = context.view.ZoomLevel,
                   .grid = IsGraticuleGridShown(context.settings)},
                  context.colours);
}

QString ChartNotice(const ViewState& view, const OperatorChoices& choices, const MessageTexts& texts) {
    // A replay outranks whatever the chart's own status would say.
    if (choices.ReplayActive) return texts[MessageText::kNoticeReplay];
    switch (view.ChartStatusCode) {
        case ChartStatus::kNormal: return {};
        case ChartStatus::kLargerScaleAvailable: return texts[MessageText::kNoticeLargerScale];
        case ChartStatus::kNoChart: return texts[MessageText::kNoticeNoChart];
        case ChartStatus::kNotOfficial: return view.Cm93InUse ? texts[MessageText::kNoticeNotOfficial] : QString();
    }
    // Reached only by a value outside the cases above. With no default there, a compiler can warn
    // when a new status is not handled.
    return {};
}

void DrawStatusTexts(const PaintContext& context, const QString& notice) {
    if (context.panning) return;
    const WindowColours& windows = context.colours.Windows();
    const QRectF window = context.Window();
    // An empty notice draws nothing here, but the unit below still appears. Truncating keeps the
    // box on a whole pixel: centre 400 and width 107 give 346.5, so 346.
    DrawLabelBox(context, {std::trunc(window.center().x() - LabelWidth(context, notice) / 2), 0}, windows.window.text,
                 windows.window.background, notice);

    const QString unit = "meter";
    const QPointF size(LabelWidth(context, unit), QFontMetricsF(context.LabelFont()).height());
    // Box and gap are both taken off the corner: in a window of 800 by 600, a box of 46 by 16
    // starts at (748, 578).
    DrawLabelBox(context, window.bottomRight() - size - QPointF(kEdgeGap, kEdgeGap),
                 context.colours[ColourRole::kBlack], windows.face, unit);
}

void DrawHoveredLabel(const PaintContext& context, const InfoLabels& labels, int index) {
    // Covers the -1 that IndexAt returns for none, and an index beyond the labels now held.
    if (index < 0 || index >= std::ssize(labels.All())) return;
    const infolabeltyp& label = labels.All()[index];
    const QPointF size(LabelWidth(context, label.text), QFontMetricsF(context.LabelFont()).height());
    // Centred on the remembered middle and in the same font, the filled box covers the plain label
    // that DrawInfoLabels drew there.
    DrawLabelBox(context, label.centre - size / 2, context.colours[ColourRole::kMarinerInfo],
                 context.colours.Windows().window.background, label.text);
}

}  // namespace kestrova
