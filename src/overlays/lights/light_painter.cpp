/*
 * Draws lights in separate passes that share the PaintContext and the LightList: sector limits
 * with range circles, labels for lights without a rhythm, flares, and the boxed label of one
 * light. Sector limits reach DrawSector either from a selected light or from the narrow-sector
 * pass, and DrawSectorLeg then lays a coloured dashed line beside a black one. Bearings, ranges
 * and heights are stored in tenths and divided by ten just before use. DrawLightFlare leaves its
 * pen and brush set on the painter, so later drawing must set its own.
 */
#include "overlays/lights/light_painter.h"

#include <algorithm>

#include "chartview/light_rhythm.h"
#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/paint_context.h"

namespace kestrova {
namespace {

// The header promises a reach of kFlareReach, 9 pixels, so a larger radius here has to be matched
// there.
constexpr double kFlareRadius = 7;
constexpr double kSideBySide = 2;  // between a dark line and its coloured twin

QColor ColourOf(const PaintContext& context, LightColour colour) {
    switch (colour) {
        case LightColour::kRed: return context.colours[ColourRole::kLightRed];
        case LightColour::kGreen: return context.colours[ColourRole::kLightGreen];
        case LightColour::kOrange: return context.colours[ColourRole::kOrange];
        default: return context.colours[ColourRole::kLightYellow];
    }
}

/// `inward` is the turn from the limit towards the sector, where the coloured line runs.
void DrawSectorLeg(const PaintContext& context, const LightRecord& light, int tenths, double inward, double miles) {
    // Bearings are in tenths of a degree and run outwards from the light: 2255 becomes 225.5. The
    // coloured line is the same leg shifted by 2 pixels on the screen, so the pair keeps its
    // spacing at every scale.
    const double bearing = tenths / 10.0;
    const QPointF start = context.ToPixel(light.position);
    const QPointF end = context.ToPixel(RL_DirPosComputation(light.position, miles, bearing));
    const QPointF beside = PointToward({}, context.ScreenDirection(bearing) + inward, kSideBySide);
    DrawStyledLine(context.painter, context.colours[ColourRole::kChartBlack], 1, start, end, LineStyle::kDash);
    DrawStyledLine(context.painter, ColourOf(context, light.colour), kSideBySide, start + beside, end + beside,
                   LineStyle::kDash);
}

void DrawSector(const PaintContext& context, const LightRecord& light, int range) {
    // A sector runs clockwise from start to end, so its inside lies 90 degrees to the right of the
    // first limit and 90 to the left of the second. A range of 150 gives legs of 15 miles.
    DrawSectorLeg(context, light, light.sector_start, 90, range / 10.0);
    DrawSectorLeg(context, light, light.sector_end, -90, range / 10.0);
}

void DrawSelected(const PaintContext& context, const SelectedLight& selected) {
    int least_range = INT_MAX;
    for (const LightRecord& sector : selected.sectors) {
        // Equal limits bound no sector, so there are no legs to draw; the range circle below is
        // still drawn.
        if (sector.sector_start == sector.sector_end) continue;
        least_range = std::min<int>(least_range, sector.range);
        if (selected.all_colours)
            DrawSector(context, sector, least_range);
        else if (sector.colour == LightColour::kWhite)
            DrawSector(context, sector, sector.range);
    }
    const QPointF centre = context.ToPixel(selected.position);
    // There must be at least one sector, as the first record gives the height for the whole light.
    const double radius =
        context.PixelsPerNm() * GeographicRange(selected.sectors.front().height / 10.0, context.settings.conn_height);
    DrawCircle(context.painter, StyledPen(context.colours[ColourRole::kLightYellow], kSideBySide, LineStyle::kDash),
               centre, radius);
    DrawCircle(context.painter, StyledPen(context.colours[ColourRole::kChartBlack], 1, LineStyle::kDash), centre,
               radius + kSideBySide);
}

}  // namespace

void DrawLightSectors(const PaintContext& context, const LightList& list, bool narrow_sectors) {
    for (const SelectedLight& selected : list.SelectedLights()) DrawSelected(context, selected);
    if (!narrow_sectors) return;
    for (const ShownLight& light : list.Lights()) {
        if (light.in_sector && light.colour == LightColour::kWhite && light.IsNarrow())
            DrawSector(context, light, light.range);
    }
}

void DrawUnflashedLabels(const PaintContext& context, const LightList& list) {
    std::optional<QPoint> labelled;
    for (const ShownLight& light : list.Lights()) {
        // The exchange runs only for a light that passes the first two tests, so a skipped light
        // does not disturb `labelled`. Of successive candidates at one pixel, the first alone is
        // labelled.
        if (HasRhythm(light) || light.character == kFixedLight || std::exchange(labelled, light.pixel) == light.pixel)
            continue;
        DrawLabelBox(context, light.pixel + QPoint(15, -6), context.colours[ColourRole::kBlack], std::nullopt,
                     LightCharacteristicText(light));
    }
}

void DrawLightFlare(const PaintContext& context, const ShownLight& light) {
    // A light outside the window shows no flare, not even half of one at its edge.
    if (!light.lit || !context.Window().contains(light.pixel)) return;
    context.painter.setPen(context.colours[ColourRole::kOutline]);
    context.painter.setBrush(ColourOf(context, light.colour));
    context.painter.drawEllipse(context.ToPixel(light.position), kFlareRadius, kFlareRadius);
}

void DrawLightFlares(const PaintContext& context, const LightList& list) {
    for (const ShownLight& light : list.Lights()) DrawLightFlare(context, light);
}

int DrawLightLabel(const PaintContext& context, const LightList& list, const ShownLight& light) {
    constexpr double kLabelGap = 8;  // Pixels right of the light.
    const QColor ink = context.colours[ColourRole::kBlack];
    const QColor ground = context.colours.Windows().window.background;
    const QPointF corner = light.pixel + QPointF(kLabelGap, 0);
    const double line = QFontMetricsF(context.LabelFont()).height() + 3;
    // Names kept at one position are written one over the other, so the last stands on top.
    int name_width = 0;
    for (const QString& name : list.LightNames(light))
        name_width = DrawLabelBox(context, corner - QPointF(0, line), ink, ground, name);
    return std::max(name_width, DrawLabelBox(context, corner, ink, ground, LightCharacteristicText(light)));
}

}  // namespace kestrova
