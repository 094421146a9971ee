/*
 * Drives LightList through the order of calls it needs: SetLights loads the records,
 * UpdateLightSectors works out from the observer's position which sectors hold him,
 * UpdateLightFlashing turns flares on or off for the current phase, and StepPhase moves the phase
 * on. Flashing builds records around kTower, and Seen turns ten steps into a string so that a
 * rhythm is compared as text. The camera and mouse searches work on the pixels of the same
 * records. The last test checks the free functions for characteristic and range.
 */
#include "chartview/light_list.h"

#include "chartview/light_rhythm.h"
#include "geo/geodesy.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

const GeoPoint kTower = ToGeoPoint(LatLon{56, -20});
const QRect kWindow(0, 0, 800, 600);

// Sector limits are tenths of a degree, in the direction from the light to the observer: 3500 to
// 100 runs from 350 through north to 10 degrees. The pixel's x also shifts the position, one unit
// per pixel with 100 on the tower itself, so lights at different x can be told apart by position.
// The y has no such effect.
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
    // The phase steps after every reading, the tenth included. Ten steps are a full cycle of
    // period class 0, so for such a light the next call starts at the same phase again.
    for (int step = 0; step < 10; ++step, list.StepPhase()) {
        list.UpdateLightFlashing(mode);
        // Only the first lit light counts, and any colour but red reads as W. The flags are those
        // of the latest UpdateLightFlashing, so that call has to come first.
        const auto lit = std::ranges::find(list.Lights(), true, &ShownLight::lit);
        seen += lit == list.Lights().end() ? '.' : lit->colour == LightColour::kRed ? 'R' : 'W';
    }
    return seen;
}

TEST(LightList, ALightFlashesInTheColourOfTheObserversSector) {
    LightList list;
    list.SetLights({{Flashing(LightColour::kWhite, 3500, 100), Flashing(LightColour::kRed, 100, 900)}});
    EXPECT_TRUE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 355), kWindow));
    EXPECT_EQ(Seen(list, FlareMode::kFlashing), "........WW");
    // At 9.5 degrees the observer is still in the white sector, which ends at 10, so no redraw is
    // asked for; at 10.5 he has crossed into the red one.
    EXPECT_FALSE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 9.5), kWindow));
    EXPECT_TRUE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 10.5), kWindow));
    EXPECT_EQ(Seen(list, FlareMode::kSteady), "RRRRRRRRRR");
    // The flare is out after this move although the call returns false: the result tells whether
    // to redraw, not whether a sector changed.
    EXPECT_FALSE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 200), kWindow))
        << "the red sector is a wide one";
    EXPECT_EQ(Seen(list, FlareMode::kFlashing), "..........");
}

TEST(LightList, EachPeriodClassHasAPhaseOfItsOwnThatRestartsAfterItsCycle) {
    LightPhases phases{};
    for (int step = 0; step < 15; ++step) StepLightPhases(phases);
    // Each counter wraps at its own length: class 0 has ten phases, so 15 steps leave 5, while
    // class 1 has 15 and is back at 0.
    EXPECT_EQ(phases, (LightPhases{5, 0, 15, 15, 15, 15, 15, 15, 15}));
    for (int step = 15; step < 75; ++step) StepLightPhases(phases);
    // After 75 steps class 5 has wrapped at 40 and stands at 35, and class 6 has wrapped at 50 and
    // stands at 25.
    EXPECT_EQ(phases, (LightPhases{5, 0, 15, 0, 15, 35, 25, 15, 0}));
}

TEST(LightList, WhichFlaresComeAndGo) {
    const auto light = [](std::uint8_t period_class, std::uint8_t pattern, int from = LightRecord::kNoSector,
                          int to = LightRecord::kNoSector) {
        LightRecord record = Flashing(LightColour::kWhite, from, to);
        record.period_class = period_class;
        record.pattern = pattern;
        return record;
    };
    struct Case {
        LightRecord light;
        FlareMode mode;
        const char* seen;
    } const cases[] = {
        {light(0, 0x80), FlareMode::kFlashing, "...W.W.W.W"},  // four flashes
        {light(0, 0x01), FlareMode::kFlashing, ".....WWWWW"},  // isophase
        {light(0, 0x04), FlareMode::kFlashing, "..WW..WWWW"},  // occulting, two eclipses
        {light(1, 0x02), FlareMode::kFlashing, "...WWWWWWW"},  // the first ten of fifteen phases
        {light(0, 0x10), FlareMode::kSteady, "WWWWWWWWWW"},    // only the sectors shown: no blinking
        {light(LightRecord::kNotFlashed, 0x10), FlareMode::kFlashing, ".........."},
        {light(LightRecord::kNotFlashed, 0x10), FlareMode::kSteady, ".........."},
        {light(0, 0x10), FlareMode::kNone, ".........."},
        {light(0, 0x10, 1000, 1100), FlareMode::kFlashing, ".........."},  // the observer is outside its sector
    };
    for (const Case& test : cases) {
        // A new list for each case starts its phases at 0, which the expected strings count from.
        LightList list;
        list.SetLights({{test.light}});
        list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 355), kWindow);
        EXPECT_EQ(Seen(list, test.mode), test.seen) << int(test.light.period_class) << " " << int(test.light.pattern);
    }
}

TEST(LightList, ASectorFlareGoesOutWhenTheObserverLeavesAndOnlyChangesAreReported) {
    LightList list;
    list.SetLights({{Flashing(LightColour::kWhite, 3500, 100)}});
    list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 355), kWindow);
    EXPECT_EQ(list.UpdateLightFlashing(FlareMode::kSteady).size(), 1u);
    EXPECT_TRUE(list.UpdateLightFlashing(FlareMode::kSteady).empty()) << "a flare that stays is not painted again";
    // Going dark at 40 degrees is a change like lighting up, so a caller that repaints just the
    // returned lights also gets the one to wipe.
    list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 40), kWindow);
    EXPECT_EQ(list.UpdateLightFlashing(FlareMode::kSteady).size(), 1u);
    EXPECT_EQ(Seen(list, FlareMode::kSteady), "..........");

    LightList empty;
    EXPECT_TRUE(empty.UpdateLightFlashing(FlareMode::kFlashing).empty());
}

TEST(LightList, ALightOutsideTheWindowAsksForNoRedrawButKnowsItsSector) {
    LightList list;
    list.SetLights({{Flashing(LightColour::kWhite, 3500, 100, {900, 100})}});
    // A pixel x of 900 is beyond the 800 wide window. In the 1000 wide one below it is inside, and
    // leaving the 20 degree sector does ask for a redraw.
    EXPECT_FALSE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 355), kWindow));
    EXPECT_TRUE(list.Lights()[0].in_sector);
    EXPECT_TRUE(list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 20), QRect(0, 0, 1000, 600)));
}

TEST(LightList, TheCameraNamesTheNarrowestSectorThatHoldsTheObserverElseAnAllRoundLight) {
    const auto light = [](QPoint pixel, int from, int to, int period) {
        LightRecord record = Flashing(LightColour::kWhite, from, to, pixel);
        record.character = period == LightRecord::kAbsent ? LightRecord::kAbsent : 2;
        record.period = static_cast<std::uint8_t>(period);
        return record;
    };
    // An all-round light; a wide sector without a characteristic; a narrow sector without a name; and a sector that
    // the observer is not in.
    const LightRecord round = light({100, 100}, 1800, 1800, 3);
    // Across north, 3000 to 600 is 120 degrees wide and 3550 to 50 only 10. Equal limits, as in
    // the record above, make an all-round light.
    const LightRecord wide = light({110, 100}, 3000, 600, LightRecord::kAbsent);
    const LightRecord narrow = light({118, 100}, 3550, 50, 5);
    const LightRecord elsewhere = light({101, 110}, 1000, 1100, 6);
    LightList list;
    list.SetLights({{round, wide, narrow, elsewhere}, {{"Round", round.position}, {"Wide", wide.position}}});
    list.UpdateLightSectors(RL_DirPosComputation(kTower, 2, 359), kWindow);

    using Lines = std::array<QString, 2>;
    Lines lines{"old", "old"};
    // The narrow light is 18 pixels away and within reach. The one at (101, 110) is nearer, but
    // its sector does not hold the observer.
    EXPECT_EQ(list.FindLightAtCameraPoint({100, 100}, lines), 2u);
    EXPECT_EQ(lines, (Lines{"Wide", "Fl W 5s"})) << "the second light's name stands in for its characteristic";
    // Index and text can come from different lights: the wide sector is the one found, yet both
    // lines are the round light's.
    EXPECT_EQ(list.FindLightAtCameraPoint({98, 100}, lines), 1u) << "the narrow one is 20 pixels away";
    EXPECT_EQ(lines, (Lines{"Round", "Fl W 3s"}));
    EXPECT_EQ(list.FindLightAtCameraPoint({85, 100}, lines), 0u) << "only the all-round light is near enough";
    EXPECT_EQ(lines, (Lines{"Round", "Fl W 3s"}));
    EXPECT_EQ(list.FindLightAtCameraPoint({300, 300}, lines), std::nullopt);
    EXPECT_EQ(lines, Lines{});
}

TEST(LightList, TheThreeNewestSelectionsStay) {
    ChartLights lights;
    for (const int x : {100, 200, 300, 400}) lights.lights.push_back(Flashing(LightColour::kWhite, 0, 50, {x, 100}));
    LightList list;
    list.SetLights(lights);
    // The reach is less than 20 pixels: 120 misses the light at 100, and 119 hits it.
    EXPECT_FALSE(list.ClickLight({120, 100}, false));
    for (const int x : {119, 200, 300, 400}) EXPECT_TRUE(list.ClickLight({x, 100}, false));
    // A second click with the same flag takes a light off the selection. With the other flag it
    // keeps its place and changes to all colours, so 200 stays ahead of 400.
    list.ClickLight({300, 100}, false);
    list.ClickLight({200, 100}, true);

    ASSERT_EQ(list.SelectedLights().size(), 2u);
    EXPECT_EQ(list.SelectedLights()[0].position, lights.lights[1].position);
    EXPECT_TRUE(list.SelectedLights()[0].all_colours);
    EXPECT_EQ(list.SelectedLights()[1].position, lights.lights[3].position);

    // A tower of 25 sectors keeps the first 20.
    ChartLights tower;
    for (int n = 0; n < 25; ++n) tower.lights.push_back(Flashing(LightColour::kWhite, 0, 50, {100, 100}));
    list.SetLights(tower);
    ASSERT_TRUE(list.ClickLight({100, 100}, true));
    EXPECT_EQ(list.SelectedLights().back().sectors.size(), 20u);
}

TEST(Lights, CharacterAndRange) {
    // A group of 1 is not written, and a colour code overrides the colour: code 6 gives Y for a
    // white light.
    const std::pair<LightRecord, const char*> cases[] = {
        {{.colour = LightColour::kWhite, .period = 10, .character = 2, .group = 3}, "Fl(3) W 10s"},
        {{.colour = LightColour::kWhite, .period = 15, .character = 25, .group = 6}, "Q(6)15s"},
        {{.colour = LightColour::kGreen, .period = 6, .character = 2, .group = LightRecord::kOtherGroup}, "Fl(?) G 6s"},
        {{.colour = LightColour::kWhite, .period = 4, .character = 2, .group = 1, .colour_code = 6}, "Fl Y 4s"},
        {{.character = 12}, "Mo(U)"},
        // At most 16 characters: the longest abbreviation, group and colour leave room for only part of the period.
        {{.colour = LightColour::kWhite, .period = 254, .character = 19, .group = 99, .colour_code = 5},
         "2AIFl(99) Bu 254"}};
    for (const auto& [light, text] : cases) EXPECT_EQ(LightCharacteristicText(light), text);
    // The usual rule for heights in metres gives 2.08 x (5 + 3.162) = 16.98 nautical miles.
    EXPECT_NEAR(GeographicRange(25, 10), 17, 0.05);
}

}  // namespace
}  // namespace kestrova
