/*
 * Paints the anchor watch circle around the middle of a blank picture, once for each mode, and
 * looks at the pixels where its parts should lie. Positions are worked out from range and bearing
 * through the same projection as the viewport, then the pixels of the mode's colour are counted
 * around them.
 */
#include "overlays/bearing_painter.h"

#include "drawing_canvas.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

class AnchorCircleTest : public DrawingCanvas {
protected:
    /// Pixels of this colour within `reach` pixels of the point.
    int ColourNear(QPoint point, ColourRole role, int reach = 2) const {
        // Only opaque pixels of exactly this colour count, so the blended edge of a smoothed line
        // does not. Points outside the picture add nothing.
        int count = 0;
        for (int y = point.y() - reach; y <= point.y() + reach; ++y) {
            for (int x = point.x() - reach; x <= point.x() + reach; ++x)
                count += image.valid(x, y) && qAlpha(image.pixel(x, y)) == 255 &&
                         QColor(image.pixel(x, y)).rgb() == colours[role].rgb();
        }
        return count;
    }
    QPoint PixelAt(double miles, double bearing) const {
        return Projection(viewport).ToPixel(DirPosComputation(viewport.centre, miles, bearing)).toPoint();
    }
};

TEST_F(AnchorCircleTest, TheCircleTakesTheColourOfTheModeAndTheShipSwingsHerLengthFartherOut) {
    constexpr double kRangeNm = 0.1;
    constexpr int kBoatLength = 200;
    // 200 metres are about 0.108 miles, so the outer circle lies at about 0.208, some twice as far
    // out as the inner one.
    const double swing_nm = kRangeNm + kBoatLength / kMetresPerNm;
    // The last case is a value other than these three modes, which must still be drawn, in black.
    const struct {
        AnchorWatchMode mode;
        ColourRole role;
    } cases[] = {{AnchorWatchMode::kView, ColourRole::kBlue},
                 {AnchorWatchMode::kWarn, ColourRole::kYellow},
                 {AnchorWatchMode::kAlarm, ColourRole::kRed},
                 {static_cast<AnchorWatchMode>(4), ColourRole::kBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Paint([&](const PaintContext& context) {
            DrawAnchorCircle(context, viewport.centre, kRangeNm, c.mode, kBoatLength);
        });
        for (const double bearing : {0, 90, 225}) EXPECT_GT(ColourNear(PixelAt(kRangeNm, bearing), c.role), 0);
        // An anchor at each quarter, which fills more than the line does there; none between them.
        for (const double bearing : {0, 90, 180, 270})
            EXPECT_GT(ColourNear(PixelAt(kRangeNm, bearing), c.role, 6), 30) << bearing;
        // A reach of 6 looks at 13 by 13 pixels. The line alone covers fewer than 30 of these, an
        // anchor more, so the count tells them apart.
        EXPECT_LT(ColourNear(PixelAt(kRangeNm, 45), c.role, 6), 30);
        EXPECT_GT(ColourNear(kMiddle, c.role, 3), 0) << "the square at the anchor itself";
        EXPECT_EQ(ColourNear(kMiddle, c.role, 1), 0) << "only its outline";
        // Dotted: somewhere along a short stretch of it.
        int swing = 0;
        for (const double bearing : {88, 89, 90, 91, 92}) swing += ColourNear(PixelAt(swing_nm, bearing), c.role);
        EXPECT_GT(swing, 0);
        // Counts ink of whatever colour, so nothing drawn in another one slips through.
        EXPECT_EQ(InkNear(PixelAt((kRangeNm + swing_nm) / 2, 90), 3), 0) << "nothing between the two circles";
    }
}

}  // namespace
}  // namespace kestrova
