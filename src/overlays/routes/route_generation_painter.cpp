/*
 * Draws the planning data of the routes manager over the chart: first the chosen passage as a
 * hatched area, then the restrictions, then the preview legs on top. It only reads the manager and
 * keeps nothing between paints, so each paint shows what the manager holds at that moment. The
 * restrictions and legs also need the planning window; the passage does not.
 */
#include "overlays/routes/route_generation_painter.h"

#include <QPolygonF>

namespace kestrova {
namespace {

constexpr int kBoldWidth = 3;

}  // namespace

void RouteGenerationPainter::Paint(const PaintContext& context) const {
    if (!manager_ || !manager_->Attached) return;
    // Each part stands alone: a fault in one leaves the others drawn.
    for (const auto part : {&RouteGenerationPainter::PaintPassage, &RouteGenerationPainter::PaintRestrictions,
                            &RouteGenerationPainter::PaintLegs}) {
        try {
            (this->*part)(context);
        } catch (const std::exception&) {
        }
    }
}

void RouteGenerationPainter::PaintPassage(const PaintContext& context) const {
    if (!manager_->PassageShapeShown || manager_->PassageShape.empty()) return;
    QPolygonF outline;
    // The outline need not repeat its first point, since drawPolygon joins the last one to it.
    for (const GeoPoint& point : manager_->PassageShape) outline << context.ToPixel(point);
    const QColor& red = context.colours[ColourRole::kRed];
    context.painter.setPen(QPen(red, kBoldWidth));
    context.painter.setBrush(QBrush(red, Qt::HorPattern));
    context.painter.drawPolygon(outline);
}

void RouteGenerationPainter::PaintRestrictions(const PaintContext& context) const {
    if (!window_shown_() || manager_->Restrictions.empty()) return;
    context.painter.setPen(QPen(context.colours[ColourRole::kRed], kBoldWidth));
    // One line joins points 0 and 3 of the restriction; the points between them are not drawn.
    for (const TCRoutesRestriction& restriction : manager_->Restrictions)
        context.painter.drawLine(context.ToPixel(restriction.points[0]), context.ToPixel(restriction.points[3]));
}

void RouteGenerationPainter::PaintLegs(const PaintContext& context) const {
    if (!window_shown_() || manager_->Legs.empty()) return;
    for (const TCRoutesLeg& leg : manager_->Legs) {
        // A leg without waypoints is passed over before a pen is chosen; the others are still
        // drawn.
        if (leg.waypoints.empty()) continue;
        // A planned leg is bold; a straight stand-in, which may cross land, is a thin dashed line.
        context.painter.setPen(leg.computed ? QPen(context.colours[ColourRole::kOrange], kBoldWidth)
                                            : QPen(context.colours[ColourRole::kRed], 1, Qt::DashLine));
        QPolygonF line;
        for (const TCRoutesWaypoint& waypoint : leg.waypoints) line << context.ToPixel(waypoint.position);
        context.painter.drawPolyline(line);
    }
}

}  // namespace kestrova
