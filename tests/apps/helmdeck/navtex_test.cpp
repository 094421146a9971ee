/*
 * Feeds two NAVTEX messages about one wreck into the running program as raw sensor bytes, then
 * checks how the chart draws them and answers clicks. The setting is saved before the program
 * starts. After that the overlay is switched on, both sentences go into a TCP input buffer, and
 * one tick reads them. Drawing is judged off screen, by painting the overlay alone and counting
 * pixels of one exact colour.
 */
#include <QPainter>

#include "core/text/sentence.h"
#include "helmdeck_fixture.h"
#include "overlays/navtex_painter.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

// The same place as 54-30.0N 010-15.0E in the sentences: 30 minutes are 0.5 degrees and 15 minutes
// are 0.25.
const GeoPoint kWreck = ToGeoPoint(LatLon{54.5, 10.25});

/// The whole program with NAVTEX switched on, and two messages about one wreck.
class NavtexOnTheChart : public HelmdeckTest {
protected:
    void SetUp() override {
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteBool("Setup", "show_navtex", true);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(Start());

        Shared().commands.Execute(Command::kNavtex, true);
        for (const char* code : {"SA01", "SA02"}) {
            Built().sensors.buffers.TcpInputBuffers[0] += AppendNmeaChecksum(
                QByteArray("$CRNRX,001,001,00,") + code + ",3,101500,01,06,2026,20,0,A,54-30.0N 010-15.0E");
        }
        Shared().loop.Run<Tick>();
    }

    static Viewport ViewOf(GeoPoint centre) {
        Viewport viewport;
        viewport.centre = centre;
        viewport.scale = 100'000;
        viewport.size = {200, 200};
        return viewport;
    }
    // Only the pixel moves by the offset, while the geographic position stays at the centre. With
    // y growing downwards, {10, -10} is ten pixels right and ten up.
    ClickResult Click(GeoPoint centre, QPoint away) {
        const Projection projection(ViewOf(centre));
        return Built().chart.tools.Click({{projection.ToWholePixel(centre) + away, centre, projection}});
    }
    bool Paints(GeoPoint centre, const QColor& colour) {
        const Viewport viewport = ViewOf(centre);
        constexpr int kSide = 200;
        QImage picture(kSide, kSide, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        DrawNavtex({painter, viewport, Shared().colours, Shared().view, Shared().settings}, Shared().navtex);
        painter.end();
        // Four bytes a pixel leave no padding between rows, so the picture can be read as one run
        // of 40,000 values. Half-transparent edge pixels do not match the opaque colour.
        const auto* const pixels = reinterpret_cast<const QRgb*>(picture.constBits());
        return std::count(pixels, pixels + std::ptrdiff_t{kSide} * kSide, colour.rgb()) > 20;
    }
};

TEST_F(NavtexOnTheChart, ClicksOnAMarkOpenItsMessagesInTurnAndTheChartShowsWhatWasRead) {
    const NavtexState& navtex = Shared().navtex;
    const QColor unread = Shared().colours[ColourRole::kBlack];
    Shared().view.ZoomLevel = 10;
    Shared().commands.ExecuteRightClick(Command::kNavtex);
    EXPECT_FALSE(navtex.window_shown);
    EXPECT_TRUE(Paints(kWreck, unread));
    // Both clicks hit the same spot, so the second must move on to SA02 instead of opening SA01
    // again.
    for (const char* code : {"SA01", "SA02"}) {
        EXPECT_EQ(Click(kWreck, {10, -10}), ClickResult::kTaken);
        ASSERT_TRUE(navtex.window_shown && navtex.selected_message);
        EXPECT_EQ(navtex.messages[*navtex.selected_message].code, code);
    }
    EXPECT_FALSE(Paints(kWreck, unread));
    EXPECT_TRUE(Paints(kWreck, Shared().colours.Windows().grey_text));

    Shared().commands.Execute(Command::kNavtex, false);
    EXPECT_FALSE(Paints(kWreck, Shared().colours.Windows().grey_text));
    EXPECT_TRUE(home.Read("Navtex.txt").contains("SA02"));
}

TEST_F(NavtexOnTheChart, AWideViewShowsTheStationsWhichAClickSelects) {
    const GeoPoint station = Shared().navtex.stations[0].position;
    const QColor selected = Shared().colours[ColourRole::kBlue];
    Shared().view.ZoomLevel = 17;
    EXPECT_FALSE(Paints(kWreck, Shared().colours[ColourRole::kBlack]));
    EXPECT_FALSE(Paints(station, selected));
    Click(station, {});
    EXPECT_TRUE(Shared().settings.navtex_stations[0]);
    EXPECT_TRUE(Paints(station, selected));
}

}  // namespace
}  // namespace kestrova
