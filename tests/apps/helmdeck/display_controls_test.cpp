// The display controls of the tool bars, as the operator uses them: the display modes that follow a radar, and the
// right click on the zoom buttons.
#include <QAction>
#include <cmath>

#include "geo/units.h"
#include "helmdeck_fixture.h"
#include "navigation/own_ship/source_selector.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

bool ShowsGlyph(QAction* action, const char* glyph) {
    return action->icon().pixmap(24).toImage() == ToolBarGlyph(glyph).pixmap(24).toImage();
}

// A display mode that follows radar 2 makes radar 2 the one whose cursor and antenna are used, at once: its button
// shows it chosen, the range marker of the other goes, and the antenna offsets are those of its mast.
TEST_F(HelmdeckTest, TheDisplayModesThatFollowARadarChooseIt) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.settings.radar_bow1 = 10;
    console.settings.radar_bow2 = 40;
    RecomputeAntennaOffsets(console.ship, console.settings);
    QAction* arpa1 = console.commands.Action(Command::kArpa1);
    QAction* arpa2 = console.commands.Action(Command::kArpa2);
    ASSERT_FALSE(console.settings.radar_cursor2);
    const ShipOffset mast1 = console.ship.antennas.radar[0], mast2 = console.ship.antennas.radar[1];
    ASSERT_NE(mast1.distance, mast2.distance);

    struct Step {
        int mode;
        bool second;
    };
    for (const Step step : {Step{4, true}, Step{0, true}, Step{3, false}, Step{4, true}}) {
        SCOPED_TRACE(step.mode);
        console.ship.CursorRange = 50;
        console.commands.Choose(Command::kDispMode, step.mode);
        EXPECT_EQ(console.settings.radar_cursor2, step.second);
        EXPECT_EQ(console.ship.antennas.radar_1_first, !step.second);
        EXPECT_DOUBLE_EQ(console.ship.antennas.radar[0].distance, (step.second ? mast2 : mast1).distance);
        EXPECT_TRUE(ShowsGlyph(arpa1, step.second ? "arpa" : "arpa-chosen"));
        EXPECT_TRUE(ShowsGlyph(arpa2, step.second ? "arpa-chosen" : "arpa"));
        EXPECT_EQ(console.ship.CursorRange, step.mode > 2 ? 0 : 50) << "only a mode that follows a radar chooses it";
    }
    // The operation itself, called without the tool bar.
    Built().chart.zoom.DispModeChange(3);
    EXPECT_FALSE(console.settings.radar_cursor2);
    EXPECT_TRUE(console.ship.antennas.radar_1_first);
}

// The right click on the zoom buttons zooms only where the console's settings say so.
class RightClickZoomTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemoConsole());
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteString("Interface", "right_click_zoom", "0");
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(StartShown());
    }
    int Level() { return Shared().view.ZoomLevel; }
    void Settle() {
        ASSERT_TRUE(WaitUntil([this] { return Built().chart.window.IsReady(); }));
    }
};

TEST_F(RightClickZoomTest, FollowsTheSetting) {
    Console& console = Shared();
    ASSERT_FALSE(console.settings.RightClickZoom) << "read from the settings file";
    const int level = Level();
    ASSERT_GT(level, 0);
    ASSERT_LT(level, 18);
    console.commands.ExecuteRightClick(Command::kZoomIn);
    console.commands.ExecuteRightClick(Command::kZoomOut);
    EXPECT_EQ(Level(), level) << "switched off";

    console.settings.RightClickZoom = true;
    console.commands.ExecuteRightClick(Command::kZoomIn);
    EXPECT_EQ(Level(), level - 1);
    ASSERT_NO_FATAL_FAILURE(Settle());

    // Out from level 18 to the last: the world is shown, centred on the whole degree of longitude of the chart's
    // middle (and on 6 degrees north, which the world chart holds only where the window is higher than the world).
    console.view.ZoomLevel = 18;
    Built().chart.zoom.ApplyZoomLevel();
    ASSERT_NO_FATAL_FAILURE(Settle());
    MapView& view = Built().chart.system.main_view;
    const double longitude = nrm2deg(view.GetViewState().centre.La);
    ASSERT_NE(longitude, std::trunc(longitude));
    console.commands.ExecuteRightClick(Command::kZoomOut);
    EXPECT_EQ(Level(), 19);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_NEAR(nrm2deg(view.GetViewState().centre.La), std::trunc(longitude), 1e-6);
    console.commands.ExecuteRightClick(Command::kZoomOut);
    EXPECT_EQ(Level(), 19) << "no further";
}

}  // namespace
}  // namespace kestrova
