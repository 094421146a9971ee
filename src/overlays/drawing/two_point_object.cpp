/*
 * Paints the shapes that two positions define: circles, rectangles and several kinds of line.
 * DrawTwoPointObject saves the painter and builds a ShapePainter, which works out the pixels, the
 * colour role and the pen once; Paint then picks the routine for the shape. The routines share
 * those values and set the painter's pen and brush as they need, because the restore afterwards
 * undoes it. BearingLineText uses none of this state and only turns a bearing into text.
 */
#include "overlays/drawing/two_point_object.h"

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/user_symbols.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kLastHatchedCode = 20;
constexpr int kSelectedRole = static_cast<int>(ColourRole::kRed);

/// Paints one object with its pixels and its pen worked out.
class ShapePainter {
public:
    // Members are initialised in the order of their declaration, so hatched_ has to stay declared
    // before role_, and role_ before pen_. Code 5 gives a hatched shape in role 5; code 25 gives
    // an outline in role 5, and so does 125, once RoleOfColourCode has taken off the 100.
    ShapePainter(const PaintContext& context, const TwoPointObject& object)
        : context_(context),
          painter_(context.painter),
          object_(object),
          first_(context.ToPixel(object.first)),
          second_(context.ToPixel(object.second)),
          hatched_(RoleOfColourCode(object.colour_code) <= kLastHatchedCode),
          role_(RoleOfColourCode(object.colour_code) - (hatched_ ? 0 : kLastHatchedCode)),
          pen_(StyledPen(context.colours.ByNumber(role_),
                         hatched_ && object.shape != TwoPointShape::kBearingLine ? 1 : 2)) {}

    void Paint() const {
        // Measured in pixels, so an object whose two points fall together at a small scale shows
        // again when the chart is zoomed in.
        if (QLineF(first_, second_).length() < 0.5) return;
        switch (object_.shape) {
            case TwoPointShape::kCircle:
            case TwoPointShape::kAnchorWatchCircle: return PaintCircle();
            case TwoPointShape::kRectangle: return PaintRectangle();
            case TwoPointShape::kBearingLine: return PaintBearingLine();
            case TwoPointShape::kIndexLine: return PaintIndexLine();
            default: return PaintLine();
        }
    }

private:
    // Selection is told by colour alone: a shape in the red role counts as selected, whether it is
    // hatched or outlined.
    bool IsSelected() const { return role_ == kSelectedRole; }
    bool ShowsHandles() const { return IsSelected() && object_.handles; }
    // Taken from the positions and not from the pixels, so that a rotated view does not change the
    // figure.
    double Bearing() const { return RL_InvPosComputation(object_.first, object_.second).bearing; }

    void PaintEndMark(QPointF point) const {
        if (!context_.IsNearWindow(point, 4)) return;
        painter_.setPen(pen_);
        // Hatch leaves its pattern in the brush, and drawRect would fill the square with it.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(Crisp(painter_, point, pen_.widthF()) - QPointF(3, 3), QSizeF(6, 6)));
    }

    // Leaves the painter without a pen, so whatever draws the border next has to set one. Call it
    // before the border, which then lies on top of the pattern.
    void Hatch(const QPolygonF& area) const {
        if (!hatched_) return;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QBrush(pen_.color(), Qt::BDiagPattern));
        painter_.drawPolygon(area);
    }

    void PaintCircle() const {
        constexpr int kHatchCorners = 360;
        const double radius = QLineF(first_, second_).length();
        QPolygonF area;
        // One corner a degree is close enough: at a radius of 1000 pixels the edges stay within
        // 0.04 pixel of the circle. An outlined circle skips the loop, as Hatch would not use the
        // corners.
        for (int i = 0; hatched_ && i < kHatchCorners; ++i) area << PointToward(first_, i, radius);
        Hatch(area);
        DrawCircle(painter_, pen_, first_, radius);
        PaintEndMark(first_);

        const bool anchor = object_.shape == TwoPointShape::kAnchorWatchCircle;
        // An anchor watch circle shows its four handles whether selected or not; a plain circle
        // needs to be selected, and then gets the information mark at its centre too.
        if (!anchor && !ShowsHandles()) return;
        if (!anchor) DrawUserSymbol(context_, kSymbolInformation, kSelectedRole, first_);
        for (const double direction : {0, 90, 180, 270}) {
            DrawUserSymbol(context_, anchor ? kSymbolAnchorHandle : kSymbolHandle, role_,
                           PointToward(first_, direction, radius));
        }
    }

    void PaintRectangle() const {
        // The other two corners pair the La of one position with the Fi of the other. Each corner
        // is projected by itself, so the rectangle turns with the chart. The fifth point repeats
        // the first to close the border.
        QPolygonF corners{first_, context_.ToPixel({object_.second.La, object_.first.Fi}), second_,
                          context_.ToPixel({object_.first.La, object_.second.Fi}), first_};
        for (QPointF& corner : corners) corner = Crisp(painter_, corner, pen_.widthF());
        Hatch(corners);
        DrawPolyline(painter_, pen_, corners);
        PaintEndMark(first_);
        if (!ShowsHandles()) return;
        DrawUserSymbol(context_, kSymbolInformation, kSelectedRole, first_);
        // Only four, because the fifth corner is the first again and would get a second handle.
        for (const QPointF corner : corners.first(4)) DrawUserSymbol(context_, kSymbolHandle, role_, corner);
    }

    void PaintBearingLine() const {
        DrawPolyline(painter_, pen_, {first_, second_});
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(pen_.color());
        if (context_.IsNearWindow(first_, 4)) painter_.drawEllipse(first_, 4, 4);
        if (!object_.labelled) return;
        DrawInfoLabels(context_, {.first = BearingLineText(Bearing()), .second = {}, .bearing = Bearing()}, second_,
                       first_);
    }

    void PaintIndexLine() const {
        const IndexLineLook& look = object_.index_line;
        const bool placing = look.placing_width > 0;
        const double width = placing ? look.placing_width : look.primary_route ? 2 : 1;
        DrawStyledLine(painter_, context_.colours[ColourRole::kMagenta], width, first_, second_,
                       LineStyle::kDashDotDot);
        if (look.end_marks) {
            PaintEndMark(first_);
            PaintEndMark(second_);
        }
        if (!object_.labelled) return;
        // Where the legs are labelled, the course stands there already.
        const int degrees = placing ? Truncate(look.leg_course) : Round(look.leg_course);
        // The remainder is for rounding: a stored leg course of 359.6 becomes 360 and reads 000T,
        // while a line being placed cuts it to 359T.
        const QString course = context_.settings.info_lane ? QString() : Format("%03dT", degrees % 360);
        DrawInfoLabels(
            context_,
            {.first = Format("%.2f NM", look.offset), .second = course, .bearing = Bearing(), .remember = true},
            second_, first_);
    }

    void PaintLine() const {
        const bool dashed = object_.shape == TwoPointShape::kDashedLine;
        DrawStyledLine(painter_, pen_.color(), dashed ? 1 : pen_.widthF(), first_, second_,
                       dashed ? LineStyle::kDash : LineStyle::kSolid);
        PaintEndMark(first_);
        if (ShowsHandles()) DrawUserSymbol(context_, kSymbolHandle, role_, first_);
    }

    const PaintContext& context_;
    QPainter& painter_;
    const TwoPointObject& object_;
    QPointF first_;
    QPointF second_;
    bool hatched_;
    int role_;
    QPen pen_;
};

}  // namespace

void DrawTwoPointObject(const PaintContext& context, const TwoPointObject& object) {
    context.painter.save();
    ShapePainter(context, object).Paint();
    context.painter.restore();
}

// The 1e-6 lifts a product that floating point leaves just under a whole tenth, which the cut
// would otherwise lower by one.
QString BearingLineText(double bearing) {
    // Cut off, not rounded: nothing reads 360.0.
    const int tenths = Truncate(NormaliseCourse(bearing) * 10 + 1e-6) % 3600;
    // 45.27 gives 452 tenths and reads 045.2 (225.2). For 200.0 the reciprocal reaches 3800 tenths
    // and wraps to 020.0.
    return Format("%05.1f (%05.1f)", tenths / 10.0, (tenths + 1800) % 3600 / 10.0);
}

}  // namespace kestrova
