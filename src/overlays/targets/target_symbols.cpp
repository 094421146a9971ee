/*
 * Builds the symbols as small shapes about a centre in pixels, given with the bow up and then
 * turned, scaled and moved by Placed. The vessel, distress, lost and selection symbols draw with
 * the pen their caller has set, and some leave it with another width. The symbol for an aid to
 * navigation sets its own pens, and chooses between a warning text and a topmark. The ship's
 * outline is only computed here, and is left to the caller to draw.
 */
#include "overlays/targets/target_symbols.h"

#include <QPainterPath>

#include "core/colours/colour_maths.h"
#include "core/state/target_table.h"
#include "geo/units.h"
#include "overlays/drawing/lines.h"

namespace kestrova {
namespace {

constexpr double kAtonMillimetres = 4.28;  // From the centre to a corner.
constexpr double kTopmarkShare = 0.4;

// The values from kNorth on must stay consecutive and in the order of the beacon types, because
// TopmarkShape adds a fixed 11 to a beacon's type: 9 becomes 20 and 19 becomes 30.
enum AtonType {
    kRacon = 2,
    kWreckBuoy = 4,
    kFirstBeacon = 9,
    kNorth = 20,
    kEast,
    kSouth,
    kWest,
    kPortHand,
    kStarboardHand,
    kPreferredPort,
    kPreferredStarboard,
    kIsolatedDanger,
    kSafeWater,
    kSpecialMark,
};

// The steps act on a point in reverse order: scale, turn, then move. With direction 90, scale 10
// and centre (100, 50), the point (0, −1) becomes (0, −10), then (10, 0), then (110, 50). As y
// grows downwards, positive angles turn clockwise.
QPolygonF Placed(const QPolygonF& shape, QPointF centre, double direction, double scale = 1) {
    return QTransform().translate(centre.x(), centre.y()).rotate(direction).scale(scale, scale).map(shape);
}

void DrawDiagonalCross(QPainter& painter, QPointF centre, double reach) {
    painter.drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
    painter.drawLine(centre + QPointF(-reach, reach), centre + QPointF(reach, -reach));
}

// Changes a copy of the current pen, so the colour and line style set by the caller survive.
void SetPenWidth(QPainter& painter, double width) {
    QPen pen = painter.pen();
    pen.setWidthF(width);
    painter.setPen(pen);
}

QPolygonF Diamond(QPointF centre, double size) {
    return Placed(QList<QPointF>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, centre, 0, size);
}

/// It stands on the origin, and is at most two units high, or little more.
QPainterPath TopmarkShape(int type) {
    constexpr double kBar = 0.2;
    QPainterPath path;
    const auto add = [&path](const QPolygonF& outline) {
        path.addPolygon(outline);
        path.closeSubpath();
    };
    // Both arguments are heights above the origin, so a cone with its apex below its base points
    // down. The cases below stack two cones, one from 0 to 1 and one from 1 to 2.
    const auto cone = [&add](double apex, double base) { add(QList<QPointF>{{0, -apex}, {-1, -base}, {1, -base}}); };
    const auto cross = [&add](double direction) {
        QPolygonF outline;
        for (int arm = 0; arm < 4; ++arm) {
            // Each arm adds the two corners of its end and the inner corner towards the next arm,
            // so four turns give one closed outline of twelve points. The centre is one unit up,
            // to stand the cross on the origin.
            outline << Placed(QList<QPointF>{{-kBar, -1}, {kBar, -1}, {kBar, -kBar}}, {0, -1}, direction + 90 * arm);
        }
        add(outline);
    };
    // A beacon has the topmark of the buoy with its function.
    switch (type >= kFirstBeacon && type < kNorth ? type + kNorth - kFirstBeacon : type) {
        case kRacon:
        case kSafeWater: path.addEllipse(QPointF(0, -1), 1, 1); break;
        case kWreckBuoy: cross(0); break;
        case kSpecialMark: cross(45); break;
        case kNorth: cone(1, 0), cone(2, 1); break;
        case kEast: cone(0, 1), cone(2, 1); break;
        case kSouth: cone(0, 1), cone(1, 2); break;
        case kWest: cone(1, 0), cone(1, 2); break;
        case kPortHand:
        case kPreferredPort: path.addRect(-0.5, -2, 1, 2); break;
        case kStarboardHand:
        case kPreferredStarboard: cone(1, 0); break;
        case kIsolatedDanger:
            path.addEllipse(QPointF(0, -0.8), 0.8, 0.8);
            path.addEllipse(QPointF(0, -2.4), 0.8, 0.8);
            break;
        default: break;
    }
    return path;
}

// Gives at most one text, and the order sets which: an aid both off position and unlit reads "Off
// Posn". A virtual aid can only be "Missing"; its other flags are passed over.
QString AtonWarning(std::uint8_t flags) {
    using namespace aton_flag;
    if (flags & kOffPosition) return flags & kVirtual ? "Missing" : "Off Posn";
    if (flags & kVirtual) return {};
    if (flags & kUnlit) return "Unlit";
    return flags & kRaconError ? "Racon err" : "";
}

QColor WarningColour(const PaintContext& context) {
    const QColor& yellow = context.colours[ColourRole::kLightYellow];
    if (context.colours.Scheme() == ColourScheme::kDay) return yellow;
    return WithContrast(yellow, context.colours[ColourRole::kDeepWater], kLeastTargetContrast);
}

/// Yellow needs a dark rim on the day's chart.
void DrawAtonWarning(const PaintContext& context, QPointF right_top, double size, const QString& text) {
    QFont font = context.LabelFont();
    font.setPixelSize(Round(size * 0.5 + 6));
    const QFontMetricsF metrics(font);
    QPainterPath path;
    // addText expects the left end of the baseline, so the corner is moved left by the text's
    // width and down by the ascent.
    path.addText(right_top + QPointF(-metrics.horizontalAdvance(text), metrics.ascent()), font, text);
    // Stroked before the fill, which then covers the inner half and leaves 1.25 pixels of rim
    // around the letters.
    if (context.colours.Scheme() == ColourScheme::kDay) context.painter.strokePath(path, StyledPen(Qt::black, 2.5));
    context.painter.fillPath(path, WarningColour(context));
}

}  // namespace

void DrawVesselTriangle(QPainter& painter, QPointF centre, double size, double direction) {
    painter.drawPolygon(Placed(QList<QPointF>{{0, -1}, {0.5, 0.5}, {-0.5, 0.5}}, centre, direction, size));
}

void DrawSarVesselSymbol(QPainter& painter, QPointF centre, double size, double direction) {
    // A crossed circle, inscribed in a triangle that is `size` high and two thirds of that wide.
    const double half_base = size / 3;
    // The inscribed circle's radius is the area over half the perimeter. A size of 24 gives a half
    // base of 8 and a radius of 192 / 33.3, about 5.8.
    const double radius = size * half_base / (half_base + std::hypot(size, half_base));
    // The origin is the circle's centre, so the base lies one radius behind it. The extra pixel on
    // each side keeps the triangle's stroke off the circle.
    const QPolygonF triangle({{-half_base - 1, radius + 1}, {half_base + 1, radius + 1}, {0, radius - size - 1}});
    painter.drawPolygon(Placed(triangle, centre, direction));
    SetPenWidth(painter, 1);
    painter.drawEllipse(centre, radius, radius);
    DrawDiagonalCross(painter, centre, radius / std::numbers::sqrt2);
}

void DrawSartSymbol(QPainter& painter, QPointF centre) {
    SetPenWidth(painter, 3);
    painter.drawEllipse(centre, 10, 10);
    SetPenWidth(painter, 2);
    DrawDiagonalCross(painter, centre, 6);
}

void DrawLostCross(QPainter& painter, QPointF centre) {
    DrawDiagonalCross(painter, centre, 12);
}

void DrawSelectionBrackets(QPainter& painter, QPointF centre) {
    const QPolygonF corner({{-20, -10}, {-20, -20}, {-10, -20}});
    for (const double turn : {0, 90, 180, 270}) painter.drawPolyline(Placed(corner, Crisp(painter, centre), turn));
}

QPolygonF ShipOutline(const AisStaticData& ship, QPointF antenna, double direction, double pixels_per_metre) {
    const double bow = -ship.dim_a;
    const double stern = ship.dim_b;
    const double port = -ship.dim_c;
    const double starboard = ship.dim_d;
    // The bow tapers over one beam's length: 100 m ahead of the antenna and 10 m to either side
    // put the shoulder at −80. The minimum keeps it from falling behind the stern when the hull is
    // shorter than its beam.
    const double shoulder = std::min(bow + starboard - port, stern);
    const QPointF stem((port + starboard) / 2, bow);
    const QPolygonF hull({stem, {starboard, shoulder}, {starboard, stern}, {port, stern}, {port, shoulder}, stem});
    return Placed(hull, antenna, direction, pixels_per_metre);
}

void DrawAtonSymbol(const PaintContext& context, QPointF centre, const QColor& colour, bool highlighted,
                    std::uint8_t flags, int type) {
    QPainter& painter = context.painter;
    const double size = std::floor(context.Millimetres(kAtonMillimetres));
    const double mark_size = std::floor(size * kTopmarkShare);
    const bool is_virtual = flags & aton_flag::kVirtual;
    const bool is_off = flags & aton_flag::kOffPosition;
    centre = Crisp(painter, centre);

    // Exactly one of the two flags gives a cross; a virtual aid reported missing gets none.
    if (is_virtual != is_off) DrawCross(painter, QPen(colour), centre, mark_size);
    const LineStyle style = is_virtual ? LineStyle::kDot : LineStyle::kSolid;
    if (is_off && context.colours.Scheme() == ColourScheme::kDay) {
        painter.setPen(StyledPen(Qt::black, 3, style));
        painter.drawPolygon(Diamond(centre, size));
    }
    painter.setPen(StyledPen(is_off ? WarningColour(context) : colour, 1.3, style));
    painter.drawPolygon(Diamond(centre, size));

    const QString warning = AtonWarning(flags);
    if (!warning.isEmpty()) {
        DrawAtonWarning(context, centre - QPointF(0, 2.2 * size), size, warning);
    } else if (highlighted || is_virtual) {
        // The topmark's foot stands one pixel above the diamond's upper corner. With a size of 16
        // a unit is 6 pixels, so a mark two units high reaches from 17 to 29 above the centre.
        const QPainterPath topmark =
            QTransform(mark_size, 0, 0, mark_size, centre.x(), centre.y() - size - 1).map(TopmarkShape(type));
        if (type == kRacon) painter.fillPath(topmark, colour);
        painter.strokePath(topmark, StyledPen(colour));
    }
}

}  // namespace kestrova
