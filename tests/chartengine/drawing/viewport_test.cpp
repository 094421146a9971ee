/*
 * Checks the conversion between positions and pixels against figures that can be worked out by
 * hand. It covers the Mercator northing, the scale and rotation about the centre, the way back
 * from pixel to position, and the visible box, also across the 180th meridian.
 */
#include "chartengine/view/viewport.h"

#include <QLineF>

#include "chartengine/view/mercator.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// At 4 pixels a millimetre one pixel is 0.25 mm of the picture, which at 1:50000 is 12.5 m on the
// ground.
Viewport ViewOf(LatLon centre, double scale, double rotation = 0) {
    return {
        .centre = ToGeoPoint(centre), .scale = scale, .rotation = rotation, .size = {1001, 800}, .pixels_per_mm = 4};
}

TEST(Viewport, NorthingsAreTheMeridionalPartsOfWgs84) {
    const auto minutes = [](double degrees) { return MercatorNorthing(deg2nrm(degrees)) / kChartUnitsPerDegree * 60; };
    EXPECT_NEAR(minutes(45), 3013.65, 0.01);
    EXPECT_NEAR(minutes(-60), -4507.40, 0.01);
    // The northing grows without bound towards the pole, so it has to be limited to stay finite
    // there.
    EXPECT_TRUE(std::isfinite(minutes(90)));
}

TEST(Viewport, ScaleIsTrueAtTheCentreAndTheRotationPointsUp) {
    // At 60 degrees a minute of latitude is 1856.87 m and one of longitude 930.00 m; a pixel is 12.5 m.
    const GeoPoint north = ToGeoPoint(LatLon{60 + 1 / 60.0, 5});
    const GeoPoint east = ToGeoPoint(LatLon{60, 5 + 1 / 60.0});
    const Viewport north_up = ViewOf({60, 5}, 50000);
    EXPECT_EQ(north_up.ToPixel(north_up.centre), QPointF(500, 400));
    // Pixel rows count downwards, so north is the smaller y: 1856.87 m / 12.5 m = 148.55 pixels.
    EXPECT_NEAR(north_up.ToPixel(north).y(), 400 - 148.55, 0.1);
    EXPECT_NEAR(north_up.ToPixel(east).x(), 500 + 74.4, 0.01);

    // With 90 degrees up, east points to the top and north to the left.
    const Viewport east_up = ViewOf({60, 5}, 50000, 90);
    EXPECT_NEAR(east_up.ToPixel(east).y(), 400 - 74.4, 0.01);
    EXPECT_NEAR(east_up.ToPixel(north).x(), 500 - 148.55, 0.1);
}

TEST(Viewport, PixelsComeBackAndLieInTheVisibleBox) {
    for (const Viewport& view :
         {ViewOf({-33, 151}, 1500, 17), ViewOf({65, 179.9}, 3e6, 250), ViewOf({80.5, -179}, 1e5)}) {
        for (const QPointF pixel : {QPointF(1, 1), QPointF(1000, 3), QPointF(2, 799), QPointF(1000, 799)}) {
            const GeoPoint position = view.ToGeo(pixel);
            EXPECT_LT(QLineF(view.ToPixel(position), pixel).length(), 0.05);
            EXPECT_TRUE(view.VisibleBox().Contains(position));
        }
    }
    // A box over the 180th meridian has its west edge numerically beyond its east edge.
    const GeoRect across = ViewOf({65, 179.9}, 3e6).VisibleBox();
    EXPECT_GT(across.west, across.east);
    // 1001 pixels at this scale span some 75000 km, more than the equator, so the width stops at
    // the whole world.
    EXPECT_EQ(ViewOf({0, 40}, 3e8).VisibleBox().Width(), GeoRect::World().Width());
}

}  // namespace
}  // namespace kestrova
