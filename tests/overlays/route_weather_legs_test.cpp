/*
 * Paints rows of weather points onto the test canvas and reads single pixels back to check how
 * point states become leg colours. A helper turns pixels into geographic points through the
 * current viewport, so the expected places are plain pixel positions. The tests cover known
 * states, state 0, an unknown state, degenerate legs and the night scheme.
 */
#include "overlays/routing/route_weather_legs.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

class WeatherLegsTest : public DrawingCanvas {
protected:
    GeoPoint PlaceAt(QPoint pixel) const { return Projection(viewport).ToGeo(QPointF(pixel)); }
    void PaintLegs(const std::vector<WeatherLegPoint>& points) {
        Paint([&points](const PaintContext& context) { DrawWeatherLegs(context, points); });
    }
    QColor At(QPoint pixel) const { return image.pixelColor(pixel); }

    // Three legs from west to east along the middle row.
    std::vector<WeatherLegPoint> Legs(std::int32_t first, std::int32_t second, std::int32_t third) const {
        // Points lie 200 pixels apart, so x = 200, 400 and 600 are the middles of the three legs.
        // The last point's state 0 colours nothing because no leg starts there.
        return {{PlaceAt({100, 300}), first},
                {PlaceAt({300, 300}), second},
                {PlaceAt({500, 300}), third},
                {PlaceAt({700, 300}), 0}};
    }
};

TEST_F(WeatherLegsTest, EachLegTakesTheColourOfItsFirstPointsState) {
    const struct {
        std::int32_t state;
        ColourRole colour;
    } cases[] = {{1, ColourRole::kGreen}, {2, ColourRole::kRed}, {3, ColourRole::kMagenta}};
    for (const auto& [state, colour] : cases) {
        PaintLegs(Legs(state, 1, 2));
        EXPECT_EQ(At({200, 300}), colours[colour]) << "state " << state;
    }
    PaintLegs(Legs(3, 1, 2));
    EXPECT_EQ(At({400, 300}), colours[ColourRole::kGreen]);
    EXPECT_EQ(At({600, 300}), colours[ColourRole::kRed]);
    // A line five pixels wide centred on row 300 covers rows 298 to 302, so row 302 has ink and
    // row 304 has none.
    EXPECT_GT(InkNear({200, 302}, 0), 0) << "five pixels wide";
    EXPECT_EQ(InkNear({200, 304}, 0), 0);
    EXPECT_EQ(InkNear({750, 300}, 5), 0) << "nothing past the last point";
}

TEST_F(WeatherLegsTest, NoStateNoLegAndAnUnknownStateKeepsTheColourBefore) {
    PaintLegs(Legs(0, 2, 7));
    EXPECT_EQ(InkNear({200, 300}), 0) << "state 0 draws nothing";
    EXPECT_EQ(At({400, 300}), colours[ColourRole::kRed]);
    EXPECT_EQ(At({600, 300}), colours[ColourRole::kRed]) << "state 7 after a red leg";

    PaintLegs(Legs(7, 1, 0));
    EXPECT_EQ(InkNear({200, 300}), 0) << "no colour before the first leg";
    EXPECT_EQ(At({400, 300}), colours[ColourRole::kGreen]);
}

TEST_F(WeatherLegsTest, ASinglePointOrALegOnOnePixelDrawsNothing) {
    PaintLegs({{PlaceAt(kMiddle), 2}});
    EXPECT_EQ(Ink(), 0);
    PaintLegs({{PlaceAt(kMiddle), 2}, {PlaceAt(kMiddle), 2}});
    EXPECT_EQ(Ink(), 0);
}

TEST_F(WeatherLegsTest, TheColoursFollowTheSchemeAtNight) {
    const ChartColours day = colours;
    colours = ChartColours(ColourOptions{.scheme = ColourScheme::kNight});
    // Without a real difference between the two reds, the check below would also pass with the day
    // colours.
    ASSERT_NE(colours[ColourRole::kRed], day[ColourRole::kRed]);
    PaintLegs(Legs(2, 2, 2));
    EXPECT_EQ(At({200, 300}), colours[ColourRole::kRed]);
}

}  // namespace
}  // namespace kestrova
