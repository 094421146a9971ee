/*
 * Checks the colour arithmetic and the table of chart colours built on it. A ChartColours is made
 * from options, with or without a palette of its own, and is then asked by role, by stored number,
 * by notice or for the ink of a tool bar glyph. Several tests put easily recognised values into a
 * standard palette, so that the factors applied for a scheme show in the result. Others compare
 * two tables that differ in one option, which shows what the option may change and what it must
 * leave alone.
 */
#include "core/colours/chart_colours.h"

#include <gtest/gtest.h>

#include "core/colours/colour_maths.h"

namespace kestrova {
namespace {

constexpr ColourScheme kSchemes[] = {ColourScheme::kDay, ColourScheme::kDusk, ColourScheme::kNight};

TEST(ColourMaths, ScalesTruncatingAndClamping) {
    // 128 * 2 is 256 and is held at 255; without the clamp it would not fit the channel.
    EXPECT_EQ(ScaleColour(QColor(128, 255, 0), 2), QColor(255, 255, 0));
    // The factors apply to red, green and blue in turn: 200 * 1.15 is 230, 101 * 0.5 is 50.5 and
    // is cut to 50, and 50 * 0 is 0.
    EXPECT_EQ(ScaleColour(QColor(200, 101, 50), 1.15, 0.5, 0), QColor(230, 50, 0));
}

// The weight belongs to the first colour. Counted in 256ths, a weight of 1 is the full 256 and
// returns that colour exactly. At 0.5 both shares are 128: (200 * 128 + 100 * 128) / 256 is 150,
// and equal channels stay as they are.
TEST(ColourMaths, MixesInStepsOf256) {
    EXPECT_EQ(MixColours(Qt::white, 1, Qt::black), QColor(Qt::white));
    EXPECT_EQ(MixColours(Qt::white, 0, Qt::black), QColor(Qt::black));
    EXPECT_EQ(MixColours(QColor(200, 0, 255), 0.5, QColor(100, 0, 255)), QColor(150, 0, 255));
}

TEST(ColourMaths, RaisesContrastOnlyAsFarAsNeeded) {
    // The dark red is lifted until it just passes a ratio of 3, which the narrow range around 3.1
    // checks. Its hue has to last, so red stays more than twice green.
    const QColor lifted = WithContrast(QColor(57, 14, 22), Qt::black, 3);
    EXPECT_NEAR(ContrastRatio(lifted, Qt::black), 3.1, 0.1);
    EXPECT_GT(lifted.red(), 2 * lifted.green());
    // Yellow on white cannot gain contrast by getting lighter, so it is darkened. Black on white
    // has more than enough and comes back untouched.
    EXPECT_LT(WithContrast(Qt::yellow, Qt::white, 3).lightness(), 100);
    EXPECT_EQ(WithContrast(Qt::black, Qt::white, 3), QColor(Qt::black));
}

// The target colour is scaled for each scheme from one palette entry: by day 200, 100, 50 becomes
// 160, 90, 40, at dusk it is kept, and at night green alone rises, to 110. The green pen takes the
// same entry unscaled in all three.
TEST(ChartColoursTest, AdjustsTheTargetColourToTheScheme) {
    Palette palette = StandardPalette(ColourScheme::kDay);
    palette[ColourToken::ARPAT] = qRgb(200, 100, 50);
    const QColor expected[] = {{160, 90, 40}, {200, 100, 50}, {200, 110, 50}};
    for (const ColourScheme scheme : kSchemes) {
        const ChartColours colours(palette, {.scheme = scheme});
        // The scheme's number is the index, so the expected colours must stand in the order of the
        // enumeration.
        EXPECT_EQ(colours[ColourRole::kTarget], expected[static_cast<int>(scheme)]);
        EXPECT_EQ(colours[ColourRole::kGreen], QColor(200, 100, 50));
    }
}

TEST(ChartColoursTest, Int1HasFixedPensAndAnOwnShipThatShowsInTheDark) {
    const ChartColours dusk({.scheme = ColourScheme::kDusk, .Int1Presentation = true});
    EXPECT_EQ(dusk[ColourRole::kRed], QColor(0x80, 0, 0));
    EXPECT_EQ(dusk[ColourRole::kDanger], dusk[ColourRole::kRed]);
    // By day own ship has the same colour with and without this presentation.
    EXPECT_EQ(ChartColours({.Int1Presentation = true})[ColourRole::kOwnShip], ChartColours()[ColourRole::kOwnShip]);
}

// In the dark own ship and her track take the accent as it is finally dimmed, even where the chart's own-ship
// colour is far darker than its accent.
TEST(ChartColoursTest, Int1OwnShipAndTrackAreTheDimmedAccentInTheDark) {
    for (const ColourScheme scheme : {ColourScheme::kDusk, ColourScheme::kNight}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        Palette palette = StandardPalette(scheme);
        palette[ColourToken::SHIPS] = qRgb(20, 20, 20);
        palette[ColourToken::PSTRK] = qRgb(40, 10, 10);
        const ChartColours paper(palette, {.scheme = scheme, .Int1Presentation = true});
        EXPECT_EQ(paper[ColourRole::kOwnShip], paper[ColourRole::kGlyphAccent]);
        EXPECT_EQ(paper[ColourRole::kPastTrack], paper[ColourRole::kGlyphAccent]);
    }
}

TEST(ChartColoursTest, Int1PensAreNoBrighterInTheDarkThanTheChartsOwn) {
    EXPECT_EQ(ChartColours({.Int1Presentation = true})[ColourRole::kYellow], QColor(0xFF, 0xB0, 0));
    for (const ColourScheme scheme : {ColourScheme::kDusk, ColourScheme::kNight}) {
        const ChartColours paper({.scheme = scheme, .Int1Presentation = true});
        const ChartColours chart({.scheme = scheme});
        for (int role = 0; role < kColourRoleCount; ++role) {
            // Own ship and her track are the accent, so that she shows.
            if (role == static_cast<int>(ColourRole::kOwnShip) || role == static_cast<int>(ColourRole::kPastTrack))
                continue;
            // Compares luminance and not single channels, since a fixed pen may differ in hue from
            // the chart's own. The small allowance takes up rounding to whole channel values.
            EXPECT_LE(RelativeLuminance(paper.ByNumber(role)), RelativeLuminance(chart.ByNumber(role)) + 1e-3)
                << "role " << role << " scheme " << static_cast<int>(scheme);
        }
    }
    // Darkened, not changed: the route's caution pen is still yellow, the vector still green.
    const ChartColours night({.scheme = ColourScheme::kNight, .Int1Presentation = true});
    const QColor yellow = night[ColourRole::kYellow];
    EXPECT_GT(yellow.red(), 2 * yellow.blue());
    EXPECT_GT(yellow.green(), 2 * yellow.blue());
    EXPECT_LT(yellow.lightness(), 40);
    const QColor green = night[ColourRole::kGreen];
    // The extra 1 keeps a nearly black pen from passing as green: 0, 1, 0 fails, because 1 is not
    // greater than 1.
    EXPECT_GT(green.green(), 2 * std::max(green.red(), green.blue()) + 1);
}

TEST(ChartColoursTest, AlarmsAreARedGroundByDayAndRedTextInTheDark) {
    // The pair holds the text colour first and the ground second. By day black stands on bright
    // red; in the dark the lighter red is the text and a deep red the ground.
    EXPECT_EQ(ChartColours()[NoticeColour::kAlarm], (ColourPair{Qt::black, QColor(255, 84, 113)}));
    EXPECT_EQ(ChartColours({.scheme = ColourScheme::kDusk})[NoticeColour::kAlarm],
              (ColourPair{QColor(178, 53, 73), QColor(77, 26, 36)}));
}

TEST(ChartColoursTest, TheNewerLookPutsATealAccentOnTheToolBarInPlaceOfRed) {
    Palette palette = StandardPalette(ColourScheme::kDay);
    palette[ColourToken::DEPVS] = qRgb(100, 200, 40);
    palette[ColourToken::ARPAT] = qRgb(0, 100, 200);
    palette[ColourToken::CHYLW] = qRgb(240, 200, 100);
    struct Case {
        ColourScheme scheme;
        bool int1;
        QColor red, dark_yellow, yellow;
    };
    const ChartColours derived_day(palette, {.scheme = ColourScheme::kDay});
    // The dark yellow ink is half the accent with the fraction cut: 165 becomes 82 and 0xA0
    // becomes 0x50. The derived yellow keeps red and green of its palette entry and takes blue
    // from 100 to 80.
    const Case cases[] = {
        {ColourScheme::kDay, false, {0, 130, 90}, {0, 65, 45}, {240, 200, 80}},
        {ColourScheme::kDusk, false, {0, 165, 132}, {0, 82, 66}, {240, 200, 80}},
        {ColourScheme::kDay, true, {0, 0xA0, 0xA0}, {0, 0x50, 0x50}, {}},
        {ColourScheme::kNight, true, {0, 0xC0, 0xC0}, {0, 0x60, 0x60}, {}},
    };
    for (const Case& c : cases) {
        const ChartColours colours(palette, {.scheme = c.scheme, .Int1Presentation = c.int1});
        const int scheme = static_cast<int>(c.scheme);
        EXPECT_EQ(colours.ToolbarInk(ColourRole::kGlyphRed), c.red) << scheme << c.int1;
        EXPECT_EQ(colours.ToolbarInk(ColourRole::kGlyphDarkYellow), c.dark_yellow) << scheme << c.int1;
        // With the fixed pens the yellow ink is the ordinary glyph yellow, so the empty colour in
        // those cases is never compared.
        const QColor yellow = c.int1 ? colours[ColourRole::kGlyphYellow] : c.yellow;
        EXPECT_EQ(colours.ToolbarInk(ColourRole::kGlyphYellow), yellow) << scheme << c.int1;
        EXPECT_EQ(colours.ToolbarInk(ColourRole::kGlyphGreen), colours[ColourRole::kGlyphGreen]);
    }
    // The pens and the glyph colours themselves stay; without the newer look so do the inks.
    EXPECT_EQ(derived_day[ColourRole::kGlyphRed],
              ChartColours(palette, {.ecs_new_colors = false})[ColourRole::kGlyphRed]);
    for (const bool int1 : {false, true}) {
        const ChartColours old_look(palette, {.Int1Presentation = int1, .ecs_new_colors = false});
        for (int role = 0; role < kColourRoleCount; ++role) {
            EXPECT_EQ(old_look.ToolbarInk(static_cast<ColourRole>(role)), old_look.ByNumber(role)) << role;
        }
    }
}

TEST(ChartColoursTest, EveryStoredNumberHasAColour) {
    for (const ColourScheme scheme : kSchemes) {
        for (const bool int1 : {false, true}) {
            const ChartColours colours({.scheme = scheme, .Int1Presentation = int1});
            // The numbers run from -1 to 255, past the last role as well, because a stored number
            // need not name a role and still has to give a colour that can be drawn with.
            for (int role = -1; role < 256; ++role) EXPECT_TRUE(colours.ByNumber(role).isValid()) << role;
        }
    }
}

}  // namespace
}  // namespace kestrova
