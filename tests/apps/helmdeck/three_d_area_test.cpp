/*
 * Starts the whole console inside the test and plays the part of the 3D programs against it. The
 * tests write the shared record and the status words of ThreeDExchange as a viewer would, run the
 * console's Blink and OwnShipStep beats by hand, and then look at what the link, the chart and the
 * panels made of it. Each test starts the console before it touches Shared() or Built(). Positions
 * in the record count from the south and west edges of the exported clip, so a test that checks
 * them opens the viewer first and works out its expectations from the clip it gets back.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "chartengine/tides/harmonics_file.h"
#include "chartview/display_choice.h"
#include "core/hardware/hardware_libraries.h"
#include "core/text/formatting.h"
#include "geo/units.h"
#include "helmdeck_fixture.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

class ThreeDAreaTest : public HelmdeckTest {
protected:
    // The constructor runs before the test body, so the library already lies in the home folder
    // when Start() is called.
    ThreeDAreaTest() { QFile::copy(ProgramPath("dimlink.so"), home.Path("dimlink.so")); }

    /// "User" down over a chart close enough for the viewer, and the clip handed over. Returns the clip.
    GeoRect OpenTheViewer() {
        ThreeDLink& link = Built().three_d.link;
        Shared().view.ZoomLevel = 10;
        Shared().commands.Execute(Command::kShow3D, true);
        // Read only after the zoom level and the command are set, and returned so that the tests
        // reckon with the very rectangle the link was given.
        const GeoRect clip = Built().chart.system.main_view.GetVisibleGeoRect();
        link.SetClipRect(clip);
        // An EXPECT, because an ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(link.Export3DClip());
        return clip;
    }
};

TEST_F(ThreeDAreaTest, TheTideButtonNamesTheStationOnlyWhileItsTideIsShown) {
    if (HarmonicsFile::InstalledPath().isEmpty()) GTEST_SKIP() << "no tide data installed";
    ASSERT_TRUE(MakeDemoConsole());
    ASSERT_TRUE(Start());
    auto* button = Shared().form.findChild<QPushButton*>("btn3DTide");
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(Built().chart_extras.tide_win.isVisible()) << "the demo chart's station in Port Alder";
    EXPECT_NE(button->text(), "Tide");
    // Hiding the window must be enough to bring the plain caption back: no beat is run between
    // this and the check.
    Built().chart_extras.tide_win.hide();
    EXPECT_EQ(button->text(), "Tide") << "the shipped english.lng's text";
}

// With the sea floor shown for 3D and its cells marked, a query click on a recorded depth lets it be corrected.
TEST_F(ThreeDAreaTest, AQueryClickOnAMarkedDepthCorrectsItInWholeMetres) {
    ASSERT_TRUE(Start());
    Shared().form.resize(1280, 1024);
    Shared().form.show();
    ChartArea& chart = Built().chart;
    // The place of the soundings is worked out from the shown viewport, so the chart window has to
    // be ready first.
    ASSERT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
    const Viewport& shown = chart.window.ShownViewport();
    const GeoPoint place = shown.ToGeo(QPointF(shown.CentrePixel()));

    Settings& settings = Shared().settings;
    ASSERT_TRUE(settings.SeabedDatabaseOn) << "a screen of 1280 x 1024";
    settings.DepthRecordingOn = true;
    Areas& areas = Built();
    SeabedTiles& seabed = areas.data.user_data.seabed;
    DepthRecorder recorder(seabed, settings, Shared().ship);
    recorder.RecordSounding(place, 12.7);
    recorder.RecordSounding(shown.ToGeo(QPointF(shown.CentrePixel() + QPoint(40, 0))), 30);  // Completes the first.
    std::optional<DepthPoint> recorded;
    seabed.VisitDepthCells(GeoRect::World(), true, [&](const DepthPoint& point) {
        // Depths are stored in tenths of a metre: the sounding of 12.7 m is found as 127.
        if (point.depth == 127) recorded = point;
    });
    ASSERT_TRUE(recorded);

    TDptEdit& editor = areas.three_d.depth_editor;
    Shared().commands.Execute(Command::kQuery, true);
    // The click goes to the centre of the stored cell, which need not be the exact place of the
    // sounding.
    chart.pointer.ClickAt(recorded->centre);
    EXPECT_TRUE(editor.isHidden()) << "the cells are not marked";

    ASSERT_TRUE(areas.three_d.link.IsAvailable());
    Shared().commands.Execute(Command::kShow2D, true);
    settings.ThreeDMarkCells = true;
    chart.pointer.ClickAt(recorded->centre);
    ASSERT_TRUE(editor.isVisible());
    auto* figure = editor.findChild<NumberField*>("csDpt");
    // The field takes whole metres and the tenths are cut off, not rounded: 127 tenths are 12.7 m
    // and show as 12, not 13.
    EXPECT_EQ(figure->value(), 12);
    figure->setValue(14);
    QTest::mouseClick(editor.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    EXPECT_TRUE(editor.isHidden());

    std::vector<int> depths;
    seabed.VisitDepthCells(GeoRect::World(), true, [&](const DepthPoint& point) { depths.push_back(point.depth); });
    // The 14 metres typed in are stored as 140 tenths, and 127 is gone, so the correction replaces
    // the depth instead of adding one. The second sounding of 30 m would be 300; it isn't among
    // the cells, as no later sounding has completed it.
    EXPECT_EQ(depths, (std::vector<int>{140}));
    EXPECT_TRUE(Shared().requests.RedrawPending.IsSet());
}

// At switch-off the viewers hear that the console is going, before its services close.
TEST_F(ThreeDAreaTest, TheViewersAreToldOfTheSwitchOff) {
    ASSERT_TRUE(Start());
    ThreeDExchange& exchange = Shared().services.Libraries()->three_d;
    ASSERT_TRUE(Built().three_d.link.IsAvailable());
    // Cleared first, so that the bits checked at the end can only have been set during the
    // switch-off.
    exchange.PutStatA(0);
    bool finished = false;
    QObject::connect(&Shared().switch_off, &SwitchOff::Finished, [&finished] { finished = true; });
    int told_while_open = 0;
    // The word is read within an exit step, while the exchange is still open; after Finished it
    // would be too late to ask.
    Shared().switch_off.Add(ExitStep::kWeatherRequests, [&] { told_while_open = exchange.GetStatA(); });
    Shared().switch_off.ExitExecute(ExitKind::kForced);
    ASSERT_TRUE(WaitUntil([&finished] { return finished; }));
    // Both bits of the mask have to be set: a word with only 0x100 or only 0x200 fails.
    EXPECT_EQ(told_while_open & 0x300, 0x300);
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// "User" stays down only while the 3D view's window is there; the next view change finds it gone.
TEST_F(ThreeDAreaTest, UserGoesUpOnceTheViewIsGone) {
    // A view whose window the operator closes after a moment.
    home.Write("Depthscope", "#!/bin/sh\nsleep 1\n");
    // The script is started as a program, so it needs the right to execute, and the shell also has
    // to read it.
    ASSERT_TRUE(QFile::setPermissions(home.Path("Depthscope"), QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(Start());
    CommandTable& commands = Shared().commands;
    ChartWindow& window = Built().chart.window;
    ASSERT_TRUE(Built().three_d.link.IsAvailable());
    if (SelectionOf(Shared().settings) == DisplaySelection::kBase)
        ChooseSelection(Shared().settings, DisplaySelection::kFull1);

    commands.Execute(Command::kShow3D, true);
    ASSERT_TRUE(WaitUntil([this] { return Built().three_d.link.IsViewerShown(); }));
    // The signal is sent by hand to stand for a view change. This first one shows that a change
    // alone doesn't raise the button while the window is there.
    Q_EMIT window.ViewSettled();
    EXPECT_TRUE(commands.IsDown(Command::kShow3D)) << "the view is open";

    // The script ends after about a second; only then can the second view change find the view
    // gone.
    ASSERT_TRUE(WaitUntil([this] { return !Built().three_d.link.IsViewerShown(); }));
    Q_EMIT window.ViewSettled();
    EXPECT_FALSE(commands.IsDown(Command::kShow3D));
    EXPECT_FALSE(Built().three_d.link.IsUserDown());
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// The viewer's pointer on the sea floor shows in the cursor figures, once it has settled and while the chart stays put.
TEST_F(ThreeDAreaTest, TheViewersPointerGoesIntoTheCursorFiguresWhileTheChartDoesNotFollowTheShip) {
    ASSERT_TRUE(Start());
    ThreeDLink& link = Built().three_d.link;
    ASSERT_TRUE(link.IsAvailable());
    const GeoRect clip = OpenTheViewer();

    // The viewer writes its pointer, in the units of the clip, into the record.
    ThreeDExchange& exchange = Shared().services.Libraries()->three_d;
    // The record starts as zeros, so the -1 expected below must have come from GetRec.
    ThreeDExchange::Record record{};
    exchange.GetRec(record.data(), sizeof record);
    EXPECT_EQ(record[ThreeDExchange::kViewerCursor], -1) << "no pointer before the viewer says one";
    // A quarter of the way east and half of the way north: in an area 4000 wide and 2000 high the
    // pointer is at 1000, 1000. The two fractions differ, so that mixed-up axes would show in the
    // checks below.
    record[ThreeDExchange::kViewerCursor] = record[ThreeDExchange::kAreaWidth] / 4;
    record[ThreeDExchange::kViewerCursor + 1] = record[ThreeDExchange::kAreaHeight] / 2;
    exchange.PutRec(record.data(), sizeof record);
    const std::optional<GeoPoint> expected = link.ViewerCursor();
    ASSERT_TRUE(expected);
    EXPECT_NEAR(expected->Fi, clip.south + (clip.north - clip.south) / 2, 1);
    EXPECT_NEAR(LongitudeDifference(clip.west, expected->La), LongitudeDifference(clip.west, clip.east) / 4.0,
                LongitudeDifference(clip.west, clip.east) / 1000.0);

    const QLabel& latitude = *Built().chart.CursorPanels()[0]->findChild<QLabel*>("txCursLat");
    // Decca is switched on and its chain applied before the passes, so that they have lanes to
    // show.
    Shared().settings.DeccaEnabled = true;
    DeccaArea& decca = Built().decca;
    decca.chains.ApplyChain();
    const QLabel& red_lane = *decca.readout.findChild<QLabel*>("txLnVal2");
    const QString before = latitude.text();
    const auto pass = [this] { Shared().loop.Run<OwnShipStep>(); };
    pass();
    pass();
    EXPECT_EQ(latitude.text(), before) << "the viewer gets three passes to settle";
    pass();
    EXPECT_EQ(latitude.text(), FormatLatitude(*expected).trimmed());
    const QString viewer_lane = decca.converter.ToDecca(ToLatLon(*expected)).RedText();
    // Guards the next check: if both places had the same red lane, it would pass even with the
    // lanes taken from the chart's own pointer.
    EXPECT_NE(viewer_lane, decca.converter.ToDecca(ToLatLon(Shared().interaction.CursorGeo)).RedText());
    EXPECT_EQ(red_lane.text(), viewer_lane) << "the Decca lanes are those of the figures";
    // And a red cross of 20 pixels each way stands there on the chart.
    const auto cross_arms = [&] {
        // Centred on the pointer, so the cross must stand at pixel 100, 100 of the 200 by 200
        // image.
        const Viewport viewport{.centre = *expected, .scale = 20000, .size = {200, 200}};
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Only the tool previews are painted, so that nothing red from another moving layer is
        // counted as an arm.
        Built().chart.overlays.moving.Paint({painter, viewport, Shared().colours, Shared().view, Shared().settings},
                                            MovingLayer::kToolPreviews, MovingLayer::kToolPreviews);
        painter.end();
        const QRgb red = Shared().colours[ColourRole::kRed].rgb();
        int arms = 0;
        // Each tip is 18 pixels from the centre, just inside an arm of 20.
        for (const QPoint tip : {QPoint(118, 100), QPoint(82, 100), QPoint(100, 118), QPoint(100, 82)}) {
            bool found = false;
            for (int d = -1; d <= 1; ++d) {
                // The line may lie one pixel to the side, so the search runs across the arm: for
                // the tip at 100, 118 it tries x from 99 to 101, for the one at 118, 100 it tries
                // y from 99 to 101.
                const QPoint at = tip + (tip.x() == 100 ? QPoint(d, 0) : QPoint(0, d));
                found |= (image.pixel(at) | 0xFF000000) == red;
            }
            arms += found;
        }
        // The second value looks 25 pixels below the centre, beyond the arm's end, where red would
        // mean a line that is too long.
        return std::pair(arms, (image.pixel(100, 125) | 0xFF000000) == red);
    };
    EXPECT_EQ(cross_arms(), std::pair(4, false));

    // Following own ship, the figures are the chart pointer's alone.
    link.SetFacts({.follow_ship = true});
    EXPECT_FALSE(link.ViewerCursor());
    // Only the north figure is taken away; the east one still holds its value, so one missing
    // figure is enough to have no pointer.
    record[ThreeDExchange::kViewerCursor + 1] = -1;
    exchange.PutRec(record.data(), sizeof record);
    link.SetFacts({.follow_ship = false});
    EXPECT_FALSE(link.ViewerCursor()) << "off the clip";
    pass();
    EXPECT_EQ(cross_arms().first, 0) << "no cross without a pointer of the viewer";
}

// Once the 3D programs have shown a picture of a chart close enough, the viewer follows own ship pass by pass.
TEST_F(ThreeDAreaTest, OnceTheViewIsReadyEachPassHandsItOwnShip) {
    ASSERT_TRUE(Start());
    ThreeDLink& link = Built().three_d.link;
    ASSERT_TRUE(link.IsAvailable());
    const GeoRect clip = OpenTheViewer();
    ThreeDExchange& exchange = Shared().services.Libraries()->three_d;
    // Reads the record afresh at each call. Its field 5 holds own ship's distance north of the
    // clip's south edge.
    const auto own_ship_north = [&exchange] {
        ThreeDExchange::Record record{};
        exchange.GetRec(record.data(), sizeof record);
        return record[5];
    };

    exchange.PutStatA(0);
    Shared().loop.Run<OwnShipStep>();
    EXPECT_EQ(exchange.GetStatA() & three_d_status::kPositionsMoved, 0) << "no picture yet";

    // Stands for the viewer's sign that a picture is there. The link takes note of it at the
    // Blink, so the beat has to run before the next pass.
    exchange.PutStatB(three_d_status::kPictureReady);
    Shared().loop.Run<Blink>();
    ASSERT_TRUE(link.IsViewReady());
    Shared().loop.Run<OwnShipStep>();
    EXPECT_NE(exchange.GetStatA() & three_d_status::kPositionsMoved, 0) << "the pass wrote the positions";

    OwnShipState& ship = Shared().ship;
    ship.OwnShipPlaced = true;
    // A quarter of the way up the clip: with a clip 4000 high the record has to say 1000.
    ship.OwnShipGeo = {.La = clip.west + (clip.east - clip.west) / 2, .Fi = clip.south + (clip.north - clip.south) / 4};
    link.SendPositions();
    EXPECT_EQ(own_ship_north(), ship.OwnShipGeo.Fi - clip.south);
    EXPECT_EQ(exchange.GetStatC() & three_d_status::kWritingRecord, 0);

    exchange.PutStatC(three_d_status::kRecordHeld);
    const std::int32_t held = own_ship_north();
    // Moves the ship, so that a write into the held record would change the figure read back.
    ship.OwnShipGeo.Fi += 1000;
    link.SendPositions();
    EXPECT_EQ(own_ship_north(), held) << "a record that the viewer holds is left alone";
    exchange.PutStatC(0);
    // The skipped position isn't made up for by itself; the next call writes where the ship is
    // now.
    link.SendPositions();
    EXPECT_EQ(own_ship_north(), ship.OwnShipGeo.Fi - clip.south);
    Shared().commands.Execute(Command::kShow3D, false);
}

// The 3D programs' picture of the sea floor is laid under the chart within a blink of its coming.
TEST_F(ThreeDAreaTest, TheSeaFloorsPictureIsTakenAtTheNextBlink) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Built().three_d.link.IsAvailable());
    Shared().commands.Execute(Command::kShow2D, true);
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The picture is on the clipboard before the sign is given, since the blink that sees the sign
    // fetches it at once.
    QGuiApplication::clipboard()->setImage(picture);
    ThreeDExchange& exchange = Shared().services.Libraries()->three_d;
    constexpr int kOtherBit = 0x2;
    constexpr int kAboveTheWord = 0x10000;
    // Three bits go in: the sign, another bit of the low word, and 0x10000, the first bit beyond
    // 16. Only 0x2 may be left.
    exchange.PutStatB(three_d_status::kPictureReady | kOtherBit | kAboveTheWord);
    // Cleared so that a request found afterwards can only come from the blink.
    Shared().requests.FullRedrawRequest.Clear();

    Shared().loop.Run<Blink>();
    EXPECT_EQ(exchange.GetStatB(), kOtherBit) << "the sign is taken, and nothing above the 16-bit word is kept";
    EXPECT_TRUE(Built().chart.system.main_view.IsOverlayActive());
    EXPECT_TRUE(Shared().requests.FullRedrawRequest.IsSet());
}

}  // namespace
}  // namespace kestrova
