#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "helmdeck_fixture.h"
#include "platform/ini_file.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

enum Highlight { kColourFile = 0, kLow = 1, kHigh = 2 };

/// A console on a radar network that no radar answers, on a screen large enough for the overlay.
class RadarAreaTest : public HelmdeckTest {
protected:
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
    double Applied() const { return program->BuiltAreas()->radar.Manager()->Transparency(); }

    QSlider* transparency_ = nullptr;
    QSlider* highlight_ = nullptr;
};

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
    Built().radar.Manager()->SetTransparency(0.2);
    Turn(1);
    EXPECT_EQ(transparency_->value(), 6);
    EXPECT_DOUBLE_EQ(Applied(), 1.0) << "at the end the transparency is still passed on";

    highlight_->setValue(kLow);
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
    void StoreSettings(IniFile& settings) override { settings.WriteString("Setup", "radar_transp", "12"); }
};

TEST_F(StoredTransparencyTest, AStoredTransparencyOutOfRangeIsTakenAsTenAndSavedSo) {
    EXPECT_EQ(transparency_->value(), 6);
    EXPECT_EQ(Shared().settings.radar_transp, 10);
    Shared().settings_writer.SaveSettings();
    EXPECT_EQ(IniFile(home.Path("Kestrova.ini")).ReadString("Setup", "radar_transp"), "10");
}

// The adjustment window is the service engineer's: for anyone else a note says so, with the pointer on its button.
TEST_F(RadarAreaTest, TheAdjustmentWindowOpensOnlyInServiceMode) {
    // What the start-up had to say is answered first.
    for (int answered = 0; answered < 10; ++answered) {
        auto* earlier = Shared().form.findChild<FloatingWindow*>("MessageBox");
        if (!earlier) break;
        earlier->findChild<QPushButton*>("btnOK")->click();
    }
    Shared().program.ServiceMode = false;
    const QWidget& form = Shared().form;
    QCursor::setPos(form.mapToGlobal(QPoint(5, 5)));
    Built().radar.ToggleDialog();
    EXPECT_FALSE(Built().radar.dialog.isVisible());
    auto* box = Shared().form.findChild<FloatingWindow*>("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Note !");
    EXPECT_EQ(box->findChild<QLabel*>("txMessage")->text(), "Option only allowed in Servicemode!");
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
    highlight_->setValue(kColourFile);
    EXPECT_FALSE(settings.radar_multicol) << "S-52 has no colour file";
    EXPECT_NE(drawn(), red);
    const QRgb low = drawn();

    present("btnInt1");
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
    Shared().settings.radar_bow1 = 40;  // the mast forward of the conning position
    const auto pass = [&ship, this] {
        ship.OwnShipGeo = ToGeoPoint(LatLon{.lat = 54.0, .lon = 10.0});
        Shared().loop.Run<OwnShipStep>();
    };
    pass();
    EXPECT_NE(manager.AntennaPosition(), ship.RadarAntennaGeo) << "only while the overlay is on";

    Shared().commands.Execute(Command::kRadar, true);
    pass();
    ASSERT_NE(ship.RadarAntennaGeo, ship.OwnShipGeo);
    EXPECT_EQ(manager.AntennaPosition(), ship.RadarAntennaGeo);
    Shared().commands.Execute(Command::kRadar, false);
}

/// Without a radar network the overlay button is the display's video toggle, where the display has another source.
class RadarVideoToggleTest : public HelmdeckTest {
protected:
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
    StartWith(-1);
    EXPECT_FALSE(Button()->isVisible());
}

TEST_F(RadarVideoToggleTest, TheButtonOnlySwitchesTheDisplayAndSpringsBack) {
    StartWith(3);
    EXPECT_TRUE(Button()->isVisible());
    EXPECT_EQ(Button()->toolTip(), "Video toggle");
    Built().output.display.ShowOtherVideoSource(2);
    Shared().commands.Execute(Command::kRadar, true);
    EXPECT_FALSE(Shared().commands.IsDown(Command::kRadar));
    EXPECT_EQ(Built().output.display.VideoSourceIndex(), 0);
}

}  // namespace
}  // namespace kestrova
