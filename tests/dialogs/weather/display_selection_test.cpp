/*
 * Builds lists of forecast parameters by hand, puts them through the selection rules and compares
 * which layers end up switched on. Param sets the presentations a kind allows, Forecast strings
 * several kinds into a list, and Shown reduces the resulting switches to a short code such as
 * ".L.". The easy tests go from pressed theme buttons to switches and back; the custom tests go
 * from switches to the lists offered, and from a choice to switches.
 */
#include "dialogs/weather/display_selection.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using enum EasyTheme;

/// A parameter as the weather manager delivers it, with the presentations that its kind allows.
TWParam Param(int kind) {
    TWParam p{.Type = kind, .Name = QString("kind %1").arg(kind), .Present = true};
    switch (kind) {
        case 1:
        case 3: p.CanArea = p.CanLines = p.CanValues = true; break;
        case 2:
        case 17: p.CanValues = true; break;
        case 4: p.CanArea = p.CanValues = p.CanPointSymbols = true; break;
        case 6:
        case 12:
        case 15: p.CanArea = p.CanValues = true; break;
        case 8:
        case 10: p.CanArea = p.CanLines = p.CanValues = p.CanPointSymbols = true; break;
        case 16: p.CanLines = true; break;
        default: break;
    }
    return p;
}

/// Area, lines and points of a parameter, "-" for an inactive one: "ALP", "A-P", "-".
std::string Shown(const std::vector<TWParam>& list, int kind) {
    // The first entry of the kind decides. "absent" keeps a kind that is missing from the list
    // apart from one that is there but inactive.
    for (const TWParam& p : list) {
        if (p.Type != kind) continue;
        if (!p.Visible) return "-";
        return std::string(p.ShowArea ? "A" : ".") + (p.ShowLines ? "L" : ".") + (p.ShowValues ? "P" : ".") +
               (p.PointSymbols ? "#" : "");
    }
    return "absent";
}

// Themes not named stay up, so Down({}) stands for no button pressed.
EasyButtons Down(std::initializer_list<EasyTheme> themes) {
    EasyButtons down{};
    for (EasyTheme t : themes) down[static_cast<int>(t)] = true;
    return down;
}

// The order of the kinds is kept because tests index by position: list[5] of Forecast({1, 2, 4,
// 15, 16, 3}) is kind 3.
std::vector<TWParam> Forecast(std::initializer_list<int> kinds) {
    std::vector<TWParam> list;
    for (int kind : kinds) list.push_back(Param(kind));
    return list;
}

TEST(EasySelection, AThemeAloneGetsAllItsLayersAndCombinedFewer) {
    struct Case {
        std::initializer_list<EasyTheme> down;
        int kind;
        const char* shown;
    };
    // The rows show what a theme gives up to a partner. Kind 1 has area and lines under pressure
    // alone, but beside wind it keeps the lines while kind 4 takes the area; beside waves, kind 4
    // in turn drops to its values.
    const Case cases[] = {
        {{kPressure}, 1, "AL."},
        {{kPressure}, 2, "..P"},
        {{kPressure, kWind}, 1, ".L."},
        {{kPressure, kWind}, 4, "A.P"},
        {{kPressure, kWaves}, 10, "A.P"},
        {{kWind, kWaves}, 4, "..P"},
        {{kWind, kWaves}, 10, "AL."},
        {{kTemp}, 3, "AL."},
        {{kTemp, kPressure}, 3, "A.."},
        {{kTemp, kWind}, 3, "AL."},
        {{kTemp, kWind}, 4, "..P"},
        {{kClouds, kRain}, 12, "A.."},
        {{kClouds, kRain}, 6, "A.."},
        {{kWaves}, 10, "ALP"},
        {{kCyclones}, 16, ".L."},
        {{kCyclones}, 17, "..P"},
        {{kWind}, 1, "-"},
    };
    for (const Case& c : cases) {
        auto list = Forecast({1, 2, 3, 4, 6, 10, 12, 16, 17});
        // The last row depends on this: kind 1 starts as "A.." and has to read "-" once wind alone
        // is down.
        list[0].Visible = list[0].ShowArea = true;  // What was on before is cleared.
        ApplyEasyRules(Down(c.down), list);
        EXPECT_EQ(Shown(list, c.kind), c.shown) << "kind " << c.kind << " with " << c.down.size() << " down";
    }
}

TEST(EasySelection, FillThemesExcludeEachOther) {
    // The second argument already includes the button just pressed. The result names the themes
    // that must be up, whether or not they were down: rain is in it here although it was not
    // pressed.
    EXPECT_EQ(EasyReleases(kWaves, Down({kWaves, kTemp, kClouds})), Down({kTemp, kClouds, kRain}));
    EXPECT_EQ(EasyReleases(kTemp, Down({kTemp})), Down({kWaves, kClouds, kRain}));
    // Clouds and rain stay together only while no other theme is down.
    EXPECT_EQ(EasyReleases(kClouds, Down({kClouds, kRain})), Down({kTemp, kWaves}));
    // Pressure is the third theme here, so rain has to go although it may stay with clouds alone.
    EXPECT_EQ(EasyReleases(kClouds, Down({kPressure, kRain, kClouds})), Down({kTemp, kWaves, kRain}));
    EXPECT_EQ(EasyReleases(kRain, Down({kCyclones, kRain, kClouds})), Down({kTemp, kWaves, kClouds}));
    EXPECT_EQ(EasyReleases(kPressure, Down({kPressure, kTemp})), Down({}));
}

TEST(EasySelection, ButtonsShowTheStoredSwitches) {
    TWParam pressure = Param(1);
    pressure.Visible = pressure.ShowArea = true;
    EXPECT_FALSE(EasyButtonOf(pressure)->down) << "pressure is its isobars";
    pressure.ShowLines = true;
    EXPECT_TRUE(EasyButtonOf(pressure)->down);
    // Kind 2 has no button of its own, so the result is empty and must be tested before it is
    // dereferenced.
    EXPECT_FALSE(EasyButtonOf(Param(2)));
    EXPECT_EQ(EasyButtonOf(Param(15))->theme, kAlarms);
}

TEST(CustomSelection, TheListsOfferWhatEachKindCanShowAndPreselectTheActive) {
    auto list = Forecast({1, 2, 4, 15, 16, 3});
    list[0].Visible = list[0].ShowLines = true;   // Isobars,
    list[5].Visible = list[5].ShowLines = true;   // and isotherms in the second list.
    list[2].Visible = list[2].ShowValues = true;  // Wind arrows.
    const CustomOffer offer = OfferCustom(list);
    EXPECT_EQ(offer.area.kinds, (std::vector{1, 4, 3})) << "the alarm zone is no area choice";
    EXPECT_EQ(offer.lines1.kinds, (std::vector{1, 3})) << "nor the cyclone track a line";
    EXPECT_EQ(offer.values.kinds, (std::vector{1, 4, 3}));
    // The selection counts from 1, with 0 for no choice: 1 is kind 1 here, and the 2 below is kind
    // 3, the second entry of the same kinds.
    EXPECT_EQ(offer.lines1.selected, 1);
    EXPECT_EQ(offer.lines2.selected, 2);
    EXPECT_EQ(offer.values.selected, 0) << "arrows are not values";
    EXPECT_TRUE(offer.wind.enabled);
    EXPECT_TRUE(offer.wind.ticked);
    EXPECT_TRUE(offer.alarms.enabled);
    EXPECT_FALSE(offer.cyclones.enabled);
}

TEST(CustomSelection, HighsAndLowsFollowTheIsobarsAndValuesTakeThePlaceOfArrows) {
    auto list = Forecast({1, 2, 4, 10});
    // The choice holds kinds, not list positions: values = 4 means kind 4. Nothing in it names
    // kind 2, which comes on with the isobars even when they are picked in the second list.
    ApplyCustomRules({.lines2 = 1, .values = 4, .wind = true, .total_waves = true}, list);
    EXPECT_EQ(Shown(list, 1), ".L.");
    EXPECT_EQ(Shown(list, 2), "..P");
    EXPECT_EQ(Shown(list, 4), "..P#") << "numbers, not arrows";
    EXPECT_EQ(Shown(list, 10), "..P");
}

}  // namespace
}  // namespace kestrova
