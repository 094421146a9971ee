#include "overlays/drawing/speed_vector.h"

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/pixel_lines.h"

namespace kestrova {
namespace {

constexpr double kLongestTurn = 359;
// Pixels along the turn, whatever its radius: long dashes, so that the bend reads at a glance.
constexpr double kTurnDash = 41.34;
constexpr double kTurnGap = 13.78;
// The turn is drawn finer than a straight vector, whatever that one's width.
constexpr double kTurnWidth = 2;
// The relative mark stands below right of the vector's end, clear of the line.
constexpr QPointF kRelativeMarkOffset(2, 2);

}  // namespace

GeoPoint VectorEnd(GeoPoint start, double course, double speed, int minutes) {
    return speed > 0 ? DirPosComputation(start, minutes * speed / 60, course) : start;
}

void DrawSpeedVector(const PaintContext& context, const SpeedVector& vector) {
    const QPointF end = context.ToPixel(
        vector.end.value_or(VectorEnd(vector.start, vector.course, vector.speed, context.settings.OwnVectorMinutes())));
    DrawQuickLine(context.painter, vector.colour, vector.width, context.ToPixel(vector.start), end, LineStyle::kDash);
    if (vector.relative) DrawSmallLabel(context, end + kRelativeMarkOffset, vector.colour, std::nullopt, "R");
}

void DrawCurvedVector(const PaintContext& context, const SpeedVector& vector, double rate_of_turn) {
    const double turn = std::clamp(context.settings.OwnVectorMinutes() * rate_of_turn, -kLongestTurn, kLongestTurn);
    const double radius = vector.speed / 60 * context.PixelsPerNm() / deg2rad(std::abs(rate_of_turn));
    const double to_centre = context.ScreenDirection(vector.course) + (rate_of_turn > 0 ? 90 : -90);
    QPen pen = StyledPen(vector.colour, kTurnWidth);
    pen.setDashPattern({kTurnDash / kTurnWidth, kTurnGap / kTurnWidth});
    RasteriseArc(context.painter, pen, PointToward(context.ToPixel(vector.start), to_centre, radius), radius,
                 to_centre + 180, turn);
}

}  // namespace kestrova
