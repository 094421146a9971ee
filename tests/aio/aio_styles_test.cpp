/*
 * Checks how a notice gets its look and its category, and whether it is shown, with no chart or
 * database involved. AioAreaStyle picks a pair of instruction texts and ParseAioInstruction turns
 * a text into fields, so the first test feeds one into the other. AioCategoryOf sorts a notice by
 * class and name, and AioVisibility answers for the resulting category.
 */
#include "aio/aio_styles.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using Kind = AioInstruction::Kind;
using enum ColourToken;

TEST(AioStylesTest, EveryNoticeGetsItsOwnColoursAndTheHighlightedVariantWhenAsked) {
    struct Case {
        int class_code;
        bool early;
        bool highlighted;
        AioInstruction area;
        AioInstruction line;
    };
    // Highlighting changes only the area pattern's number, from 0 to 3; the line keeps its 5. The
    // early flag moves class 21386 from CHGRN to RESBL but leaves 21385 at CHRED. Classes 21390
    // and 302 have no style of their own and fall back to symbols with 0 and a default colour.
    const Case cases[] = {
        {21384, false, true, {Kind::kAreaPattern, 3, CHGRF}, {Kind::kLine, 5, CHGRD}},
        {21384, false, false, {Kind::kAreaPattern, 0, CHGRF}, {Kind::kLine, 5, CHGRD}},
        {21385, false, true, {Kind::kAreaPattern, 3, CHRED}, {Kind::kLine, 5, CHRED}},
        {21385, true, false, {Kind::kAreaPattern, 0, CHRED}, {Kind::kLine, 5, CHRED}},
        {21386, false, true, {Kind::kAreaPattern, 3, CHGRN}, {Kind::kLine, 5, CHGRN}},
        {21386, false, false, {Kind::kAreaPattern, 0, CHGRN}, {Kind::kLine, 5, CHGRN}},
        {21386, true, true, {Kind::kAreaPattern, 3, RESBL}, {Kind::kLine, 5, RESBL}},
        {21386, true, false, {Kind::kAreaPattern, 0, RESBL}, {Kind::kLine, 5, RESBL}},
        {21390, false, true, {Kind::kSymbol, 0, {}}, {Kind::kLineSymbol, 0, {}}},
        {302, false, false, {Kind::kSymbol, 0, {}}, {Kind::kLineSymbol, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.class_code << " early " << c.early << " highlighted " << c.highlighted);
        const AioStylePair pair = AioAreaStyle(c.class_code, c.early, c.highlighted);
        EXPECT_EQ(ParseAioInstruction(QString(pair.area)), c.area);
        EXPECT_EQ(ParseAioInstruction(QString(pair.line)), c.line);
    }
}

TEST(AioStylesTest, AnInstructionThatIsNotUnderstoodIsRefusedWhole) {
    // After the texts without arguments, the entries spoil one part of a full instruction at a
    // time, such as the number, the colour's s52. prefix or the closing bracket. The answer must
    // be nullopt, not a partly filled instruction.
    for (const char* text : {"", "s52.LS", "SDL(s52.LS)", "SDL(s52.XX;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")",
                             "SDL(s52.LS;WIDTH:width=\"five\";COLOR:color=\"s52.CHRED\")",
                             "SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHYLW\")",
                             "SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"CHRED\")",
                             "SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\"",
                             "SDL(s52.QUESMRK1;WIDTH:width=\"2\";COLOR:color=\"s52.CHRED\")",
                             "SDL(aio.AP_AOI_NOTICE;SIZE:size=\"3\";COLOR:color=\"s52.CHRED\")"}) {
        EXPECT_EQ(ParseAioInstruction(QString(text)), std::nullopt) << text;
    }
}

TEST(AioStylesTest, TheClassAndTheNameMakeTheCategory) {
    EXPECT_EQ(AioCategoryOf(21384, "NM 1/26"), AioCategory::kNI);
    EXPECT_EQ(AioCategoryOf(21385, "NM 2(EP)/26"), AioCategory::kT);
    EXPECT_EQ(AioCategoryOf(21386, "NM 3(P)/26"), AioCategory::kP);
    EXPECT_EQ(AioCategoryOf(21386, ""), AioCategory::kP);
    // For class 21386 an (EP) in capitals counts wherever it stands in the name, while (ep) does
    // not. Class 21385 above stays kT although its name holds (EP).
    EXPECT_EQ(AioCategoryOf(21386, "NM 4/26 buoy moved (EP)"), AioCategory::kEP);
    EXPECT_EQ(AioCategoryOf(21386, "NM 5(ep)/26"), AioCategory::kP);
    EXPECT_EQ(AioCategoryOf(21387, "NM 6(T)/26"), std::nullopt);
}

TEST(AioStylesTest, TheSevenOptionsAreSetTogetherInTheOrderOfTheBoxes) {
    AioVisibility visibility;
    EXPECT_EQ(visibility, (AioVisibility{true, true, true, true, true, true, true}));
    visibility.SetVisibility(true, true, false, true, true, false, true);
    // The third argument lands in ShowEP and the sixth in ShowAreaFill; the fields left out here
    // keep their default of true. GetLastFlag gives back the seventh.
    EXPECT_EQ(visibility, (AioVisibility{.ShowEP = false, .ShowAreaFill = false}));
    EXPECT_TRUE(visibility.GetLastFlag());
    EXPECT_FALSE(visibility.Shows(AioCategory::kEP));
    EXPECT_TRUE(visibility.Shows(AioCategory::kP));
    visibility.SetVisibility(false, false, false, true, false, false, false);
    EXPECT_FALSE(visibility.GetLastFlag());
    EXPECT_FALSE(visibility.Shows(AioCategory::kT));
    EXPECT_TRUE(visibility.Shows(AioCategory::kNI));
}

}  // namespace
}  // namespace kestrova
