/*
 * Draws the label and the flare of one light into a test picture and judges them by where ink
 * falls. Each test fills a LightList, hands its front light to a drawing function inside Paint,
 * and then measures the picture that Paint left behind. Places that must stay empty are checked as
 * well as places that must hold ink.
 */
#include "overlays/lights/light_painter.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

using LightPainterTest = DrawingCanvas;

const GeoPoint kPier = ToGeoPoint(LatLon{50, 10});
constexpr QPoint kLightPixel{400, 300};

LightList Lights(std::vector<LightName> names) {
    LightList list;
    const LightRecord light{.colour = LightColour::kWhite,
                            .period = 10,
                            .character = 2,
                            .group = 3,
                            .pixel = kLightPixel,
                            .position = kPier};
    list.SetLights({{light}, std::move(names)});
    return list;
}

TEST_F(LightPainterTest, TheLabelStandsEightPixelsRightOfTheLightAndGivesItsWidth) {
    const LightList plain = Lights({});
    int plain_width = 0;
    Paint([&](auto& c) { plain_width = DrawLightLabel(c, plain, plain.Lights().front()); });
    // The strip starts 20 left of the middle and is 28 wide, so it ends 7 to the right of it: the
    // first ink may stand at 8.
    EXPECT_EQ(InkIn({kMiddle.x() - 20, kMiddle.y() - 40, 28, 80}), 0);
    EXPECT_GT(InkIn({kMiddle.x() + 8, kMiddle.y(), 2, 20}), 0);
    EXPECT_EQ(InkIn({kMiddle.x(), kMiddle.y() - 30, 400, 28}), 0) << "no name, no line above";

    // Names kept at one position are written one over the other: the last one is seen, and its width counts.
    const LightList long_last = Lights({{"E PIER", kPier}, {"HARBOUR ENTRANCE EAST PIER HEAD", kPier}});
    int width = 0;
    Paint([&](auto& c) { width = DrawLightLabel(c, long_last, long_last.Lights().front()); });
    EXPECT_GT(width, plain_width);
    EXPECT_GT(InkIn({kMiddle.x() + 8, kMiddle.y() - 30, 400, 28}), 0);
    EXPECT_THAT(long_last.LightNames(long_last.Lights().front()),
                testing::ElementsAre("E PIER", "HARBOUR ENTRANCE EAST PIER HEAD"));

    const LightList short_last = Lights({{"HARBOUR ENTRANCE EAST PIER HEAD", kPier}, {"E PIER", kPier}});
    Paint([&](auto& c) { width = DrawLightLabel(c, short_last, short_last.Lights().front()); });
    // The last name is narrower than the light's own text, so the width is that of the plain
    // label; the longer name beneath it must not count.
    EXPECT_EQ(width, plain_width);
}

TEST_F(LightPainterTest, AFlareIsDrawnOnlyForALightInsideTheWindow) {
    struct Case {
        QPoint pixel;
        bool drawn;
    };
    // The window is 800 x 600, its edges included.
    for (const auto& [pixel, drawn] : {Case{{0, 300}, true}, Case{{-1, 300}, false}, Case{{800, 599}, true},
                                       Case{{801, 300}, false}, Case{{400, -1}, false}, Case{{400, 601}, false}}) {
        LightList list;
        LightRecord record{.colour = LightColour::kRed, .character = 1, .pixel = pixel};
        record.position = viewport.ToGeo(pixel);
        list.SetLights({{record}, {}});
        // A copy is taken out of the list, so that lit can be set on it.
        ShownLight light = list.Lights().front();
        light.lit = true;
        Paint([&](auto& c) { DrawLightFlare(c, light); });
        EXPECT_EQ(Ink() > 0, drawn) << pixel.x() << "," << pixel.y();
    }
}

}  // namespace
}  // namespace kestrova
