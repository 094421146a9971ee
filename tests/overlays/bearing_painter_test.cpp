#include "overlays/bearing_painter.h"

#include "drawing_canvas.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

class AnchorCircleTest : public DrawingCanvas {
protected:
    /// Pixels of this colour within 2 pixels of the point.
    int ColourNear(QPoint point, ColourRole role) const {
        int count = 0;
        for (int y = point.y() - 2; y <= point.y() + 2; ++y) {
            for (int x = point.x() - 2; x <= point.x() + 2; ++x)
                count += image.valid(x, y) && QColor(image.pixel(x, y)).rgb() == colours[role].rgb();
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
    const double swing_nm = kRangeNm + kBoatLength / kMetresPerNm;
    const struct {
        AnchorWatchMode mode;
        ColourRole role;
    } cases[] = {{AnchorWatchMode::kView, ColourRole::kBlue},
                 {AnchorWatchMode::kWarn, ColourRole::kYellow},
                 {AnchorWatchMode::kAlarm, ColourRole::kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Paint([&](const PaintContext& context) {
            DrawAnchorCircle(context, viewport.centre, kRangeNm, c.mode, kBoatLength);
        });
        for (const double bearing : {0, 90, 225}) EXPECT_GT(ColourNear(PixelAt(kRangeNm, bearing), c.role), 0);
        EXPECT_GT(ColourNear(kMiddle, c.role), 0) << "the anchor itself";
        // Dotted: somewhere along a short stretch of it.
        int swing = 0;
        for (const double bearing : {88, 89, 90, 91, 92}) swing += ColourNear(PixelAt(swing_nm, bearing), c.role);
        EXPECT_GT(swing, 0);
        EXPECT_EQ(InkNear(PixelAt((kRangeNm + swing_nm) / 2, 90), 3), 0) << "nothing between the two circles";
    }
}

}  // namespace
}  // namespace kestrova
