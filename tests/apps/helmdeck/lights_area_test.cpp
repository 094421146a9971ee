#include "chartview/display_choice.h"
#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using LightsAreaTest = HelmdeckTest;

// A light that the officer selected keeps its sectors on the chart until she clicks it again: another band, a zoom
// out to where lights are not fetched, or every light option off leave it selected.
TEST_F(LightsAreaTest, ASelectedLightStaysSelectedUntilItIsClickedAgain) {
    ASSERT_TRUE(StartShown());
    Console& console = Shared();
    Areas& areas = Built();
    LightList& list = areas.lights.lights;
    const QPoint pixel = console.view.ChartCentrePixel;
    const LightRecord light{.colour = LightColour::kWhite,
                            .period = 4,
                            .character = 2,
                            .sector_start = 900,
                            .sector_end = 1800,
                            .pixel = pixel,
                            .position = Projection(areas.chart.window.ShownViewport()).ToGeo(pixel)};
    list.SetLights({{light}, {}});
    ASSERT_TRUE(list.ClickLight(pixel, false));

    const auto settle = [&] { Q_EMIT areas.chart.window.ViewSettled(); };
    areas.chart.zoom.HarbourExecute();
    settle();
    EXPECT_EQ(list.SelectedLights().size(), 1U) << "another band";

    const int zoom = console.view.ZoomLevel;
    console.view.ZoomLevel = kFirstOverviewZoomLevel;
    settle();
    EXPECT_TRUE(list.Lights().empty());
    EXPECT_EQ(list.SelectedLights().size(), 1U) << "zoomed out";
    console.view.ZoomLevel = zoom;

    using enum DisplayOption;
    for (const DisplayOption option : {kLightDescriptions, kLightNames, kLightFlashing, kLightSectors})
        SetDisplayOption(console.settings, option, false);
    settle();
    EXPECT_EQ(list.SelectedLights().size(), 1U) << "every light option off";

    list.SetLights({{light}, {}});
    ASSERT_TRUE(list.ClickLight(pixel, false));
    EXPECT_TRUE(list.SelectedLights().empty()) << "the second click deselects it";
}

}  // namespace
}  // namespace kestrova
