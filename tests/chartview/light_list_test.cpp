#include "chartview/light_list.h"

#include "chartview/light_rhythm.h"
#include "geo/geodesy.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

const GeoPoint kTower = ToGeoPoint(LatLon{56, -20});

LightRecord Flashing(LightColour colour, int from, int to, QPoint pixel = {100, 100}) {
    return {.period_class = 0,
            .colour = colour,
            .pattern = 0x10,
            .sector_start = from,
            .sector_end = to,
            .pixel = pixel,
            .position = {kTower.La + pixel.x() - 100, kTower.Fi}};
}

/// One letter for each 200 ms of two seconds.
std::string Seen(LightList& list, FlareMode mode) {
    std::string seen;
    for (int step = 0; step < 10; ++step, list.StepPhase()) {
        list.UpdateLightFlashing(mode);
        const auto lit = std::ranges::find(list.Lights(), true, &ShownLight::lit);
        seen += lit == list.Lights().end() ? '.' : lit->colour == LightColour::kRed ? 'R' : 'W';
    }
    return seen;
}

TEST(LightList, ALightFlashesInTheColourOfTheObserversSector) {
    LightList list;
    list.SetLights({{Flashing(LightColour::kWhite, 3500, 100), Flashing(LightColour::kRed, 100, 900)}});
    EXPECT_TRUE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 355)));
    EXPECT_EQ(Seen(list, FlareMode::kFlashing), "........WW");
    EXPECT_FALSE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 9.5)));
    EXPECT_TRUE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 10.5)));
    EXPECT_EQ(Seen(list, FlareMode::kSteady), "RRRRRRRRRR");
    EXPECT_FALSE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 200))) << "the red sector is a wide one";
    EXPECT_EQ(Seen(list, FlareMode::kFlashing), "..........");
}

TEST(LightList, TheThreeNewestSelectionsStay) {
    ChartLights lights;
    for (const int x : {100, 200, 300, 400}) lights.lights.push_back(Flashing(LightColour::kWhite, 0, 50, {x, 100}));
    LightList list;
    list.SetLights(lights);
    EXPECT_FALSE(list.ClickLight({120, 100}, false));
    for (const int x : {119, 200, 300, 400}) EXPECT_TRUE(list.ClickLight({x, 100}, false));
    list.ClickLight({300, 100}, false);
    list.ClickLight({200, 100}, true);

    ASSERT_EQ(list.SelectedLights().size(), 2u);
    EXPECT_EQ(list.SelectedLights()[0].position, lights.lights[1].position);
    EXPECT_TRUE(list.SelectedLights()[0].all_colours);
    EXPECT_EQ(list.SelectedLights()[1].position, lights.lights[3].position);
}

TEST(Lights, CharacterAndRange) {
    const std::pair<LightRecord, const char*> cases[] = {
        {{.colour = LightColour::kWhite, .period = 10, .character = 2, .group = 3}, "Fl(3) W 10s"},
        {{.colour = LightColour::kWhite, .period = 15, .character = 25, .group = 6}, "Q(6)15s"},
        {{.colour = LightColour::kGreen, .period = 6, .character = 2, .group = LightRecord::kOtherGroup}, "Fl(?) G 6s"},
        {{.colour = LightColour::kWhite, .period = 4, .character = 2, .group = 1, .colour_code = 6}, "Fl Y 4s"},
        {{.character = 12}, "Mo(U)"}};
    for (const auto& [light, text] : cases) EXPECT_EQ(LightCharacteristicText(light), text);
    EXPECT_NEAR(GeographicRange(25, 10), 17, 0.05);
}

}  // namespace
}  // namespace kestrova
