/*
 * Runs the whole console against three radar set-ups: a network where no radar answers, two
 * simulated radars, and no radar network at all. Settings files are written before the program
 * starts, and the simulators are launched before it too. The tests then work the sliders, buttons
 * and commands, and compare what the panel shows with what the radar manager holds. For the two
 * radars the echoes themselves are drawn into a picture and counted round known places, which
 * proves both which radar is shown and which mast it is drawn from.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "geo/geodesy.h"
#include "geo/units.h"
#include "helmdeck_fixture.h"
#include "platform/ini_file.h"
#include "radarlink/loopback.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

// Positions of the highlight slider, passed to setValue as plain numbers, so the values must stay
// those of the slider.
enum Highlight { kColourFile = 0, kLow = 1, kHigh = 2 };

/// A console on a radar network that no radar answers, on a screen large enough for the overlay.
class RadarAreaTest : public HelmdeckTest {
protected:
    // StoreSettings runs before the save and the start, so what a derived class writes is already
    // in the file when the program reads it.
    void SetUp() override {
        ASSERT_TRUE(JoinQuietRadarNetwork());
        IniFile settings(home.Path("Kestrova.ini"));
        StoreSettings(settings);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(Start());
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        ASSERT_NE(Built().radar.Manager(), nullptr);
        transparency_ = Shared().form.findChild<QSlider*>("slRadarTrans");
        highlight_ = Shared().form.findChild<QSlider*>("slRadarHiLi");
        ASSERT_TRUE(transparency_ && highlight_);
    }

    virtual void StoreSettings(IniFile&) {}
    void Turn(int step) { Built().output.keyboard.TransparencyKnobTurned(step); }
    // Asks the manager and not the slider, so a test sees what has reached the overlay.
    double Applied() const { return program->BuiltAreas()->radar.Manager()->Transparency(); }

    QSlider* transparency_ = nullptr;
    QSlider* highlight_ = nullptr;
};

// The result depends on both sliders: transparency position 5 gives 0.9 with the highlight at
// kHigh but 0.55 at kLow. The stored setting lies four above the position, so position 5 is stored
// as 9.
TEST_F(RadarAreaTest, TheKnobStepsTheTransparencySliderWhileTheRadarPanelShows) {
    const int at_start = transparency_->value();
    Turn(-1);
    EXPECT_EQ(transparency_->value(), at_start) << "the panel is hidden";

    Shared().commands.Execute(Command::kRadar, true);
    ASSERT_TRUE(WaitUntil([this] { return transparency_->isVisible(); }));
    highlight_->setValue(kHigh);
    transparency_->setValue(4);
    Turn(5);  // however far it is turned, one position
    EXPECT_EQ(transparency_->value(), 5);
    EXPECT_EQ(Shared().settings.radar_transp, 9);
    EXPECT_DOUBLE_EQ(Applied(), 0.9);

    Turn(1);
    // Changes the manager behind the slider's back. The slider already stands at its end, 6, and a
    // QSlider set to the value it has emits no valueChanged, so the next turn must pass on 1.0 by
    // itself.
    Built().radar.Manager()->SetTransparency(0.2);
    Turn(1);
    EXPECT_EQ(transparency_->value(), 6);
    EXPECT_DOUBLE_EQ(Applied(), 1.0) << "at the end the transparency is still passed on";

    highlight_->setValue(kLow);
    // Three steps down move the slider by one, from 6 to 5, as only the direction of a turn
    // counts.
    Turn(-3);
    EXPECT_EQ(transparency_->value(), 5);
    EXPECT_DOUBLE_EQ(Applied(), 0.55);
    transparency_->setValue(0);
    Turn(-1);
    EXPECT_EQ(transparency_->value(), 0);
    EXPECT_DOUBLE_EQ(Applied(), 0.3);

    Shared().commands.Execute(Command::kRadar, false);
    Turn(1);
    EXPECT_EQ(transparency_->value(), 0);
}

class StoredTransparencyTest : public RadarAreaTest {
protected:
    // Written as text and above the highest setting, 10, to reach the range check when the
    // settings are read.
    void StoreSettings(IniFile& settings) override { settings.WriteString("Setup", "radar_transp", "12"); }
};

TEST_F(StoredTransparencyTest, AStoredTransparencyOutOfRangeIsTakenAsTenAndSavedSo) {
    // The setting 10 belongs to the slider's last position, 6, by the same distance of four.
    EXPECT_EQ(transparency_->value(), 6);
    EXPECT_EQ(Shared().settings.radar_transp, 10);
    Shared().settings_writer.SaveSettings();
    EXPECT_EQ(IniFile(home.Path("Kestrova.ini")).ReadString("Setup", "radar_transp"), "10");
}

// The adjustment window is the service engineer's: for anyone else a note says so, with the pointer on its button.
TEST_F(RadarAreaTest, TheAdjustmentWindowOpensOnlyInServiceMode) {
    // What the start-up had to say is answered first.
    for (int answered = 0; answered < 10; ++answered) {
        // One box is answered in each round, and the limit of ten keeps a box that comes up again
        // and again from holding the test for ever.
        auto* earlier = Shared().form.findChild<FloatingWindow*>("MessageBox");
        if (!earlier) break;
        earlier->findChild<QPushButton*>("btnOK")->click();
    }
    Shared().program.ServiceMode = false;
    const QWidget& form = Shared().form;
    // Puts the pointer in a corner first, so that its later place on the button can only come from
    // the note.
    QCursor::setPos(form.mapToGlobal(QPoint(5, 5)));
    Built().radar.ToggleDialog();
    EXPECT_FALSE(Built().radar.dialog.isVisible());
    auto* box = Shared().form.findChild<FloatingWindow*>("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Note !");
    EXPECT_EQ(box->findChild<QLabel*>("txMessage")->text(), "Option only allowed in Servicemode!");
    // The expected place is 25 left of the form's middle and 60 below it. For a form of 1280 by
    // 1024 that is (615, 572).
    EXPECT_EQ(QCursor::pos(), form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60)));
    box->findChild<QPushButton*>("btnOK")->click();

    Shared().program.ServiceMode = true;
    Built().radar.ToggleDialog();
    EXPECT_TRUE(Built().radar.dialog.isVisible());
}

TEST_F(RadarAreaTest, ThePanelNamesItsControlsAndItsSwatchShowsTheEchoColour) {
    Shared().commands.Execute(Command::kRadar, true);
    ASSERT_TRUE(WaitUntil([this] { return transparency_->isVisible(); }));
    for (const auto& [name, text] : {std::pair{"txRadarColour", "Echoes"}, {"txRadarOpacity", "Opacity"}}) {
        const auto* label = Shared().form.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->isVisible()) << name;
        EXPECT_EQ(label->text(), text);
    }
    auto* swatch = Shared().form.findChild<QWidget*>("pnRadarCol");
    ASSERT_NE(swatch, nullptr);
    // Renders the swatch and takes its middle pixel, clear of any frame. Setting the alpha bits
    // here and in the colour drawn leaves only red, green and blue to compare.
    const auto shown = [swatch] {
        return swatch->grab().toImage().pixel(swatch->width() / 2, swatch->height() / 2) | 0xFF000000;
    };
    const auto drawn = [this] { return Built().radar.Manager()->Colours().echo_colour | 0xFF000000; };
    highlight_->setValue(kHigh);
    const QRgb high = shown();
    EXPECT_EQ(high, drawn());
    highlight_->setValue(kLow);
    EXPECT_EQ(shown(), drawn());
    EXPECT_NE(shown(), high) << "the swatch follows the slider";
    Shared().commands.Execute(Command::kRadar, false);
}

TEST_F(RadarAreaTest, RdDrawsTheColourFileUnderInt1AndGoesBackToLoUnderS52) {
    // The strongest echoes of the console's colour file are red by day, dusk and night.
    IniFile file(home.Path("default.rcl"));
    // The program is already running when these lines are saved, so the test relies on the colour
    // file being read after the start. All three sections get the same red, so the result does not
    // depend on the palette in use.
    for (const char* section : {"DAY Radar Colors", "DUSK Radar Colors", "NIGHT Radar Colors"})
        file.WriteString(section, "255", "  200,000,000,255,");
    ASSERT_TRUE(file.Save());
    const QRgb red = qRgb(200, 0, 0);
    Settings& settings = Shared().settings;
    auto* swatch = Shared().form.findChild<QWidget*>("pnRadarCol");
    ASSERT_NE(swatch, nullptr);
    const auto shown = [swatch] {
        return swatch->grab().toImage().pixel(swatch->width() / 2, swatch->height() / 2) | 0xFF000000;
    };
    const auto drawn = [this] { return Built().radar.Manager()->Colours().echo_colour | 0xFF000000; };
    const auto present = [this](const char* button) { Shared().form.findChild<QPushButton*>(button)->click(); };

    Shared().commands.Execute(Command::kRadar, true);
    ASSERT_TRUE(WaitUntil([this] { return transparency_->isVisible(); }));
    present("btnS52");
    // Under S-52 this slider position must not switch the colour file on. The colour drawn instead
    // is kept in low, to be compared after the return from INT1.
    highlight_->setValue(kColourFile);
    EXPECT_FALSE(settings.radar_multicol) << "S-52 has no colour file";
    EXPECT_NE(drawn(), red);
    const QRgb low = drawn();

    present("btnInt1");
    // Going by way of kLow makes the next call a real change. Were the slider already at
    // kColourFile, setting it again would emit no signal.
    highlight_->setValue(kLow);
    highlight_->setValue(kColourFile);
    EXPECT_TRUE(settings.radar_multicol);
    EXPECT_EQ(drawn(), red);
    EXPECT_EQ(shown(), red) << "the swatch shows the colour file's echoes";

    present("btnS52");
    EXPECT_FALSE(settings.radar_multicol) << "back to S-52 the colour file gives way";
    EXPECT_EQ(drawn(), low);
    EXPECT_EQ(shown(), low);
    Shared().commands.Execute(Command::kRadar, false);
}

TEST_F(RadarAreaTest, EachOwnShipPassHandsTheOverlayTheRadarAntenna) {
    OwnShipState& ship = Shared().ship;
    const RadarManager3& manager = *Built().radar.Manager();
    // Without an offset the antenna would coincide with the ship's position, and the last
    // comparison could not tell which of the two the manager was given.
    Shared().settings.radar_bow1 = 40;  // the mast forward of the conning position
    const auto pass = [&ship, this] {
        ship.OwnShipGeo = ToGeoPoint(LatLon{.lat = 54.0, .lon = 10.0});
        Shared().loop.Run<OwnShipStep>();
    };
    pass();
    // With the overlay off, the pass works out the antenna position for the ship but does not hand
    // it to the manager.
    EXPECT_NE(manager.AntennaPosition(), ship.RadarAntennaGeo) << "only while the overlay is on";

    Shared().commands.Execute(Command::kRadar, true);
    pass();
    ASSERT_NE(ship.RadarAntennaGeo, ship.OwnShipGeo);
    EXPECT_EQ(manager.AntennaPosition(), ship.RadarAntennaGeo);
    Shared().commands.Execute(Command::kRadar, false);
}

/// Two simulated radars on the console's network: radar 1 ("RADAR") on the ship's mast, radar 2 ("RADAR1") 300 m
/// to starboard of it. Each sees one ship that the other does not: radar 1 one a mile and a half north, radar 2 one
/// a mile and a half south.
class TwoRadarsTest : public HelmdeckTest {
protected:
    static constexpr double kLat = 54.0, kLon = 10.0;
    static constexpr int kMastApart = 300;  // metres to starboard

    void SetUp() override {
        const std::uint16_t base = radarlink_test::RunBasePort(20);
        constexpr char kHandshake[] = "two radars test";
        IniFile platform(home.Path("Platform.ini"));
        for (const auto& [key, value] : {std::pair("Address", QString("127.0.0.2")),
                                         {"Mask", "255.0.0.0"},
                                         {"BasePort", QString::number(base)},
                                         {"EchoGroup", "127.0.0.2"},
                                         {"Handshake", kHandshake}})
            platform.WriteString("Radar", key, value);
        ASSERT_TRUE(platform.Save());
        IniFile settings(home.Path("Kestrova.ini"));
        // Tells the console of the same 300 m that radar 2 gets through its --antenna argument. If
        // the two differed, its echoes would be drawn in the wrong place.
        settings.WriteString("ShipData", "radar_stbd2", QString::number(kMastApart));
        ASSERT_TRUE(settings.Save());

        const GeoPoint ship = ToGeoPoint(LatLon{.lat = kLat, .lon = kLon});
        north_ = DirPosComputation(ship, 1.5, 0);
        // Goes 300 m east first, about 0.16 nautical miles, and then 1.5 miles south, so this ship
        // lies due south of radar 2's mast and not of the own ship. East is starboard for a ship
        // heading north.
        south_ = DirPosComputation(DirPosComputation(ship, kMastApart / kMetresPerNm, 90), 1.5, 180);
        const QStringList common{
            "--base-port", QString::number(base), "--handshake", kHandshake,           "--seconds", "120",
            "--lat",       QString::number(kLat), "--lon",       QString::number(kLon)};
        // Seven decimals keep the place to about a centimetre, far finer than the 40 m within
        // which echoes are counted.
        const auto ship_at = [](GeoPoint at) {
            const LatLon where = ToLatLon(at);
            return QString("%1,%2,0,0").arg(where.lat, 0, 'f', 7).arg(where.lon, 0, 'f', 7);
        };
        const QStringList no_charts{"KESTROVA_HOME=" + charts_.Path()};
        ASSERT_TRUE(radar1_.Start(ProgramPath("radarsim"),
                                  common + QStringList{"--name", "RADAR", "--address", "127.0.0.3", "--ship",
                                                       ship_at(north_), "--log", charts_.Path("radar1.log")},
                                  no_charts));
        ASSERT_TRUE(radar2_.Start(ProgramPath("radarsim"),
                                  common + QStringList{"--name", "RADAR1", "--address", "127.0.0.4", "--antenna",
                                                       QString("0,%1").arg(kMastApart), "--ship", ship_at(south_),
                                                       "--log", charts_.Path("radar2.log")},
                                  no_charts));
        ASSERT_TRUE(Start());
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        ASSERT_NE(Built().radar.Manager(), nullptr);
        // Connected before the overlay is switched on, so that the start of the first link is
        // recorded as well as those of the two later switches.
        QObject::connect(Built().radar.Manager(), &RadarManager3::StatusReported,
                         [this](const RadarStatus& status) { reported_.push_back(status.code); });
        // The position must be set before the own-ship step, which derives both antenna positions
        // from it.
        Shared().ship.OwnShipGeo = ship;
        Shared().commands.Execute(Command::kRadar, true);
        Shared().loop.Run<OwnShipStep>();
    }
    // The program may be null when the set-up failed early. The overlay is switched off while the
    // radars still run, and each one is then given up to five seconds to end.
    void TearDown() override {
        if (program) Shared().commands.Execute(Command::kRadar, false);
        for (SpawnedProgram* radar : {&radar1_, &radar2_}) {
            radar->Terminate();
            radar->WaitForEnd(std::chrono::seconds(5));
        }
    }

    /// Echo pixels within 40 m of a place, as the overlay draws its last turn.
    int EchoesNear(GeoPoint place) const {
        // Draws with the manager's own turn, antenna, correction and colours, but into a small
        // view centred on the place, which puts the place at pixel (100, 100). The result is also
        // 0 when there is no turn or antenna yet, so a zero alone does not prove that the sea is
        // empty there.
        const RadarManager3& manager = *program->BuiltAreas()->radar.Manager();
        if (!manager.LatestTurn() || !manager.AntennaPosition()) return 0;
        const Viewport viewport{.centre = place, .scale = 20'000, .size = {200, 200}};
        const EchoPicture picture = DrawEchoes({.store = manager.LatestTurn(),
                                                .viewport = viewport,
                                                .antenna = *manager.AntennaPosition(),
                                                .correction = manager.Correction(),
                                                .colours = manager.Colours(),
                                                .adjustments = manager.Adjustments()});
        if (picture.image.isNull()) return 0;
        // Turns 40 m into pixels at this view's scale, to count inside a circle and not the whole
        // square.
        const double reach = 40 / viewport.MetresPerPixel();
        int count = 0;
        for (int y = 0; y < picture.image.height(); ++y)
            for (int x = 0; x < picture.image.width(); ++x)
                count += std::hypot(x - 100, y - 100) <= reach && qAlpha(picture.image.pixel(x, y)) > 0;
        return count;
    }
    /// The radar's echoes lie where its ship is, none where the other radar's ship is, and none where its ship
    /// would lie seen from the other mast.
    void ExpectEchoesOf(int radar) {
        // The argument counts from 0, the trace from 1 as the radars are numbered.
        SCOPED_TRACE(radar + 1);
        const GeoPoint seen = radar == 0 ? north_ : south_, unseen = radar == 0 ? south_ : north_;
        // Radar 1's ship measured from radar 2's mast would appear 300 m to the east, and radar
        // 2's from radar 1's mast 300 m to the west. Both lie well outside the 40 m circle round
        // the true place.
        const double shift = radar == 0 ? 90 : 270;
        const RadarManager3& manager = *Built().radar.Manager();
        EXPECT_EQ(manager.CurrentRadar(), radar);
        EXPECT_EQ(manager.AntennaPosition(), Shared().ship.RadarAntennasGeo[radar]);
        // Must come before the two zero checks: once echoes are found here, a turn and an antenna
        // exist, and a zero elsewhere means that nothing is drawn there.
        ASSERT_TRUE(WaitUntil([&] { return EchoesNear(seen) > 20; }, std::chrono::seconds(40)));
        EXPECT_EQ(EchoesNear(unseen), 0) << "the other radar's ship";
        EXPECT_EQ(EchoesNear(DirPosComputation(seen, kMastApart / kMetresPerNm, shift)), 0) << "from the other mast";
    }
    // Counts how often "$R8C" stands in a simulator's log. A log that cannot be opened counts as 0
    // too.
    int LinesSeenBy(const QString& log) const {
        QFile file(charts_.Path(log));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count("$R8C") : 0;
    }

    TempFolder charts_;  ///< none: the radars see only their ships
    SpawnedProgram radar1_, radar2_;
    GeoPoint north_, south_;
    std::vector<RadarStatusCode> reported_;
};

// The display mode that follows radar 2 shows radar 2's echoes round its own mast, over a link to it; back to north
// up, the overlay shows radar 1's again, round radar 1's mast, though the cursor stays with radar 2.
TEST_F(TwoRadarsTest, TheOverlayShowsTheRadarThatTheChartFollowsRoundItsOwnMast) {
    // If the masts coincided, drawing round the wrong one would go unnoticed.
    ASSERT_NE(Shared().ship.RadarAntennasGeo[0], Shared().ship.RadarAntennasGeo[1]);
    // An ASSERT inside the helper only leaves the helper. This wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectEchoesOf(0));
    EXPECT_EQ(LinesSeenBy("radar2.log"), 0) << "radar 2 is not asked while radar 1 is shown";

    // However long the new link takes to bring the first turn, the chart does not call the radar lost meanwhile.
    const auto choose = [this](int mode) {
        Shared().commands.Choose(Command::kDispMode, mode);
        // Moves the test's clock a second past the age at which a turn is stale, right after the
        // switch and before the new link can have brought one.
        clock.Advance(RadarManager3::kStaleTurn + Milliseconds(1000));
    };
    choose(4);
    ASSERT_TRUE(Shared().settings.radar_cursor2);
    ASSERT_NO_FATAL_FAILURE(ExpectEchoesOf(1));
    EXPECT_GT(LinesSeenBy("radar2.log"), 0) << "the link went over to radar 2";

    choose(0);
    EXPECT_TRUE(Shared().settings.radar_cursor2) << "the cursor's radar is the operator's choice";
    ASSERT_NO_FATAL_FAILURE(ExpectEchoesOf(0));
    // Each switch is told as a new connection, never as a lost one.
    EXPECT_EQ(std::ranges::count(reported_, RadarStatusCode::kStarting), 3);
    EXPECT_EQ(std::ranges::count(reported_, RadarStatusCode::kLinkLost), 0);
    EXPECT_EQ(std::ranges::count(reported_, RadarStatusCode::kEchoesStopped), 0);
}

/// Without a radar network the overlay button is the display's video toggle, where the display has another source.
class RadarVideoToggleTest : public HelmdeckTest {
protected:
    // Called by each test in place of a SetUp, because the video source differs and must be in the
    // file before the start. No radar network is joined, which is why the manager is null.
    void StartWith(int other_video_source) {
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteInteger("Options", "other_video_source", other_video_source);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(Start());
        ASSERT_EQ(Built().radar.Manager(), nullptr);
    }
    QAction* Button() { return Shared().commands.Action(Command::kRadar); }
};

TEST_F(RadarVideoToggleTest, WithoutAnotherSourceTheButtonIsHidden) {
    // With -1 the display has no other source, so the button would have nothing to switch.
    StartWith(-1);
    EXPECT_FALSE(Button()->isVisible());
}

TEST_F(RadarVideoToggleTest, TheButtonOnlySwitchesTheDisplayAndSpringsBack) {
    StartWith(3);
    EXPECT_TRUE(Button()->isVisible());
    EXPECT_EQ(Button()->toolTip(), "Video toggle");
    // Puts the display on another source first, so that index 0 at the end shows the effect of the
    // press.
    Built().output.display.ShowOtherVideoSource(2);
    Shared().commands.Execute(Command::kRadar, true);
    EXPECT_FALSE(Shared().commands.IsDown(Command::kRadar));
    EXPECT_EQ(Built().output.display.VideoSourceIndex(), 0);
}

}  // namespace
}  // namespace kestrova
