// Pictures of the demo chart, all the way from its S-57 files. They are probed for colours at known places, not
// compared with stored pictures, which would differ with every version of the fonts.
#include "chartengine/store/chart_library.h"
#include "chartview/view_settings.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "drawing_fixture.h"
#include "support/spawned_program.h"

namespace kestrova {
namespace {

using enum ColourToken;

class DemoPictureTest : public DrawingTest {
protected:
    // The chart is written and installed once for the suite, as the tests only read it. A failure
    // here leaves them nothing to draw.
    static void SetUpTestSuite() {
        home = std::make_unique<TempFolder>();
        ASSERT_TRUE(WriteDemoChart(home->Path("enc")));
        ASSERT_TRUE(ChartLibrary(home->Path("Charts")).Install("Demo", {home->Path("enc")}).Succeeded());
    }
    static void TearDownTestSuite() { home.reset(); }

    // Draws with `settings` as it stands, so a test has to set it first. The picture is 900 pixels
    // square, which puts `centre` at pixel (450, 450).
    ChartPicture DrawAt(Spot centre, double scale, double rotation = 0) {
        const Viewport view{.centre = ToGeoPoint(centre), .scale = scale, .rotation = rotation, .size = {900, 900}};
        return renderer.Render({{ChartLibrary(home->Path("Charts")).Open("Demo")}, view, settings});
    }
    // Goes by the picture's own viewport, so a spot is found whatever the scale and rotation.
    int CountNear(const ChartPicture& picture, Spot spot, ColourToken token) const {
        return Count(picture.image, Around(picture.viewport.ToPixel(ToGeoPoint(spot)).toPoint(), 12), token);
    }

    // Spots are relative to the demo chart's origin: {0, 0} is what charttool is given as 56,-20.
    static constexpr Spot kSound{0.5, -1.5};
    static constexpr Spot kGreenBuoy{0.515, -2.4};
    static constexpr Spot kWreck{1.3, -1.9};
    // Static because the suite's set-up and tear-down, which make and drop it, are static too.
    static inline std::unique_ptr<TempFolder> home;
};

TEST_F(DemoPictureTest, TheSoundReadsAlikeInEveryPaletteAndPresentation) {
    const std::tuple<const char*, Spot, ColourToken> sights[] = {
        {"island", {-1.8, -0.9}, LANDA},
        {"deep water", {-0.8, -3}, DEPDW},
        {"starboard buoy", kGreenBuoy, CHGRN},
        {"port buoy", {-0.005, -2.4}, CHRED},
        {"lighthouse's flare", {2.1, -0.95}, LITYW},
    };
    double rotation = 0;
    for (const Presentation presentation : {Presentation::kS52, Presentation::kInt1}) {
        for (const PaletteIndex palette : {PaletteIndex::kDay, PaletteIndex::kDusk, PaletteIndex::kNight}) {
            settings = DefaultDrawSettings(presentation, palette, DisplayCategory::kStandard);
            // The angle grows with each picture, from 55 to 330 degrees over the six, so no two
            // share a rotation and none is upright.
            const ChartPicture picture = DrawAt(kSound, 45000, rotation += 55);
            for (const auto& [what, spot, token] : sights) {
                EXPECT_GT(CountNear(picture, spot, token), 0) << what << " at " << rotation;
            }
        }
    }
}

TEST_F(DemoPictureTest, TheDisplayBaseKeepsTheWreckWhileItEndangersTheShip) {
    settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, DisplayCategory::kBase);
    const ChartPicture picture = DrawAt(kSound, 45000);
    // The default safety contour is 10 m, which makes the wreck an isolated danger and keeps it in
    // the display base. The buoy is not part of that base and has to be gone.
    EXPECT_GT(CountNear(picture, kWreck, ISDNG), 50);
    EXPECT_EQ(CountNear(picture, kGreenBuoy, CHGRN), 0);
    EXPECT_EQ(picture.CellAt({450, 450})->safety_contour, 10);

    settings.parameters.Set(DrawParameter::kSafetyContour, 4);
    const ChartPicture shallow_draught = DrawAt(kSound, 45000);
    EXPECT_EQ(CountNear(shallow_draught, kWreck, ISDNG), 0);
    // The chart has no contour at 4 m, so the next deeper one, 5 m, is used, and the wreck no
    // longer counts as a danger.
    EXPECT_EQ(shallow_draught.CellAt({450, 450})->safety_contour, 5);
}

TEST_F(DemoPictureTest, ZoomingOutPassesThroughTheBands) {
    // The last two scales give the same cell: ZZ3ALDER is the coarsest, and goes on being used
    // when zoomed out further.
    for (const auto& [scale, name] :
         {std::pair(5e3, "ZZ5ALDER"), {5e4, "ZZ4ALDER"}, {5e5, "ZZ3ALDER"}, {5e6, "ZZ3ALDER"}}) {
        const ChartPicture picture = DrawAt({0, 2.5}, scale);
        ASSERT_NE(picture.CellAt({450, 450}), nullptr) << scale;
        EXPECT_EQ(picture.CellAt({450, 450})->Info().name, name) << scale;
    }
}

TEST_F(DemoPictureTest, CharttoolDrawsTheSamePicture) {
    std::optional<SpawnedProgram> tool;
    const auto draw = [&](const QString& arguments) {
        // A new program for each run, so that Output() holds nothing from the one before.
        tool.emplace();
        // The arguments are split at spaces and so cannot contain any; the output path is added
        // after the split and may.
        tool->Start(ProgramPath("charttool"), ("draw " + arguments).split(' ') << home->Path("out.png"),
                    {"KESTROVA_HOME=" + home->Path()});
        // -1 stands for a program that did not end in time, so it cannot be mistaken for an
        // expected exit code.
        return tool->WaitForEnd() ? tool->ExitCode() : -1;
    };
    ASSERT_EQ(draw("--centre 56,-20 --scale 45000 --size 900x900 --angle -30 --palette dusk --category all --repeat 2"),
              0);
    EXPECT_TRUE(tool->Output().startsWith("median_ms="));
    settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDusk, DisplayCategory::kAll);
    settings.parameters.Set(DrawParameter::kDeepContour, kNewConsoleDeepContour);  // As a new console has it.
    // Compared pixel for pixel, which works because both pictures are drawn on the same machine
    // with the same fonts. View and settings here have to match the arguments above one by one.
    EXPECT_EQ(QImage(home->Path("out.png")), DrawAt({0, 0}, 45000, -30).image);
    // A scale of 0 is refused with exit code 2.
    EXPECT_EQ(draw("--centre 56,-20 --scale 0"), 2);
    ASSERT_EQ(draw("--centre 56,-20 --scale 45000 --size 90x90 --toggle 0,13"), 0);
    EXPECT_EQ(tool->Output(), "") << "nothing without --repeat";

    // The help says what the options do and when something is printed.
    tool.emplace();
    tool->Start(ProgramPath("charttool"), {"draw", "--help"}, {"KESTROVA_HOME=" + home->Path()});
    ASSERT_TRUE(tool->WaitForEnd());
    const QString help = tool->Output();
    // Some of the texts contain line breaks, so wrapping the help differently fails this test as
    // well as rewording it.
    for (const char* said :
         {"--toggle turns each display option", "--notices draws the\nnotices to mariners",
          "Prints nothing on\nstandard output but with --repeat K", "  0  Soundings\n", "  13  Light sectors"})
        EXPECT_TRUE(help.contains(said)) << said << "\n" << help.toStdString();
}

}  // namespace
}  // namespace kestrova
